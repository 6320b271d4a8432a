// A whole reply read into a summary: sentences, trees, topics, texts and reorder lists.
#include <gtest/gtest.h>

#include "model/summary.h"
#include "summary_fixture.h"

using namespace SummaryFixture;

namespace {

using Texts = std::vector<std::wstring>;

// The parameter selects the reply with or without blanks between its elements. The expected values
// are the same for both, so whitespace in the XML must never turn into nodes or names.
class SummaryReplyTest : public ::testing::TestWithParam<bool> {
protected:
    // Built anew for each test, so checks set in one test do not reach the next.
    std::unique_ptr<CSummary> summary = MakeSummary(GetParam());
};

TEST_P(SummaryReplyTest, ReadsTheSentencesInReplyOrderWithTheirWeights)
{
    const std::vector<SummaryItem>& items = summary->GetItems();
    ASSERT_EQ(5u, items.size());
    const char* texts[] = {"The sun heats Zürich.", "Energy & climate are linked.", "Wind turbines spin.",
                           "Иван met Marie Curie at CERN.", "Oceans absorb heat."};
    const double weights[] = {0.91, 0.5, 0.75, 0.33, 0.6};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(texts[i], items[i].text);
        EXPECT_DOUBLE_EQ(weights[i], items[i].weight);
    }
    // The total comes from its own element and counts the source's sentences, not the five items.
    EXPECT_EQ(20, summary->GetTotalItems());
    EXPECT_EQ("NewsArticle", summary->GetStructure());
    EXPECT_EQ((std::vector<std::string>{"Science.physics", "Tech.Information_Technology"}), summary->GetTopics());
}

TEST_P(SummaryReplyTest, BuildsTheConceptTreeWithSelfCopiesBelowTheRootOnly)
{
    CSummaryTree* tree = summary->GetConceptTree();
    ASSERT_NE(nullptr, tree);
    EXPECT_EQ("Concept_Tree", tree->GetName());
    // A node without "mp" is skipped with its subtree; "True" is not "true". The concept named "root"
    // is a concept like any other and gets its self copy.
    EXPECT_EQ(L"root 0.100000 cs\n"
              L"  energy 0.900000 --\n"
              L"    energy 0.900000 --\n"
              L"    solar energy 0.950000 cs\n"
              L"    wind energy 0.400000 --\n"
              L"  Zürich 0.500000 cs\n"
              L"  climate 0.700000 --\n"
              L"    climate 0.700000 --\n"
              L"    root 0.300000 --\n"
              L"      root 0.300000 --\n"
              L"      deep ocean 0.200000 --\n"
              L"  ocean 0.200000 --\n",
              Describe(*tree->GetRootItem()));
    EXPECT_FALSE(summary->IsStatusConceptsChanged());
}

TEST_P(SummaryReplyTest, BuildsTheNamedEntityTreeWithoutSelfCopies)
{
    CSummaryTree* tree = summary->GetNETree();
    ASSERT_NE(nullptr, tree);
    EXPECT_EQ("Named Entity Tree", tree->GetName());
    // The first level holds the types and the second the entities. NE-date has no entities and is
    // still kept.
    EXPECT_EQ(L"rootne 0.100000 cs\n"
              L"  NE-person 0.800000 --\n"
              L"    Marie Curie 0.800000 cs\n"
              L"    Иван Петров 0.600000 --\n"
              L"    Paris 0.200000 --\n"
              L"  NE-org 0.700000 --\n"
              L"    CERN 0.700000 --\n"
              L"    ACME & Co 🚀 0.300000 --\n"
              L"  NE-loc 0.500000 cs\n"
              L"    Genève 0.500000 cs\n"
              L"    Paris 0.400000 --\n"
              L"  NE-date 0.100000 cs\n",
              Describe(*tree->GetRootItem()));
    EXPECT_FALSE(summary->IsStatusNEsChanged());
}

