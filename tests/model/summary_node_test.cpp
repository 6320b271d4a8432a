// Nodes and trees on their own: copies, check flags, ranking and the short lists.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/support/test_names.h"

#include "model/summary_tree.h"
#include "summary_fixture.h"

using SummaryFixture::ChildNames;
using SummaryFixture::Describe;

namespace {

using Texts = std::vector<std::wstring>;
// Comparisons with this value are false, even with itself, so ranking code needs an explicit rule
// for it.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The parent owns the new node, and the returned pointer is valid as long as the parent keeps that
// child. The checked argument sets both the user's flag and the server's, which Describe prints as
// "cs".
CSummaryNode* Add(CSummaryNode& parent, const std::wstring& name, double weight, bool checked = false)
{
    return parent.AddChild(std::make_unique<CSummaryNode>(checked, name, weight));
}

// root -> a(0.5, checked) -> a1(0.9), a2(0.1); b(0.7)
CSummaryNode SampleRoot(const std::wstring& rootName = L"root")
{
    CSummaryNode root(true, rootName, 0.1);
    CSummaryNode* a = Add(root, L"a", 0.5, true);
    Add(*a, L"a1", 0.9);
    Add(*a, L"a2", 0.1);
    Add(root, L"b", 0.7);
    return root;
}

// A self copy is an extra first child with the name, weight and flags of its parent but no
// children of its own. Here "a" has two children and ends up with three, while "b" has none and
// gets no copy. At node level the root gets one too; a tree leaves its root out.
TEST(SummaryNode, DeepCopyAddsSelfCopiesToNodesWithChildren)
{
    const CSummaryNode root = SampleRoot(L"concept");
    const CSummaryNode copy(&root, true);
    EXPECT_EQ(L"concept 0.100000 cs\n"
              L"  concept 0.100000 cs\n"
              L"  a 0.500000 cs\n"
              L"    a 0.500000 cs\n"
              L"    a1 0.900000 --\n"
              L"    a2 0.100000 --\n"
              L"  b 0.700000 --\n",
              Describe(copy));
    EXPECT_EQ(Describe(root), Describe(CSummaryNode(&root, false)));
    // A null source is allowed and gives a nameless, unchecked node of weight 0.
    EXPECT_EQ(L" 0.000000 --\n", Describe(CSummaryNode(nullptr, true)));
}

TEST(SummaryNode, CopiesOwnTheirOwnSubtrees)
{
    CSummaryNode copy(false, L"x", 0.0);
    // Assignment has to replace this child, not add to it.
    Add(copy, L"old", 1.0);
    {
        CSummaryNode source = SampleRoot();
        copy = source;
        // Despite its name, AllocChild hands out the existing child, so this edits the source in
        // place. The copy made just before must not see the new name.
        source.AllocChild(0)->SetName(L"changed");
        CSummaryNode constructed(source);
        EXPECT_EQ(L"changed", constructed.AllocChild(0)->GetName());
    }  // the source and its subtree are gone
    EXPECT_EQ(Describe(SampleRoot()), Describe(copy));
    const CSummaryNode& same = copy;
    // Self-assignment must not release the children before they have been copied.
    copy = same;  // assigned to itself
    EXPECT_EQ(Describe(SampleRoot()), Describe(copy));
    CSummaryNode moved(std::move(copy));
    EXPECT_EQ(2, moved.GetNodesCount());
}

TEST(SummaryNode, ReportsAnIndexOutOfRange)
{
    const CSummaryNode root = SampleRoot();
    EXPECT_EQ(L"a", root.AllocChild(0)->GetName());
    // Out-of-range indexes, negative ones included, answer null. Callers that chain calls must
    // know the child exists: a1 has no children, so the last line below gets null from it.
    EXPECT_EQ(nullptr, root.AllocChild(-1));
    EXPECT_EQ(nullptr, root.AllocChild(2));
    EXPECT_EQ(nullptr, root.AllocChild(0)->AllocChild(0)->AllocChild(0));
}

TEST(SummaryNode, SubtreeWeightRanksNotANumberLast)
{
    CSummaryNode node(false, L"n", NaN);
    // With no number anywhere in the subtree the result stays not-a-number.
    EXPECT_TRUE(std::isnan(node.GetWeightWithChildren()));
    Add(node, L"c", 0.3);
    Add(node, L"d", NaN);
    // The result is the largest number in the subtree at any depth. The node's own NaN and that of
    // "d" are passed over, leaving 0.3; the sample root weighs 0.1 but gets 0.9 from its
    // grandchild a1.
    EXPECT_DOUBLE_EQ(0.3, node.GetWeightWithChildren());
    EXPECT_DOUBLE_EQ(0.9, SampleRoot().GetWeightWithChildren());

    const CSummaryNode light(false, L"l", 0.1), nan(false, L"n", NaN);
    // CompareNodes puts the heavier node first, while operator< below means lighter, so the two
    // run in opposite directions. Not-a-number counts as lighter than a number in both.
    EXPECT_TRUE(CompareNodes(&light, &nan));
    EXPECT_FALSE(CompareNodes(&nan, &light));
    // A node never precedes itself. Standard sorting needs this, and a plain comparison would not
    // give it a consistent order with NaN.
    EXPECT_FALSE(CompareNodes(&nan, &nan));
    EXPECT_TRUE(nan < light);
    EXPECT_FALSE(light < nan);
    // Null pointers are accepted and rank behind nodes.
    EXPECT_TRUE(CompareNodes(&light, nullptr));
    EXPECT_FALSE(CompareNodes(nullptr, &light));
}

struct ChangeCase {
    bool checked, server, childChecked, childServer, changed;
};

class StatusChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(StatusChangeTest, ComparesTheUsersChecksWithTheServers)
{
    const ChangeCase& c = GetParam();
    // The constructor sets both flags to the server's value; SetCheckState then moves the user's
    // flag alone. The child below is built the same way.
    CSummaryNode node(c.server, L"n", 1.0);
    node.SetCheckState(c.checked);
    CSummaryNode* child = Add(node, L"c", 1.0, c.childServer);
    child->SetCheckState(c.childChecked);
    EXPECT_EQ(c.changed, node.IsStatusChanged());
    node.RestoreCheckState();
    child->RestoreCheckState();
    EXPECT_FALSE(node.IsStatusChanged());
    // After the restore both flags hold the server's value again, so that value must come back.
    EXPECT_EQ(c.server, node.SetStatusOnServer());
}

// A difference in the node's own flags is enough to report a change. Children matter when the node
// is unchecked on both sides, and there a check removed from a child counts as much as one added.
INSTANTIATE_TEST_SUITE_P(Cases, StatusChangeTest,
                         ::testing::Values(ChangeCase{false, false, false, false, false},
                                           ChangeCase{true, false, false, false, true},
                                           ChangeCase{false, true, false, false, true},
                                           ChangeCase{true, true, true, false, false},  // children not examined
                                           ChangeCase{false, false, true, false, true},
                                           ChangeCase{false, false, false, true, true},
                                           ChangeCase{false, false, true, true, false}),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                             const ChangeCase& c = info.param;
                             // The name is built from the four input flags, so a second case with
                             // the same flags would clash with the first.
                             return std::string(c.checked ? "Checked" : "Unchecked") + (c.server ? "OnServer" : "OffServer") +
                                    "_Child" + (c.childChecked ? "Checked" : "Unchecked") +
                                    (c.childServer ? "OnServer" : "OffServer");
                         });

