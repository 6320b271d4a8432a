// Storing a summary document into the program's history list and its file.
#include "documents/doc_summary.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "documents/history_list.h"
#include "tests/documents/doc_test_support.h"
#include "tests/foundation/temp_folder.h"
#include "tests/model/summary_fixture.h"

namespace {

// The document's site over a history list kept in a file, as the main frame's is.
class ListSite : public ISummaryDocumentSite {
public:
    explicit ListSite(const std::string& path) : list(path) { list.Load(); }
    CHistoryFile* AddToHistory(CSummary& summary, const std::wstring& text) override
    {
        return list.Add(std::make_unique<CHistoryFile>(summary, text));
    }
    bool UpdateInHistory(const CHistoryFile& fresh) override { return list.Overwrite(fresh) != nullptr; }
    void OnSummaryModified() override {}

    CHistoryList list;
};

class DocSummaryHistory : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(Folder());
        site = std::make_unique<ListSite>(Path());
        doc = std::make_unique<CDocSummary>(site.get());
        doc->SetView(&view);
        doc->AttachSummary(SummaryFixture::MakeSummary());
        view.pageText = doc->GetSummaryText();
    }
    std::string Folder() const { return temp.File("history"); }
    std::string Path() const { return Folder() + "/quillet_history.bin"; }
    // Writing fails from now on, for root as for anyone: the history's folder becomes a file.
    void BreakTheFolder()
    {
        std::filesystem::remove_all(Folder());
        TestFiles::WriteFile(Folder(), "not a folder");
    }
    // What a fresh run of the program reads back.
    std::vector<CHistoryFile> ReadBack() const
    {
        CHistoryList again(Path());
        again.Load();
        std::vector<CHistoryFile> entries;
        for (const CHistoryFile* entry : again.GetEntries())
            entries.push_back(*entry);
        return entries;
    }

    TestFiles::TempFolder temp;
    DocTest::ScriptedNotices notices;
    DocTest::RecordingView view;
    std::unique_ptr<ListSite> site;
    std::unique_ptr<CDocSummary> doc;
};

TEST_F(DocSummaryHistory, AFirstStoreWritesANewEntryAndAnotherOverwritesIt)
{
    view.pageText = L"First words.";
    ASSERT_TRUE(doc->SaveToHistory());
    CHistoryFile* entry = doc->GetHistoryEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(site->list.Contains(entry));
    ASSERT_EQ(notices.alerts.size(), 1u);
    EXPECT_EQ(notices.alerts[0], L"Summary was saved to history\nreport.txt");
    std::vector<CHistoryFile> stored = ReadBack();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].GetText(), L"First words.");
    EXPECT_EQ(stored[0].GetSummarySize(), 5);
    EXPECT_EQ(stored[0].GetTotalItemsCount(), 20);

    // Edited and stored again: the same entry, rewritten in the file with the summary's own numbers.
    view.pageText = L"Second words.";
    doc->SetSummaryChanged();
    ASSERT_TRUE(doc->SaveToHistory());
    EXPECT_EQ(doc->GetHistoryEntry(), entry);
    EXPECT_EQ(site->list.GetCount(), 1u);
    stored = ReadBack();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].GetIdent(), entry->GetIdent());
    EXPECT_EQ(stored[0].GetText(), L"Second words.");
    EXPECT_EQ(stored[0].GetSummarySize(), 5);
    EXPECT_EQ(stored[0].GetTotalItemsCount(), 20);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocSummaryHistory, AFirstStoreThatCannotBeWrittenLeavesTheSummaryUnstored)
{
    BreakTheFolder();
    notices.answers.push_back(NsNotice::IDOK);
    EXPECT_FALSE(doc->SaveToHistory());
    EXPECT_EQ(doc->GetHistoryEntry(), nullptr);
    EXPECT_EQ(site->list.GetCount(), 0u);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(notices.alerts.empty());
    ASSERT_EQ(notices.questions.size(), 1u);
    EXPECT_EQ(notices.questions[0].rfind(L"Cannot open/create to history: ", 0), 0u) << notices.questions[0];

    // The window's close question then keeps the window: the summary is not lost.
    notices.answers = {NsNotice::IDYES, NsNotice::IDOK};
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocSummaryHistory, AnOverwriteThatCannotBeWrittenKeepsTheStoredEntry)
{
    view.pageText = L"Kept words.";
    ASSERT_TRUE(doc->SaveToHistory());
    CHistoryFile* entry = doc->GetHistoryEntry();
    view.pageText = L"Lost words?";
    doc->SetSummaryChanged();
    const std::string file = TestFiles::ReadFile(Path());
    BreakTheFolder();
    notices.answers.push_back(NsNotice::IDOK);

    EXPECT_FALSE(doc->SaveToHistory());
    EXPECT_EQ(doc->GetHistoryEntry(), entry);
    EXPECT_EQ(entry->GetText(), L"Kept words.");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->IsEdited());
    notices.answers = {NsNotice::IDYES, NsNotice::IDOK};
    EXPECT_FALSE(doc->SaveModified());
    // Once the history can be written again, the edit is stored.
    std::filesystem::remove(Folder());
    std::filesystem::create_directory(Folder());
    TestFiles::WriteFile(Path(), file);
    notices.answers = {NsNotice::IDYES};
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(entry->GetText(), L"Lost words?");
    ASSERT_EQ(ReadBack().size(), 1u);
    EXPECT_EQ(ReadBack()[0].GetText(), L"Lost words?");
}

}  // namespace
