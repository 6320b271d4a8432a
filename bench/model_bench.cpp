// Building a summary from a large reply, beside libxml2 parsing the same bytes alone: the model's cost
// over the parse shows as the ratio counter "attach_over_parse".
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "model/summary.h"
#include "platform/xml_dom.h"

namespace {

constexpr int Sentences = 5000;
constexpr int TopConcepts = 500;
constexpr int SubConceptsEach = 3;  // 500 concepts + 1,500 sub-concepts = 2,000 concept nodes
constexpr int EntityTypes = 10;
constexpr int EntitiesEach = 100;  // 1,000 entities

void AppendNode(std::string& xml, const std::string& text, double weight, bool selected)
{
    xml += "<node><text>" + text + "</text><w>" + std::to_string(weight) + "</w><mp>" +
           (selected ? "true" : "false") + "</mp>";
}

const std::string& LargeReply()
{
    static const std::string reply = [] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<summaryResult>\n"
                          "  <structure>NewsArticle</structure>\n"
                          "  <topics><topic>Science.physics</topic><topic>Tech.energy</topic></topics>\n  <items>\n";
        for (int i = 0; i < Sentences; ++i) {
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
                AppendNode(xml, "sub-concept " + std::to_string(c) + "." + std::to_string(s), (c * s % 89) / 89.0,
                           s == 1);
                xml += "</node>";
            }
            xml += "</children></node>\n";
        }
        xml += "  </children></conceptTree>\n  <namedEntityTree><children>\n";
        const char* types[EntityTypes] = {"NE-person", "NE-org", "NE-loc", "NE-title", "NE-pos",
                                          "NE-age", "NE-date", "NE-dur", "NE-nat", "NE-event"};
        for (int t = 0; t < EntityTypes; ++t) {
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

void BM_ParseReplyOnly(benchmark::State& state)
{
    const std::string& reply = LargeReply();
    for (auto _ : state) {
        XmlDom::Parser parser;
        benchmark::DoNotOptimize(parser.parse(reply));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_ParseReplyOnly)->Unit(benchmark::kMillisecond);

void BM_AttachReplyToSummary(benchmark::State& state)
{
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

// Both in one loop, so the ratio of the two times is reported beside them.
void BM_SummaryOverParse(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string& reply = LargeReply();
    Clock::duration parse{}, attach{};
    for (auto _ : state) {
        const auto start = Clock::now();
        XmlDom::Parser parser;
        benchmark::DoNotOptimize(parser.parse(reply));
        const auto parsed = Clock::now();
        CSummary summary;
        std::string error;
        benchmark::DoNotOptimize(summary.AttachXMLString(reply, error));
        attach += Clock::now() - parsed;
        parse += parsed - start;
    }
    state.counters["attach_over_parse"] =
        parse.count() > 0 ? static_cast<double>(attach.count()) / static_cast<double>(parse.count()) : 0.0;
    state.counters["reply_MB"] = static_cast<double>(reply.size()) / 1e6;
}
BENCHMARK(BM_SummaryOverParse)->Unit(benchmark::kMillisecond);

// What a view and a pane ask of a fresh summary: ranking, short lists and both reorder lists.
void BM_SummaryQueries(benchmark::State& state)
{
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
        summary.GetReorderConcepts(concepts);
        summary.GetReorderNamedEntities(entities);
        summary.ApplyReorderConcepts(concepts);
        benchmark::DoNotOptimize(summary.GetSummaryText());
    }
}
BENCHMARK(BM_SummaryQueries)->Unit(benchmark::kMillisecond);

}  // namespace