TEST_P(SummaryReplyTest, ComposesItsTexts)
{
    // Sentences stay in reply order whatever their weight, and a blank line follows the second and
    // the fourth. Nothing follows the last one.
    EXPECT_EQ(L"The sun heats Zürich.\nEnergy & climate are linked.\n\nWind turbines spin.\n"
              L"Иван met Marie Curie at CERN.\n\nOceans absorb heat.",
              summary->GetSummaryText());
    // The total from the reply wins over the argument 99: 5 of 20 gives 25.0%.
    EXPECT_EQ(L"Source: 20 sentences | Summary: 5 sentences (25.0%)", summary->GetStatistic(99));
    // The topic texts change for display: physics gets a capital after the dot and the underscore
    // becomes a blank. GetTopics still returns them as received.
    EXPECT_EQ(L"Science.Physics, Tech.Information Technology", summary->GetTopicsString());
    // The ranking uses the heaviest weight in each subtree: energy 0.95 through solar energy,
    // climate 0.7, Zürich 0.5, ocean 0.2.
    EXPECT_EQ(L"energy, climate, Zürich, ocean.", summary->GetConceptsString());
    // Entities come type by type without the type names, and a name found under two types appears
    // twice.
    EXPECT_EQ(L"Marie Curie, Иван Петров, Paris, CERN, ACME & Co 🚀, Genève, Paris.",
              summary->GetNamedEntitiesString());
    EXPECT_EQ(L"report.txt", summary->GetNameSource());
}

TEST_P(SummaryReplyTest, FillsTheHighlightingLists)
{
    Texts selected{L"kept"};
    summary->FillPhrasesSelected(selected);
    // Each node is judged by its own flag, so solar energy is listed although its parent is
    // unchecked. The earlier entry stays in this list, while FillPhrasesAll below starts afresh.
    EXPECT_EQ((Texts{L"kept", L"solar energy", L"Zürich"}), selected);

    Texts all{L"dropped"};
    summary->FillPhrasesAll(all);
    // Self copies are listed too, which is why energy, climate and root occur twice.
    EXPECT_EQ((Texts{L"energy", L"energy", L"solar energy", L"wind energy", L"Zürich", L"climate", L"climate",
                     L"root", L"root", L"deep ocean", L"ocean"}),
              all);

    Texts entities;
    summary->FillNEPhrasesSelected(entities);
    // Checked types appear among the selected entities, even NE-date, which has no entity below
    // it. The list of all phrases further down leaves types out.
    EXPECT_EQ((Texts{L"Marie Curie", L"NE-loc", L"Genève", L"NE-date"}), entities);

    NodeTextPairs selectedPairs;
    summary->FillNEPhrasesSelectedExt(selectedPairs);
    EXPECT_EQ((NodeTextPairs{{L"Marie Curie", L"NE-person"},
                             {L"NE-loc", L"NE-loc"},
                             {L"Genève", L"NE-loc"},
                             {L"NE-date", L"NE-date"}}),
              selectedPairs);

    // "Paris" is a person at 0.2 and a place at 0.4: the lighter occurrence names its type.
    NodeTextPairs allPairs;
    summary->FillNEPhrasesAllExt(allPairs);
    EXPECT_EQ((NodeTextPairs{{L"Marie Curie", L"NE-person"},
                             {L"Иван Петров", L"NE-person"},
                             {L"Paris", L"NE-person"},
                             {L"CERN", L"NE-org"},
                             {L"ACME & Co 🚀", L"NE-org"},
                             {L"Genève", L"NE-loc"},
                             {L"Paris", L"NE-person"}}),
              allPairs);
}

