/*
 * Pins down the bytes of a history record and the behaviour of the reader, the entry and the store
 * built on them. Entries are made in memory, saved into a buffer, damaged or extended by hand, and
 * read back through LoadAll or a CHistoryStore; the results, log lines and backup file are then
 * compared. Record tests work on buffers alone, while the store tests get a temporary folder and
 * file for each test. Offsets written as plain numbers rely on the layout that the exact-bytes
 * test spells out, so a change of the format touches them too.
 */
#include "documents/history_file.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/strings.h"
#include "tests/documents/entry_list.h"
#include "tests/foundation/captured_log.h"
#include "tests/foundation/tlv_bytes.h"
#include "tests/model/summary_fixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The two buffers must be different ones: a vector cannot insert a range of itself.
void Append(TlvBuffer& to, const TlvBuffer& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// Builds a text field by hand: the tag 8, the length in bytes, then the UTF-8 bytes without a
// terminator. An empty text is therefore 8 bytes long, and "T" is 9.
TlvBuffer Text(const std::string& utf8)
{
    TlvBuffer out = Bytes({8, 0, 0, 0});
    const auto n = static_cast<std::uint32_t>(utf8.size());
    // The length goes low byte first, so 258 becomes 2, 1, 0, 0. The last shift needs no mask
    // because n has 32 bits.
    Append(out, Bytes({int(n & 0xFF), int(n >> 8 & 0xFF), int(n >> 16 & 0xFF), int(n >> 24)}));
    out.insert(out.end(), utf8.begin(), utf8.end());
    return out;
}

// Makes an entry with all fields filled, some of them with letters outside ASCII. Tests that
// damage a record by offset depend on the lengths of the structure and topics set here.
std::unique_ptr<CHistoryFile> MakeEntry(int ident, const std::wstring& title, DATE created)
{
    auto entry = std::make_unique<CHistoryFile>(ident, L"/docs/" + title + L".txt", title, L"5 of 40 sentences",
                                                nullptr, created);
    entry->SetContent(L"Summary of " + title + L".", L"crude oil, oil, prices.", L"Ren\u00e9e, Z\u00fcrich.");
    // These two topics take 8 + 14 and 8 + 12 bytes, 42 in all, at the end of the record. The
    // damage to the topic count below is placed by that sum.
    entry->SetTopics({"economy.energy", "world.europe"});
    entry->SetSummarySize(20);
    entry->SetTotalItemsCount(40);
    entry->SetStructure(L"autodetect");
    return entry;
}

TEST(HistoryRecord, SmallRecordHasItsExactBytes)
{
    // The values are chosen so that byte order shows: 2.5 has its only non-zero bytes at the end
    // of the eight, and the texts hold letters of two and three UTF-8 bytes.
    CHistoryFile entry(3, L"caf\u00e9.txt", L"T", L"", nullptr, 2.5);
    entry.SetContent(L"x", L"", L"\u65e5");
    entry.SetSummarySize(-2);
    entry.SetTotalItemsCount(258);
    entry.SetStructure(L"auto");
    entry.SetTopics({"a.b"});
    TlvBuffer buffer;
    EXPECT_EQ(entry.Save(buffer), 0);

    // A record opens with the version, then the signature. The signature's length takes one byte,
    // unlike the four of a text field, so its letters start at offset 13.
    TlvBuffer expected = Bytes({2, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0, 11});
    Append(expected, TlvBuffer{'H', 'i', 's', 't', 'o', 'r', 'y', 'F', 'i', 'l', 'e'});
    Append(expected, Bytes({1, 0, 0, 0, 3, 0, 0, 0}));                      // ident
    Append(expected, Bytes({2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));          // summary size, the int's bits
    Append(expected, Bytes({2, 0, 0, 0, 2, 1, 0, 0}));                      // total items
    Append(expected, Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0x40}));       // created 2.5
    // Guards the range below, which would run past a shorter buffer.
    ASSERT_GE(buffer.size(), 60u);
    // The fixed part is 24 bytes of version and signature, three numbers of 8 and a date of 12, so
    // 60. Comparing it on its own tells a wrong header from a wrong text.
    EXPECT_EQ(TlvBuffer(buffer.begin(), buffer.begin() + 60), expected);
    // The order of the texts is fixed: structure, name, title, statistic, summary text, concepts,
    // named entities. The fields carry no names, so swapping two would go unnoticed when reading.
    Append(expected, Text("auto"));
    Append(expected, Text("caf\xC3\xA9.txt"));
    Append(expected, Text("T"));
    Append(expected, Text(""));
    Append(expected, Text("x"));
    Append(expected, Text(""));
    Append(expected, Text("\xE6\x97\xA5"));
    // The number of topics comes before the topics, so a reader knows how many texts still belong
    // to this record.
    Append(expected, Bytes({2, 0, 0, 0, 1, 0, 0, 0}));
    Append(expected, Text("a.b"));
    EXPECT_EQ(buffer, expected);
}

