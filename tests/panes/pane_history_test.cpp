// What the history pane shows of a history list and what its deletes, renames and opens do, without a
// window: recent periods, years, months and days, the type group, the filter, and the list's entries
// found by ident.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "documents/history_list.h"
#include "foundation/notices.h"
#include "foundation/strings.h"
#include "panes/logic/pane_history_content.h"
#include "res/window_messages.h"
#include "tests/foundation/temp_folder.h"
#include "tests/panes/history_fixture.h"
#include "tests/panes/pane_fixture.h"

namespace {

using PaneFixture::FindText;
using PaneFixture::Texts;
using PaneFixture::AnsweringNotices;
using PaneFixture::ListHost;

const DATE kWednesday = 45000.0;  // 15 March 2023

class HistoryPane : public ::testing::Test {
protected:
    HistoryPane() : host(folder.File("quillet_history.bin")), content(tree, host)
    {
        tree.EnableCheckBoxes(true);
    }
    // Adds an entry stored at the date; its ident.
    int Add(const std::wstring& title, DATE created, const std::wstring& concepts = L"")
    {
        auto entry = std::make_unique<CHistoryFile>(0, L"/docs/" + title, title, L"", nullptr, created);
        entry->SetContent(L"text", concepts, L"");
        CHistoryFile* added = host.list.Add(std::move(entry));
        EXPECT_NE(added, nullptr);
        return added != nullptr ? added->GetIdent() : -1;
    }
    // Entries stored today, on Monday, eight days, two and three weeks and two months before a Wednesday.
    void AddAroundAWednesday()
    {
        Add(L"today b", kWednesday + 0.4);
        Add(L"today a", kWednesday + 0.3);
        Add(L"monday", kWednesday - 2 + 0.5);
        Add(L"eight days ago", kWednesday - 8 + 0.5);
        Add(L"two weeks", kWednesday - 14 + 0.5);
        Add(L"three weeks", kWednesday - 21 + 0.5);
        Add(L"older", kWednesday - 60);
    }
    CHistoryFilter Everything() const
    {
        CHistoryFilter filter;
        filter.SetRange(40000, 50000);
        return filter;
    }
    std::vector<std::wstring> TitlesInList() const
    {
        std::vector<std::wstring> titles;
        for (const CHistoryFile* entry : host.list.GetEntries())
            titles.push_back(entry->GetTitle());
        return titles;
    }
    // Checks an item as the user's click does.
    void Check(const std::wstring& text) { tree.UserToggle(FindText(tree, text)); }

