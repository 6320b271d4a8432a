/*
 * Checks the tree that groups history entries by year, month and day, using an in-memory fake of
 * the tree control. The hierarchy calls the fake to insert, sort and delete items and to read
 * check boxes, while the tests read the result back mostly as an indented text dump that shows
 * order, numbers and kinds at once. Entries belong to the fixture and the hierarchy gets plain
 * pointers, so they outlive a hierarchy built in a test body. Deletion is tested with and without
 * pruning of emptied groups, and with entries whose date changed after they were added.
 */
#include "documents/history_hierarchy.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "documents/history_file.h"
#include "foundation/strings.h"
#include "tests/foundation/captured_log.h"

using ::testing::HasSubstr;

namespace {

// The pane's tree as the hierarchy sees it: items with text, item data and a check state, sorted the
// way the pane sorts (date items by number, entries by title).
class FakeHistoryTree : public IHistoryTree {
public:
    // Date items carry a node and leaves carry an entry, with the other pointer null. A null
    // parent marks an item as no longer in the tree.
    struct Item {
        Item* parent = nullptr;
        std::wstring text;
        int kind = 0;
        CHistoryDateNode* node = nullptr;
        CHistoryFile* entry = nullptr;
        // 0 is unchecked, 1 checked and 2 partly checked. New items start checked, so pruning is
        // allowed unless a test changes this.
        int check = 1;
        std::vector<Item*> children;
    };

    HistoryTreeItem InsertRootItem(const std::wstring& text, HistoryItemKind kind, CHistoryDateNode* node) override
    {
        Item* item = Make(&m_root, text, kind);
        item->node = node;
        // Goes in at the front, so years added in rising order come out reversed unless the
        // hierarchy asks for a sort afterwards.
        m_root.children.insert(m_root.children.begin(), item);
        return item;
    }
    HistoryTreeItem InsertGroupItem(HistoryTreeItem parent, const std::wstring& text, HistoryItemKind kind,
                                    CHistoryDateNode* node) override
    {
        Item* item = Make(AsItem(parent), text, kind);
        item->node = node;
        item->parent->children.push_back(item);
        return item;
    }
    HistoryTreeItem InsertFileItem(HistoryTreeItem parent, CHistoryFile* entry) override
    {
        // The title is copied into the item, so the leaf keeps its old text when the entry object
        // is later overwritten.
        Item* item = Make(AsItem(parent), entry->GetTitle(), HistoryItemFile);
        item->entry = entry;
        item->parent->children.push_back(item);
        return item;
    }
    void SortChildren(HistoryTreeItem parent, HistorySortKey key) override
    {
        Item* item = parent == nullptr ? &m_root : AsItem(parent);
        ++sorts;
        // A stable sort keeps items with equal keys in their existing order. The key must suit the
        // level: sorting date items by title would follow a null entry, and sorting leaves by
        // number a null node.
        std::stable_sort(item->children.begin(), item->children.end(), [key](const Item* a, const Item* b) {
            if (key == HistorySortByTitle)
                return a->entry->GetTitle() < b->entry->GetTitle();
            return a->node->GetIdent() < b->node->GetIdent();
        });
    }
    void DeleteItem(HistoryTreeItem handle) override
    {
        Item* item = AsItem(handle);
        // ASSERT_TRUE returns from this function on failure, so the item stays attached. It makes
        // the hierarchy remove leaves before their day, days before their month and months before
        // their year.
        ASSERT_TRUE(item->children.empty()) << "the hierarchy deletes an item that still has children";
        auto& siblings = item->parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), item));
        // The item is only detached, and m_items keeps it alive. A handle that is still held stays
        // readable, and Find and PointsAt skip the item by its null parent.
        item->parent = nullptr;
        ++deleted;
    }
    int GetCheck(HistoryTreeItem item) const override { return static_cast<const Item*>(item)->check; }
    void LockUpdate(bool lock) override { locks.push_back(lock); }

    // The tree as indented lines: its displayed order, and which entry each leaf points at.
    std::string Dump() const
    {
        std::string out;
        DumpChildren(m_root, 0, out);
        return out;
    }
    // Returns the first attached match in creation order, not display order, so a text looked up
    // here should be unique in the tree.
    Item* Find(const std::wstring& text)
    {
        for (auto& item : m_items) {
            if (item->parent != nullptr && item->text == text)
                return item.get();
        }
        return nullptr;
    }
    bool PointsAt(const CHistoryFile* entry) const
    {
        for (auto& item : m_items) {
            if (item->parent != nullptr && item->entry == entry)
                return true;
        }
        return false;
    }

    int sorts = 0;
    int deleted = 0;
    std::vector<bool> locks;