TEST(HistoryRecord, EmptyEntryIsSevenEmptyTextsAndReadsBackEmpty)
{
    CHistoryFile entry(0, L"", L"", L"", nullptr, 0);
    TlvBuffer buffer;
    entry.Save(buffer);
    // 60 bytes of fixed part, 8 for each of the seven empty texts and 8 for a topic count of zero
    // make 124.
    EXPECT_EQ(buffer.size(), 60u + 7 * 8 + 8);
    EntryList list;
    std::uint32_t read = 0;
    CHistoryFile::LoadAll(buffer, list.items, &read);
    ASSERT_EQ(list.items.size(), 1u);
    // Receives the number of bytes taken up by the records that were read; equal to the buffer's
    // size, it means nothing was left over.
    EXPECT_EQ(read, buffer.size());
    EXPECT_EQ(list.items[0]->GetTitle(), L"");
    EXPECT_EQ(list.items[0]->GetText(), L"");
    EXPECT_TRUE(list.items[0]->GetTopics().empty());

    // A record of version 0 is read as one of version 1.
    buffer[4] = 0;
    EntryList again;
    CHistoryFile::LoadAll(buffer, again.items, &read);
    EXPECT_EQ(again.items.size(), 1u);
    EXPECT_EQ(read, buffer.size());
}

TEST(HistoryRecord, SeveralEntriesRoundTripWithNonAsciiTexts)
{
    // One third cannot be held exactly as a double and -1.25 is negative, so rounding or a lost
    // sign on the way would show.
    const DATE created[] = {41000.5, 40977.0 + 1.0 / 3.0, -1.25};
    const std::wstring titles[] = {L"\u00c9t\u00e9 \u00e0 Paris", L"\u6771\u4eac\u30ec\u30dd\u30fc\u30c8", L"Plain"};
    std::vector<std::unique_ptr<CHistoryFile>> owned;
    std::vector<CHistoryFile*> list;
    for (int i = 0; i < 3; ++i) {
        // The idents 0, 7 and 14 are distinct, so none is renumbered, and they differ from the
        // positions after the first.
        owned.push_back(MakeEntry(i * 7, titles[i], created[i]));
        list.push_back(owned.back().get());
    }
    // Topics are kept as UTF-8 bytes, and an empty one in the middle has to survive as a topic of
    // its own.
    owned[1]->SetTopics({"\xC3\xA9nergie", "", "x.y"});
    owned[2]->SetTopics({});
    TlvBuffer buffer;
    EXPECT_EQ(CHistoryFile::SaveAll(list, buffer), 0);

    EntryList read;
    EXPECT_EQ(CHistoryFile::LoadAll(buffer, read.items), 0);
    ASSERT_EQ(read.items.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const CHistoryFile& a = *owned[i];
        const CHistoryFile& b = *read.items[i];
        EXPECT_EQ(b.GetIdent(), a.GetIdent());
        EXPECT_EQ(b.GetName(), a.GetName());
        EXPECT_EQ(b.GetTitle(), a.GetTitle());
        EXPECT_EQ(b.GetStatistic(), a.GetStatistic());
        const DATE da = a.GetDateTime();
        const DATE db = b.GetDateTime();
        // Compares the bits of the dates, which is stricter than comparing their values.
        EXPECT_EQ(std::memcmp(&da, &db, sizeof da), 0);
        EXPECT_EQ(b.GetText(), a.GetText());
        EXPECT_EQ(b.GetConceptsString(), a.GetConceptsString());
        EXPECT_EQ(b.GetNamedEntitiesString(), a.GetNamedEntitiesString());
        EXPECT_EQ(b.GetTopics(), a.GetTopics());
        EXPECT_EQ(b.GetSummarySize(), 20);
        EXPECT_EQ(b.GetTotalItemsCount(), 40);
        EXPECT_EQ(b.GetStructure(), L"autodetect");
        // The record holds no summary type and no loaded mark, so both come back at their
        // defaults.
        EXPECT_EQ(b.GetSummaryType(), nullptr);
        EXPECT_FALSE(b.IsContentLoaded());
    }
    // The empty topic leaves its place between two separators.
    EXPECT_EQ(read.items[1]->GetTopicsString(), L"\u00e9nergie, , x.y");
}