TEST(SummaryNode, ListsNamesInPreOrder)
{
    const CSummaryNode root = SampleRoot();
    // The checked list starts with an entry to show that names are appended, not written over the
    // old content.
    Texts all, checked{L"kept"};
    root.GetNodesText(all);
    root.GetCheckedNodesText(checked);
    EXPECT_EQ((Texts{L"root", L"a", L"a1", L"a2", L"b"}), all);
    EXPECT_EQ((Texts{L"kept", L"root", L"a"}), checked);
}

TEST(SummaryTree, AppliesSelfCopiesBelowItsRootWhateverTheRootsName)
{
    for (const wchar_t* name : {L"root", L"rootne", L"anything"}) {
        const CSummaryNode root = SampleRoot(name);
        CSummaryTree tree("Concept_Tree", &root, true);
        EXPECT_EQ((Texts{L"a", L"b"}), ChildNames(*tree.GetRootItem())) << name;
        // "a" has children and so gets its self copy at index 0, which moves its real children to
        // 1 and 2.
        EXPECT_EQ((Texts{L"a", L"a1", L"a2"}), ChildNames(*tree.GetRootItem()->AllocChild(0)));
    }
    // A concept that happens to bear the name of the other root is still an ordinary concept and
    // gets a self copy.
    CSummaryNode root(true, L"root", 0.1);
    Add(*Add(root, L"rootne", 0.4), L"x", 0.2);
    CSummaryTree tree("Concept_Tree", &root, true);
    EXPECT_EQ((Texts{L"rootne", L"x"}), ChildNames(*tree.GetRootItem()->AllocChild(0)));

    CSummaryTree bare("Named Entity Tree");
    EXPECT_EQ(L"the root node 1.100000 cs\n", Describe(*bare.GetRootItem()));
    CSummaryTree fromNothing("t", nullptr, true);
    EXPECT_EQ(0, fromNothing.GetRootItem()->GetNodesCount());
}

