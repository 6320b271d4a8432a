// Feeds arbitrary bytes to the reply reader as the service's answer. Every read must end without a
// crash; after a good read every text, sort and reorder list of the summary is asked for, and the
// reorder lists are applied back.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/strings.h"
#include "fuzz/fuzz_support.h"
#include "model/summary.h"
#include "tests/support/stand_in_summary.h"

namespace {

// A fixture that can't be opened gives an empty seed rather than an error, because the stream
// iterator is then at its end from the start.
FuzzSupport::Seeds MakeSeeds()
{
    FuzzSupport::Seeds seeds;
    std::ifstream fixture(QUILLET_SOURCE_DIR "/tests/data/summary_reply.xml", std::ios::binary);
    seeds.emplace_back("fixture.xml", std::string(std::istreambuf_iterator<char>(fixture), {}));
    StandIn::SummaryRequest request;
    request.topicsCount = 10;
    seeds.emplace_back("built_in.xml", StandIn::BuildSummaryResult(StandIn::BuiltInText(), request));
    // The same request is changed in place, so this seed keeps the topicsCount of 10 and adds
    // percent mode and two reorder lists, one with two chosen sub-terms and one with an empty
    // selection.
    request.restriction = 20;
    request.percent = true;
    request.reorderConcepts = {{"railway", {"railway", "harbour"}}};
    request.reorderNamedEntities = {{"NE-person", {}}};
    seeds.emplace_back("reordered.xml",
                       StandIn::BuildSummaryResult("Ann Lee met Bob Gray in Riverton in 1999. The railway plan "
                                                   "of the harbour council won. Trains run at dawn!",
                                                   request));
    seeds.emplace_back("error.xml", "<error><message>Invalid key</message></error>");
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::WriteSeedsIfAsked(MakeSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CSummary summary;
    // The percent flag comes from the input's length, so both modes are reached while the same
    // bytes still give the same run: 7 bytes mean a plain count, 8 bytes a percentage.
    summary.Create(L"/docs/report.txt", SOURCE_FILE, 3, size % 2 == 0);
    std::string error;
    // A refused reply is a normal outcome, so the run ends here without a failure.
    if (summary.AttachXMLString(std::string(reinterpret_cast<const char*>(data), size), error) != 0)
        return 0;

    summary.GetSummaryText();
    summary.GetStatistic();
    summary.GetTopicsString();
    std::vector<std::wstring> names;
    summary.GetConcepts(names);
    summary.GetConceptsString();
    summary.GetNEs(names);
    summary.GetNamedEntitiesString();
    summary.FillPhrasesSelected(names);
    summary.FillPhrasesAll(names);
    summary.FillNEPhrasesSelected(names);
    summary.FillNEPhrasesAll(names);
    NodeTextPairs pairs;
    summary.FillNEPhrasesSelectedExt(pairs);
    summary.FillNEPhrasesAllExt(pairs);
    // Both counts differ from the initial 10, so SetTreeCount gets past its unchanged test and,
    // where a tree exists, drops its node cache.
    summary.SetCountConcepts(3);
    summary.SetCountNamedEntities(2);
    summary.IsStatusConceptsChanged();
    summary.IsStatusNEsChanged();
    // Comes after GetSummaryText, which has by then seen the sentences in reply order; the sort
    // rearranges them in place.
    summary.SortItemsByWeight();

    ReorderTermList concepts, entities, checkedEntities;
    summary.GetReorderConcepts(concepts);
    summary.GetReorderNamedEntities(entities);
    summary.GetReorderCheckedNamedEntities(checkedEntities);
    summary.ApplyReorderConcepts(concepts);
    summary.ApplyReorderNamedEntities(entities);
    // Drops the node caches, so the next GetConceptsString walks the concept tree afresh, with the
    // applied list in effect.
    summary.Reorder();
    summary.GetConceptsString();

    // Every name a reorder list carries must come back to the same node name.
    ReorderTermList again;
    summary.GetReorderConcepts(again);
    for (const ReorderTerm& term : again) {
        if (NsGlobal::ToStdString(NsGlobal::ToCString(term.term)) != term.term)
            FuzzSupport::Fail("a concept term does not survive the conversions");
    }
    return 0;
}
