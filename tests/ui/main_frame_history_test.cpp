// The main frame's history on a real frame: the history loads when the frame starts to run, and a summary
// stored again waits for it. (What deleting and renaming do to the documents' windows is the summary
// controller's, tested without a window.)
#include "tests/ui/ui_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "documents/history_filter.h"
#include "documents/ole_date.h"
#include "foundation/notices.h"
#include "foundation/onl_sum_config.h"
#include "foundation/strings.h"
#include "panes/pane_history.h"
#include "platform/wx/registry_profile.h"
#include "platform/wx/window_message.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "shell/main_frame.h"
#include "shell/pane_group.h"
#include "tests/foundation/temp_folder.h"
#include "tests/ui/ui_input.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class RecordingNotices : public INotices {
public:
    RecordingNotices() { NsGlobal::SetNotices(this); }
    ~RecordingNotices() override { NsGlobal::SetNotices(nullptr); }
    void Alert(const std::wstring& text, int, int) override { alerts.push_back(NsGlobal::ToStdString(text)); }
    int MessageBox(const std::wstring& text, unsigned, const std::wstring&) override
    {
        messages.push_back(NsGlobal::ToStdString(text));
        return NsNotice::IDOK;
    }
    std::vector<std::string> alerts;
    std::vector<std::string> messages;
};

void IgnoreWxAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) {}

class MainFrameHistory : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldAssert = wxSetAssertHandler(IgnoreWxAssert);
        TlvBuffer buffer;
        WriteHistory(buffer);
        TestFiles::WriteFile(m_historyPath, std::string(buffer.begin(), buffer.end()));
        std::string err;
        ASSERT_EQ(m_config.Load(m_folder.File("quillet.cfg"), err), 0) << err;
        m_profile.Open(wxString::FromUTF8(m_folder.File("config").c_str()));
        m_frame = new CMainFrame(&m_config, &m_profile, m_historyPath);
        ASSERT_TRUE(m_frame->CreateFrame());
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->Destroy();
        UiTest::Flush();
        wxSetAssertHandler(m_oldAssert);
    }
    virtual void WriteHistory(TlvBuffer& buffer)
    {
        const wchar_t* titles[] = {L"alpha", L"beta", L"gamma"};
        for (int i = 0; i < 3; ++i)
            CHistoryFile(i, titles[i], titles[i], L"", nullptr, 45000.5 + i).Save(buffer);
    }
    bool WaitForHistory()
    {
        return UiTest::WaitFor([&] { return m_frame->GetController().GetHistory().IsHistoryLoaded(); }, std::chrono::seconds(5));
    }
    std::vector<std::string> TitlesOnDisk() const
    {
        CHistoryList list(m_historyPath);
        list.Load();
        std::vector<std::string> titles;
        for (const CHistoryFile* entry : list.GetEntries())
            titles.push_back(NsGlobal::ToStdString(entry->GetTitle()));
        return titles;
    }

    TestFiles::TempFolder m_folder;
    const std::string m_historyPath = m_folder.File("quillet_history.bin");
    RecordingNotices m_notices;
    OnlSumConfig m_config;
    CRegistryProfile m_profile;
    CMainFrame* m_frame = nullptr;
    wxAssertHandler_t m_oldAssert = nullptr;
};

TEST_F(MainFrameHistory, TheHistoryLoadsOnceTheFrameRunsAndStoringAgainWaitsForIt)
{
    // Right after creation the history is not loaded: a summary stored again is refused, nothing written.
    ASSERT_FALSE(m_frame->GetController().GetHistory().IsHistoryLoaded());
    CHistoryFile fresh(1, L"beta", L"beta again", L"", nullptr, 45010.5);
    EXPECT_FALSE(m_frame->UpdateInHistory(fresh));

    ASSERT_TRUE(WaitForHistory());
    EXPECT_EQ(m_frame->GetController().GetHistory().GetHistoryList().GetCount(), 3u);
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"alpha", "beta", "gamma"}));

    EXPECT_TRUE(m_frame->UpdateInHistory(fresh));
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"alpha", "beta again", "gamma"}));
    EXPECT_THAT(m_notices.alerts, ElementsAre("Summary was saved to history\nbeta again"));
}

