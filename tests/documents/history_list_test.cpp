#include "documents/history_list.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "documents/history_filter.h"
#include "foundation/notices.h"
#include "foundation/strings.h"
#include "tests/foundation/captured_log.h"
#include "tests/foundation/temp_folder.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// What the list told the user.
class RecordingNotices : public INotices {
public:
    RecordingNotices() { NsGlobal::SetNotices(this); }
    ~RecordingNotices() override { NsGlobal::SetNotices(nullptr); }

    void Alert(const std::wstring& text, int icon, int timeFactor) override
    {
        alerts.push_back(NsGlobal::ToStdString(text) + " (icon " + std::to_string(icon) + ", x" +
                         std::to_string(timeFactor) + ")");
    }
    int MessageBox(const std::wstring& text, unsigned style, const std::wstring&) override
    {
        messages.push_back(NsGlobal::ToStdString(text));
        styles.push_back(style);
        return NsNotice::IDOK;
    }

    std::vector<std::string> alerts;
    std::vector<std::string> messages;
    std::vector<unsigned> styles;
};

// While it lives, a write that makes a file larger than the limit fails (EFBIG), for root as for anyone.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = m_saved;
        small.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_handler);
    }
    bool IsSet() const { return m_set; }

private:
    struct rlimit m_saved {};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};

const DATE kDay = 45000.0;  // 15 March 2023

// An entry with a text of textSize characters.
std::unique_ptr<CHistoryFile> MakeListEntry(int ident, const std::wstring& title, DATE created = kDay + 0.5,
                                        std::size_t textSize = 20)
{
    auto entry = std::make_unique<CHistoryFile>(ident, L"/docs/" + title + L".txt", title, L"5 of 40 sentences",
                                                nullptr, created);
    entry->SetContent(std::wstring(textSize, L't'), L"crude oil, oil, prices.", L"Zurich, Renee.");
    entry->SetTopics({"economy.energy"});
    entry->SetStructure(L"autodetect");
    return entry;
}

// One entry as the file keeps it.
using Row = std::tuple<int, std::string, std::size_t, std::string, DATE>;

Row RowOf(const CHistoryFile& entry)
{
    return Row(entry.GetIdent(), NsGlobal::ToStdString(entry.GetTitle()), entry.GetText().size(),
               NsGlobal::ToStdString(entry.GetStructure()), entry.GetDateTime());
}

std::vector<Row> RowsOf(const CHistoryList& list)
{
    std::vector<Row> rows;
    for (const CHistoryFile* entry : list.GetEntries())
        rows.push_back(RowOf(*entry));
    return rows;
}

std::vector<std::string> TitlesOf(const CHistoryList& list)
{
    std::vector<std::string> titles;
    for (const CHistoryFile* entry : list.GetEntries())
        titles.push_back(std::to_string(entry->GetIdent()) + " " + NsGlobal::ToStdString(entry->GetTitle()));
    return titles;
}

class HistoryListTest : public ::testing::Test {
protected:
    // Writes a history file holding entries with these idents and titles.
    void WriteHistory(const std::vector<std::pair<int, std::wstring>>& entries, std::size_t textSize = 20)
    {
        TlvBuffer buffer;
        for (const auto& [ident, title] : entries)
            MakeListEntry(ident, title, kDay + 0.5 + ident, textSize)->Save(buffer);
        TestFiles::WriteFile(m_path, std::string(buffer.begin(), buffer.end()));
    }

    // A second list reading the same file, as the next run does.
    std::unique_ptr<CHistoryList> Reload() const
    {
        auto list = std::make_unique<CHistoryList>(m_path);
        EXPECT_EQ(list->Load(), 0);
        return list;
    }

    TestFiles::TempFolder m_folder;
    const std::string m_path = m_folder.File("quillet_history.bin");
    RecordingNotices m_notices;
};

// One change the user makes, as the list performs it; true when it reports success.
struct Change {
    const char* name;
    std::function<bool(CHistoryList&)> run;
    std::vector<std::string> titlesAfter;  // ident and title of each entry, in file order
};