// Two good records followed by a damaged one and a good one.
TlvBuffer FileWithThirdRecordDamaged(std::size_t& damagedAt)
{
    TlvBuffer buffer;
    for (int i = 0; i < 2; ++i)
        MakeEntry(i, L"good" + std::to_wstring(i), 41000)->Save(buffer);
    // The offset where reading has to stop: the end of the two good records.
    damagedAt = buffer.size();
    // Built in a buffer of its own, so the offset below counts from the start of this record and
    // not of the file.
    TlvBuffer third;
    MakeEntry(2, L"damaged", 41000)->Save(third);
    // Offset 60 is the tag of the structure and 64 the low byte of its length. That turns 10, the
    // length of "autodetect", into 255, which no longer fits the bytes that follow.
    third[60 + 4] = 0xFF;  // the structure's length now runs past the end
    Append(buffer, third);
    // A good record behind the damage; the reader is expected not to search for it.
    MakeEntry(3, L"after", 41000)->Save(buffer);
    return buffer;
}

TEST(HistoryRecord, ReadingStopsAtTheFirstRecordThatCannotBeRead)
{
    struct Case {
        const char* name;
        std::function<void(TlvBuffer& third)> damage;
    };
    // The offsets follow the layout of the record: 4 is the version, 12 the signature's length, 13
    // its first letter and 48 the date's tag. The topic count lies 46 bytes before the end, in
    // front of 42 bytes of topics, and becomes 127 instead of 2.
    const Case cases[] = {
        {"version 2", [](TlvBuffer& b) { b[4] = 2; }},
        {"signature in other case", [](TlvBuffer& b) { b[13] = 'h'; }},
        {"signature length 10", [](TlvBuffer& b) { b[12] = 10; }},
        {"tag of the date changed", [](TlvBuffer& b) { b[48] = 2; }},
        {"cut tail", [](TlvBuffer& b) { b.resize(b.size() - 3); }},
        {"topic count too large", [](TlvBuffer& b) { b[b.size() - 46] = 0x7F; }},
    };
    for (const auto& c : cases) {
        TestFiles::CapturedLog log;
        TlvBuffer buffer;
        MakeEntry(0, L"a", 41000)->Save(buffer);
        MakeEntry(1, L"b", 41000)->Save(buffer);
        const std::size_t damagedAt = buffer.size();
        TlvBuffer third;
        MakeEntry(2, L"c", 41000)->Save(third);
        c.damage(third);
        Append(buffer, third);
        // With a cut tail no record may follow, since its bytes would stand in for the three that
        // were removed.
        if (std::string(c.name) != "cut tail")
            MakeEntry(3, L"d", 41000)->Save(buffer);
        EntryList list;
        std::uint32_t read = 0;
        // Damage is not an error of the call: it returns 0 with the good entries, and the stopping
        // place shows in the byte count and the log.
        EXPECT_EQ(CHistoryFile::LoadAll(buffer, list.items, &read), 0);
        EXPECT_EQ(list.items.size(), 2u) << c.name;
        EXPECT_EQ(read, damagedAt) << c.name;
        EXPECT_THAT(log.Text(), HasSubstr("|ERROR| Cannot read history record at offset '" + std::to_string(damagedAt) + "'"))
            << c.name;
    }
}