TEST(SummaryTree, AnEmptyTreeAnswersEmptyTexts)
{
    const CSummaryNode root(true, L"root", 0.1);
    CSummaryTree tree("Concept_Tree", &root, true);
    EXPECT_TRUE(tree.GetNodes()->empty());
    EXPECT_EQ(L"", tree.GetConceptsString());
    EXPECT_EQ(L"", tree.GetNEsString());
    EXPECT_FALSE(tree.IsStatusChanged());
    Texts texts;
    tree.GetNodesText(texts);
    // The tree starts its list below the root, whereas the same call on a node includes the node
    // itself.
    EXPECT_TRUE(texts.empty());
}

TEST(SummaryTree, RanksTheTenHeaviestConceptsAndKeepsThatOrderUntilReordered)
{
    CSummaryNode root(true, L"root", 0.1);
    // c1 and c4 tie at 0.5 and must keep their original order. c2 has no usable weight, and c6
    // with 0.05 is the one that the limit of ten cuts off before it.
    const double weights[] = {0.1, 0.5, NaN, 0.3, 0.5, 0.2, 0.05, 0.4, 0.6, 0.15, 0.25, 0.35};
    for (int i = 0; i < 12; ++i)
        Add(root, L"c" + std::to_wstring(i), weights[i]);
    Add(*root.AllocChild(0), L"heavy", 0.9);  // c0 ranks by its sub-concept
    CSummaryTree tree("Concept_Tree", &root, true);

    // This entry must disappear: the array is replaced, unlike the lists that are appended to.
    Texts names{L"dropped"};
    tree.GetConceptsArray(names);
    EXPECT_EQ((Texts{L"c0", L"c8", L"c1", L"c4", L"c7", L"c11", L"c3", L"c10", L"c5", L"c9"}), names);
    EXPECT_EQ(L"c2", (*tree.GetNodes())[11]->GetName());  // not a number ranks last
    EXPECT_EQ(L"c1", tree.GetRootItem()->AllocChild(1)->GetName());  // the root's own order is untouched
    // Changing the count throws the ranking away. Before this, index 1 held c8; now it is c1
    // again, the root's own order. Reorder below does the same after the nodes have been ranked
    // anew.
    tree.SetNodesCount(5);
    EXPECT_EQ(L"c1", (*tree.GetNodes())[1]->GetName());
    tree.GetConceptsArray(names);
    tree.Reorder();
    EXPECT_EQ(L"c1", (*tree.GetNodes())[1]->GetName());
}

TEST(SummaryTree, JoinsConceptNamesIntoASentence)
{
    CSummaryNode root(true, L"root", 0.1);
    Add(root, L"light", 0.2);
    EXPECT_EQ(L"light.", CSummaryTree("t", &root, true).GetConceptsString());
    Add(root, L"heavy", 0.8);
    EXPECT_EQ(L"heavy, light.", CSummaryTree("t", &root, true).GetConceptsString());
}

TEST(SummaryTree, ListsTheFirstTenEntitiesTypeByType)
{
    CSummaryNode root(true, L"rootne", 0.1);
    for (const wchar_t* type : {L"NE-person", L"NE-org", L"NE-loc"}) {
        CSummaryNode* node = Add(root, type, 0.1);
        // Dropping the first three characters of the type gives names such as person0.
        for (int i = 0; i < 5; ++i)
            Add(*node, std::wstring(type).substr(3) + std::to_wstring(i), 1.0 - i * 0.1);
    }
    CSummaryTree tree("Named Entity Tree", &root, false);
    Texts names;
    tree.GetNEsArray(names);
    // Types are walked in order and their entities taken until there are ten, so person and org
    // fill the list and loc gets no place. The types themselves are not listed.
    EXPECT_EQ((Texts{L"person0", L"person1", L"person2", L"person3", L"person4", L"org0", L"org1", L"org2",
                     L"org3", L"org4"}),
              names);
    // Names are separated by blanks, with one left after the last, unlike the concept sentence.
    EXPECT_EQ(L"person0 person1 person2 person3 person4 org0 org1 org2 org3 org4 ", tree.GetNEsString());

    tree.GetRootItem()->AllocChild(1)->SetCheckState(true);
    tree.GetRootItem()->AllocChild(2)->AllocChild(3)->SetCheckState(true);
    NodeTextPairs pairs;
    tree.GetCheckedNodesTextExt(pairs);
    // A checked type is paired with itself; a checked entity is paired with its parent's name.
    EXPECT_EQ((NodeTextPairs{{L"NE-org", L"NE-org"}, {L"loc3", L"NE-loc"}}), pairs);
    EXPECT_TRUE(tree.IsStatusChanged());
}

}  // namespace