std::vector<Change> Changes()
{
    return {
        {"add", [](CHistoryList& l) { return l.Add(MakeListEntry(7, L"delta")) != nullptr; },
         {"0 alpha", "1 beta", "2 gamma", "3 delta"}},
        {"overwrite",
         [](CHistoryList& l) {
             auto fresh = MakeListEntry(1, L"beta again", kDay + 9, 30);
             fresh->SetStructure(L"NewsArticle");
             return l.Overwrite(*fresh) != nullptr;
         },
         {"0 alpha", "1 beta again", "2 gamma"}},
        {"rename", [](CHistoryList& l) { return l.Rename(2, L"renamed"); }, {"0 alpha", "1 beta", "2 renamed"}},
        {"delete one", [](CHistoryList& l) { return l.Delete({1}); }, {"0 alpha", "2 gamma"}},
        {"delete selected", [](CHistoryList& l) { return l.Delete({0, 2}); }, {"1 beta"}},
        {"merge",
         [](CHistoryList& l) {
             std::vector<CHistoryFile*> out;
             return l.Merge({MakeListEntry(1, L"stale beta").release(), MakeListEntry(5, L"epsilon").release()}, out) &&
                    out.size() == 2 && out[0] == l.FindByIdent(1);
         },
         {"0 alpha", "1 beta", "2 gamma", "5 epsilon"}},
    };
}

TEST_F(HistoryListTest, EveryChangeIsWrittenAtOnceAndSurvivesAReload)
{
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.name);
        WriteHistory({{0, L"alpha"}, {1, L"beta"}, {2, L"gamma"}});
        CHistoryList list(m_path);
        ASSERT_EQ(list.Load(), 0);
        ASSERT_TRUE(change.run(list));
        EXPECT_EQ(TitlesOf(list), change.titlesAfter);

        const auto reloaded = Reload();
        EXPECT_EQ(TitlesOf(*reloaded), change.titlesAfter);
        EXPECT_EQ(RowsOf(*reloaded), RowsOf(list));
        EXPECT_THAT(m_notices.messages, IsEmpty());
    }
}

TEST_F(HistoryListTest, AnOverwrittenEntryKeepsItsAddressIdentAndStructureAndTakesTheFreshContent)
{
    WriteHistory({{0, L"alpha"}, {1, L"beta"}});
    CHistoryList list(m_path);
    ASSERT_EQ(list.Load(), 0);
    CHistoryFile* stored = list.FindByIdent(1);
    auto fresh = MakeListEntry(1, L"beta again", kDay + 9, 30);
    fresh->SetStructure(L"NewsArticle");

    EXPECT_EQ(list.Overwrite(*fresh), stored);
    EXPECT_EQ(list.FindByIdent(1), stored);
    EXPECT_EQ(RowOf(*stored), Row(1, "beta again", 30, "autodetect", kDay + 9));
    EXPECT_EQ(list.GetCurrentIdent(), 1);

    // An entry stored again whose ident the history does not hold is refused.
    EXPECT_EQ(list.Overwrite(*MakeListEntry(9, L"nowhere")), nullptr);
    EXPECT_EQ(TitlesOf(list), (std::vector<std::string>{"0 alpha", "1 beta again"}));
}

TEST_F(HistoryListTest, AnEntryTakenFromTheFileReplacesItsNamesakeOrJoinsTheEndAndWritesNothing)
{
    WriteHistory({{0, L"alpha"}, {1, L"beta"}});
    CHistoryList list(m_path);
    ASSERT_EQ(list.Load(), 0);
    const std::string file = TestFiles::ReadFile(m_path);
    CHistoryFile* stored = list.FindByIdent(1);

    bool added = true;
    EXPECT_EQ(list.Reload(MakeListEntry(1, L"beta elsewhere", kDay + 9, 30), added), stored);
    EXPECT_FALSE(added);
    EXPECT_EQ(RowOf(*stored), Row(1, "beta elsewhere", 30, "autodetect", kDay + 9));
    CHistoryFile* joined = list.Reload(MakeListEntry(4, L"delta"), added);
    ASSERT_NE(joined, nullptr);
    EXPECT_TRUE(added);
    EXPECT_EQ(list.FindByIdent(4), joined);
    EXPECT_EQ(TitlesOf(list), (std::vector<std::string>{"0 alpha", "1 beta elsewhere", "4 delta"}));
    // The file already holds them: nothing is written, nobody is told, and the next new entry takes a free
    // ident beside the one taken in.
    EXPECT_EQ(TestFiles::ReadFile(m_path), file);
    EXPECT_THAT(m_notices.alerts, IsEmpty());
    EXPECT_EQ(list.GetCurrentIdent(), 0);
    ASSERT_NE(list.Add(MakeListEntry(0, L"epsilon")), nullptr);
    EXPECT_EQ(TitlesOf(list), (std::vector<std::string>{"0 alpha", "1 beta elsewhere", "4 delta", "2 epsilon"}));
    EXPECT_EQ(list.Reload(nullptr, added), nullptr);
}