private:
    Item* AsItem(HistoryTreeItem handle)
    {
        EXPECT_NE(handle, nullptr);
        return static_cast<Item*>(handle);
    }
    // Sets the parent but leaves adding to its children to the caller, which chooses the position.
    // Items are held by unique_ptr so that their addresses, used as handles, survive growth of the
    // vector.
    Item* Make(Item* parent, const std::wstring& text, int kind)
    {
        m_items.push_back(std::make_unique<Item>());
        Item* item = m_items.back().get();
        item->parent = parent;
        item->text = text;
        item->kind = kind;
        return item;
    }
    // Walks depth first with two spaces for each level. A day at depth 2 gives four spaces and
    // then Fri, 09 #9 k5; a leaf has no node and shows only its text. The node is read here, so it
    // must live as long as its item is attached.
    static void DumpChildren(const Item& item, int depth, std::string& out)
    {
        for (const Item* child : item.children) {
            out += std::string(2 * depth, ' ') + NsGlobal::ToStdString(child->text);
            if (child->node != nullptr)
                out += " #" + std::to_string(child->node->GetIdent()) + " k" + std::to_string(child->kind);
            out += "\n";
            DumpChildren(*child, depth + 1, out);
        }
    }

    Item m_root;
    std::vector<std::unique_ptr<Item>> m_items;
};

DATE Date(int y, int m, int d, int h = 10)
{
    DATE date = 0;
    EXPECT_EQ(NsGlobal::OleDateFromParts(y, m, d, h, 0, 0, date), 0);
    return date;
}

class HistoryHierarchyTest : public ::testing::Test {
protected:
    CHistoryFile* Entry(int ident, const std::wstring& title, DATE date)
    {
        m_entries.push_back(std::make_unique<CHistoryFile>(ident, title, title, L"", nullptr, date));
        return m_entries.back().get();
    }
    FakeHistoryTree m_tree;
    std::vector<std::unique_ptr<CHistoryFile>> m_entries;
};