TEST_P(SummaryReplyTest, BuildsReorderListsFromTheReplyAndFromTheUsersChecks)
{
    ReorderTermList concepts;
    summary->GetReorderConcepts(concepts);
    // A concept enters the list when it or a direct child is checked. Energy itself is unchecked
    // but comes in through solar energy; Zürich is checked and has no children, so its list is
    // empty.
    EXPECT_EQ((ReorderTermList{{"energy", {"solar energy"}}, {"Zürich", {}}}), concepts);

    ReorderTermList entities;
    summary->GetReorderNamedEntities(entities);
    EXPECT_EQ((ReorderTermList{{"NE-person", {"Marie Curie"}}, {"NE-loc", {"Genève"}}, {"NE-date", {}}}), entities);

    ReorderTermList checkedTypes;
    summary->GetReorderCheckedNamedEntities(checkedTypes);
    // This variant asks for a check on the type itself, so NE-person drops out although Marie
    // Curie is checked.
    EXPECT_EQ((ReorderTermList{{"NE-loc", {"Genève"}}, {"NE-date", {}}}), checkedTypes);

    // The user unchecks the solar sub-concept, checks climate itself (its self copy), ocean and an entity.
    CSummaryNode* root = summary->GetConceptTree()->GetRootItem();
    // Index 0 below energy is its self copy, so solar energy is at 1.
    root->AllocChild(0)->AllocChild(1)->SetCheckState(false);
    root->AllocChild(2)->AllocChild(0)->SetCheckState(true);
    root->AllocChild(3)->SetCheckState(true);
    summary->GetNETree()->GetRootItem()->AllocChild(1)->AllocChild(1)->SetCheckState(true);
    EXPECT_TRUE(summary->IsStatusConceptsChanged());
    EXPECT_TRUE(summary->IsStatusNEsChanged());

    concepts.clear();
    summary->GetReorderConcepts(concepts);
    // Energy is gone because its one checked child was unchecked. Climate is still unchecked as a
    // node and is listed because its self copy is checked, which puts its own name among its
    // children.
    EXPECT_EQ((ReorderTermList{{"Zürich", {}}, {"climate", {"climate"}}, {"ocean", {}}}), concepts);
    entities.clear();
    summary->GetReorderNamedEntities(entities);
    EXPECT_EQ((ReorderTermList{{"NE-person", {"Marie Curie"}},
                               {"NE-org", {"ACME & Co \xF0\x9F\x9A\x80"}},
                               {"NE-loc", {"Genève"}},
                               {"NE-date", {}}}),
              entities);
}

TEST_P(SummaryReplyTest, AppliesAReorderListToANewReply)
{
    // "absent" and "NE-url" match nothing in the new reply and must be ignored without an effect
    // on the other entries.
    const ReorderTermList concepts{{"climate", {"climate", "root"}}, {"ocean", {}}, {"energy", {}}, {"absent", {"x"}}};
    const ReorderTermList entities{{"NE-org", {"ACME & Co \xF0\x9F\x9A\x80"}}, {"NE-url", {"x"}}};
    auto fresh = MakeSummary(GetParam());
    fresh->ApplyReorderConcepts(concepts);
    fresh->ApplyReorderNamedEntities(entities);

    CSummaryNode* root = fresh->GetConceptTree()->GetRootItem();
    // Below climate, index 0 is its self copy and 1 is the concept "root", which in turn has its
    // own self copy at 0 and deep ocean at 1.
    CSummaryNode* climate = root->AllocChild(2);
    EXPECT_FALSE(climate->IsChecked());  // a concept with sub-concepts is selected through its self copy
    EXPECT_TRUE(climate->AllocChild(0)->IsChecked());
    EXPECT_TRUE(climate->AllocChild(1)->IsChecked());
    EXPECT_FALSE(climate->AllocChild(1)->AllocChild(1)->IsChecked());  // not a direct child
    // Ocean has no sub-concepts and hence no self copy, so the check goes on the node itself.
    // Energy has some and stays unchecked.
    EXPECT_TRUE(root->AllocChild(3)->IsChecked());
    EXPECT_FALSE(root->AllocChild(0)->IsChecked());
    EXPECT_TRUE(root->AllocChild(0)->AllocChild(1)->IsChecked());  // what the reply checked stays checked

    CSummaryNode* org = fresh->GetNETree()->GetRootItem()->AllocChild(1);
    // A type has no self copy, so unlike a concept with children it is checked directly along with
    // the entity named for it.
    EXPECT_TRUE(org->IsChecked());
    EXPECT_FALSE(org->AllocChild(0)->IsChecked());
    EXPECT_TRUE(org->AllocChild(1)->IsChecked());
    // What was sent shows as checked and unchanged.
    EXPECT_FALSE(fresh->IsStatusConceptsChanged());
    EXPECT_FALSE(fresh->IsStatusNEsChanged());

    ReorderTermList again;
    fresh->GetReorderNamedEntities(again);
    // The result merges both sources: the checks the reply brought and the NE-org entry applied
    // from the list.
    EXPECT_EQ((ReorderTermList{{"NE-person", {"Marie Curie"}},
                               {"NE-org", {"ACME & Co \xF0\x9F\x9A\x80"}},
                               {"NE-loc", {"Genève"}},
                               {"NE-date", {}}}),
              again);
}

