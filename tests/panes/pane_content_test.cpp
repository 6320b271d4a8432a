// What the concept, named-entity and topic panes put in their trees and what the user's checks change in
// the summary and the topic flags, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/strings.h"
#include "model/topics.h"
#include "panes/logic/pane_concepts_content.h"
#include "panes/logic/pane_named_entities_content.h"
#include "panes/logic/pane_topics_content.h"
#include "tests/foundation/captured_log.h"
#include "tests/panes/pane_fixture.h"

namespace {

using PaneFixture::MessageQueue;
using PaneFixture::FindText;
using PaneFixture::Texts;


// ---- concepts ----

class ConceptPane : public ::testing::Test {
protected:
    ConceptPane() : tree(&queue), content(tree) { tree.EnableCheckBoxes(true); }
    void Deliver()
    {
        queue.Deliver([&](TreeItem item, int state) { content.OnCheckStateChange(item, state); },
                      [&] { clicks.push_back(content.OnCheckTree()); });
    }

    MessageQueue queue;
    CCheckTreeModel tree;
    CConceptTreeContent content;
    std::vector<int> clicks;
};

TEST_F(ConceptPane, FillShowsGroupsLeavesWeightsAndTheServicesChecks)
{
    auto summary = PaneFixture::MakeSummary();
    content.SetSortMode(SortNameAscending);
    content.AttachSummary(summary.get(), true);
    EXPECT_EQ(Texts(tree, TreeItemNone), (std::vector<std::wstring>{L"alpha (0.90)", L"beta (0.70)", L"gamma (0.20)"}));
    const TreeItem alpha = tree.GetRootItem();
    // The group's first child is the concept itself; the label of a group shows its heaviest weight.
    EXPECT_EQ(Texts(tree, alpha), (std::vector<std::wstring>{L"a1 (0.90)", L"a2 (0.10)", L"alpha (0.50)"}));
    EXPECT_EQ(tree.GetCheckState(alpha), TreeCheckPartly);
    EXPECT_EQ(tree.GetCheckState(FindText(tree, L"a1 (0.90)")), TreeCheckChecked);
    EXPECT_EQ(tree.GetCheckState(FindText(tree, L"beta (0.70)")), TreeCheckChecked);
    EXPECT_EQ(tree.GetCheckState(FindText(tree, L"gamma (0.20)")), TreeCheckUnchecked);
    EXPECT_EQ(tree.GetItemImage(alpha), 0);
    EXPECT_EQ(tree.GetItemImage(FindText(tree, L"beta (0.70)")), 1);
    // The group's own state message changes nothing in the summary.
    Deliver();
    EXPECT_FALSE(summary->IsStatusConceptsChanged());
}

TEST_F(ConceptPane, EachSortModeOrdersTopLevelAndGroupChildren)
{
    struct Case {
        int mode;
        std::vector<std::wstring> top;
        std::vector<std::wstring> alpha;
    };
    const Case cases[] = {
        {SortNameAscending, {L"alpha (0.90)", L"beta (0.70)", L"gamma (0.20)"}, {L"a1 (0.90)", L"a2 (0.10)", L"alpha (0.50)"}},
        {SortNameDescending, {L"gamma (0.20)", L"beta (0.70)", L"alpha (0.90)"}, {L"alpha (0.50)", L"a2 (0.10)", L"a1 (0.90)"}},
        {SortWeightLow, {L"gamma (0.20)", L"beta (0.70)", L"alpha (0.90)"}, {L"a2 (0.10)", L"alpha (0.50)", L"a1 (0.90)"}},
        {SortWeightHigh, {L"alpha (0.90)", L"beta (0.70)", L"gamma (0.20)"}, {L"a1 (0.90)", L"alpha (0.50)", L"a2 (0.10)"}},
    };
    auto summary = PaneFixture::MakeSummary();
    content.AttachSummary(summary.get(), true);
    for (const Case& c : cases) {
        content.SetSortMode(c.mode);
        EXPECT_EQ(Texts(tree, TreeItemNone), c.top) << "mode " << c.mode;
        EXPECT_EQ(Texts(tree, FindText(tree, L"alpha (0.90)")), c.alpha) << "mode " << c.mode;
    }
}

TEST_F(ConceptPane, TheConceptCountCutsEveryLevel)
{
    struct Case {
        int count;
        std::size_t top;
        std::size_t alphaChildren;
    };
    for (const Case& c : {Case{10, 3, 3}, Case{2, 2, 2}, Case{1, 1, 1}}) {
        auto summary = PaneFixture::MakeSummary();
        summary->SetCountConcepts(c.count);
        content.AttachSummary(summary.get(), true);
        EXPECT_EQ(tree.GetChildren(TreeItemNone).size(), c.top) << c.count;
        EXPECT_EQ(tree.GetChildren(FindText(tree, L"alpha (0.90)")).size(), c.alphaChildren) << c.count;
        content.AttachSummary(nullptr, false);
        EXPECT_EQ(tree.GetCount(), 0u);
    }
}

TEST_F(ConceptPane, UserChecksReachTheNodesBeforeTheChangeIsJudged)
{
    auto summary = PaneFixture::MakeSummary();
    content.AttachSummary(summary.get(), true);
    Deliver();
    const TreeItem gamma = FindText(tree, L"gamma (0.20)");
    tree.UserToggle(gamma);
    Deliver();
    tree.UserToggle(gamma);
    Deliver();
    // Checking the group checks its leaves; only leaves carry checks into the summary.
    tree.UserToggle(FindText(tree, L"alpha (0.90)"));
    Deliver();
    EXPECT_EQ(clicks, (std::vector<int>{1, 0, 1}));
    const CSummaryNode* alphaGroup = summary->GetConceptTree()->GetNodes()->front();
    EXPECT_FALSE(alphaGroup->IsChecked());
    for (const CSummaryNode* leaf : *alphaGroup->GetNodes())
        EXPECT_TRUE(leaf->IsChecked()) << NsGlobal::ToStdString(leaf->GetName());
}

TEST_F(ConceptPane, LateMessagesForGoneItemsChangeNothing)
{
    TestFiles::CapturedLog log;
    auto summary = PaneFixture::MakeSummary();
    content.AttachSummary(summary.get(), true);
    Deliver();
    tree.UserToggle(FindText(tree, L"gamma (0.20)"));
    content.AttachSummary(nullptr, false);  // the summary's window closed before the messages came
    summary.reset();
    Deliver();
    EXPECT_EQ(clicks, (std::vector<int>{-1}));
    EXPECT_NE(log.Text().find("CPaneConcepts::OnCheckTree"), std::string::npos);
}

// The pane is filled when a summary arrives and again when its window becomes active: the states the first
// fill posted arrive for items that are gone, and say nothing.
TEST_F(ConceptPane, StatesPostedBeforeARefillAreQuiet)
{
    TestFiles::CapturedLog log;
    auto summary = PaneFixture::MakeSummary();
    content.AttachSummary(summary.get(), true);
    ASSERT_FALSE(queue.queue.empty());
    content.AttachSummary(summary.get(), true);
    Deliver();
    EXPECT_EQ(log.Text().find("OnCheckStateChange"), std::string::npos) << log.Text();
    EXPECT_FALSE(summary->IsStatusConceptsChanged());
    EXPECT_EQ(tree.GetCheckState(FindText(tree, L"beta (0.70)")), TreeCheckChecked);
}

// ---- named entities ----

// The first node of the summary's named-entity tree with the name, at any depth.
const CSummaryNode* FindNode(const CSummaryNode& node, const std::wstring& name)
{
    if (node.GetName() == name)
        return &node;
    for (const CSummaryNode* child : *node.GetNodes()) {
        if (const CSummaryNode* found = child != nullptr ? FindNode(*child, name) : nullptr)
            return found;
    }
    return nullptr;
}

const CSummaryNode* FindNode(CSummary& summary, const std::wstring& name)
{
    return FindNode(*summary.GetNETree()->GetRootItem(), name);
}

class NamedEntityPane : public ::testing::Test {
protected:
    NamedEntityPane() : tree(&queue), content(tree)
    {
        tree.EnableCheckBoxes(true);
        shown[0] = shown[1] = shown[2] = true;
        plain[0] = plain[1] = plain[2] = true;
        content.SetTypeFlags(&shown, &present, &plain);
        content.SetChecksChangedHandler([this](bool changed) { clicks.push_back(changed ? 1 : 0); });
        queue.itemTexts = [this](TreeItem item, std::vector<std::wstring>& lines) {
            return content.QueryItemTexts(item, lines);
        };
    }
    void Deliver()
    {
        queue.Deliver([&](TreeItem item, int state) { content.OnCheckStateChange(item, state); },
                      [&] { clicks.push_back(content.OnCheckTree()); });
    }
    std::vector<std::wstring> TypeLabels() const { return Texts(tree, TreeItemNone); }