TEST(HistoryRecord, StrayBytesAfterTheLastRecordEndReading)
{
    TestFiles::CapturedLog log;
    TlvBuffer buffer;
    MakeEntry(0, L"a", 41000)->Save(buffer);
    MakeEntry(1, L"b", 41000)->Save(buffer);
    const std::size_t good = buffer.size();
    // Ten bytes are too few for the fixed part of a record, so they count as an unread rest.
    Append(buffer, Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EntryList list;
    std::uint32_t read = 0;
    CHistoryFile::LoadAll(buffer, list.items, &read);
    EXPECT_EQ(list.items.size(), 2u);
    EXPECT_EQ(read, good);
    EXPECT_THAT(log.Text(), HasSubstr("offset '" + std::to_string(good) + "': '10' bytes"));

    // An empty buffer is an empty history and nothing to report.
    TestFiles::CapturedLog quiet;
    EntryList none;
    // The byte count may be left out by callers that do not need it.
    CHistoryFile::LoadAll(TlvBuffer(), none.items);
    EXPECT_TRUE(none.items.empty());
    EXPECT_EQ(quiet.Text(), "");
}

TEST(HistoryRecord, TakenIdentsGetTheSmallestFreeIdent)
{
    TestFiles::CapturedLog log;
    TlvBuffer buffer;
    // The first entry with an ident keeps it. The repeats in file order get the smallest idents
    // that are not stored anywhere in the buffer: 1 for the second 0, 3 for the second 2, and 4
    // for the last 0.
    for (int ident : {0, 2, 0, 2, 5, 0})
        MakeEntry(ident, L"e" + std::to_wstring(ident), 41000)->Save(buffer);
    EntryList list;
    CHistoryFile::LoadAll(buffer, list.items);
    std::vector<int> idents;
    for (auto* e : list.items)
        idents.push_back(e->GetIdent());
    EXPECT_EQ(idents, (std::vector<int>{0, 2, 1, 3, 5, 4}));
    EXPECT_THAT(log.Text(), HasSubstr("|WARN| History item ident '0' is taken: the item 'e0' gets '1'."));
    EXPECT_THAT(log.Text(), HasSubstr("|WARN| History item ident '2' is taken: the item 'e2' gets '3'."));
    EXPECT_THAT(log.Text(), HasSubstr("|WARN| History item ident '0' is taken: the item 'e0' gets '4'."));
}

TEST(HistoryRecord, EveryTakenIdentGetsTheSmallestIdentNoEntryCarries)
{
    struct Case {
        std::vector<int> stored;
        std::vector<int> loaded;
    };
    // In the fourth row 0, 1, 3 and 5 are stored, so the two repeats of 3 get 2 and 4, although 1
    // and 5 come later in the file. The row with the largest int shows that free idents are not
    // counted up from the highest one, which would overflow.
    const Case cases[] = {
        {{7, 7, 7, 7}, {7, 0, 1, 2}},
        {{0, 1, 2, 0, 0}, {0, 1, 2, 3, 4}},
        {{-3, -3, 1, -3}, {-3, 0, 1, 2}},          // free idents start at 0, below a taken one too
        {{3, 3, 0, 3, 1, 5}, {3, 2, 0, 4, 1, 5}},  // a later entry's own ident is never handed out
        {{2147483647, 2147483647}, {2147483647, 0}},
        {{1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        TestFiles::CapturedLog log;
        TlvBuffer buffer;
        for (int ident : c.stored)
            MakeEntry(ident, L"e", 41000)->Save(buffer);
        EntryList list;
        CHistoryFile::LoadAll(buffer, list.items);
        std::vector<int> idents;
        for (auto* e : list.items)
            idents.push_back(e->GetIdent());
        EXPECT_EQ(idents, c.loaded) << ::testing::PrintToString(c.stored);
    }
}

TEST(HistoryEntry, CopyKeepsStructureAndAssignmentKeepsTheTargetsStructure)
{
    auto source = MakeEntry(4, L"source", 41000.25);
    source->SetStructure(L"news");
    // The copy constructor takes over the structure as well, in contrast to the assignment below.
    CHistoryFile copy(*source);
    EXPECT_EQ(copy.GetStructure(), L"news");
    EXPECT_EQ(copy.GetTitle(), L"source");
    EXPECT_TRUE(copy.IsContentLoaded());

    // Begins with other values than the source, so the checks on ident, title and date can pass
    // only through the assignment.
    CHistoryFile target(9, L"n", L"t", L"s", nullptr, 1);
    target.SetStructure(L"autodetect");
    // Overwriting a stored entry uses this assignment, which is why the entry keeps the structure
    // it was first stored with.
    target = *source;
    EXPECT_EQ(target.GetStructure(), L"autodetect");
    EXPECT_EQ(target.GetIdent(), 4);
    EXPECT_EQ(target.GetTitle(), L"source");
    EXPECT_EQ(target.GetDateTime(), 41000.25);
    EXPECT_EQ(target.GetTopics(), source->GetTopics());
    EXPECT_EQ(target.GetText(), source->GetText());
}

TEST(HistoryEntry, ConceptAndNamedEntityTests)
{
    struct Case {
        const wchar_t* list;
        const wchar_t* text;
        bool match;
    };
    // A list is split at commas and full stops, the parts are trimmed at both ends, and one part
    // has to match whole. "U.S. economy" thus gives "U", "S" and "economy": "s" is found, the full
    // phrase is not. Spaces inside a part are left as they are.
    const Case cases[] = {
        {L"crude oil, oil, prices.", L"Oil", true},
        {L"crude oil, oil, prices.", L"oil price", false},
        {L"crude oil, oil prices.", L"oil prices", true},
        {L"crude oil, oil, prices.", L" oil", false},  // the text asked for is not trimmed
        {L"  Crude   oil  ,x", L"crude   oil", true},
        {L"U.S. economy", L"u.s. economy", false},    // cut at the full stop
        {L"U.S. economy", L"s", true},
        {L"", L"oil", false},
        {L"Z\u00dcRICH, Ren\u00e9e.", L"z\u00dcrich", true},  // only A to Z are lowered
        {L"Z\u00dcRICH, Ren\u00e9e.", L"z\u00fcrich", false},
    };
    for (const auto& c : cases) {
        CHistoryFile entry(0, L"", L"", L"", nullptr, 0);
        // The same list goes in as concepts and as named entities, so both tests are held to the
        // same rules.
        entry.SetContent(L"", c.list, c.list);
        // The texts are converted for the message, because the stream takes narrow characters.
        EXPECT_EQ(entry.HasConcept(c.text), c.match) << "'" << NsGlobal::ToStdString(c.list) << "' / '"
                                                     << NsGlobal::ToStdString(c.text) << "'";
        EXPECT_EQ(entry.HasNamedEntity(c.text), c.match);
    }
}

// Gives each test a folder of its own, so that no history file or backup is carried from one test
// to another, and reads and writes files as record buffers.
class HistoryStoreTest : public ::testing::Test {
protected:
    void WriteFile(const std::string& path, const TlvBuffer& bytes)
    {
        TestFiles::WriteFile(path, std::string(bytes.begin(), bytes.end()));
    }
    TlvBuffer ReadFile(const std::string& path)
    {
        const std::string bytes = TestFiles::ReadFile(path);
        return TlvBuffer(bytes.begin(), bytes.end());
    }
    TestFiles::TempFolder m_folder;
    // Built from the folder, so it has to be declared after it.
    const std::string m_path = m_folder.File("quillet_history.bin");
};

TEST_F(HistoryStoreTest, DamagedThirdRecordKeepsABackupAtTheNextWrite)
{
    std::size_t damagedAt = 0;
    const TlvBuffer original = FileWithThirdRecordDamaged(damagedAt);
    WriteFile(m_path, original);

    TestFiles::CapturedLog log;
    CHistoryStore store(m_path);
    EntryList list;
    std::string err;
    ASSERT_EQ(store.Load(list.items, err), 0) << err;
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1]->GetTitle(), L"good1");
    EXPECT_THAT(log.Text(), HasSubstr("|ERROR| Cannot read history record at offset '" + std::to_string(damagedAt) + "'"));
    EXPECT_TRUE(store.HasUnreadTail());
    // Loading leaves the disk alone; the backup is made by the first save, right before the unread
    // bytes would be lost.
    EXPECT_FALSE(TestFiles::Exists(store.GetBackupPath()));

    ASSERT_EQ(store.Save(list.items, err), 0) << err;
    EXPECT_EQ(ReadFile(store.GetBackupPath()), original);
    // Saving the two entries gives back exactly the bytes in front of the damage.
    EXPECT_EQ(ReadFile(m_path), TlvBuffer(original.begin(), original.begin() + damagedAt));
    // The tail has been kept aside, so further saves by this store have nothing to back up.
    EXPECT_FALSE(store.HasUnreadTail());

    // A later damaged file never replaces the backup.
    TlvBuffer again = ReadFile(m_path);
    Append(again, Bytes({0xDE, 0xAD}));
    WriteFile(m_path, again);
    // A new store, because the first one already considers the file settled.
    CHistoryStore second(m_path);
    EntryList reread;
    ASSERT_EQ(second.Load(reread.items, err), 0);
    EXPECT_TRUE(second.HasUnreadTail());
    ASSERT_EQ(second.Save(reread.items, err), 0) << err;
    // The backup still holds the first damaged file; the two stray bytes of the second are dropped
    // by the save.
    EXPECT_EQ(ReadFile(store.GetBackupPath()), original);
    EXPECT_EQ(ReadFile(m_path), TlvBuffer(original.begin(), original.begin() + damagedAt));
}

TEST_F(HistoryStoreTest, AStoreThatNeverLoadedChecksTheFileBeforeItsFirstWrite)
{
    std::size_t damagedAt = 0;
    const TlvBuffer original = FileWithThirdRecordDamaged(damagedAt);
    WriteFile(m_path, original);
    CHistoryStore store(m_path);
    auto entry = MakeEntry(0, L"new", 41000.5);
    std::string err;
    // Without a load the store knows of no unread tail, so Save itself has to look at the file
    // before replacing it.
    ASSERT_EQ(store.Save({entry.get()}, err), 0) << err;
    EXPECT_EQ(ReadFile(store.GetBackupPath()), original);
    // A readable size equal to the file's size means that the new file consists of complete
    // records alone.
    EXPECT_EQ(CHistoryFile::GetReadableSize(ReadFile(m_path)), ReadFile(m_path).size());
}

TEST_F(HistoryStoreTest, CleanFilesRoundTripWithoutABackup)
{
    CHistoryStore store(m_path);
    EntryList list;
    std::string err;
    EXPECT_EQ(store.Load(list.items, err), 0) << err;  // first run: no file yet, an empty history
    EXPECT_TRUE(list.items.empty());

    auto entry = MakeEntry(0, L"\u00fcber", 41000.5);
    std::vector<CHistoryFile*> toSave{entry.get()};
    ASSERT_EQ(store.Save(toSave, err), 0) << err;
    EntryList read;
    // A second store is used so that the entry has to come from the disk.
    ASSERT_EQ(CHistoryStore(m_path).Load(read.items, err), 0);
    ASSERT_EQ(read.items.size(), 1u);
    EXPECT_EQ(read.items[0]->GetTitle(), L"\u00fcber");

    // Deleting every entry empties the file.
    ASSERT_EQ(store.Save({}, err), 0);
    EXPECT_TRUE(ReadFile(m_path).empty());
    EXPECT_FALSE(TestFiles::Exists(store.GetBackupPath()));
}

TEST_F(HistoryStoreTest, AFileThatCannotBeOpenedIsReported)
{
    auto entry = MakeEntry(0, L"kept", 41000.5);
    std::string err;
    CHistoryStore store(m_path);
    ASSERT_EQ(store.Save({entry.get()}, err), 0);
    const TlvBuffer before = ReadFile(m_path);

    // The parent folder does not exist, so the file can be neither opened nor created.
    CHistoryStore missingFolder(m_folder.File("no/such/quillet_history.bin"));
    EXPECT_EQ(missingFolder.Save({entry.get()}, err), -1);
    EXPECT_THAT(err, HasSubstr("Cannot open/create to history: "));
    EXPECT_EQ(ReadFile(m_path), before);
}

// A record as it lies in a file: version, ident 4, sizes 3 and 9, created 2.5, the seven texts and the topics.
TlvBuffer RecordOf(int version, const std::vector<std::string>& texts, const std::vector<std::string>& topics)
{
    // Put together by hand and not through Save, because Save could not produce a record of
    // version 0 or with ill-formed text.
    TlvBuffer record = Bytes({2, 0, 0, 0, version, 0, 0, 0, 6, 0, 0, 0, 11});
    Append(record, TlvBuffer{'H', 'i', 's', 't', 'o', 'r', 'y', 'F', 'i', 'l', 'e'});
    Append(record, Bytes({1, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0}));
    Append(record, Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0x40}));
    for (const std::string& text : texts)
        Append(record, Text(text));
    Append(record, Bytes({2, 0, 0, 0, static_cast<int>(topics.size()), 0, 0, 0}));
    for (const std::string& topic : topics)
        Append(record, Text(topic));
    return record;
}