TEST_F(HistoryListTest, StoringTellsTheUserWithTheTitleAndOtherChangesTellNothing)
{
    WriteHistory({{0, L"alpha"}, {1, L"beta"}});
    CHistoryList list(m_path);
    ASSERT_EQ(list.Load(), 0);

    ASSERT_NE(list.Add(MakeListEntry(0, L"new one")), nullptr);
    ASSERT_NE(list.Overwrite(*MakeListEntry(1, L"beta again")), nullptr);
    ASSERT_TRUE(list.Rename(0, L"first"));
    ASSERT_TRUE(list.Delete({2}));
    EXPECT_THAT(m_notices.alerts, ElementsAre("Summary was saved to history\nnew one (icon 0, x1)",
                                              "Summary was saved to history\nbeta again (icon 0, x1)"));
    EXPECT_THAT(m_notices.messages, IsEmpty());
}

TEST_F(HistoryListTest, AFailedWriteLeavesListAndFileAsTheyWereAndTellsWhy)
{
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.name);
        // Entries of 64 KB each: any write of the history passes the 32 KB limit below, the log stays under it.
        WriteHistory({{0, L"alpha"}, {1, L"beta"}, {2, L"gamma"}}, 64 * 1024);
        CHistoryList list(m_path);
        ASSERT_EQ(list.Load(), 0);
        const std::vector<Row> rowsBefore = RowsOf(list);
        const std::vector<CHistoryFile*> addressesBefore = list.GetEntries();
        const std::string fileBefore = TestFiles::ReadFile(m_path);
        RecordingNotices notices;
        TestFiles::CapturedLog log;

        bool succeeded = true;
        {
            FileSizeLimit limit(32 * 1024);
            ASSERT_TRUE(limit.IsSet());
            succeeded = change.run(list);
        }

        EXPECT_FALSE(succeeded);
        EXPECT_EQ(RowsOf(list), rowsBefore);
        EXPECT_EQ(list.GetEntries(), addressesBefore);
        EXPECT_EQ(TestFiles::ReadFile(m_path), fileBefore);
        ASSERT_EQ(notices.messages.size(), 1u);
        EXPECT_THAT(notices.messages[0], HasSubstr("Cannot write to history: "));
        EXPECT_EQ(notices.styles[0], NsNotice::MB_OK);
        EXPECT_THAT(notices.alerts, IsEmpty());
        EXPECT_THAT(log.Text(), HasSubstr("|ERROR| " + notices.messages[0] + "\n"));
        EXPECT_EQ(list.GetCurrentIdent(), 0);

        // The list goes on working once writing works again.
        ASSERT_TRUE(change.run(list));
        EXPECT_EQ(TitlesOf(*Reload()), change.titlesAfter);
    }
}

// Before the first summary is kept no history file exists: that is an empty history, not an error, and the
// first entry creates the file.
TEST_F(HistoryListTest, NoFileYetIsAnEmptyHistory)
{
    TestFiles::CapturedLog log;
    CHistoryList list(m_path);
    EXPECT_EQ(list.Load(), 0);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_THAT(log.Text(), HasSubstr("|INFO| Loaded '0' history items."));
    EXPECT_THAT(log.Text(), Not(HasSubstr("|ERROR|")));
    ASSERT_NE(list.Add(MakeListEntry(0, L"first")), nullptr);
    EXPECT_EQ(TitlesOf(*Reload()), (std::vector<std::string>{"0 first"}));
}

