// The history file cut at every byte offset, and written on a filesystem that has run full.
#include "documents/history_file.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/documents/entry_list.h"
#include "tests/foundation/captured_log.h"
#include "tests/foundation/small_tmpfs.h"
#include "tests/foundation/temp_folder.h"

namespace {

// Three small entries with every kind of field, and where each record ends in their file.
struct SmallHistory {
    EntryList entries;
    std::string bytes;
    // Entry i holds the offset just past record i, so a file cut at that offset or later still
    // contains the record whole.
    std::vector<std::size_t> recordEnds;

    SmallHistory()
    {
        // The second title has a letter of two bytes in UTF-8, so one of the cuts falls inside a
        // character; the third title is empty.
        const wchar_t* titles[] = {L"a", L"Z\u00fcrich", L""};
        for (int i = 0; i < 3; ++i) {
            auto* entry = new CHistoryFile(i, L"/d/" + std::wstring(titles[i]), titles[i], L"1 of 2", nullptr, 45000.25);
            entry->SetContent(i == 2 ? L"" : L"Text.", L"oil.", L"OPEC.");
            entry->SetTopics(i == 1 ? std::vector<std::string>{"economy.energy"} : std::vector<std::string>{});
            entries.items.push_back(entry);
            TlvBuffer record;
            entry->Save(record);
            bytes.append(record.begin(), record.end());
            recordEnds.push_back(bytes.size());
        }
    }
};

// Moves on by one character after each hit, so overlapping hits would count too.
int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST(HistoryFaultSweep, AFileCutAtAnyByteKeepsItsCompleteRecordsAndItsBytesOnce)
{
    const SmallHistory history;
    TestFiles::TempFolder folder;
    const std::string path = folder.File("quillet_history.bin");
    const std::string backup = path + ".bak";
    // The last round cuts nothing off and covers the undamaged file.
    for (std::size_t cut = 0; cut <= history.bytes.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(history.bytes.size()));
        // An existing backup is not replaced, so one left from the previous round would hide what
        // this round writes.
        unlink(backup.c_str());
        const std::string old = history.bytes.substr(0, cut);
        TestFiles::WriteFile(path, old);
        std::size_t complete = 0;
        // Counts the records that end at or before the cut. A cut exactly at the first record's
        // end gives one complete record, kept equal to the cut, and no unread tail; a cut at 0
        // gives an empty file without a tail.
        while (complete < history.recordEnds.size() && history.recordEnds[complete] <= cut)
            ++complete;
        const std::size_t kept = complete == 0 ? 0 : history.recordEnds[complete - 1];

        TestFiles::CapturedLog log;
        CHistoryStore store(path);
        EntryList loaded;
        std::string err;
        ASSERT_EQ(store.Load(loaded.items, err), 0) << err;
        ASSERT_EQ(loaded.items.size(), complete);
        for (std::size_t i = 0; i < complete; ++i)
            EXPECT_EQ(loaded.items[i]->GetTitle(), history.entries.items[i]->GetTitle());
        EXPECT_EQ(store.HasUnreadTail(), kept < cut);

        // Two writes of the loaded list, as after two changes: the cut tail is kept aside once.
        ASSERT_EQ(store.Save(loaded.items, err), 0) << err;
        ASSERT_EQ(store.Save(loaded.items, err), 0) << err;
        EXPECT_EQ(TestFiles::ReadFile(path), history.bytes.substr(0, kept));
        EXPECT_EQ(TestFiles::Exists(backup), kept < cut);
        if (kept < cut) {
            EXPECT_EQ(TestFiles::ReadFile(backup), old);
        }
        // One message for two saves: the first save settles the tail, and the second finds nothing
        // more to keep.
        EXPECT_EQ(CountOf(log.Text(), "History file kept as '"), kept < cut ? 1 : 0);
        EXPECT_FALSE(TestFiles::Exists(backup + ".tmp"));

        // The next start finds a clean file and leaves the backup alone.
        CHistoryStore next(path);
        EntryList reread;
        ASSERT_EQ(next.Load(reread.items, err), 0) << err;
        EXPECT_EQ(reread.items.size(), complete);
        EXPECT_FALSE(next.HasUnreadTail());
    }
}

TEST(HistoryFaultSweep, WritesOnAFullFilesystemFailAndLeaveTheOldFilesAsTheyWere)
{
    TestFiles::SmallTmpfs disk(64 * 1024);
    // Where the small filesystem cannot be mounted, the test is skipped and not failed.
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    const SmallHistory history;
    const std::string path = disk.File("quillet_history.bin");
    const std::string backup = path + ".bak";

    // A whole file, and a file with a cut tail whose first write would keep a backup.
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Both files load two entries; the second also holds the first 5 bytes of the third record as
    // an unread tail.
    const Case cases[] = {
        {"whole", history.bytes.substr(0, history.recordEnds[1])},
        {"cut tail", history.bytes.substr(0, history.recordEnds[1] + 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The filler of the previous round has to go first, or there would be no room to write
        // this round's file.
        unlink(disk.File("filler").c_str());
        unlink(backup.c_str());
        TestFiles::WriteFile(path, c.bytes);
        CHistoryStore store(path);
        EntryList loaded;
        std::string err;
        ASSERT_EQ(store.Load(loaded.items, err), 0) << err;
        ASSERT_EQ(loaded.items.size(), 2u);
        // Filled after loading, so that the old file is whole on disk and the save alone meets the
        // lack of space.
        ASSERT_TRUE(disk.Fill());

        auto added = std::make_unique<CHistoryFile>(*history.entries.items[2]);
        added->SetIdent(9);
        // Borrows the pointers; loaded and added keep ownership. An EntryList here would delete
        // the entries a second time.
        std::vector<CHistoryFile*> list = loaded.items;
        list.push_back(added.get());
        err.clear();
        // Writing failed, which is told apart from a file that cannot be opened, reported as -1.
        EXPECT_EQ(store.Save(list, err), -2);
        EXPECT_EQ(err.rfind("Cannot write to history: ", 0), 0u) << err;
        EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
        EXPECT_EQ(TestFiles::ReadFile(path), c.bytes);
        EXPECT_FALSE(TestFiles::Exists(backup));
        // Matters for the cut tail, where a backup is due: neither it nor a partly written
        // temporary file may remain.
        EXPECT_FALSE(TestFiles::Exists(backup + ".tmp"));

        // Once there is room again the same write goes through.
        unlink(disk.File("filler").c_str());
        // The same store object retries, so the failed save must not have spoiled its state.
        EXPECT_EQ(store.Save(list, err), 0) << err;
        EntryList reread;
        ASSERT_EQ(CHistoryStore(path).Load(reread.items, err), 0) << err;
        EXPECT_EQ(reread.items.size(), 3u);
    }
}
