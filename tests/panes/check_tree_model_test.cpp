// The check-box tree's rules without a window: propagation, the order of the messages it posts, the
// checked count and the walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "panes/logic/check_tree_model.h"
#include "res/window_messages.h"
#include "tests/foundation/captured_log.h"

namespace {

// Records what the tree posts, in order, naming items by their text.
class RecordingSink : public ICheckTreeSink {
public:
    // Turns each message into a short word, so a whole sequence can be compared as one string:
    // "a=2" for a state, "count(a,1)" for the checked count. A message without an item shows "0"
    // as its name. The click message keeps neither item nor value, and an unknown message becomes
    // "?", which matches no expected text.
    void PostTreeMessage(unsigned message, TreeItem item, std::intptr_t lParam) override
    {
        const std::string name = item == TreeItemNone ? "0" : Name(item);
        switch (message) {
        case QMsg::WM_TREECHECKSTATE:
            log.push_back(name + "=" + std::to_string(lParam));
            break;
        case QMsg::WM_TREECHECKCLICKED:
            log.push_back("click");
            break;
        case QMsg::WM_TREECHECKEDCOUNT:
            log.push_back("count(" + name + "," + std::to_string(lParam) + ")");
            break;
        default:
            log.push_back("?");
        }
    }
    bool QueryCustomDraw() override { return customDraw; }
    // Only whether the item is a key of ownerDrawn matters; the bool stored with it is not read.
    // Such an item gets one line of text and the answer 1, others get no line and 0.
    int QueryItemTexts(TreeItem item, std::vector<std::wstring>& lines) override
    {
        if (ownerDrawn.count(item) == 0)
            return 0;
        lines.push_back(L"Person: someone");
        return 1;
    }
    // Searches the map by value, since it is keyed by name. A handle that was never entered, or
    // not yet, comes out as "gone". The items pointer must be set before a message that carries an
    // item arrives.
    std::string Name(TreeItem item) const
    {
        for (const auto& [name, handle] : *items) {
            if (handle == item)
                return name;
        }
        return "gone";
    }

    std::vector<std::string> log;
    // Points into the fixture that owns the map; the sink does not own it.
    const std::map<std::string, TreeItem>* items = nullptr;
    bool customDraw = false;
    std::map<TreeItem, bool> ownerDrawn;
};

// A tree built from a picture such as "P[X[A[a1,a2],B[b1]],Y]", items named by their texts.
class TreeFixture {
public:
    // The sink is declared before the model, so it is built first and destroyed last, and the
    // model's pointer to it stays good for the model's whole life.
    TreeFixture() : model(&sink)
    {
        // This address is the reason a fixture must not be copied: the copy's sink would go on
        // looking names up in the first fixture's map.
        sink.items = &items;
        model.EnableCheckBoxes(true);
    }
    // Reads a comma-separated list of top-level items, each of which Parse takes together with its
    // branch. A picture may hold only letters, digits, commas and matching brackets, because
    // nothing here steps over another character, not even a space. Names must be unique, as a
    // later item would replace an earlier one of the same name in the map.
    void Build(const std::string& picture)
    {
        std::size_t pos = 0;
        while (pos < picture.size()) {
            Parse(picture, pos, TreeItemNone);
            if (pos < picture.size() && picture[pos] == ',')
                ++pos;
        }
    }
    // Sets states without propagation, then forgets what that posted.
    void SetStates(const std::map<std::string, int>& states)
    {
        // The log is emptied afterwards, but the model's checked count keeps what is set here, and
        // the expected count messages start from it. With a=2 and P=3 the count is 2, so
        // unchecking a brings it to 1 silently and unchecking P brings it to 0, which posts
        // count(P,0).
        for (const auto& [name, state] : states)
            model.SetCheckState(items.at(name), state);
        sink.log.clear();
    }
    // Uses at(), so a misspelt name throws instead of quietly adding an empty handle to the map.
    TreeItem operator[](const std::string& name) const { return items.at(name); }