TEST_F(HistoryListTest, AHistoryThatCannotBeCreatedRefusesTheNewEntry)
{
    // The history's folder is a file: nothing can be created there, whoever runs the test.
    TestFiles::WriteFile(m_folder.File("blocked"), "x");
    CHistoryList list(m_folder.File("blocked/quillet_history.bin"));
    TestFiles::CapturedLog log;
    EXPECT_EQ(list.Load(), -1);
    EXPECT_THAT(log.Text(), HasSubstr("|ERROR| Cannot open history: "));

    EXPECT_EQ(list.Add(MakeListEntry(0, L"lost")), nullptr);
    EXPECT_EQ(list.GetCount(), 0u);
    ASSERT_EQ(m_notices.messages.size(), 1u);
    EXPECT_THAT(m_notices.messages[0], HasSubstr("Cannot open/create to history: "));
    EXPECT_THAT(log.Text(), HasSubstr("|ERROR| Cannot open/create to history: "));
    EXPECT_THAT(m_notices.alerts, IsEmpty());
    EXPECT_EQ(list.Save(), -1);
}

TEST_F(HistoryListTest, ANewEntryGetsTheSmallestFreeIdent)
{
    struct Case {
        std::vector<int> idents;
        int expected;
    };
    const Case cases[] = {{{0, 1, 3}, 2}, {{1, 2}, 0}, {{}, 0}, {{3, 0, 1, 2}, 4}, {{5}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.idents));
        std::vector<std::pair<int, std::wstring>> entries;
        for (int ident : c.idents)
            entries.emplace_back(ident, L"e" + std::to_wstring(ident));
        WriteHistory(entries);
        CHistoryList list(m_path);
        ASSERT_EQ(list.Load(), 0);
        CHistoryFile* added = list.Add(MakeListEntry(99, L"new"));
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetIdent(), c.expected);
        EXPECT_EQ(list.GetCurrentIdent(), c.expected);
        EXPECT_EQ(list.FindByIdent(c.expected), added);
        EXPECT_EQ(list.GetEntries().back(), added);
    }
}

TEST_F(HistoryListTest, DuplicateIdentsInTheFileAreMadeUniqueAndStaySo)
{
    WriteHistory({{0, L"first"}, {0, L"second"}, {2, L"third"}, {2, L"fourth"}});
    TestFiles::CapturedLog log;
    CHistoryList list(m_path);
    ASSERT_EQ(list.Load(), 0);
    EXPECT_EQ(TitlesOf(list), (std::vector<std::string>{"0 first", "1 second", "2 third", "3 fourth"}));
    EXPECT_THAT(log.Text(), HasSubstr("|WARN| History item ident '0' is taken: the item 'second' gets '1'."));
    EXPECT_THAT(log.Text(), HasSubstr("|INFO| Loaded '4' history items."));
    for (int ident = 0; ident < 4; ++ident)
        EXPECT_EQ(list.FindByIdent(ident), list.GetEntries()[static_cast<std::size_t>(ident)]);

    // Deleting by ident takes exactly the entry that carries it now, and the file keeps the new idents.
    ASSERT_TRUE(list.Delete({1}));
    ASSERT_NE(list.Add(MakeListEntry(0, L"fifth")), nullptr);
    EXPECT_EQ(TitlesOf(*Reload()), (std::vector<std::string>{"0 first", "2 third", "3 fourth", "1 fifth"}));
}