TEST_F(HistoryHierarchyTest, GroupsEntriesByYearMonthAndDay)
{
    struct Case {
        const char* name;
        std::vector<DATE> dates;
        std::string tree;
    };
    // k3, k4 and k5 are the kinds of year, month and day items. In the two months case both dates
    // fall on the 9th, yet each month gets its own day. NaN and 1e12 cannot be converted, so both
    // land in one chain of groups with number -1 and an empty label.
    const Case cases[] = {
        {"first entry makes three groups", {Date(2012, 3, 9)},
         "2012 #2012 k3\n  March #3 k4\n    Fri, 09 #9 k5\n      e0\n"},
        {"same day adds only an entry", {Date(2012, 3, 9), Date(2012, 3, 9, 23)},
         "2012 #2012 k3\n  March #3 k4\n    Fri, 09 #9 k5\n      e0\n      e1\n"},
        {"two months share the year", {Date(2012, 4, 9), Date(2012, 3, 9)},
         "2012 #2012 k3\n  March #3 k4\n    Fri, 09 #9 k5\n      e1\n  April #4 k4\n    Mon, 09 #9 k5\n      e0\n"},
        {"years and days by number", {Date(2013, 1, 2), Date(2012, 12, 31), Date(2013, 1, 1), Date(2012, 12, 1)},
         "2012 #2012 k3\n  December #12 k4\n    Sat, 01 #1 k5\n      e3\n    Mon, 31 #31 k5\n      e1\n"
         "2013 #2013 k3\n  January #1 k4\n    Tue, 01 #1 k5\n      e2\n    Wed, 02 #2 k5\n      e0\n"},
        {"a date that cannot be converted", {std::numeric_limits<double>::quiet_NaN(), 1e12},
         " #-1 k3\n   #-1 k4\n     #-1 k5\n      e0\n      e1\n"},
    };
    for (const auto& c : cases) {
        FakeHistoryTree tree;
        std::vector<CHistoryFile*> entries;
        for (std::size_t i = 0; i < c.dates.size(); ++i)
            entries.push_back(Entry(static_cast<int>(i), L"e" + std::to_wstring(i), c.dates[i]));
        CHistoryHierarchy hierarchy(tree);
        hierarchy.AddFiles(entries);
        EXPECT_EQ(tree.Dump(), c.tree) << c.name;
        // One lock and one unlock around the whole batch, however many entries it holds.
        EXPECT_EQ(tree.locks, (std::vector<bool>{true, false})) << c.name;
    }
}

TEST_F(HistoryHierarchyTest, NodesMirrorTheItemsTheyMade)
{
    CHistoryHierarchy hierarchy(m_tree);
    hierarchy.AddFile(Entry(0, L"a", Date(2012, 3, 9)));
    hierarchy.AddFile(Entry(1, L"b", Date(2012, 3, 9)));
    ASSERT_EQ(hierarchy.GetYears().size(), 1u);
    const CHistoryYearNode* year = hierarchy.GetYears()[0];
    EXPECT_EQ(year->GetIdent(), 2012);
    EXPECT_EQ(year->GetLabel(), L"2012");
    EXPECT_EQ(year->GetTreeItem(), m_tree.Find(L"2012"));
    const CHistoryDayNode* day = year->GetChildren()[0]->GetChildren()[0];
    ASSERT_EQ(day->GetChildren().size(), 2u);
    EXPECT_EQ(day->GetChildren()[1]->GetIdent(), 1);
    EXPECT_EQ(day->GetChildren()[1]->GetTreeItem(), m_tree.Find(L"b"));
    // Years, months and days each sorted once when made, and the day's entries after each leaf.
    EXPECT_EQ(m_tree.sorts, 3 + 2);
}

