// Reading a reply into a summary beside libxml2 parsing the same bytes alone, path and floor in turns in one
// run, for the stand-in service's replies to a 10 KB and a 1 MB document and two large replies of different
// shape: each prints both (min / median) and their ratio.
// Reading and copying trees of 10k, 100k and 500k sibling nodes shows how that cost grows: the
// "ns_per_sibling" counter stays flat and the fitted growth ("_BigO") reads N when it is linear.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/bench_stats.h"
#include "model/summary.h"
#include "platform/xml_dom.h"
#include "tests/support/stand_in_summary.h"

namespace {

// Shared by LargeReply and ReportReply, whose total counts are derived from it: 20,000 and 15,000.
// The labels in KindLabel spell out 5,000 by hand, so a new value here must be carried over there.
constexpr int Sentences = 5000;
constexpr int TopConcepts = 500;
constexpr int SubConceptsEach = 3;  // 500 concepts + 1,500 sub-concepts = 2,000 concept nodes
// Sizes the list of type names in LargeReply, which holds ten. A larger number would leave null
// pointers at its end, and those would then be turned into strings.
constexpr int EntityTypes = 10;
constexpr int EntitiesEach = 100;  // 1,000 entities

// Leaves the node element open so that the caller can add children first, so each call must be
// paired with a closing tag. The text goes in unescaped and must hold no bare ampersand or angle
// bracket. Weights get six decimals: 0.5 becomes 0.500000.
void AppendNode(std::string& xml, const std::string& text, double weight, bool selected)
{
    xml += "<node><text>" + text + "</text><w>" + std::to_string(weight) + "</w><mp>" +
           (selected ? "true" : "false") + "</mp>";
}

const std::string& LargeReply()
{
    // Built on the first call and kept, so the callers that take the reference before their timed
    // loop never time the string building.
    static const std::string reply = [] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<summaryResult>\n"
                          "  <structure>NewsArticle</structure>\n"
                          "  <topics><topic>Science.physics</topic><topic>Tech.energy</topic></topics>\n  <items>\n";
        for (int i = 0; i < Sentences; ++i) {
            // Weights fall steadily from 1.000000 for the first sentence to 0.500100 for the last,
            // so the items arrive already in descending order. The accented letters are raw UTF-8
            // here, not character references.
            xml += "    <item><text>Sentence " + std::to_string(i) +
                   " tells how the Zürich energy grid met the demand of the région.</text><weight>" +
                   std::to_string(1.0 - i / 10000.0) + "</weight></item>\n";
        }
        xml += "  </items>\n  <totalItemsCount>" + std::to_string(Sentences * 4) +
               "</totalItemsCount>\n  <conceptTree><children>\n";
        for (int c = 0; c < TopConcepts; ++c) {
            AppendNode(xml, "concept " + std::to_string(c), (c % 97) / 97.0, c % 7 == 0);
            xml += "<children>";
            for (int s = 0; s < SubConceptsEach; ++s) {
                // The product is taken before the remainder: concept 50 with s = 2 gives 100 % 89
                // = 11, so 0.123596. With s = 0 the weight is always 0. The middle one of the
                // three is the one marked true.
                AppendNode(xml, "sub-concept " + std::to_string(c) + "." + std::to_string(s), (c * s % 89) / 89.0,
                           s == 1);
                // A leaf here has no children element at all, whereas ReportReply gives its
                // sub-concepts an empty one, so the two replies cover both forms.
                xml += "</node>";
            }
            xml += "</children></node>\n";
        }
        xml += "  </children></conceptTree>\n  <namedEntityTree><children>\n";
        const char* types[EntityTypes] = {"NE-person", "NE-org", "NE-loc", "NE-title", "NE-pos",
                                          "NE-age", "NE-date", "NE-dur", "NE-nat", "NE-event"};
        for (int t = 0; t < EntityTypes; ++t) {
            // Types 0, 3, 6 and 9 are marked true; below them, every eleventh entity is, which
            // makes ten in each hundred.
            AppendNode(xml, types[t], 0.5, t % 3 == 0);
            xml += "<children>";
            for (int e = 0; e < EntitiesEach; ++e) {
                AppendNode(xml, "entity " + std::to_string(t) + "-" + std::to_string(e), e / 100.0, e % 11 == 0);
                xml += "</node>";
            }
            xml += "</children></node>\n";
        }
        return xml + "  </children></namedEntityTree>\n</summaryResult>\n";
    }();
    return reply;
}