    MessageQueue queue;
    CCheckTreeModel tree;
    CNamedEntityTreeContent content;
    NETypeCheckState shown{};
    NETypeCheckState present{};
    NETypeCheckState plain{};
    std::vector<int> clicks;
};

TEST_F(NamedEntityPane, FillShowsShownTypesWithEntitiesAndDetails)
{
    auto summary = PaneFixture::MakeSummary();
    content.AttachSummary(summary.get());
    EXPECT_EQ(TypeLabels(), (std::vector<std::wstring>{L"Person", L"Organization"}));
    // Present: the shown types and the hidden Age type with details; Date has nothing to list.
    NETypeCheckState expectedPresent{};
    expectedPresent[0] = expectedPresent[1] = expectedPresent[5] = true;
    EXPECT_EQ(present, expectedPresent);
    EXPECT_EQ(content.GetShownCopy(), shown);

    const TreeItem person = tree.GetRootItem();
    EXPECT_TRUE(content.QueryGroupItem(person));
    EXPECT_TRUE(tree.IsExpanded(person));
    EXPECT_EQ(tree.GetItemImage(person), NamedEntityHelper::GetTypeImage(0));
    EXPECT_EQ(Texts(tree, person), (std::vector<std::wstring>{L"Marie Curie (0.80)", L"John Doe (0.30)"}));
    const TreeItem marie = tree.GetChild(person);
    EXPECT_EQ(tree.GetItemImage(marie), 1);
    EXPECT_EQ(tree.GetItemImage(tree.GetNextSibling(marie)), 0);

    // Three detail items: a group of three lines, one line of its own, and the empty spacer.
    const std::vector<TreeItem>& details = tree.GetChildren(marie);
    ASSERT_EQ(details.size(), 3u);
    const std::vector<std::vector<std::wstring>> lines = {
        {L"Position: physicist", L"Nationality: Polish", L"Date: 1867"}, {L"Person: Pierre Curie"}, {L""}};
    for (std::size_t i = 0; i < details.size(); ++i) {
        std::vector<std::wstring> got;
        EXPECT_EQ(content.QueryItemTexts(details[i], got), static_cast<int>(lines[i].size()));
        EXPECT_EQ(got, lines[i]);
        EXPECT_EQ(tree.GetItemHeight(details[i]), static_cast<int>(lines[i].size()));
        EXPECT_FALSE(tree.ItemHasCheckBox(details[i]));
        EXPECT_EQ(tree.SetCheckFX(details[i], TreeActionToggle), 0);
    }
    EXPECT_EQ(content.QueryItemTexts(marie, *std::make_unique<std::vector<std::wstring>>()), 0);
    EXPECT_FALSE(content.QueryGroupItem(marie));
}

TEST_F(NamedEntityPane, FillingWritesTheCombinedTypeStateIntoTheTypeNode)
{
    auto summary = PaneFixture::MakeSummary();
    content.AttachSummary(summary.get());
    const TreeItem person = tree.GetRootItem();
    // The service checked the type and Marie Curie, not John Doe: the type item is partly checked, and
    // its state message leaves the type node unchecked, which the summary now counts as a user change.
    EXPECT_EQ(tree.GetCheckState(person), TreeCheckPartly);
    EXPECT_FALSE(summary->IsStatusNEsChanged());
    Deliver();
    const CSummaryNode* personNode = static_cast<CPaneNamedEntityData*>(tree.GetItemData(person))->GetNode();
    EXPECT_FALSE(personNode->IsChecked());
    EXPECT_TRUE(personNode->IsCheckedOnServer());
    EXPECT_TRUE(summary->IsStatusNEsChanged());
}

TEST_F(NamedEntityPane, StatesPostedBeforeARefillAreQuiet)
{
    TestFiles::CapturedLog log;
    auto summary = PaneFixture::MakeSummary();
    content.AttachSummary(summary.get());
    ASSERT_FALSE(queue.queue.empty());
    content.AttachSummary(summary.get());
    Deliver();
    EXPECT_EQ(log.Text().find("OnCheckStateChange"), std::string::npos) << log.Text();
}

TEST_F(NamedEntityPane, TypesKeepTheirOrderInEverySortModeWhileEntitiesFollowIt)
{
    struct Case {
        int mode;
        std::vector<std::wstring> organizations;
    };
    const Case cases[] = {
        {SortNameAscending, {L"ACME (0.90)", L"CERN (0.70)"}},
        {SortNameDescending, {L"CERN (0.70)", L"ACME (0.90)"}},
        {SortWeightLow, {L"ACME (0.90)", L"CERN (0.70)"}},  // this pane shows the heaviest first in mode 2
        {SortWeightHigh, {L"CERN (0.70)", L"ACME (0.90)"}},
    };
    auto summary = PaneFixture::MakeSummary();
    content.AttachSummary(summary.get());
    for (const Case& c : cases) {
        content.SetSortMode(c.mode);
        EXPECT_EQ(TypeLabels(), (std::vector<std::wstring>{L"Person", L"Organization"})) << c.mode;
        EXPECT_EQ(Texts(tree, FindText(tree, L"Organization")), c.organizations) << c.mode;
    }
}

TEST_F(NamedEntityPane, PlainEntitiesAndTheEntityCount)
{
    plain.fill(false);
    content.SetTypeFlags(&shown, &present, &plain);
    auto summary = PaneFixture::MakeSummary();
    summary->SetCountNamedEntities(1);
    content.AttachSummary(summary.get());
    // Without plain entities a type needs an entity with details: only Person remains, with Marie Curie.
    EXPECT_EQ(TypeLabels(), (std::vector<std::wstring>{L"Person"}));
    EXPECT_EQ(Texts(tree, tree.GetRootItem()), (std::vector<std::wstring>{L"Marie Curie (0.80)"}));
    EXPECT_FALSE(present[1]);
}

TEST_F(NamedEntityPane, HidingATypeUnchecksItsEntitiesAndShowingItAgainStartsClear)
{
    auto summary = PaneFixture::MakeSummary();
    content.AttachSummary(summary.get());
    Deliver();
    EXPECT_FALSE(content.UpdateTypeFilter());  // nothing changed

    shown[5] = true;
    EXPECT_TRUE(content.UpdateTypeFilter());
    EXPECT_EQ(TypeLabels(), (std::vector<std::wstring>{L"Person", L"Organization", L"Age"}));

    shown[0] = false;
    EXPECT_TRUE(content.UpdateTypeFilter());
    EXPECT_EQ(TypeLabels(), (std::vector<std::wstring>{L"Organization", L"Age"}));
    EXPECT_EQ(clicks, (std::vector<int>{1}));  // the frame hears that the checks now differ
    Deliver();  // the deleted items' late messages find nothing
    const CSummaryNode* personNode = FindNode(*summary, L"NE-person");
    ASSERT_NE(personNode, nullptr);
    for (const CSummaryNode* entity : *personNode->GetNodes())
        EXPECT_FALSE(entity->IsChecked()) << NsGlobal::ToStdString(entity->GetName());

    shown[0] = true;
    EXPECT_TRUE(content.UpdateTypeFilter());
    const TreeItem person = FindText(tree, L"Person");
    ASSERT_NE(person, TreeItemNone);
    EXPECT_EQ(tree.GetCheckState(person), TreeCheckUnchecked);
    for (TreeItem entity : tree.GetChildren(person))
        EXPECT_EQ(tree.GetCheckState(entity), TreeCheckUnchecked);
    EXPECT_EQ(TypeLabels().front(), L"Person");

    content.AttachSummary(nullptr);
    EXPECT_FALSE(content.UpdateTypeFilter());
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(NamedEntityPane, EntityChecksReachTheSummary)
{
    auto summary = PaneFixture::MakeSummary();
    content.AttachSummary(summary.get());
    Deliver();
    clicks.clear();
    const TreeItem john = FindText(tree, L"John Doe (0.30)");
    tree.UserToggle(john);
    Deliver();
    // John Doe checked: every shown person is checked, so the type item and node are checked again, as
    // the service had the type; a checked type node counts as unchanged whatever lies below it.
    EXPECT_EQ(tree.GetCheckState(tree.GetRootItem()), TreeCheckChecked);
    EXPECT_TRUE(FindNode(*summary, L"John Doe")->IsChecked());
    EXPECT_EQ(clicks, (std::vector<int>{0}));
    tree.UserToggle(john);
    Deliver();
    // Back to the service's entity checks, but the type node is unchecked again, as the fill left it.
    EXPECT_FALSE(FindNode(*summary, L"John Doe")->IsChecked());
    EXPECT_EQ(clicks, (std::vector<int>{0, 1}));
}

// ---- topics ----

class TopicPane : public ::testing::Test {
protected:
    TopicPane() : tree(&queue), content(tree)
    {
        tree.EnableCheckBoxes(true);
        TopicFlags::ClearAll();
        content.FillTree();
    }
    ~TopicPane() override { TopicFlags::ClearAll(); }
    void Deliver()
    {
        queue.Deliver([&](TreeItem item, int state) { content.OnCheckStateChange(item, state); }, [&] { ++clicks; });
    }
    std::vector<int> SetFlags() const
    {
        std::vector<int> set;
        for (int i = 0; i < TopicCount; ++i) {
            if (TopicFlags::flags[i])
                set.push_back(i);
        }
        return set;
    }
    static std::vector<int> Range(int first, int last)
    {
        std::vector<int> out;
        for (int i = first; i <= last; ++i)
            out.push_back(i);
        return out;
    }

    MessageQueue queue;
    CCheckTreeModel tree;
    CTopicTreeContent content;
    int clicks = 0;
};

TEST_F(TopicPane, FillBuildsTheCategoriesInTableOrder)
{
    EXPECT_EQ(Texts(tree, TreeItemNone),
              (std::vector<std::wstring>{L"Economics", L"Entertainment", L"Environment", L"Health", L"Lifestyle",
                                         L"Science", L"Social", L"Sports", L"Tech", L"Transport"}));
    const TreeItem sports = content.FindChildByText(TreeItemNone, L"Sports");
    EXPECT_EQ(tree.GetChildren(sports).size(), 15u);
    EXPECT_EQ(tree.GetItemText(tree.GetChild(sports)), L"Archery");
    EXPECT_FALSE(tree.IsExpanded(sports));
    EXPECT_EQ(tree.GetCount(), 67u);
    EXPECT_EQ(tree.GetCheckedCount(), 0);
}

TEST_F(TopicPane, CheckingACategoryByHandSetsEachTopicsFlag)
{
    tree.UserToggle(content.FindChildByText(TreeItemNone, L"Sports"));
    Deliver();
    EXPECT_EQ(SetFlags(), Range(30, 44));
    EXPECT_EQ(clicks, 1);
    // The category "Economics" shares its text with its one topic, whose flag it therefore sets too.
    tree.UserToggle(content.FindChildByText(TreeItemNone, L"Economics"));
    Deliver();
    EXPECT_TRUE(TopicFlags::flags[0]);
}

TEST_F(TopicPane, SelectingTopicsAndGroups)
{
    content.SelectItem(31, true);
    content.SelectItem(33, true);
    Deliver();
    EXPECT_EQ(tree.GetCheckState(content.FindChildByText(TreeItemNone, L"Sports")), TreeCheckPartly);
    EXPECT_EQ(SetFlags(), (std::vector<int>{31, 33}));
    EXPECT_EQ(clicks, 0);  // only a user's check turns automatic topics off

    content.ClearAll();
    EXPECT_TRUE(SetFlags().empty());
    EXPECT_EQ(tree.GetCheckState(content.FindChildByText(TreeItemNone, L"Sports")), TreeCheckUnchecked);
    EXPECT_EQ(tree.GetCheckState(content.FindTopicItem(31)), TreeCheckUnchecked);

    // Numbers outside the table do nothing, whatever their sign.
    for (int index : {57, 1000, -1, -57})
        content.SelectItem(index, true);
    for (int group : {10, -1})
        content.SelectGroupItem(group, true);
    Deliver();
    EXPECT_TRUE(SetFlags().empty());

    // Group 6 runs from 40 over 19 numbers: only those up to 56 exist.
    content.SelectGroupItem(6, true);
    Deliver();
    EXPECT_EQ(SetFlags(), Range(40, 56));
    EXPECT_EQ(tree.GetCheckState(content.FindChildByText(TreeItemNone, L"Transport")), TreeCheckChecked);
    content.ClearAll();
    content.SelectGroupItem(8, true);  // a run wholly beyond the table
    Deliver();
    EXPECT_TRUE(SetFlags().empty());
}

TEST_F(TopicPane, AStateMessageThatArrivesLateFollowsTheItemAsItIsNow)
{
    tree.UserToggle(content.FindChildByText(TreeItemNone, L"Sports"));
    // Before the tree's messages are handled, attaching another summary clears every choice.
    content.ClearAll();
    Deliver();
    EXPECT_TRUE(SetFlags().empty());
    // And a message for an item that is gone changes nothing.
    tree.UserToggle(content.FindChildByText(TreeItemNone, L"Tech"));
    content.ClearTree();
    TopicFlags::ClearAll();
    Deliver();
    EXPECT_TRUE(SetFlags().empty());
}

}  // namespace