// WM_HISTORYRELOADITEM, as another program sends it after writing an entry into the history file: the
// frame takes the entry from the file, into its list and its history pane.
TEST_F(MainFrameHistory, AnEntryAnotherProgramWroteIsTakenFromTheHistoryFile)
{
    const auto reload = [&](int ident) {
        return NsMessage::SendMessage(m_frame, QMsg::WM_HISTORYRELOADITEM, ident);
    };
    // Before the history is loaded the message does nothing.
    ASSERT_FALSE(m_frame->GetController().GetHistory().IsHistoryLoaded());
    EXPECT_EQ(reload(1), 0);
    EXPECT_EQ(m_frame->GetController().GetHistory().GetHistoryList().GetCount(), 0u);
    ASSERT_TRUE(WaitForHistory());
    CHistoryList& list = m_frame->GetController().GetHistory().GetHistoryList();
    CHistoryFilter everything;
    everything.SetRange(0, 90000);
    m_frame->SetHistoryMode(2, everything, false);
    CPaneHistory* pane = m_frame->GetPanes().GetPaneHistory();
    ASSERT_NE(pane, nullptr);
    const auto paneTitles = [&] {
        std::vector<CHistoryFile*> shown;
        pane->GetFiles(shown);
        std::vector<std::string> titles;
        for (const CHistoryFile* entry : shown)
            titles.push_back(NsGlobal::ToStdString(entry->GetTitle()));
        std::sort(titles.begin(), titles.end());
        return titles;
    };

    // Another program renames two entries and adds one.
    {
        CHistoryList other(m_historyPath);
        ASSERT_EQ(other.Load(), 0);
        ASSERT_TRUE(other.Rename(0, L"alpha renamed"));
        ASSERT_TRUE(other.Rename(1, L"beta renamed"));
        ASSERT_NE(other.Add(std::make_unique<CHistoryFile>(0, L"delta", L"delta", L"", nullptr, 45004.5)), nullptr);
    }
    m_notices.alerts.clear();

    // The renamed entry keeps its place in the list; its pane item shows the new title.
    CHistoryFile* beta = list.FindByIdent(1);
    EXPECT_EQ(reload(1), 1);
    EXPECT_EQ(list.FindByIdent(1), beta);
    EXPECT_EQ(beta->GetTitle(), L"beta renamed");
    EXPECT_EQ(paneTitles(), (std::vector<std::string>{"alpha", "beta renamed", "gamma"}));

    // The added entry joins the list and the pane.
    EXPECT_EQ(reload(3), 1);
    ASSERT_EQ(list.GetCount(), 4u);
    ASSERT_NE(list.FindByIdent(3), nullptr);
    EXPECT_EQ(list.FindByIdent(3)->GetTitle(), L"delta");
    EXPECT_EQ(paneTitles(), (std::vector<std::string>{"alpha", "beta renamed", "delta", "gamma"}));

    // The entry this program stored last (none yet: ident 0) is its own and is not taken again; an ident the
    // file does not hold changes nothing.
    EXPECT_EQ(reload(0), 1);
    EXPECT_EQ(list.FindByIdent(0)->GetTitle(), L"alpha");
    EXPECT_EQ(reload(9), 0);
    EXPECT_EQ(list.GetCount(), 4u);
    // Taking entries in writes nothing and tells the user nothing.
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"alpha renamed", "beta renamed", "gamma", "delta"}));
    EXPECT_TRUE(m_notices.alerts.empty());
    EXPECT_TRUE(m_notices.messages.empty());
}

}  // namespace

namespace {

// A long history: 10,000 entries stored over the last three weeks, where the pane's first fill shows
// them all, many titles shared.
class MainFrameLongHistory : public MainFrameHistory {
protected:
    static constexpr int kEntries = 10000;
    void WriteHistory(TlvBuffer& buffer) override
    {
        const DATE now = NsGlobal::OleDateNow();
        for (int i = 0; i < kEntries; ++i) {
            const std::wstring title = L"Report " + std::to_wstring((i * 7919) % 7000);
            CHistoryFile(i, title + L".txt", title, L"", nullptr, now - (i % 21) - 0.01).Save(buffer);
        }
    }
    std::size_t EntriesShown() const
    {
        std::vector<CHistoryFile*> shown;
        m_frame->GetPanes().GetPaneHistory()->GetFiles(shown);
        return shown.size();
    }
};

// A grouping asked for while the history file is still read (as a search on the ribbon at the start) comes once
// the entries are in: the pane shows the filter's entries, not the first fill's.
TEST_F(MainFrameLongHistory, AGroupingAskedForWhileTheHistoryIsReadComesAfterTheFirstFill)
{
    ASSERT_FALSE(m_frame->GetController().GetHistory().IsHistoryLoaded());
    // The entries of one day in three weeks: those whose index is a multiple of 21.
    const DATE now = NsGlobal::OleDateNow();
    CHistoryFilter oneDay;
    oneDay.SetRange(now - 0.02, now);
    m_frame->SetHistoryMode(2, oneDay, false);
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->GetController().GetHistory().IsHistoryLoaded(); },
                                std::chrono::seconds(60)));
    const std::size_t expected = (kEntries + 20) / 21;
    EXPECT_TRUE(UiTest::WaitFor([&] { return EntriesShown() == expected; }, std::chrono::seconds(60)))
        << EntriesShown();
    EXPECT_TRUE(m_notices.messages.empty());
}

TEST_F(MainFrameLongHistory, TheHistoryPaneShowsEveryEntryOfALongHistory)
{
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->GetController().GetHistory().IsHistoryLoaded(); }, std::chrono::seconds(60)));
    ASSERT_EQ(m_frame->GetController().GetHistory().GetHistoryList().GetCount(), static_cast<std::size_t>(kEntries));
    ASSERT_NE(m_frame->GetPanes().GetPaneHistory(), nullptr);
    EXPECT_TRUE(UiTest::WaitFor([&] { return EntriesShown() == kEntries; }, std::chrono::seconds(60)))
        << EntriesShown();
    m_frame->Show();
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_HISTORY, true, true);
    ASSERT_TRUE(UiTest::WaitFor(
        [&] { return m_frame->IsShownOnScreen() && m_frame->GetPanes().GetPaneHistory()->IsShownOnScreen(); }));
    EXPECT_TRUE(UiInput::SaveScreenshot(m_frame, "main_frame_long_history_first_fill"));
    // By date the same entries show, each once; by type each type's group shows all of them.
    CHistoryFilter everything;
    everything.SetRange(0, 90000);
    m_frame->SetHistoryMode(2, everything, false);
    EXPECT_TRUE(UiTest::WaitFor([&] { return EntriesShown() == kEntries; }, std::chrono::seconds(60)))
        << EntriesShown();
    m_frame->SetHistoryMode(3, everything, false);
    EXPECT_TRUE(UiTest::WaitFor([&] { return EntriesShown() > 0 && EntriesShown() % kEntries == 0; },
                                std::chrono::seconds(60)))
        << EntriesShown();
    EXPECT_TRUE(m_notices.messages.empty());
}

}  // namespace