// A reply shaped like a long report: 5,000 longer sentences with character references, 2,000
// concepts (400 with four sub-concepts each), 1,200 entities; about 1.1 MB.
const std::string& ReportReply()
{
    static const std::string reply = [] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<summaryResult>\n"
                          "  <structure>autodetect</structure>\n"
                          "  <topics><topic>economy.energy</topic><topic>world.europe</topic>"
                          "<topic>science.physics</topic></topics>\n  <items>\n";
        for (int i = 0; i < Sentences; ++i) {
            // The years run from 1900 to 2019 and start again. The weights are scattered, not
            // sorted as in LargeReply: i = 1 gives 0.791346 and i = 2 gives 15838 % 10007 = 5831,
            // so 0.582692. The largest product, 4999 * 7919, is about 39.6 million and fits an
            // int.
            xml += "    <item><text>In " + std::to_string(1900 + i % 120) +
                   " the council of M&#252;nster &amp; the harbour board agreed that line " + std::to_string(i) +
                   " would run past the mill.</text><weight>" +
                   std::to_string((i * 7919 % 10007) / 10007.0) + "</weight></item>\n";
        }
        xml += "  </items>\n  <totalItemsCount>" + std::to_string(Sentences * 3) +
               "</totalItemsCount>\n  <conceptTree>\n    <children>\n";
        for (int c = 0; c < 400; ++c) {
            // The indentation and line breaks around the nodes are part of the reply's shape: they
            // give the parser whitespace text between elements, which LargeReply has far less of.
            xml += "      ";
            AppendNode(xml, "harbour concept " + std::to_string(c), (c % 53) / 53.0, c % 5 == 0);
            xml += "\n        <children>\n";
            for (int s = 0; s < 4; ++s) {
                xml += "          ";
                AppendNode(xml, "railway sub-concept " + std::to_string(c) + "." + std::to_string(s),
                           (c * s % 41) / 41.0, s == 2);
                xml += "<children/></node>\n";
            }
            xml += "        </children>\n      </node>\n";
        }
        xml += "    </children>\n  </conceptTree>\n  <namedEntityTree>\n    <children>\n";
        // The array size and the bound of the loop below are the same number written twice; change
        // them together with the names.
        const char* types[12] = {"NE-person", "NE-org", "NE-loc", "NE-title", "NE-pos", "NE-age",
                                 "NE-date", "NE-dur", "NE-nat", "NE-event", "NE-money", "NE-loc-misc"};
        for (int t = 0; t < 12; ++t) {
            xml += "      ";
            AppendNode(xml, types[t], 0.5, false);
            xml += "\n        <children>\n";
            for (int e = 0; e < 100; ++e) {
                xml += "          ";
                AppendNode(xml, "Entity Name " + std::to_string(t) + "-" + std::to_string(e), e / 100.0, e % 13 == 0);
                xml += "</node>\n";
            }
            xml += "        </children>\n      </node>\n";
        }
        return xml + "    </children>\n  </namedEntityTree>\n</summaryResult>\n";
    }();
    return reply;
}

// A reply whose concept tree holds count sibling nodes under one parent.
std::string SiblingsReply(int count)
{
    // The other sections are empty or minimal, so that nearly all the reading time comes from the
    // siblings.
    std::string xml = "<summaryResult><structure>s</structure><topics/><items/><totalItemsCount>1"
                      "</totalItemsCount><conceptTree><children>";
    // Capacity only, not a limit: a node takes 57 bytes for c0 and 62 for c499999, and the string
    // still grows by itself past this figure. The cast makes the multiplication run in size_t.
    xml.reserve(static_cast<std::size_t>(count) * 60 + 400);
    for (int i = 0; i < count; ++i) {
        AppendNode(xml, "c" + std::to_string(i), (i % 1000) / 1000.0, false);
        xml += "</node>";
    }
    return xml + "</children></conceptTree><namedEntityTree><children/></namedEntityTree></summaryResult>";
}

void ReportPerSibling(benchmark::State& state, double seconds, int count)
{
    // The fit that Complexity() asks for needs this N from each run.
    state.SetComplexityN(count);
    // The seconds are the sum over all iterations, so both counts divide them: 0.02 s for 10
    // iterations of 10,000 siblings gives 200 ns. Call this after the loop, when the iteration
    // count is complete.
    state.counters["ns_per_sibling"] =
        seconds * 1e9 / (static_cast<double>(state.iterations()) * static_cast<double>(count));
}

