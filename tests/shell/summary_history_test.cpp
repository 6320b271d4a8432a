// The history documents without a window: deleting and renaming entries reach their windows once the file
// holds the change, and an entry another program wrote is taken from the file.
#include "tests/shell/summary_fixture.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using namespace SummaryTest;

// ---- history ----

class SummaryControllerHistory : public SummaryController {
protected:
    void SetUp() override
    {
        TlvBuffer buffer;
        const wchar_t* titles[] = {L"alpha", L"beta", L"gamma"};
        for (int i = 0; i < 3; ++i)
            CHistoryFile(i, titles[i], titles[i], L"", nullptr, 45000.5 + i).Save(buffer);
        TestFiles::WriteFile(HistoryPath(), std::string(buffer.begin(), buffer.end()));
        SummaryController::SetUp();
    }
    std::size_t EntriesOnDisk() const
    {
        CHistoryList list(HistoryPath());
        list.Load();
        return list.GetCount();
    }
    std::vector<std::string> TitlesOnDisk() const
    {
        CHistoryList list(HistoryPath());
        list.Load();
        std::vector<std::string> titles;
        for (const CHistoryFile* entry : list.GetEntries())
            titles.push_back(NsGlobal::ToStdString(entry->GetTitle()));
        return titles;
    }
};

TEST_F(SummaryControllerHistory, DeletedEntriesLeaveTheirWindowsOnceTheFileLostThem)
{
    CHistoryList& list = m_controller->GetHistory().GetHistoryList();
    ASSERT_EQ(list.GetCount(), 3u);
    m_controller->GetHistory().HistoryDocOpen(list.FindByIdent(0));
    m_controller->GetHistory().HistoryDocOpen(list.FindByIdent(2));
    ASSERT_EQ(Windows(), 2u);
    std::vector<std::string> closed;
    m_host.onClose = [&](const CDocumentBase& doc) {
        closed.push_back(NsGlobal::ToStdString(doc.GetTitle()) + " (file holds " + std::to_string(EntriesOnDisk()) + ")");
    };
    std::vector<std::string> released;
    const auto release = [&](const std::vector<CHistoryFile*>& entries) {
        for (const CHistoryFile* entry : entries)
            released.push_back(NsGlobal::ToStdString(entry->GetTitle()));
    };

    // An entry the history does not hold is no one's to delete, even with the ident of one that it holds.
    CHistoryFile stranger(1, L"stranger", L"stranger", L"", nullptr, 45000.5);
    EXPECT_FALSE(m_controller->GetHistory().HistoryDocDeleteOne(&stranger, release));
    EXPECT_TRUE(closed.empty());

    ASSERT_TRUE(m_controller->GetHistory().HistoryDocDelete({list.FindByIdent(0), list.FindByIdent(2)}, release));
    EXPECT_THAT(closed, ElementsAre(HasSubstr("alpha\" (file holds 1)"), HasSubstr("gamma\" (file holds 1)")));
    EXPECT_THAT(released, ElementsAre("alpha", "gamma"));
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"beta"}));
    EXPECT_EQ(m_ui.GetAttachedHistory(), nullptr) << "the ribbon keeps no deleted entry";
    m_host.Pump();
    EXPECT_EQ(Windows(), 0u);

    // A summary kept as an entry is modified again once that entry goes.
    CDocSummary* doc = OpenSummary();
    ASSERT_TRUE(doc->SaveToHistory());
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(m_controller->GetHistory().HistoryDocDeleteOne(doc->GetHistoryEntry() != nullptr ? doc->GetHistoryEntry()
                                                                                     : list.FindByIdent(1), release));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetHistoryEntry(), nullptr);
    EXPECT_TRUE(m_notices.questions.empty());
}