TEST_P(SummaryReplyTest, RanksConceptsInTheCacheUntilTheTreesAreReordered)
{
    CSummaryTree* tree = summary->GetConceptTree();
    Texts ranked;
    summary->GetConcepts(ranked);
    EXPECT_EQ((Texts{L"energy", L"climate", L"Zürich", L"ocean"}), ranked);
    // Asking for the concepts has sorted the cached node list; the tree itself keeps the reply
    // order.
    EXPECT_EQ(L"climate", (*tree->GetNodes())[1]->GetName());
    // The count is already 10, so the call reports no change and leaves the ranking in place.
    EXPECT_FALSE(summary->SetCountConcepts(10));
    EXPECT_EQ(L"climate", (*tree->GetNodes())[1]->GetName());
    summary->Reorder();
    EXPECT_EQ(L"Zürich", (*tree->GetNodes())[1]->GetName());
    // Ranks the cache once more, so that the count change below has an order to undo.
    summary->GetConcepts(ranked);
    EXPECT_TRUE(summary->SetCountConcepts(5));
    EXPECT_EQ(5, summary->GetCountConcepts());
    EXPECT_EQ(L"Zürich", (*tree->GetNodes())[1]->GetName());
    EXPECT_TRUE(summary->SetCountNamedEntities(3));
    // The second call finds 3 already set and reports no change.
    EXPECT_FALSE(summary->SetCountNamedEntities(3));
}

INSTANTIATE_TEST_SUITE_P(IndentedAndCompact, SummaryReplyTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Compact" : "Indented"; });

TEST(SummaryReply, AttachingAgainReplacesTheContent)
{
    auto summary = MakeSummary();
    std::string error;
    // The lists here are present but empty, which makes a valid reply. Everything the fixture
    // brought must go, not just the parts for which the new reply has a value.
    ASSERT_EQ(0, summary->AttachXMLString(
                     "<summaryResult><structure>General</structure><topics/><items/>"
                     "<totalItemsCount>0</totalItemsCount><conceptTree><children/></conceptTree>"
                     "<namedEntityTree><children/></namedEntityTree></summaryResult>",
                     error));
    EXPECT_TRUE(summary->GetItems().empty());
    EXPECT_TRUE(summary->GetTopics().empty());
    EXPECT_EQ("General", summary->GetStructure());
    // The tree and its root exist even with no concepts, so the calls after a successful read need
    // no null check on them.
    EXPECT_EQ(0, summary->GetConceptTree()->GetRootItem()->GetNodesCount());
    EXPECT_EQ(L"", summary->GetConceptsString());
    EXPECT_EQ(L"", summary->GetNamedEntitiesString());
    EXPECT_EQ(L"", summary->GetSummaryText());
    // Zero of zero sentences is shown as 0.0%.
    EXPECT_EQ(L"Source: 0 sentences | Summary: 0 sentences (0.0%)", summary->GetStatistic());
    NodeTextPairs pairs;
    summary->FillNEPhrasesAllExt(pairs);
    EXPECT_TRUE(pairs.empty());
}

}  // namespace