void BM_ParseReplyOnly(benchmark::State& state)
{
    const std::string& reply = LargeReply();
    for (auto _ : state) {
        // A new parser each time, so making and freeing it is part of the measured time.
        XmlDom::Parser parser;
        benchmark::DoNotOptimize(parser.parse(reply));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_ParseReplyOnly)->Unit(benchmark::kMillisecond);

void BM_AttachReplyToSummary(benchmark::State& state)
{
    // The same bytes as in BM_ParseReplyOnly, so the two throughput figures can be compared
    // directly.
    const std::string& reply = LargeReply();
    for (auto _ : state) {
        CSummary summary;
        std::string error;
        if (summary.AttachXMLString(reply, error) != 0)
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(summary.GetItems().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_AttachReplyToSummary)->Unit(benchmark::kMillisecond);

// The stand-in service's reply to a document of the given size, as the program asks for it (autodetected
// structure, topics, the summary size given).
std::string StandInReply(std::size_t documentBytes, int restriction, bool percent)
{
    static const char* const words[] = {"railway", "harbour", "council", "plan", "district", "engineers", "Riverton",
                                        "trains", "bridge", "public", "meeting", "construction", "energy", "climate",
                                        "M\u00fcnster", "Z\u00fcrich", "2019", "Ada Lovelace"};
    std::string text;
    // A fixed seed gives the same text, and so the same request, in every run.
    unsigned state = 12345u;
    while (text.size() < documentBytes) {
        // Six to fourteen words a sentence; the seed gives 12345 % 9 = 6, so the first has twelve.
        // The size is tested only between sentences, so the text may run over the requested bytes
        // by part of one.
        const int count = 6 + static_cast<int>(state % 9);
        for (int i = 0; i < count; ++i) {
            // Unsigned arithmetic wraps by definition. The word is picked from the upper bits
            // because the low bits of such a generator repeat in short cycles. The 18 below must
            // match the number of words.
            state = state * 1103515245u + 12345u;
            std::string word = words[(state >> 16) % 18];
            // Only ASCII lower-case letters are raised; names and the number keep their first
            // character.
            if (i == 0 && word[0] >= 'a' && word[0] <= 'z')
                word[0] = static_cast<char>(word[0] - 'a' + 'A');
            text += word;
            text += i + 1 < count ? " " : ". ";
        }
    }
    StandIn::SummaryRequest request;
    request.restriction = restriction;
    request.percent = percent;
    request.topicsCount = 5;
    return StandIn::BuildSummaryResult(text, request);
}

const std::string& ReplyOfKind(int kind)
{
    static const std::string small = StandInReply(10 * 1024, 10, false);
    static const std::string large = StandInReply(1024 * 1024, 50, true);
    switch (kind) {
    case 0: return small;
    case 1: return large;
    case 2: return LargeReply();
    default: return ReportReply();
    }
}

const char* KindLabel(int kind)
{
    switch (kind) {
    case 0: return "the stand-in's reply to a 10 KB document";
    case 1: return "the stand-in's reply to a 1 MB document, 50 %";
    case 2: return "a news reply, 5,000 sentences";
    // The 3,200 are 2,000 concepts and 1,200 entities; the twelve type nodes above the entities
    // are not counted.
    default: return "a report reply, 5,000 sentences and 3,200 nodes";
    }
}

// The reply read into a summary beside libxml2's parse of the same bytes (the document made and freed, as the
// reader makes and frees it), in turns in one run; which goes first alternates.
void BM_ReplyReaderOverParse(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const int kind = static_cast<int>(state.range(0));
    const std::string& reply = ReplyOfKind(kind);
    BenchStats::Series path;
    BenchStats::Series floor;
    bool pathFirst = false;
    for (auto _ : state) {
        // Flipped before use, so the first iteration starts with the reader. Alternating keeps
        // either side from always profiting from caches and memory the other has just warmed.
        pathFirst = !pathFirst;
        double pathSeconds = 0;
        for (int side = 0; side < 2; ++side) {
            // True for exactly one of the two sides: with pathFirst set, side 0 reads and side 1
            // parses; without it, side 0 parses and side 1 reads.
            if ((side == 0) == pathFirst) {
                // Made before the clock starts and destroyed after it stops, so only the
                // AttachXMLString call is timed, unlike in BM_AttachReplyToSummary.
                CSummary summary;
                std::string error;
                const auto start = Clock::now();
                const int result = summary.AttachXMLString(reply, error);
                pathSeconds = std::chrono::duration<double>(Clock::now() - start).count();
                path.Add(pathSeconds);
                if (result != 0)
                    state.SkipWithError(error.c_str());
            } else {
                const auto start = Clock::now();
                {
                    // The inner block destroys the parser before the clock is read again, which
                    // puts the freeing inside the floor's time.
                    XmlDom::Parser parser;
                    benchmark::DoNotOptimize(parser.parse(reply));
                }
                floor.Add(std::chrono::duration<double>(Clock::now() - start).count());
            }
        }
        // With UseManualTime the library reports only what is set here, so its own time column
        // shows the reader alone; the parse appears only in the Report figures.
        state.SetIterationTime(pathSeconds);
    }
    state.counters["reply_KB"] = static_cast<double>(reply.size()) / 1e3;
    char title[200];
    // The label is passed as an argument, so the percent sign in one of them is not taken as a
    // format. A title longer than the buffer would be cut.
    std::snprintf(title, sizeof title, "reply reader, %s (%.0f KB), beside libxml2's parse", KindLabel(kind),
                  static_cast<double>(reply.size()) / 1e3);
    // The small reply's figures in microseconds, the large ones' in milliseconds.
    if (reply.size() < 100000)
        BenchStats::Report(state, title, path, floor, "us", 1e6);
    else
        BenchStats::Report(state, title, path, floor);
}
// The iteration count is fixed, and even, so each side goes first equally often. The short reply
// gets more turns than the large ones.
BENCHMARK(BM_ReplyReaderOverParse)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(BM_ReplyReaderOverParse)->DenseRange(1, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

// Reading a reply whose concept tree has N siblings under one parent, the parse included.
void BM_ReadSiblings(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const int count = static_cast<int>(state.range(0));
    const std::string reply = SiblingsReply(count);
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        // Made inside the clocked span but destroyed after it, so ns_per_sibling leaves out the
        // freeing. The library's own time, on which the fitted growth rests, covers the whole loop
        // body.
        CSummary summary;
        std::string error;
        if (summary.AttachXMLString(reply, error) != 0)
            state.SkipWithError(error.c_str());
        spent += Clock::now() - start;
    }
    ReportPerSibling(state, std::chrono::duration<double>(spent).count(), count);
}
// From the smallest to the largest N is a factor of 50: linear cost grows about 50 times,
// quadratic about 2,500 times, so the fit can tell them apart.
BENCHMARK(BM_ReadSiblings)->Arg(10000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond)->Complexity();

// Copying a tree whose root has N children.
void BM_CopyTreeSiblings(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const int count = static_cast<int>(state.range(0));
    CSummaryNode root(true, L"root", 0.1);
    // Each child is handed over to the root through its unique_ptr. The tree is built once, before
    // the loop, so only the copying is timed.
    for (int i = 0; i < count; ++i)
        root.AddChild(std::make_unique<CSummaryNode>(false, L"c" + std::to_wstring(i), i / 1000.0));
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        // A new tree from the same root each time; as in BM_ReadSiblings, it is destroyed after
        // the clock has been read.
        CSummaryTree tree(CSummary::ConceptTreeName, &root, true);
        benchmark::DoNotOptimize(tree.GetRootItem());
        spent += Clock::now() - start;
    }
    ReportPerSibling(state, std::chrono::duration<double>(spent).count(), count);
}
BENCHMARK(BM_CopyTreeSiblings)->Arg(10000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond)->Complexity();

// What a view and a pane ask of a fresh summary: ranking, short lists and both reorder lists.
void BM_SummaryQueries(benchmark::State& state)
{
    // One summary serves all iterations, so the reading is not timed, and each iteration starts
    // from the state the previous ApplyReorderConcepts left.
    CSummary summary;
    std::string error;
    if (summary.AttachXMLString(LargeReply(), error) != 0) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        summary.Reorder();
        benchmark::DoNotOptimize(summary.GetConceptsString());
        benchmark::DoNotOptimize(summary.GetNamedEntitiesString());
        ReorderTermList concepts, entities;
        // Both lists are fetched, but only the concepts are applied, and the text is asked for
        // after that, so it is requested from the reordered summary.
        summary.GetReorderConcepts(concepts);
        summary.GetReorderNamedEntities(entities);
        summary.ApplyReorderConcepts(concepts);
        benchmark::DoNotOptimize(summary.GetSummaryText());
    }
}
BENCHMARK(BM_SummaryQueries)->Unit(benchmark::kMillisecond);

}  // namespace