TEST_F(HistoryListTest, ADamagedTailIsKeptAsBackupExactlyOnce)
{
    WriteHistory({{0, L"good0"}, {1, L"good1"}});
    std::string original = TestFiles::ReadFile(m_path);
    original += std::string("\x02\x00\x00\x00\x01\x00\x00\x00\x06", 9);  // a record cut short
    TestFiles::WriteFile(m_path, original);
    const std::string backup = m_path + ".bak";

    CHistoryList list(m_path);
    ASSERT_EQ(list.Load(), 0);
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_FALSE(TestFiles::Exists(backup));

    ASSERT_NE(list.Add(MakeListEntry(0, L"new")), nullptr);
    EXPECT_EQ(TestFiles::ReadFile(backup), original);
    ASSERT_TRUE(list.Rename(2, L"renamed"));
    ASSERT_TRUE(list.Delete({0}));
    EXPECT_EQ(TestFiles::ReadFile(backup), original);
    EXPECT_FALSE(TestFiles::Exists(backup + ".tmp"));
    EXPECT_EQ(TitlesOf(*Reload()), (std::vector<std::string>{"1 good1", "2 renamed"}));

    // The next run's damaged file does not replace the backup either.
    TestFiles::WriteFile(m_path, TestFiles::ReadFile(m_path) + "junk");
    CHistoryList next(m_path);
    ASSERT_EQ(next.Load(), 0);
    ASSERT_TRUE(next.Rename(1, L"again"));
    EXPECT_EQ(TestFiles::ReadFile(backup), original);
}

TEST_F(HistoryListTest, DeletedEntriesAreReleasedAfterTheFileNoLongerHoldsThem)
{
    WriteHistory({{0, L"alpha"}, {1, L"beta"}, {2, L"gamma"}});
    CHistoryList list(m_path);
    ASSERT_EQ(list.Load(), 0);
    std::vector<std::string> released;
    std::size_t countOnDisk = 99;
    ASSERT_TRUE(list.Delete({0, 2}, [&](const std::vector<CHistoryFile*>& entries) {
        for (const CHistoryFile* entry : entries)
            released.push_back(NsGlobal::ToStdString(entry->GetTitle()));  // still alive here
        countOnDisk = Reload()->GetCount();
    }));
    EXPECT_THAT(released, ElementsAre("alpha", "gamma"));
    EXPECT_EQ(countOnDisk, 1u);
    EXPECT_EQ(list.FindByIdent(0), nullptr);

    // Deleting the last entry empties the file.
    ASSERT_TRUE(list.Delete({1}));
    EXPECT_EQ(TestFiles::ReadFile(m_path), "");
}

TEST_F(HistoryListTest, AnEntryStoredBeforeTheHistoryWasReadKeepsTheStoredOnes)
{
    WriteHistory({{0, L"alpha"}, {1, L"beta"}});
    CHistoryList list(m_path);
    ASSERT_NE(list.Add(MakeListEntry(0, L"early")), nullptr);
    EXPECT_TRUE(list.IsLoaded());
    EXPECT_EQ(TitlesOf(*Reload()), (std::vector<std::string>{"0 alpha", "1 beta", "2 early"}));
    // The list was read once; a later load changes nothing.
    EXPECT_EQ(list.Load(), 0);
    EXPECT_EQ(list.GetCount(), 3u);
}