    RecordingSink sink;
    CCheckTreeModel model;
    std::map<std::string, TreeItem> items;

private:
    // Reads one item and, if a bracket follows, its children by recursion, and leaves pos just
    // behind what it read. For "P[a,b]" it inserts P, steps over the bracket, reads a up to the
    // comma, skips that, reads b up to the closing bracket and steps over it. A parent is inserted
    // before its children because they need its handle.
    void Parse(const std::string& text, std::size_t& pos, TreeItem parent)
    {
        std::string name;
        // The cast matters because isalnum is undefined for a negative char.
        while (pos < text.size() && std::isalnum(static_cast<unsigned char>(text[pos])))
            name += text[pos++];
        const TreeItem item = model.InsertItem(parent, std::wstring(name.begin(), name.end()));
        // Entered only after the insert has returned, so a message naming the item during the
        // insert would read "gone".
        items[name] = item;
        if (pos < text.size() && text[pos] == '[') {
            ++pos;
            while (pos < text.size() && text[pos] != ']') {
                Parse(text, pos, item);
                if (text[pos] == ',')
                    ++pos;
            }
            ++pos;
        }
    }
};

std::string Joined(const std::vector<std::string>& log)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < log.size(); ++i)
        out << (i ? " " : "") << log[i];
    return out.str();
}

// One click and what must follow from it. States are 0 for no check box, 1 unchecked, 2 checked
// and 3 partly checked.
struct ClickCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    const char* tree;
    std::map<std::string, int> states;
    const char* clicked;
    const char* messages;                    // what the tree posts, in order
    // Needs only the items of interest; the ones left out are not compared.
    std::map<std::string, int> after;        // states afterwards
};

class UserClick : public ::testing::TestWithParam<ClickCase> {};

// The starting states are set item by item without propagation, so a case has to spell out
// consistent parents itself. Comparing the joined log catches a missing or extra message as well
// as a wrong order.
TEST_P(UserClick, PropagatesAndPostsInOrder)
{
    const ClickCase& c = GetParam();
    TreeFixture tree;
    tree.Build(c.tree);
    tree.SetStates(c.states);
    EXPECT_EQ(tree.model.UserToggle(tree[c.clicked]), 1);
    EXPECT_EQ(Joined(tree.sink.log), c.messages);
    for (const auto& [name, state] : c.after)
        EXPECT_EQ(tree.model.GetCheckState(tree[name]), state) << name;
}

// An item whose state does not change posts nothing. When the partly checked P is toggled with a
// already checked, only P, b1 and b appear. When the last leaf of P is checked while Q is not, P
// becomes 2 but G stays 3 and is silent. A count message appears only as the number of checked and
// partly checked items goes from 0 to 1 or from 1 to 0, right behind the state message that caused
// it.
const ClickCase kClickCases[] = {
    // The item, its branch deepest first with each sibling group from its last branch back, the
    // ancestors from the nearest up, then the one click message.
    {"CheckingABranchChecksItDeepestFirst", "P[X[A[a1,a2],B[b1]],Y]", {}, "X",
     "X=2 count(X,1) b1=2 B=2 a2=2 a1=2 A=2 P=3 click",
     {{"a1", 2}, {"a2", 2}, {"A", 2}, {"b1", 2}, {"B", 2}, {"X", 2}, {"P", 3}, {"Y", 1}}},
    {"LastUncheckedLeafChecksParentGrandparentFollows", "G[P[a,b],Q[c]]", {{"b", 2}, {"P", 3}, {"G", 3}}, "a",
     "a=2 P=2 click", {{"P", 2}, {"G", 3}}},
    {"AllLeavesCheckedChecksEveryAncestor", "G[P[a,b],Q[c]]", {{"b", 2}, {"P", 3}, {"c", 2}, {"Q", 2}, {"G", 3}}, "a",
     "a=2 P=2 G=2 click", {{"G", 2}}},
    {"UncheckingLastCheckedLeafUnchecksGroup", "P[a,b]", {{"a", 2}, {"P", 3}}, "a",
     "a=1 P=1 count(P,0) click", {{"P", 1}}},
    {"UncheckingOneOfTwoLeavesLeavesGroupPartly", "P[a,b]", {{"a", 2}, {"b", 2}, {"P", 2}}, "a",
     "a=1 P=3 click", {{"P", 3}, {"b", 2}}},
    {"TogglingPartlyCheckedGroupChecksItsBranch", "P[a,b[b1]]", {{"a", 2}, {"P", 3}}, "P",
     "P=2 b1=2 b=2 click", {{"a", 2}, {"b", 2}, {"b1", 2}}},
    {"UncheckingGroupUnchecksBranchAndAncestors", "G[P[a,b],c]", {{"a", 2}, {"b", 2}, {"P", 2}, {"G", 3}}, "P",
     "P=1 b=1 a=1 G=1 count(G,0) click", {{"G", 1}}},
    {"SiblingsPartlyCheckedMakeParentPartly", "G[P[a,b],Q[c,d]]", {{"a", 2}, {"P", 3}}, "c",
     "c=2 Q=3 G=3 click", {{"G", 3}}},
    {"CheckingATopLevelLeafStopsAtTheTop", "a,b", {}, "b", "b=2 count(b,1) click", {{"a", 1}}},
};