// A record read from a file is written back exactly as reading its texts into wide text and writing them again
// gives them: a record of version 0 as version 1, a text that is not well-formed UTF-8 with U+FFFD for each
// ill-formed part and cut at a zero byte; a clean record byte for byte. That holds for an entry read through the
// store (which shares the file's bytes) and through LoadAll (which copies them), for a copy, and after a change
// of another field.
TEST_F(HistoryStoreTest, ARecordIsWrittenBackAsItsTextsReadIntoWideTextGiveThem)
{
    using Texts = std::vector<std::string>;
    const Texts clean = {"auto", "a.txt", "A", "5 of 9", "Body text.", "oil.", "Vienna."};
    const std::string fffd = "\xEF\xBF\xBD";
    // Returns the clean texts with one of them replaced; the field is its position in the record,
    // so 2 is the title and 4 the body.
    const auto with = [&clean](int field, const std::string& text) {
        Texts texts = clean;
        texts[static_cast<std::size_t>(field)] = text;
        return texts;
    };
    struct Case {
        const char* name;
        int version;
        Texts texts;
        Texts topics;
        Texts writtenTexts;
        Texts writtenTopics;
    };
    // FF gives one replacement character. C3 lacks its second byte, so it is replaced while the
    // bracket after it stays, and the cut-off pair E2 82 gives one replacement for both bytes. The
    // literal is split after FF because the d would otherwise be read as part of the hex number,
    // and the title needs its length of 6 to get past the zero byte.
    const std::vector<Case> cases = {
        {"clean", 1, clean, {"a.b"}, clean, {"a.b"}},
        {"version 0", 0, clean, {}, clean, {}},
        {"ill-formed body", 1, with(4, "Bo\xFF" "dy \xC3(t"), {}, with(4, "Bo" + fffd + "dy " + fffd + "(t"), {}},
        {"zero byte in the title", 1, with(2, std::string("Ti\0tle", 6)), {"x"}, with(2, "Ti"), {"x"}},
        {"ill-formed topic", 1, clean, {"ok", "\xE2\x82"}, clean, {"ok", fffd}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TlvBuffer record = RecordOf(c.version, c.texts, c.topics);
        // The version is 1 for each row, as an old record is brought up to date when written.
        const TlvBuffer expected = RecordOf(1, c.writtenTexts, c.writtenTopics);
        WriteFile(m_path, record);
        EntryList stored;
        std::string err;
        ASSERT_EQ(CHistoryStore(m_path).Load(stored.items, err), 0) << err;
        EntryList copied;
        std::uint32_t read = 0;
        CHistoryFile::LoadAll(record, copied.items, &read);
        ASSERT_EQ(read, record.size());
        ASSERT_EQ(stored.items.size(), 1u);
        ASSERT_EQ(copied.items.size(), 1u);
        // Runs the same checks on the entry that shares the file's bytes and on the one that
        // copied them.
        for (const CHistoryFile* entry : {stored.items[0], copied.items[0]}) {
            TlvBuffer written;
            entry->Save(written);
            EXPECT_EQ(written, expected);
            // The size has to be that of the repaired record: the single byte FF grows to three
            // bytes when it is replaced.
            EXPECT_EQ(entry->GetRecordSize(), expected.size());
            EXPECT_EQ(entry->GetTitle(), NsGlobal::ToCString(c.writtenTexts[2]));
            EXPECT_EQ(entry->GetText(), NsGlobal::ToCString(c.writtenTexts[4]));
            EXPECT_EQ(entry->GetTopics(), c.writtenTopics);
            const CHistoryFile copy(*entry);
            TlvBuffer copyWritten;
            copy.Save(copyWritten);
            EXPECT_EQ(copyWritten, expected);
        }
        // A change of another field writes the rest as it would have been written.
        stored.items[0]->SetTotalItemsCount(9);
        TlvBuffer written;
        stored.items[0]->Save(written);
        EXPECT_EQ(written, expected);
    }
}

// A file much longer than the pieces it is read in, with a record larger than a piece and records across every
// piece's end, reads whole; its entries keep their texts after the store, the other entries and the file are
// gone, and written again give the file's bytes. A load told to stop adds nothing.
TEST_F(HistoryStoreTest, ALongFileReadsWholeAndItsEntriesOutliveEverythingElse)
{
    std::vector<std::unique_ptr<CHistoryFile>> made;
    std::vector<CHistoryFile*> list;
    for (int i = 0; i < 1500; ++i) {
        made.push_back(MakeEntry(i, L"entry " + std::to_wstring(i), 41000 + i));
        // Texts of many lengths, so that records end anywhere in a piece; one of 700,000 characters.
        const std::size_t length = i == 700 ? 700000 : static_cast<std::size_t>(200 + (i * 7919) % 1500);
        made.back()->SetContent(std::wstring(length, static_cast<wchar_t>(L'a' + i % 26)), L"oil.", L"Vienna.");
        list.push_back(made.back().get());
    }
    std::string err;
    ASSERT_EQ(CHistoryStore(m_path).Save(list, err), 0) << err;
    const TlvBuffer file = ReadFile(m_path);
    // Makes sure that the file exceeds 2 MiB, so that it really takes several pieces to read.
    ASSERT_GT(file.size(), 2u << 20);

    auto store = std::make_unique<CHistoryStore>(m_path);
    EntryList read;
    ASSERT_EQ(store->Load(read.items, err), 0) << err;
    ASSERT_EQ(read.items.size(), list.size());
    EXPECT_FALSE(store->HasUnreadTail());
    TlvBuffer again;
    CHistoryFile::SaveAll(read.items, again);
    EXPECT_EQ(again, file);

    // Only a copy of one entry and the entry at 700 are left.
    store.reset();
    std::remove(m_path.c_str());
    const CHistoryFile copy(*read.items[1499]);
    // Ownership of this entry moves to the pointer. Erasing it from the list before the loop keeps
    // it from being deleted twice.
    std::unique_ptr<CHistoryFile> large(read.items[700]);
    read.items.erase(read.items.begin() + 700);
    for (CHistoryFile* entry : read.items)
        delete entry;
    // The list's destructor deletes whatever is still in it, so the deleted pointers have to be
    // removed.
    read.items.clear();
    EXPECT_EQ(copy.GetTitle(), L"entry 1499");
    EXPECT_EQ(copy.GetText(), made[1499]->GetText());
    EXPECT_EQ(large->GetText(), made[700]->GetText());

    // A load told to stop adds nothing, and says so.
    WriteFile(m_path, file);
    // Set before the load begins, so the outcome does not depend on timing.
    std::atomic<bool> stop{true};
    EntryList stopped;
    EXPECT_EQ(CHistoryStore(m_path).Load(stopped.items, err, &stop), -1);
    EXPECT_TRUE(stopped.items.empty());
    EXPECT_THAT(err, HasSubstr("Cannot load history: "));
}

TEST(HistoryFilePath, IsBesideTheProgram)
{
    const std::string path = NsGlobal::GetHistoryFilePath();
    // Just the ending is compared, because the folder differs with the place the tests run from.
    EXPECT_THAT(path, testing::EndsWith("/quillet_history.bin"));
}

}  // namespace