// Another program writes the history file after this list read it and before the list's next change is
// written: what it wrote stays beside the list's own change, and the list holds what the file holds.
TEST_F(HistoryListTest, WhatAnotherProgramWroteSinceTheReadIsKeptWithTheListsOwnChange)
{
    using Entries = std::vector<std::pair<int, std::wstring>>;
    struct Case {
        const char* name;
        Entries other;  // the file as the other program leaves it
        std::function<bool(CHistoryList&)> change;
        std::vector<std::string> titlesAfter;
        int told;  // entries of the other program the list took over
    };
    const auto add = [](CHistoryList& l) { return l.Add(MakeListEntry(0, L"mine")) != nullptr; };
    const auto rename2 = [](CHistoryList& l) { return l.Rename(2, L"renamed"); };
    const auto delete1 = [](CHistoryList& l) { return l.Delete({1}); };
    const Entries appended = {{0, L"alpha"}, {1, L"beta"}, {2, L"gamma"}, {3, L"theirs"}};
    const Entries changed = {{0, L"alpha"}, {1, L"beta elsewhere"}, {2, L"gamma"}};
    const std::vector<Case> cases = {
        // Both added an entry with the same ident: theirs takes a free one.
        {"appends, the list adds", appended, add, {"0 alpha", "1 beta", "2 gamma", "3 mine", "4 theirs"}, 1},
        {"appends, the list renames", appended, rename2, {"0 alpha", "1 beta", "2 renamed", "3 theirs"}, 1},
        {"appends, the list deletes", appended, delete1, {"0 alpha", "2 gamma", "3 theirs"}, 1},
        {"changes one, the list renames another", changed, rename2, {"0 alpha", "1 beta elsewhere", "2 renamed"}, 1},
        {"changes one, the list deletes it", changed, delete1, {"0 alpha", "2 gamma"}, 0},
        {"changes one, the list renames it", changed,
         [](CHistoryList& l) { return l.Rename(1, L"my beta"); }, {"0 alpha", "1 my beta", "2 gamma"}, 0},
        // An entry the list still holds is written again: nothing the user sees goes without a word.
        {"deletes one, the list adds", {{0, L"alpha"}, {2, L"gamma"}}, add,
         {"0 alpha", "1 beta", "2 gamma", "3 mine"}, 0},
        {"rewrites all in another order", {{9, L"zeta"}, {2, L"gamma"}, {0, L"alpha"}, {1, L"beta"}}, delete1,
         {"0 alpha", "2 gamma", "9 zeta"}, 1},
        {"empties the file", {}, rename2, {"0 alpha", "1 beta", "2 renamed"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteHistory({{0, L"alpha"}, {1, L"beta"}, {2, L"gamma"}});
        CHistoryList list(m_path);
        ASSERT_EQ(list.Load(), 0);
        std::vector<std::string> told;
        list.SetOutsideEntryHandler([&](CHistoryFile* entry, bool added) {
            ASSERT_TRUE(list.Contains(entry));
            told.push_back(std::string(added ? "new " : "changed ") + NsGlobal::ToStdString(entry->GetTitle()));
        });
        // The other program replaces the file (another inode) or writes it in place.
        std::remove(m_path.c_str());
        WriteHistory(c.other);

        ASSERT_TRUE(c.change(list));
        EXPECT_EQ(TitlesOf(list), c.titlesAfter);
        EXPECT_EQ(static_cast<int>(told.size()), c.told) << ::testing::PrintToString(told);
        const auto reloaded = Reload();
        EXPECT_EQ(RowsOf(*reloaded), RowsOf(list));
        EXPECT_THAT(m_notices.messages, IsEmpty());

        // Written in place by the other program this time: a further change of the list keeps that too.
        TlvBuffer more;
        MakeListEntry(20, L"later", kDay + 3)->Save(more);
        {
            std::FILE* file = std::fopen(m_path.c_str(), "ab");
            ASSERT_NE(file, nullptr);
            std::fwrite(more.data(), 1, more.size(), file);
            std::fclose(file);
        }
        ASSERT_TRUE(list.Rename(0, L"alpha again"));
        std::vector<std::string> expected = c.titlesAfter;
        expected[0] = "0 alpha again";
        expected.push_back("20 later");
        EXPECT_EQ(TitlesOf(*Reload()), expected);
        EXPECT_EQ(TitlesOf(list), expected);
    }
}

// An entry whose content the list took from the file (another program changed it) is as the file holds it: when
// the other program changes it again, that change is taken too, and the list's own later change of it stays.
TEST_F(HistoryListTest, AnEntryTakenFromTheFileTakesTheOtherProgramsNextChangeToo)
{
    WriteHistory({{0, L"alpha"}, {1, L"beta"}, {2, L"gamma"}});
    CHistoryList list(m_path);
    ASSERT_EQ(list.Load(), 0);
    // The other program changes beta, with a structure of its own, and then again.
    const auto otherChangesBeta = [this](const std::wstring& title) {
        std::remove(m_path.c_str());
        TlvBuffer buffer;
        MakeListEntry(0, L"alpha", kDay + 0.5)->Save(buffer);
        auto beta = MakeListEntry(1, title, kDay + 1.5);
        beta->SetStructure(L"Patent");
        beta->Save(buffer);
        MakeListEntry(2, L"gamma", kDay + 2.5)->Save(buffer);
        TestFiles::WriteFile(m_path, std::string(buffer.begin(), buffer.end()));
    };
    otherChangesBeta(L"beta elsewhere");
    ASSERT_TRUE(list.Rename(0, L"alpha 2"));
    EXPECT_EQ(TitlesOf(list), (std::vector<std::string>{"0 alpha 2", "1 beta elsewhere", "2 gamma"}));
    EXPECT_EQ(NsGlobal::ToStdString(list.FindByIdent(1)->GetStructure()), "Patent");

    otherChangesBeta(L"beta once more");
    ASSERT_TRUE(list.Rename(2, L"gamma 2"));
    EXPECT_EQ(TitlesOf(list), (std::vector<std::string>{"0 alpha", "1 beta once more", "2 gamma 2"}));
    EXPECT_EQ(RowsOf(*Reload()), RowsOf(list));
}

// The file read on a thread of its own: the end is told once, from that thread, with the entries read; the list
// takes them at its next Load. A change made before that waits for the read and keeps every entry of the file; a read that is
// stopped adds nothing and tells nothing, and the list then reads the file itself.
TEST_F(HistoryListTest, AReadOnAThreadOfItsOwnIsTakenWholeBeforeAnyWrite)
{
    constexpr int kEntries = 20000;
    std::vector<std::pair<int, std::wstring>> entries;
    for (int i = 0; i < kEntries; ++i)
        entries.emplace_back(i, L"entry " + std::to_wstring(i));
    WriteHistory(entries, 1000);
    const std::string before = TestFiles::ReadFile(m_path);

    struct Told {
        std::mutex lock;
        int count = 0;
        std::size_t entries = 0;
        std::thread::id thread;
        void Tell(const std::vector<CHistoryFile*>& read)
        {
            const std::lock_guard<std::mutex> guard(lock);
            ++count;
            entries = read.size();
            thread = std::this_thread::get_id();
        }
        int Count()
        {
            const std::lock_guard<std::mutex> guard(lock);
            return count;
        }
    };
    {
        // Read, then taken by the next Load.
        Told told;
        CHistoryList list(m_path);
        list.LoadInBackground([&told](const std::vector<CHistoryFile*>& read) { told.Tell(read); });
        EXPECT_TRUE(list.IsLoading());
        EXPECT_FALSE(list.IsLoaded());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (told.Count() == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(told.Count(), 1);
        EXPECT_NE(told.thread, std::this_thread::get_id());
        EXPECT_EQ(told.entries, static_cast<std::size_t>(kEntries));
        EXPECT_EQ(list.Load(), 0);
        EXPECT_TRUE(list.IsLoaded());
        EXPECT_FALSE(list.IsLoading());
        EXPECT_EQ(list.GetCount(), static_cast<std::size_t>(kEntries));
        EXPECT_EQ(list.FindByIdent(kEntries - 1)->GetTitle(), L"entry " + std::to_wstring(kEntries - 1));
        EXPECT_EQ(told.Count(), 1);
    }
    {
        // A summary stored at once waits for the read: the file keeps every entry and gets the new one.
        Told told;
        CHistoryList list(m_path);
        list.LoadInBackground([&told](const std::vector<CHistoryFile*>& read) { told.Tell(read); });
        ASSERT_NE(list.Add(MakeListEntry(0, L"stored meanwhile")), nullptr);
        EXPECT_EQ(list.GetCount(), static_cast<std::size_t>(kEntries + 1));
        EXPECT_EQ(Reload()->GetCount(), static_cast<std::size_t>(kEntries + 1));
        EXPECT_EQ(list.FindByIdent(kEntries)->GetTitle(), L"stored meanwhile");
        ASSERT_TRUE(list.Delete({kEntries}));
        EXPECT_EQ(TestFiles::ReadFile(m_path), before);
    }
    {
        // Stopped: nothing taken, nothing told once stopped, the file as it was; a later Load reads it itself.
        TestFiles::CapturedLog log;
        Told told;
        CHistoryList list(m_path);
        list.LoadInBackground([&told](const std::vector<CHistoryFile*>& read) { told.Tell(read); });
        list.StopLoading();
        const int toldWhenStopped = told.Count();
        EXPECT_FALSE(list.IsLoading());
        EXPECT_FALSE(list.IsLoaded());
        EXPECT_EQ(list.GetCount(), 0u);
        EXPECT_THAT(log.Text(), HasSubstr("History loading stopped."));
        EXPECT_THAT(log.Text(), Not(HasSubstr("history items.")));
        EXPECT_EQ(TestFiles::ReadFile(m_path), before);
        EXPECT_EQ(list.Load(), 0);
        EXPECT_EQ(list.GetCount(), static_cast<std::size_t>(kEntries));
        EXPECT_EQ(told.Count(), toldWhenStopped);
    }
    EXPECT_THAT(m_notices.messages, IsEmpty());
}

// A history file that could not be read at the load is never written over with the list alone: the next write
// reads it again and keeps its entries beside the list's, as another program's.
TEST_F(HistoryListTest, AFileThatCouldNotBeReadKeepsItsEntriesAtTheNextWrite)
{
    // At the load the history's place holds a folder: the file cannot be read.
    ASSERT_EQ(mkdir(m_path.c_str(), 0700), 0);
    TestFiles::CapturedLog log;
    CHistoryList list(m_path);
    EXPECT_EQ(list.Load(), -1);
    EXPECT_THAT(log.Text(), HasSubstr("|ERROR| Cannot open history: "));
    EXPECT_EQ(list.GetCount(), 0u);
    // The file can be read again by the time a summary is stored.
    ASSERT_EQ(rmdir(m_path.c_str()), 0);
    WriteHistory({{0, L"alpha"}, {1, L"beta"}});
    ASSERT_NE(list.Add(MakeListEntry(0, L"mine")), nullptr);
    // Their alpha had the ident the new entry took: it gets a free one.
    EXPECT_EQ(TitlesOf(*Reload()), (std::vector<std::string>{"0 mine", "2 alpha", "1 beta"}));
    EXPECT_EQ(TitlesOf(list), TitlesOf(*Reload()));
}

TEST_F(HistoryListTest, TheQueryTakesBothEndsOfTheRangeAndTheActiveTexts)
{
    const DATE endOfDay = kDay + 86399.0 / 86400.0;
    TlvBuffer buffer;
    const DATE dates[] = {kDay - 1.0 / 86400.0, kDay, kDay + 0.5, endOfDay, kDay + 1.0};
    for (int i = 0; i < 5; ++i) {
        auto entry = MakeListEntry(i, L"e" + std::to_wstring(i), dates[i]);
        if (i == 2)
            entry->SetContent(L"text", L"gas, coal.", L"Berlin.");
        entry->Save(buffer);
    }
    TestFiles::WriteFile(m_path, std::string(buffer.begin(), buffer.end()));
    CHistoryList list(m_path);
    ASSERT_EQ(list.Load(), 0);

    struct Case {
        const char* name;
        bool useConcept;
        std::wstring concept;
        bool useEntity;
        std::wstring entity;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"range only", false, L"", false, L"", {1, 2, 3}},
        {"concept", true, L"Oil", false, L"", {1, 3}},
        {"concept flag off", false, L"Oil", false, L"", {1, 2, 3}},
        {"concept flag with no text", true, L"", false, L"", {1, 2, 3}},
        {"named entity", false, L"", true, L"berlin", {2}},
        {"both", true, L"coal", true, L"berlin", {2}},
        {"no match", true, L"oil price", false, L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHistoryFilter filter;
        filter.SetRange(kDay, endOfDay);
        filter.SetConcept(c.useConcept, c.concept);
        filter.SetNamedEntity(c.useEntity, c.entity);
        std::vector<CHistoryFile*> found{nullptr};  // the query appends
        list.Query(filter, found);
        std::vector<int> idents;
        for (std::size_t i = 1; i < found.size(); ++i)
            idents.push_back(found[i]->GetIdent());
        EXPECT_EQ(idents, c.expected);
    }
}

}  // namespace