TEST_F(HistoryHierarchyTest, DeletingPrunesCheckedEmptyGroups)
{
    struct Case {
        const char* name;
        std::vector<std::wstring> unchecked;  // items whose box is unchecked
        std::vector<int> deleted;             // entries deleted, in order
        bool prune;
        std::string tree;
    };
    // Entries: 0 and 1 on 9 March 2012, 2 on 10 March 2012, 3 on 1 May 2013.
    const Case cases[] = {
        {"without prune the empty day stays", {}, {2}, false,
         "2012 #2012 k3\n  March #3 k4\n    Fri, 09 #9 k5\n      e0\n      e1\n    Sat, 10 #10 k5\n"
         "2013 #2013 k3\n  May #5 k4\n    Wed, 01 #1 k5\n      e3\n"},
        {"prune the emptied day only", {}, {2}, true,
         "2012 #2012 k3\n  March #3 k4\n    Fri, 09 #9 k5\n      e0\n      e1\n"
         "2013 #2013 k3\n  May #5 k4\n    Wed, 01 #1 k5\n      e3\n"},
        {"a day with leaves left stays", {}, {0}, true,
         "2012 #2012 k3\n  March #3 k4\n    Fri, 09 #9 k5\n      e1\n    Sat, 10 #10 k5\n      e2\n"
         "2013 #2013 k3\n  May #5 k4\n    Wed, 01 #1 k5\n      e3\n"},
        {"prune up to the year", {}, {3}, true,
         "2012 #2012 k3\n  March #3 k4\n    Fri, 09 #9 k5\n      e0\n      e1\n    Sat, 10 #10 k5\n      e2\n"},
        {"an unchecked day stops pruning", {L"Wed, 01"}, {3}, true,
         "2012 #2012 k3\n  March #3 k4\n    Fri, 09 #9 k5\n      e0\n      e1\n    Sat, 10 #10 k5\n      e2\n"
         "2013 #2013 k3\n  May #5 k4\n    Wed, 01 #1 k5\n"},
        {"an unchecked month stays", {L"May"}, {3}, true,
         "2012 #2012 k3\n  March #3 k4\n    Fri, 09 #9 k5\n      e0\n      e1\n    Sat, 10 #10 k5\n      e2\n"
         "2013 #2013 k3\n  May #5 k4\n"},
        {"an unchecked year stays", {L"2013"}, {3}, true,
         "2012 #2012 k3\n  March #3 k4\n    Fri, 09 #9 k5\n      e0\n      e1\n    Sat, 10 #10 k5\n      e2\n"
         "2013 #2013 k3\n"},
        {"everything", {}, {0, 1, 2, 3}, true, ""},
    };
    for (const auto& c : cases) {
        FakeHistoryTree tree;
        std::vector<CHistoryFile*> entries = {Entry(0, L"e0", Date(2012, 3, 9)), Entry(1, L"e1", Date(2012, 3, 9)),
                                              Entry(2, L"e2", Date(2012, 3, 10)), Entry(3, L"e3", Date(2013, 5, 1))};
        CHistoryHierarchy hierarchy(tree);
        hierarchy.AddFiles(entries);
        // Pruning climbs from the emptied day and stops at the first unchecked box. With May
        // unchecked, deleting e3 removes Wed, 01 but keeps May, and 2013 stays because it still
        // has a child.
        for (const auto& text : c.unchecked)
            tree.Find(text)->check = 0;
        std::vector<CHistoryFile*> gone;
        for (int i : c.deleted)
            gone.push_back(entries[static_cast<std::size_t>(i)]);
        if (c.prune) {
            EXPECT_EQ(hierarchy.DeleteFiles(gone), gone.size()) << c.name;
        } else {
            for (auto* e : gone)
                hierarchy.DeleteFileW(e, false);
        }
        EXPECT_EQ(tree.Dump(), c.tree) << c.name;
        for (auto* e : gone)
            EXPECT_FALSE(tree.PointsAt(e)) << c.name;
    }
}

TEST_F(HistoryHierarchyTest, PartlyCheckedGroupsArePrunedToo)
{
    CHistoryHierarchy hierarchy(m_tree);
    CHistoryFile* only = Entry(0, L"only", Date(2014, 2, 3));
    hierarchy.AddFile(only);
    // 2 is partly checked and must prune like 1: only an unchecked box keeps an empty group.
    m_tree.Find(L"February")->check = 2;
    hierarchy.DeleteFileW(only, true);
    EXPECT_EQ(m_tree.Dump(), "");
    EXPECT_TRUE(hierarchy.GetYears().empty());
}