namespace {

TEST(HistoryEntry, MadeFromASummaryCarriesItsContentAndTheMomentItWasStored)
{
    auto summary = SummaryFixture::MakeSummary();
    // The two moments enclose the construction, so the stored time can be checked without a fixed
    // clock.
    const DATE before = NsGlobal::OleDateNow();
    CHistoryFile entry(*summary, L"The text as shown \u00e9.");
    const DATE after = NsGlobal::OleDateNow();
    EXPECT_EQ(entry.GetIdent(), 0);
    EXPECT_EQ(entry.GetName(), summary->GetNameSource());
    // The title begins as the name of the source; it can be changed on its own later through
    // SetTitle.
    EXPECT_EQ(entry.GetTitle(), summary->GetNameSource());
    EXPECT_EQ(entry.GetStatistic(), summary->GetStatistic());
    EXPECT_EQ(entry.GetSummaryType(), nullptr);
    EXPECT_TRUE(entry.IsContentLoaded());
    // The text is the one passed in, as shown on the page, and not the summary's own.
    EXPECT_EQ(entry.GetText(), L"The text as shown \u00e9.");
    EXPECT_EQ(entry.GetConceptsString(), summary->GetConceptsString());
    // Without this the comparison above could pass with two empty lists, and the concept looked up
    // at the end would be empty.
    EXPECT_FALSE(entry.GetConceptsString().empty());
    EXPECT_EQ(entry.GetNamedEntitiesString(), summary->GetNamedEntitiesString());
    EXPECT_EQ(entry.GetTopics(), summary->GetTopics());
    EXPECT_EQ(entry.GetSummarySize(), 5);
    EXPECT_EQ(entry.GetTotalItemsCount(), summary->GetTotalItems());
    EXPECT_EQ(entry.GetStructure(), NsGlobal::ToCString(summary->GetStructure()));
    EXPECT_GE(entry.GetDateTime(), before);
    EXPECT_LE(entry.GetDateTime(), after);

    // It round-trips through its record, and its concepts answer the filter test.
    TlvBuffer buffer;
    entry.Save(buffer);
    EntryList list;
    CHistoryFile::LoadAll(buffer, list.items);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0]->GetConceptsString(), entry.GetConceptsString());
    EXPECT_EQ(list.items[0]->GetStructure(), entry.GetStructure());
    const std::wstring concepts = entry.GetConceptsString();
    // Takes the first concept, cut at the same two characters at which HasConcept splits the list:
    // "crude oil, oil" would give "crude oil".
    const std::wstring first = concepts.substr(0, concepts.find_first_of(L",."));
    EXPECT_TRUE(list.items[0]->HasConcept(first));
}

}  // namespace