TEST_F(SummaryControllerHistory, ADeleteOrRenameThatCannotBeWrittenChangesNothingAndARenameReachesTheWindow)
{
    CHistoryList& list = m_controller->GetHistory().GetHistoryList();
    CHistoryFile* beta = list.FindByIdent(1);
    m_controller->GetHistory().HistoryDocOpen(beta);
    CDocHistory* window = m_controller->GetHistory().FindHistoryDoc(beta);
    ASSERT_NE(window, nullptr);
    const std::wstring before = window->GetTitle();
    // The history file becomes a folder: it can no longer be opened for writing, whoever runs the test.
    ASSERT_EQ(std::rename(HistoryPath().c_str(), m_folder.File("moved").c_str()), 0);
    ASSERT_EQ(mkdir(HistoryPath().c_str(), 0700), 0);

    bool released = false;
    EXPECT_FALSE(m_controller->GetHistory().HistoryDocDeleteOne(beta, [&](const std::vector<CHistoryFile*>&) { released = true; }));
    EXPECT_FALSE(m_controller->GetHistory().HistoryDocRename(beta, L"new title"));
    EXPECT_FALSE(released);
    EXPECT_EQ(Windows(), 1u);
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(beta->GetTitle(), L"beta");
    EXPECT_EQ(window->GetTitle(), before);
    ASSERT_EQ(m_notices.questions.size(), 2u);
    EXPECT_THAT(NsGlobal::ToStdString(m_notices.questions[0]), HasSubstr("Cannot open/create to history: "));

    // Once the file can be written again, renaming an entry whose window is open retitles that window.
    ASSERT_EQ(rmdir(HistoryPath().c_str()), 0);
    ASSERT_EQ(std::rename(m_folder.File("moved").c_str(), HistoryPath().c_str()), 0);
    EXPECT_TRUE(m_controller->GetHistory().HistoryDocRename(beta, L"new title"));
    EXPECT_THAT(NsGlobal::ToStdString(window->GetTitle()), HasSubstr("new title"));
    EXPECT_TRUE(m_controller->GetHistory().HistoryDocRename(list.FindByIdent(0), L"first"));
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"first", "new title", "gamma"}));
}

// Another program wrote entries into the history file and names each: the entry as the file holds it now is
// taken into the list, the pane and the entry's open window, and nothing is written.
TEST_F(SummaryControllerHistory, AnEntryAnotherProgramWroteIsTakenFromTheHistoryFile)
{
    CSummaryController unloaded(SummaryHosts::Of(m_host), m_ui, &m_config, HistoryPath());
    EXPECT_EQ(unloaded.GetHistory().ReloadHistoryItem(1), 0) << "nothing before the history is loaded";
    EXPECT_EQ(unloaded.GetHistory().GetHistoryList().GetCount(), 0u);

    CHistoryList& list = m_controller->GetHistory().GetHistoryList();
    CHistoryFile* beta = list.FindByIdent(1);
    m_controller->GetHistory().HistoryDocOpen(beta);
    CDocHistory* window = m_controller->GetHistory().FindHistoryDoc(beta);
    ASSERT_NE(window, nullptr);
    {
        CHistoryList other(HistoryPath());
        ASSERT_EQ(other.Load(), 0);
        ASSERT_TRUE(other.Rename(1, L"beta renamed"));
        ASSERT_NE(other.Add(std::make_unique<CHistoryFile>(0, L"delta", L"delta", L"", nullptr, 45004.5)), nullptr);
    }
    const std::string written = HistoryBytes();

    // The renamed entry keeps its address; its pane item and its window show the new title.
    EXPECT_EQ(m_controller->GetHistory().ReloadHistoryItem(1), 1);
    EXPECT_EQ(list.FindByIdent(1), beta);
    EXPECT_EQ(beta->GetTitle(), L"beta renamed");
    EXPECT_THAT(m_host.updatedEntries, ElementsAre(beta));
    EXPECT_THAT(NsGlobal::ToStdString(window->GetTitle()), HasSubstr("beta renamed"));

    // The added one joins the list and the pane.
    EXPECT_EQ(m_controller->GetHistory().ReloadHistoryItem(3), 1);
    ASSERT_EQ(list.GetCount(), 4u);
    EXPECT_THAT(m_host.newEntries, ElementsAre(list.FindByIdent(3)));
    EXPECT_EQ(list.FindByIdent(3)->GetTitle(), L"delta");

    // An ident the file does not hold changes nothing and is logged.
    EXPECT_EQ(m_controller->GetHistory().ReloadHistoryItem(9), 0);
    EXPECT_EQ(list.GetCount(), 4u);
    EXPECT_THAT(m_log.Text(), HasSubstr("Cannot reload history item '9'"));
    EXPECT_EQ(HistoryBytes(), written) << "taking entries in writes nothing";
    EXPECT_TRUE(m_notices.questions.empty());
}

}  // namespace