TEST_F(HistoryHierarchyTest, AnEntryWhoseDateMovedIsStillRemoved)
{
    CHistoryHierarchy hierarchy(m_tree);
    CHistoryFile* moved = Entry(5, L"moved", Date(2012, 3, 9));
    CHistoryFile* stays = Entry(6, L"stays", Date(2012, 3, 10));
    hierarchy.AddFiles({moved, stays});
    // Stored again on a later day: the entry is overwritten in place with a new date.
    *moved = CHistoryFile(5, L"moved", L"moved", L"", nullptr, Date(2012, 3, 10));
    TestFiles::CapturedLog log;
    // The entry's date now leads to day 10, which exists but holds only stays, while the leaf
    // still hangs under day 9. The deletion must find it there and prune day 9, where the leaf
    // was, without logging an error.
    hierarchy.DeleteFileW(moved, true);
    EXPECT_FALSE(m_tree.PointsAt(moved));
    EXPECT_EQ(m_tree.Dump(), "2012 #2012 k3\n  March #3 k4\n    Sat, 10 #10 k5\n      stays\n");
    EXPECT_EQ(log.Text(), "");

    // Moved to a year the hierarchy has never seen.
    CHistoryFile* far = Entry(7, L"far", Date(2012, 3, 10));
    hierarchy.AddFile(far);
    *far = CHistoryFile(7, L"far", L"far", L"", nullptr, Date(2020, 1, 1));
    // Here not even the year 2020 exists, so looking up by date finds no group at all, and the
    // leaf must still be found under 2012.
    hierarchy.DeleteFileW(far, false);
    EXPECT_FALSE(m_tree.PointsAt(far));
    EXPECT_TRUE(m_tree.PointsAt(stays));
}

TEST_F(HistoryHierarchyTest, AnEntryThatIsNotThereIsReportedAndChangesNothing)
{
    CHistoryHierarchy hierarchy(m_tree);
    hierarchy.AddFile(Entry(0, L"a", Date(2012, 3, 9)));
    const std::string before = m_tree.Dump();
    TestFiles::CapturedLog log;
    // The date leads to an existing day, but its only leaf belongs to another entry, so nothing
    // may be removed. A null entry must leave the tree alone as well.
    hierarchy.DeleteFileW(Entry(1, L"stranger", Date(2012, 3, 9)), true);
    hierarchy.DeleteFileW(nullptr, true);
    EXPECT_EQ(m_tree.Dump(), before);
    EXPECT_EQ(m_tree.deleted, 0);
    EXPECT_THAT(log.Text(), HasSubstr("|ERROR| Error in 'HistoryHierarchy' file, fn 'CHistoryHierarchy::DeleteFileW'"));
}

TEST_F(HistoryHierarchyTest, TheSameEntryAddedTwiceHasTwoLeaves)
{
    CHistoryHierarchy hierarchy(m_tree);
    CHistoryFile* twice = Entry(0, L"twice", Date(2012, 3, 9));
    hierarchy.AddFile(twice);
    hierarchy.AddFile(twice);
    EXPECT_EQ(m_tree.Dump(), "2012 #2012 k3\n  March #3 k4\n    Fri, 09 #9 k5\n      twice\n      twice\n");
    // Each call removes one leaf. After the first the day still has a child and stays; the second
    // empties it and prunes day, month and year.
    hierarchy.DeleteFileW(twice, true);
    hierarchy.DeleteFileW(twice, true);
    EXPECT_EQ(m_tree.Dump(), "");
}

TEST(HistoryNodeHelpers, RemoveByIdentAndDeleteContent)
{
    std::vector<CHistoryDayNode*> days = {new CHistoryDayNode(3, L"a"), new CHistoryDayNode(5, L"b"),
                                          new CHistoryDayNode(3, L"c")};
    EXPECT_EQ(NsGlobal::GetItemByIdent(days, 3)->GetLabel(), L"a");
    EXPECT_EQ(NsGlobal::RemoveByIdent(days, 7), nullptr);
    // Removal hands the node to the caller, who must delete it, hence the unique_ptr. It takes the
    // first match only: the second node numbered 3 stays and is found by the next lookup.
    std::unique_ptr<CHistoryDayNode> taken(NsGlobal::RemoveByIdent(days, 3));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetLabel(), L"a");
    EXPECT_EQ(days.size(), 2u);
    EXPECT_EQ(NsGlobal::GetItemByIdent(days, 3)->GetLabel(), L"c");
    NsGlobal::DeleteContent(days);
    EXPECT_TRUE(days.empty());
}

}  // namespace