    TestFiles::TempFolder folder;
    AnsweringNotices notices;
    ListHost host;
    PaneFixture::MessageQueue queue;
    CCheckTreeModel tree{&queue};
    CHistoryTreeContent content;
};

TEST_F(HistoryPane, RecentPeriodsOfAWednesdayRunFromTheOldestWeekDownToToday)
{
    AddAroundAWednesday();
    const DATE start = content.SetModeInit(kWednesday + 14.0 / 24);
    EXPECT_EQ(content.GetMode(), HistoryModeRecent);
    // No Tuesday: nothing was stored yesterday.
    EXPECT_EQ(Texts(tree, TreeItemNone),
              (std::vector<std::wstring>{L"3 Week Ago", L"2 Week Ago", L"Last Week", L"Monday", L"Today"}));
    EXPECT_EQ(Texts(tree, content.GetTodayItem()), (std::vector<std::wstring>{L"today a", L"today b"}));
    EXPECT_EQ(start, kWednesday - 23);  // Monday 20 February, 00:00:00
    EXPECT_EQ(tree.GetItemData(FindText(tree, L"Today")), nullptr);
}

// The first fill made apart from the pane (over the entries as read) and taken by it shows what SetModeInit
// shows: the same groups and titles in the same order, the same today group, filter and start; the pane goes on
// from there as after SetModeInit (a new entry joins today). A pane whose tree has had items takes none.
TEST_F(HistoryPane, AFirstFillMadeApartIsTheFirstFillAndOnlyAnUnusedTreeTakesIt)
{
    AddAroundAWednesday();
    const DATE now = kWednesday + 14.0 / 24;
    std::unique_ptr<CHistoryTreeContent::FirstFill> fill =
        CHistoryTreeContent::MakeFirstFill(host.list.GetEntries(), now, true);

    // The pane's own fill, in a tree of its own, to compare with.
    CCheckTreeModel ownTree;
    ownTree.EnableCheckBoxes(true);
    CHistoryTreeContent own(ownTree, host);
    const DATE ownStart = own.SetModeInit(now);

    DATE start = 0;
    queue.queue.clear();
    ASSERT_TRUE(content.TakeFirstFill(*fill, start));
    EXPECT_EQ(start, ownStart);
    EXPECT_EQ(content.GetMode(), HistoryModeRecent);
    EXPECT_EQ(Texts(tree, TreeItemNone), Texts(ownTree, TreeItemNone));
    for (const std::wstring& group : Texts(ownTree, TreeItemNone))
        EXPECT_EQ(Texts(tree, FindText(tree, group)), Texts(ownTree, FindText(ownTree, group)));
    EXPECT_EQ(content.GetTodayItem(), FindText(tree, L"Today"));
    EXPECT_EQ(Texts(tree, content.GetTodayItem()), (std::vector<std::wstring>{L"today a", L"today b"}));
    EXPECT_EQ(content.GetFilter().GetFrom(), own.GetFilter().GetFrom());
    EXPECT_EQ(content.GetFilter().GetTo(), own.GetFilter().GetTo());
    std::vector<CHistoryFile*> shown;
    content.GetFiles(shown);
    EXPECT_EQ(shown.size(), 6u);
    // The count of checked items is told as the first fill tells it.
    ASSERT_FALSE(queue.queue.empty());
    EXPECT_EQ(queue.queue.front().message, QMsg::WM_TREECHECKEDCOUNT);
    // A summary stored today joins the today group taken.
    const int ident = Add(L"today c", kWednesday + 0.45);
    content.OnFileNew(host.list.FindByIdent(ident));
    EXPECT_EQ(Texts(tree, content.GetTodayItem()), (std::vector<std::wstring>{L"today a", L"today b", L"today c"}));

    // A tree that has had items takes no fill made apart.
    std::unique_ptr<CHistoryTreeContent::FirstFill> again =
        CHistoryTreeContent::MakeFirstFill(host.list.GetEntries(), now, true);
    content.SetMode(HistoryModeNone, Everything());
    ASSERT_EQ(tree.GetCount(), 0u);
    EXPECT_FALSE(content.TakeFirstFill(*again, start));
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(HistoryPane, TheWeekdaysShownDependOnTheDayItIs)
{
    struct Case {
        DATE now;
        std::vector<std::wstring> groups;
    };
    for (int back = 0; back <= 7; ++back)
        Add(L"day " + std::to_wstring(back), 45004 - back + 0.5);  // Sunday 19 March back to Sunday 12 March
    const Case cases[] = {
        // Monday: no weekday groups; last week holds Monday 6 to Sunday 12.
        {44998 + 0.9, {L"Last Week", L"Today"}},
        // Sunday: Saturday back to Monday.
        {45004 + 0.9,
         {L"Last Week", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday", L"Today"}},
    };
    for (const Case& c : cases) {
        content.SetModeInit(c.now);
        EXPECT_EQ(Texts(tree, TreeItemNone), c.groups) << c.now;
    }
}

TEST_F(HistoryPane, ByDateShowsYearsMonthsAndDaysAcrossSeveralMonths)
{
    Add(L"march b", kWednesday + 0.5);
    Add(L"march a", kWednesday + 0.6);
    Add(L"february", 44960.5);
    Add(L"january", 44930.5);
    Add(L"december", 44900.5);
    EXPECT_TRUE(content.SetMode(HistoryModeDate, Everything()));
    EXPECT_EQ(Texts(tree, TreeItemNone), (std::vector<std::wstring>{L"2022", L"2023"}));
    const TreeItem y2023 = FindText(tree, L"2023");
    EXPECT_EQ(Texts(tree, y2023), (std::vector<std::wstring>{L"January", L"February", L"March"}));
    const TreeItem march = FindText(tree, L"March");
    EXPECT_EQ(Texts(tree, march), (std::vector<std::wstring>{L"Wed, 15"}));
    EXPECT_EQ(Texts(tree, tree.GetChild(march)), (std::vector<std::wstring>{L"march a", L"march b"}));
    EXPECT_EQ(Texts(tree, tree.GetChild(FindText(tree, L"December"))), (std::vector<std::wstring>{L"december"}));

    // The filter: a range, then a concept text.
    CHistoryFilter winter = Everything();
    winter.SetRange(44900, 44961);
    EXPECT_TRUE(content.SetMode(HistoryModeDate, winter));
    EXPECT_EQ(FindText(tree, L"March"), TreeItemNone);
    CHistoryFilter nothing = Everything();
    nothing.SetConcept(true, L"no such concept");
    EXPECT_FALSE(content.SetMode(HistoryModeDate, nothing));
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(HistoryPane, ByTypeShowsOneGenericGroupWithEveryEntryAndNewEntriesJoinIt)
{
    Add(L"beta", kWednesday + 0.5, L"solar, wind");
    Add(L"alpha", 44930.5, L"wind");
    Add(L"gamma", 44900.5, L"coal");
    EXPECT_TRUE(content.SetMode(HistoryModeType, Everything()));
    EXPECT_EQ(Texts(tree, TreeItemNone), (std::vector<std::wstring>{L"Generic"}));
    const TreeItem generic = tree.GetRootItem();
    EXPECT_EQ(Texts(tree, generic), (std::vector<std::wstring>{L"alpha", L"beta", L"gamma"}));

    const int ident = Add(L"delta", kWednesday + 0.7);
    content.OnFileNew(host.list.FindByIdent(ident));
    EXPECT_EQ(Texts(tree, generic), (std::vector<std::wstring>{L"alpha", L"beta", L"delta", L"gamma"}));

    // With a concept condition only the matching entries show; with none matching nothing is found.
    CHistoryFilter wind = Everything();
    wind.SetConcept(true, L"WIND");
    EXPECT_TRUE(content.SetMode(HistoryModeType, wind));
    EXPECT_EQ(Texts(tree, tree.GetRootItem()), (std::vector<std::wstring>{L"alpha", L"beta"}));
    CHistoryFilter none = Everything();
    none.SetConcept(true, L"tidal");
    EXPECT_FALSE(content.SetMode(HistoryModeType, none));
    // A summary saved later that passes the filter still finds its group.
    const int tidal = Add(L"tidal power", kWednesday + 0.8, L"tidal");
    content.OnFileNew(host.list.FindByIdent(tidal));
    EXPECT_EQ(Texts(tree, tree.GetRootItem()), (std::vector<std::wstring>{L"tidal power"}));
}

TEST_F(HistoryPane, ANewEntryFollowsTheModeAndTheFilter)
{
    content.SetModeInit(kWednesday + 0.5);
    EXPECT_EQ(tree.GetCount(), 0u);
    // Stamped at the filter's very end: both ends are included. Today is made as the last group.
    Add(L"monday", kWednesday - 2 + 0.5);
    content.SetModeInit(kWednesday + 0.5);
    const int late = Add(L"late", kWednesday + (86399.0 / 86400.0));
    content.OnFileNew(host.list.FindByIdent(late));
    EXPECT_EQ(Texts(tree, TreeItemNone), (std::vector<std::wstring>{L"Monday", L"Today"}));
    // One from another day does not pass the filter of a first fill.
    const int other = Add(L"other day", kWednesday + 1.5);
    content.OnFileNew(host.list.FindByIdent(other));
    EXPECT_EQ(Texts(tree, content.GetTodayItem()), (std::vector<std::wstring>{L"late"}));

    EXPECT_TRUE(content.SetMode(HistoryModeDate, Everything()));
    const int april = Add(L"april", kWednesday + 30.5);
    content.OnFileNew(host.list.FindByIdent(april));
    EXPECT_NE(FindText(tree, L"April"), TreeItemNone);
    content.OnFileNew(nullptr);
}

TEST_F(HistoryPane, DeletingCheckedEntriesRemovesTheGroupsTheyEmpty)
{
    Add(L"today a", kWednesday + 0.3);
    Add(L"today b", kWednesday + 0.4);
    Add(L"monday a", kWednesday - 2 + 0.3);
    Add(L"monday b", kWednesday - 2 + 0.4);
    content.SetModeInit(kWednesday + 0.5);
    EXPECT_FALSE(content.DeleteCheckedFiles());  // nothing checked: no question either
    EXPECT_TRUE(notices.questions.empty());

    Check(L"today a");
    Check(L"today b");  // both items of one group: the group is emptied once and goes once
    Check(L"monday a");
    notices.answer = NsNotice::IDNO;
    EXPECT_FALSE(content.DeleteCheckedFiles());
    EXPECT_EQ(TitlesInList().size(), 4u);

    notices.answer = NsNotice::IDYES;
    std::vector<int> deleted;
    ASSERT_TRUE(content.DeleteCheckedFiles(&deleted));
    EXPECT_EQ(notices.questions.back(), "Are you sure you want to delete the selected summaries from History?");
    EXPECT_EQ(deleted.size(), 3u);
    EXPECT_EQ(TitlesInList(), (std::vector<std::wstring>{L"monday b"}));
    EXPECT_EQ(Texts(tree, TreeItemNone), (std::vector<std::wstring>{L"Monday"}));
    EXPECT_EQ(Texts(tree, tree.GetRootItem()), (std::vector<std::wstring>{L"monday b"}));
    EXPECT_EQ(content.GetTodayItem(), TreeItemNone);

    // A summary saved afterwards brings "Today" back, as the last group.
    const int again = Add(L"again", kWednesday + 0.6);
    content.OnFileNew(host.list.FindByIdent(again));
    EXPECT_EQ(Texts(tree, TreeItemNone), (std::vector<std::wstring>{L"Monday", L"Today"}));
}

TEST_F(HistoryPane, DeletingCheckedEntriesByDatePrunesCheckedGroupsOnly)
{
    Add(L"march", kWednesday + 0.5);
    Add(L"february a", 44960.3);
    Add(L"february b", 44960.4);
    ASSERT_TRUE(content.SetMode(HistoryModeDate, Everything()));
    tree.ExpandAll(TreeItemNone);
    Check(L"March");          // the month and everything in it
    Check(L"february a");     // one of two: its day stays
    ASSERT_TRUE(content.DeleteCheckedFiles());
    EXPECT_EQ(TitlesInList(), (std::vector<std::wstring>{L"february b"}));
    EXPECT_EQ(FindText(tree, L"March"), TreeItemNone);
    EXPECT_EQ(Texts(tree, FindText(tree, L"2023")), (std::vector<std::wstring>{L"February"}));
    EXPECT_EQ(Texts(tree, tree.GetChild(FindText(tree, L"February"))), (std::vector<std::wstring>{L"february b"}));
}

TEST_F(HistoryPane, AFailedWriteLeavesTreeAndListAsTheyWere)
{
    Add(L"one", kWednesday + 0.3);
    Add(L"two", kWednesday + 0.4);
    content.SetModeInit(kWednesday + 0.5);
    Check(L"Today");
    host.failWrites = true;
    EXPECT_FALSE(content.DeleteCheckedFiles());
    EXPECT_EQ(content.DeleteEntryItem(FindText(tree, L"one")), 0);
    EXPECT_FALSE(content.RenameEntryItem(FindText(tree, L"one"), L"uno"));
    EXPECT_EQ(Texts(tree, content.GetTodayItem()), (std::vector<std::wstring>{L"one", L"two"}));
    EXPECT_EQ(TitlesInList(), (std::vector<std::wstring>{L"one", L"two"}));
}

TEST_F(HistoryPane, DeletingOneEntryAsksWithItsTitleAndLeavesItsGroup)
{
    Add(L"only", kWednesday + 0.3);
    ASSERT_TRUE(content.SetMode(HistoryModeDate, Everything()));
    const TreeItem only = FindText(tree, L"only");
    EXPECT_EQ(content.DeleteEntryItem(FindText(tree, L"Wed, 15")), 0);  // a group is no entry
    notices.answer = NsNotice::IDNO;
    EXPECT_EQ(content.DeleteEntryItem(only), 1);
    EXPECT_EQ(notices.questions.back(), "Are you sure you want to delete from History:\nonly?");
    EXPECT_TRUE(tree.Exists(only));
    notices.answer = NsNotice::IDYES;
    EXPECT_EQ(content.DeleteEntryItem(only), 1);
    EXPECT_FALSE(tree.Exists(only));
    EXPECT_TRUE(TitlesInList().empty());
    EXPECT_NE(FindText(tree, L"Wed, 15"), TreeItemNone);  // the emptied day stays
}

TEST_F(HistoryPane, RenamingAndOpeningFindTheEntryByIdent)
{
    const int ident = Add(L"first", kWednesday + 0.3);
    content.SetModeInit(kWednesday + 0.5);
    const TreeItem item = FindText(tree, L"first");
    EXPECT_FALSE(content.RenameEntryItem(item, L"first"));                // unchanged
    EXPECT_FALSE(content.RenameEntryItem(content.GetTodayItem(), L"x"));  // not an entry
    EXPECT_TRUE(content.RenameEntryItem(item, L"renamed"));
    EXPECT_EQ(tree.GetItemText(item), L"renamed");
    EXPECT_EQ(host.list.FindByIdent(ident)->GetTitle(), L"renamed");

    EXPECT_TRUE(content.OpenEntry(ident));
    EXPECT_EQ(host.opened, std::vector<int>{ident});
    // An open request that arrives after its entry went finds nothing and opens nothing.
    host.list.Delete({ident});
    EXPECT_FALSE(content.OpenEntry(ident));
    EXPECT_EQ(content.GetEntry(item), nullptr);
    EXPECT_EQ(host.opened.size(), 1u);
}

TEST_F(HistoryPane, CheckingAndClearingAllReportsTheCountOnce)
{
    Add(L"a", kWednesday + 0.3);
    Add(L"b", kWednesday - 2 + 0.3);
    content.SetModeInit(kWednesday + 0.5);
    queue.queue.clear();
    content.SetCheckAll(true);
    content.SetCheckAll(false);
    std::vector<std::intptr_t> counts;
    for (const auto& m : queue.queue) {
        if (m.message == QMsg::WM_TREECHECKEDCOUNT)
            counts.push_back(m.lParam);
    }
    EXPECT_EQ(counts, (std::vector<std::intptr_t>{1, 0}));
    std::vector<CHistoryFile*> files;
    content.GetFiles(files);
    EXPECT_EQ(files.size(), 2u);
}

// The whole tree in pre-order, one line per item indented by its level; an entry's line ends in
// "#" and the entry's place in the order it was stored.
std::vector<std::wstring> Outline(const CCheckTreeModel& tree, const CHistoryTreeContent& content,
                                  const std::vector<int>& idents)
{
    std::vector<std::wstring> lines;
    for (TreeItem at = tree.GetRootItem(); at != TreeItemNone; at = tree.GetNextItemPreorder(at)) {
        std::wstring line(static_cast<std::size_t>(2 * tree.GetLevel(at)), L' ');
        line += tree.GetItemText(at);
        if (const CHistoryFile* entry = content.GetEntry(at)) {
            const auto place = std::find(idents.begin(), idents.end(), entry->GetIdent());
            line += L"#" + std::to_wstring(place - idents.begin());
        }
        lines.push_back(line);
    }
    return lines;
}

TEST_F(HistoryPane, EachFillOrdersEntriesByTitleAndEqualTitlesInStoredOrder)
{
    struct Stored {
        const wchar_t* title;
        DATE created;
        const wchar_t* concepts;
    };
    // Stored in this order: equal titles, a capital letter (before every small one), and dates across
    // today, Monday, last week and January.
    const Stored stored[] = {
        {L"beta", kWednesday + 0.40, L"wind"},   {L"alpha", kWednesday + 0.30, L""},
        {L"beta", kWednesday + 0.20, L"wind"},   {L"Beta", kWednesday + 0.35, L""},
        {L"alpha", kWednesday - 2 + 0.5, L"wind"}, {L"alpha", kWednesday - 8 + 0.5, L"wind"},
        {L"gamma", 44930.5, L"wind"},            {L"alpha", 44930.6, L""},
    };
    std::vector<int> idents;
    for (const Stored& entry : stored)
        idents.push_back(Add(entry.title, entry.created, entry.concepts));
    CHistoryFilter wind = Everything();
    wind.SetConcept(true, L"wind");

    struct Case {
        const char* name;
        int mode;  // HistoryModeRecent: the first fill
        CHistoryFilter filter;
        std::vector<std::wstring> outline;
    };
    const Case cases[] = {
        {"first fill", HistoryModeRecent, CHistoryFilter(),
         {L"Last Week", L"  alpha#5", L"Monday", L"  alpha#4", L"Today", L"  Beta#3", L"  alpha#1", L"  beta#0",
          L"  beta#2"}},
        {"by date", HistoryModeDate, Everything(),
         {L"2023", L"  January", L"    Wed, 04", L"      alpha#7", L"      gamma#6", L"  March", L"    Tue, 07",
          L"      alpha#5", L"    Mon, 13", L"      alpha#4", L"    Wed, 15", L"      Beta#3", L"      alpha#1",
          L"      beta#0", L"      beta#2"}},
        {"by date, one concept", HistoryModeDate, wind,
         {L"2023", L"  January", L"    Wed, 04", L"      gamma#6", L"  March", L"    Tue, 07", L"      alpha#5",
          L"    Mon, 13", L"      alpha#4", L"    Wed, 15", L"      beta#0", L"      beta#2"}},
        {"by type", HistoryModeType, Everything(),
         {L"Generic", L"  Beta#3", L"  alpha#1", L"  alpha#4", L"  alpha#5", L"  alpha#7", L"  beta#0", L"  beta#2",
          L"  gamma#6"}},
        {"by type, one concept", HistoryModeType, wind,
         {L"Generic", L"  alpha#4", L"  alpha#5", L"  beta#0", L"  beta#2", L"  gamma#6"}},
    };
    for (const Case& c : cases) {
        if (c.mode == HistoryModeRecent)
            content.SetModeInit(kWednesday + 0.9);
        else
            content.SetMode(c.mode, c.filter);
        EXPECT_EQ(Outline(tree, content, idents), c.outline) << c.name;
    }
}

// Deleting most of a big day's checked entries, by date and by recent period, leaves exactly the
// unchecked ones in their order, and the checked count and the groups follow.
TEST_F(HistoryPane, DeletingManyCheckedEntriesOfOneDayKeepsTheRestInOrder)
{
    constexpr int kCount = 300;
    std::vector<int> idents;
    for (int i = 0; i < kCount; ++i)
        idents.push_back(Add(L"entry " + std::to_wstring(1000 + (i * 37) % kCount), kWednesday + 0.5));
    for (int mode : {HistoryModeRecent, HistoryModeDate}) {
        if (mode == HistoryModeRecent)
            content.SetModeInit(kWednesday + 0.9);
        else
            content.SetMode(HistoryModeDate, Everything());
        tree.ExpandAll(TreeItemNone);
        // Every entry but each tenth is checked, one click each.
        std::vector<std::wstring> kept;
        for (const CHistoryFile* entry : host.list.GetEntries()) {
            const TreeItem item = FindText(tree, entry->GetTitle());
            const TreeItem day = tree.GetParent(item);
            const std::size_t at = static_cast<std::size_t>(
                std::find(tree.GetChildren(day).begin(), tree.GetChildren(day).end(), item) - tree.GetChildren(day).begin());
            if (at % 10 == 0)
                kept.push_back(entry->GetTitle());
            else
                Check(entry->GetTitle());
        }
        std::sort(kept.begin(), kept.end());
        const std::size_t before = host.list.GetCount();
        std::vector<int> deleted;
        ASSERT_TRUE(content.DeleteCheckedFiles(&deleted));
        EXPECT_EQ(deleted.size(), before - kept.size());
        EXPECT_EQ(host.list.GetCount(), kept.size());
        std::vector<std::wstring> shown;
        for (TreeItem at = tree.GetRootItem(); at != TreeItemNone; at = tree.GetNextItemPreorder(at)) {
            if (content.GetEntry(at) != nullptr)
                shown.push_back(tree.GetItemText(at));
        }
        EXPECT_EQ(shown, kept) << mode;
        // The day (or Today) stays, partly checked: the count still holds it alone.
        EXPECT_EQ(tree.GetCheckedCount(), mode == HistoryModeRecent ? 1 : 3) << mode;
        EXPECT_FALSE(content.HasCheckedEntries());
    }
}

TEST(HistoryLabels, TypeLabelsAndPeriods)
{
    EXPECT_EQ(SummaryTypeLabel(L"Generic"), L"Generic");
    EXPECT_EQ(SummaryTypeLabel(L"News.Article, Science.physics"), L"Article, physics");
    const HistoryPeriod week = WeekOf(kWednesday + 0.5);
    EXPECT_EQ(week.from, kWednesday - 2);
    EXPECT_DOUBLE_EQ(week.to, kWednesday + 4 + 86399.0 / 86400.0);
    const HistoryPeriod sunday = WeekOf(45004.2);  // a Sunday belongs to the week before it
    EXPECT_EQ(sunday.from, kWednesday - 2);
}

}  // namespace