INSTANTIATE_TEST_SUITE_P(CheckTree, UserClick, ::testing::ValuesIn(kClickCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// A partly checked item is checked by both a check and a toggle, but an uncheck leaves it as it
// is. Asking for the state an item already has changes and posts nothing, yet the call still
// returns 1, as it does for an action that worked.
TEST(CheckTreeActions, ExplicitActionsChangeOnlyWhatTheyMust)
{
    struct Case {
        int state;
        int action;
        int after;
        const char* messages;
    };
    const Case cases[] = {
        {1, TreeActionCheck, 2, "a=2 P=2"},   {2, TreeActionCheck, 2, ""},
        {3, TreeActionCheck, 2, "a=2 P=2"},       {2, TreeActionUncheck, 1, "a=1 P=1"},
        {1, TreeActionUncheck, 1, ""},        {3, TreeActionUncheck, 3, ""},
        {3, TreeActionToggle, 2, "a=2 P=2"},      {2, TreeActionToggle, 1, "a=1 P=1"},
    };
    for (const Case& c : cases) {
        TreeFixture tree;
        tree.Build("P[a]");
        // P starts in the same state as a, except that a partly checked a gets an unchecked P.
        // This lets the check of a show up as P=2, and in the case where a stays at 3, the empty
        // log shows that P was not worked out anew.
        tree.SetStates({{"a", c.state}, {"P", c.state == 3 ? 1 : c.state}});
        tree.sink.log.clear();
        EXPECT_EQ(tree.model.SetCheckFX(tree["a"], c.action), 1);
        std::string messages = Joined(tree.sink.log);
        // Count messages are covered elsewhere.
        for (const char* count : {" count(a,1)", " count(a,0)", " count(P,0)", " count(P,1)"}) {
            // The leading space in the pattern is right because a count message follows a state
            // message and so is never first. Checking a from 1 gives "a=2 count(a,1) P=2", which
            // becomes "a=2 P=2".
            const auto at = messages.find(count);
            if (at != std::string::npos)
                messages.erase(at, std::string(count).size());
        }
        EXPECT_EQ(messages, c.messages) << c.state << " action " << c.action;
        EXPECT_EQ(tree.model.GetCheckState(tree["a"]), c.after) << c.state << " action " << c.action;
    }
}

TEST(CheckTreeActions, NoItemOrOwnerDrawnItemIsRefusedAndUnknownStatesAreReported)
{
    TreeFixture tree;
    tree.Build("P[a,d]");
    EXPECT_EQ(tree.model.SetCheckFX(TreeItemNone, TreeActionToggle), 0);
    // A handle that was never given out is refused just like no handle at all.
    EXPECT_EQ(tree.model.SetCheckFX(12345, TreeActionToggle), 0);

    tree.sink.customDraw = true;
    tree.sink.ownerDrawn[tree["d"]] = true;
    // The sink now asks for custom drawing and has texts for d, which costs d its check box; a has
    // no texts and keeps its own.
    EXPECT_FALSE(tree.model.ItemHasCheckBox(tree["d"]));
    EXPECT_TRUE(tree.model.ItemHasCheckBox(tree["a"]));
    EXPECT_EQ(tree.model.SetCheckFX(tree["d"], TreeActionToggle), 0);
    EXPECT_TRUE(tree.sink.log.empty());

    // An item without a check box stays as it is on a toggle, and the odd state is reported.
    TestFiles::CapturedLog log;
    // This also empties the sink's log, but leaves P unchecked, since nothing is propagated. That
    // is the state P must still have after the unknown action 7.
    tree.SetStates({{"a", TreeCheckNone}});
    EXPECT_EQ(tree.model.SetCheckFX(tree["a"], TreeActionToggle), 1);
    EXPECT_EQ(tree.model.GetCheckState(tree["a"]), TreeCheckNone);
    EXPECT_EQ(tree.model.SetCheckFX(tree["P"], 7), 1);
    EXPECT_EQ(tree.model.GetCheckState(tree["P"]), TreeCheckUnchecked);
    EXPECT_NE(log.Text().find("fn 'CTreeCtrlFX::SetCheckFX'"), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("Error in 'TreeCtrlEx' file"), std::string::npos) << log.Text();
}

// The score is 1 when the whole level is checked, 0 when nothing in it is checked or partly
// checked, and 2 for a mixture. One partly checked item is enough for 2, and an item without a
// check box next to a checked one also gives 2. The model has neither a sink nor its check boxes
// switched on, so the score comes from the stored states alone.
TEST(CheckTreeChildren, ScoresALevel)
{
    struct Case {
        std::vector<int> states;
        int expected;
    };
    const Case cases[] = {
        {{2, 2}, 1}, {{1, 1}, 0}, {{3, 3}, 2}, {{2, 1}, 2}, {{0, 1}, 0},
        {{3}, 2},    {{2}, 1},    {{2, 3}, 2}, {{0, 2}, 2},
    };
    for (const Case& c : cases) {
        CCheckTreeModel model;
        std::vector<TreeItem> items;
        for (int state : c.states)
            items.push_back(model.InsertItem(TreeItemNone, L"x", state));
        std::string text;
        for (int state : c.states)
            text += std::to_string(state);
        EXPECT_EQ(model.GetChildrenCheckState(items.front()), c.expected) << text;
        // From the second item on, only that item and its followers count.
        if (items.size() == 2) {
            // Asked from the second item, the level shrinks to that one item. For states 2 and 1
            // the first item gives 2, but the second alone gives 0.
            EXPECT_EQ(model.GetChildrenCheckState(items[1]), c.states[1] == 2 ? 1 : c.states[1] == 3 ? 2 : 0) << text;
        }
    }
    CCheckTreeModel model;
    EXPECT_EQ(model.GetChildrenCheckState(TreeItemNone), 0);
}

TEST(CheckTreeCount, PostsOnlyWhenTheCountCrossesZeroAndOne)
{
    TreeFixture tree;
    tree.Build("a,b,c");
    auto& m = tree.model;
    m.SetCheckState(tree["a"], TreeCheckChecked);   // 0 -> 1
    m.SetCheckState(tree["a"], TreeCheckPartly);    // stays 1: no count message
    m.SetCheckState(tree["b"], TreeCheckChecked);   // 1 -> 2
    m.SetCheckState(tree["a"], TreeCheckUnchecked); // 2 -> 1
    m.SetCheckState(tree["b"], TreeCheckNone);      // 1 -> 0
    m.SetCheckState(tree["b"], TreeCheckUnchecked); // none <-> unchecked: no count change
    // The item in a count message is the one whose change crossed the border: a on the way up, b
    // on the way down. The fall from 2 to 1 is not reported.
    EXPECT_EQ(Joined(tree.sink.log), "a=2 count(a,1) a=3 b=2 a=1 b=0 count(b,0) b=1");
    EXPECT_EQ(m.GetCheckedCount(), 0);

    // Insert, SetCheck and delete count with wParam 0 and post no state message.
    tree.sink.log.clear();
    // Entered in the map by hand, since the delete below looks the handle up by name.
    tree.items["d"] = m.InsertItem(TreeItemNone, L"d", TreeCheckPartly);
    m.InsertItem(TreeItemNone, L"e", TreeCheckUnchecked);
    m.SetCheck(tree["c"], true);
    m.DeleteItem(tree["d"]);
    m.SetCheck(tree["c"], false);
    // The count runs 1 for d, still 1 after the unchecked e, 2 with c, 1 without d and 0 without
    // c, so only the first and last steps are reported.
    EXPECT_EQ(Joined(tree.sink.log), "count(0,1) count(0,0)");
    EXPECT_EQ(m.GetCheckedCount(), 0);
}

TEST(CheckTreeCount, NeverFallsBelowZeroAndDeleteAllAlwaysReportsZero)
{
    TestFiles::CapturedLog log;
    TreeFixture tree;
    tree.Build("a,b");
    tree.SetStates({{"a", TreeCheckChecked}});
    // Sets the count to 0 while a is still checked, so that the uncheck that follows would take it
    // to -1. The count must stay at 0, with an entry in the log instead of a message.
    tree.model.ResetCheckedCount();
    tree.model.SetCheck(tree["a"], false);
    EXPECT_EQ(tree.model.GetCheckedCount(), 0);
    EXPECT_NE(log.Text().find("fn 'CTreeCtrlFX::SetCheck'"), std::string::npos) << log.Text();
    tree.model.SetCheck(tree["b"], true);
    EXPECT_EQ(Joined(tree.sink.log), "count(0,1)");

    tree.sink.log.clear();
    CCheckTreeModel empty(&tree.sink);
    // Needed for the message below, since a model with its check boxes off posts nothing, not even
    // for a delete of all items.
    empty.EnableCheckBoxes(true);
    empty.DeleteAllItems();
    tree.model.DeleteAllItems();
    // Both models post to the same sink. The first message comes from the model that never held an
    // item, which shows that the report does not depend on a change of the count.
    EXPECT_EQ(Joined(tree.sink.log), "count(0,0) count(0,0)");
    EXPECT_EQ(tree.model.GetCount(), 0u);
    EXPECT_EQ(tree.model.GetCheckedCount(), 0);
}

TEST(CheckTreeCount, WithCheckBoxesOffNothingIsPostedOrCounted)
{
    TreeFixture tree;
    // Must come before Build, as the fixture's constructor has already switched the check boxes
    // on.
    tree.model.EnableCheckBoxes(false);
    tree.Build("P[a,b]");
    tree.model.SetCheckFX(tree["a"], TreeActionCheck);
    tree.model.UserToggle(tree["b"]);
    tree.model.DeleteAllItems();
    EXPECT_TRUE(tree.sink.log.empty()) << Joined(tree.sink.log);
    EXPECT_EQ(tree.model.GetCheckedCount(), 0);
}

TEST(CheckTreeSetCheck, ChangesOneItemWithoutPropagation)
{
    TreeFixture tree;
    tree.Build("G[P[a,b]]");
    tree.model.SetCheck(tree["P"], true);
    EXPECT_EQ(tree.model.GetCheckState(tree["P"]), TreeCheckChecked);
    EXPECT_EQ(tree.model.GetCheckState(tree["a"]), TreeCheckUnchecked);
    EXPECT_EQ(tree.model.GetCheckState(tree["G"]), TreeCheckUnchecked);
    tree.model.SetBranchCheck(tree["a"], TreeCheckChecked);
    // SetCheck posts only the count, without an item. SetBranchCheck, called on a, also takes its
    // following sister b, and b comes first. The count goes from 1 to 3 here, so no second count
    // message appears, and neither P nor G posts anything.
    EXPECT_EQ(Joined(tree.sink.log), "count(0,1) b=2 a=2");
    EXPECT_EQ(tree.model.GetCheckState(tree["P"]), TreeCheckChecked);
}

TEST(CheckTreeWalks, PreorderAndCheckedWalksCoverTheWholeTree)
{
    TreeFixture tree;
    tree.Build("A[a1[x],a2],B,C[c1]");
    auto& m = tree.model;
    auto name = [&](TreeItem item) { return item == TreeItemNone ? std::string("none") : tree.sink.Name(item); };
    std::string forward;
    // Each parent comes before its children. The backward walk must give exactly the reverse,
    // starting from the last descendant of the whole tree, which is what a handle of none asks
    // for.
    for (TreeItem at = m.GetRootItem(); at != TreeItemNone; at = m.GetNextItemPreorder(at))
        forward += name(at) + " ";
    EXPECT_EQ(forward, "A a1 x a2 B C c1 ");
    std::string backward;
    for (TreeItem at = m.GetLastDescendant(TreeItemNone); at != TreeItemNone; at = m.GetPrevItemPreorder(at))
        backward += name(at) + " ";
    EXPECT_EQ(backward, "c1 C B a2 x a1 A ");
    EXPECT_EQ(name(m.GetLastDescendant(tree["A"])), "a2");

    tree.SetStates({{"x", 2}, {"B", 3}, {"c1", 2}});
    std::string checked;
    // A partly checked item counts as checked here. The parents A, a1 and C are unchecked, so the
    // walk has to go through unchecked items to find x and c1.
    for (TreeItem at = m.GetFirstCheckedItem(); at != TreeItemNone; at = m.GetNextCheckedItem(at))
        checked += name(at) + " ";
    EXPECT_EQ(checked, "x B c1 ");
    EXPECT_EQ(name(m.GetPrevCheckedItem(tree["c1"])), "B");
    EXPECT_EQ(name(m.GetPrevCheckedItem(tree["x"])), "none");
}

TEST(CheckTreeStructure, DeletedHandlesFindNothingAndDataGoesWithItsItem)
{
    // Counts its living objects through the pointer, so the test can see when the model frees the
    // data it was given.
    struct Data : CTreeItemData {
        explicit Data(int* alive) : alive(alive) { ++*alive; }
        ~Data() override { --*alive; }
        int* alive;
    };
    // Declared before the model, because the model's destructor still frees the data of other and
    // writes to this counter.
    int alive = 0;
    CCheckTreeModel model;
    const TreeItem top = model.InsertItem(TreeItemNone, L"top", -1, std::make_unique<Data>(&alive));
    const TreeItem child = model.InsertItem(top, L"child", -1, std::make_unique<Data>(&alive));
    const TreeItem other = model.InsertItem(TreeItemNone, L"other", -1, std::make_unique<Data>(&alive));
    EXPECT_EQ(alive, 3);
    EXPECT_TRUE(model.DeleteItem(top));
    // Deleting top takes child and its data along; only the data of other is left.
    EXPECT_EQ(alive, 1);
    EXPECT_FALSE(model.Exists(child));
    EXPECT_EQ(model.GetItemData(child), nullptr);
    EXPECT_EQ(model.GetParent(child), TreeItemNone);
    EXPECT_FALSE(model.DeleteItem(child));
    // A new item never takes an old handle.
    const TreeItem fresh = model.InsertItem(TreeItemNone, L"fresh");
    EXPECT_NE(fresh, top);
    EXPECT_NE(fresh, child);
    EXPECT_EQ(model.GetRootItem(), other);
    // A parent that is gone makes the insert fail; the item does not end up at the top level
    // instead.
    EXPECT_EQ(model.InsertItem(child, L"orphan"), TreeItemNone);
}

TEST(CheckTreeStructure, SortingExpansionAndVisibleRows)
{
    struct Number : CTreeItemData {
        explicit Number(int v) : value(v) {}
        int value;
    };
    CCheckTreeModel model;
    const TreeItem top = model.InsertItem(TreeItemNone, L"top");
    std::vector<TreeItem> kids;
    for (int v : {3, 1, 2, 1})
        kids.push_back(model.InsertItem(top, std::to_wstring(v), -1, std::make_unique<Number>(v)));
    model.InsertItem(kids[0], L"deep");
    const TreeItem first = model.InsertItem(TreeItemNone, L"first", -1, nullptr, TreePos::First);
    EXPECT_EQ(model.GetRootItem(), first);

    // The casts require a Number on each child of top. The item named deep has no data, but it
    // sits one level lower and is not compared.
    model.SortChildren(top, [](const CTreeItemData* a, const CTreeItemData* b) {
        return static_cast<const Number*>(a)->value - static_cast<const Number*>(b)->value;
    });
    const std::vector<TreeItem> sorted = {kids[1], kids[3], kids[2], kids[0]};  // equal values keep their order
    EXPECT_EQ(model.GetChildren(top), sorted);

    EXPECT_EQ(model.GetVisibleItems(), (std::vector<TreeItem>{first, top}));
    EXPECT_TRUE(model.Expand(top, TreeExpand::Expand));
    EXPECT_FALSE(model.Expand(top, TreeExpand::Expand));
    // These are first, top and the four children; deep is hidden because its parent is still
    // collapsed.
    EXPECT_EQ(model.GetVisibleItems().size(), 6u);
    EXPECT_EQ(model.GetNextVisible(top), kids[1]);
    EXPECT_EQ(model.GetPrevVisible(kids[1]), top);
    model.Expand(top, TreeExpand::Collapse);
    // Opens the whole branch, so deep becomes the seventh visible row.
    model.ExpandAll(top);
    EXPECT_TRUE(model.IsExpanded(kids[0]));
    EXPECT_EQ(model.GetVisibleItems().size(), 7u);
    EXPECT_EQ(model.GetLevel(model.GetChild(kids[0])), 2);
}

// The walks along sisters after every kind of change of their order: each step must name the sister the
// list holds next to it, and a batch delete must take exactly its items (and their branches) away.
TEST(CheckTreeStructure, SisterWalksFollowInsertsSortsAndBatchDeletes)
{
    struct Number : CTreeItemData {
        explicit Number(int v) : value(v) {}
        int value;
    };
    CCheckTreeModel model;
    model.EnableCheckBoxes(true);
    const TreeItem top = model.InsertItem(TreeItemNone, L"top");
    // Walks the children forward and backward and compares both with the model's own list. The
    // backward walk inserts at the front, so that all three are in the same order.
    const auto walkMatches = [&model](TreeItem parent) {
        const std::vector<TreeItem>& kids = model.GetChildren(parent);
        std::vector<TreeItem> forward;
        for (TreeItem at = model.GetChild(parent); at != TreeItemNone; at = model.GetNextSibling(at))
            forward.push_back(at);
        std::vector<TreeItem> backward;
        for (TreeItem at = model.GetLastChild(parent); at != TreeItemNone; at = model.GetPrevSibling(at))
            backward.insert(backward.begin(), at);
        return forward == kids && backward == kids;
    };
    std::vector<TreeItem> kids;
    // 7 and 40 have no common factor, so the values are 0 to 39 without repeats but in another
    // order: items 0, 1, 2 and 6 get 0, 7, 14 and 2. The sort therefore really moves items.
    for (int v = 0; v < 40; ++v)
        kids.push_back(model.InsertItem(top, std::to_wstring(v), 2, std::make_unique<Number>((v * 7) % 40)));
    EXPECT_TRUE(walkMatches(top));
    // A walk halfway, then an item put first: the rest of the walk sees the new order.
    EXPECT_EQ(model.GetNextSibling(kids[10]), kids[11]);
    const TreeItem head = model.InsertItem(top, L"head", 1, nullptr, TreePos::First);
    EXPECT_EQ(model.GetNextSibling(kids[11]), kids[12]);
    EXPECT_EQ(model.GetPrevSibling(kids[0]), head);
    EXPECT_TRUE(walkMatches(top));
    model.SortChildren(top, [](const CTreeItemData* a, const CTreeItemData* b) {
        // The item called head has no data; taking it as -1 puts it before all the others.
        const int x = a != nullptr ? static_cast<const Number*>(a)->value : -1;
        const int y = b != nullptr ? static_cast<const Number*>(b)->value : -1;
        return x - y;
    });
    EXPECT_TRUE(walkMatches(top));
    model.InsertItem(kids[5], L"grandchild", 2);
    const int before = model.GetCheckedCount();
    // The 40 children and the grandchild are checked; top and head are not.
    EXPECT_EQ(before, 41);
    // Every third child, a child twice, one gone already, its own child with it, and a handle of none.
    std::vector<TreeItem> going;
    // Takes items 0, 3 and so on up to 39, which is 14 of the 40, among them item 6, deleted
    // before the batch runs.
    for (std::size_t i = 0; i < kids.size(); i += 3)
        going.push_back(kids[i]);
    going.push_back(kids[3]);
    going.push_back(kids[5]);
    model.DeleteItem(kids[6]);
    going.push_back(987654);
    model.DeleteItems(going);
    std::vector<TreeItem> left;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (i % 3 != 0 && i != 5)
            left.push_back(kids[i]);
    }
    std::vector<TreeItem> shown = model.GetChildren(top);
    shown.erase(std::remove(shown.begin(), shown.end(), head), shown.end());
    // The list is in order of value while left is in order of insertion. Sorting by handle makes
    // them comparable, which relies on later items having larger handles.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, left);
    EXPECT_TRUE(walkMatches(top));
    // Of the 40 children 25 are left; the 2 are top and head. The grandchild must be gone with its
    // parent, or the total would be 28.
    EXPECT_EQ(model.GetCount(), 2 + left.size());
    // Only the items' own checks go from the count: the 13 of every third still there, kids[5] (not its
    // child), and the one deleted before.
    EXPECT_EQ(model.GetCheckedCount(), before - 13 - 1 - 1);
}

}  // namespace
