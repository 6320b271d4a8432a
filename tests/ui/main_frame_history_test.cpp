// The main frame's history on a real frame: the history loads when the frame starts to run, and a summary
// stored again waits for it. (What deleting and renaming do to the documents' windows is the summary
// controller's, tested without a window.)
#include "tests/ui/ui_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "foundation/notices.h"
#include "foundation/onl_sum_config.h"
#include "foundation/strings.h"
#include "platform/wx/registry_profile.h"
#include "shell/main_frame.h"
#include "tests/foundation/temp_folder.h"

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
        const wchar_t* titles[] = {L"alpha", L"beta", L"gamma"};
        for (int i = 0; i < 3; ++i)
            CHistoryFile(i, titles[i], titles[i], L"", nullptr, 45000.5 + i).Save(buffer);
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
    bool WaitForHistory()
    {
        return UiTest::WaitFor([&] { return m_frame->IsHistoryLoaded(); }, std::chrono::seconds(5));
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
    ASSERT_FALSE(m_frame->IsHistoryLoaded());
    CHistoryFile fresh(1, L"beta", L"beta again", L"", nullptr, 45010.5);
    EXPECT_FALSE(m_frame->UpdateInHistory(fresh));

    ASSERT_TRUE(WaitForHistory());
    EXPECT_EQ(m_frame->GetHistoryList().GetCount(), 3u);
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"alpha", "beta", "gamma"}));

    EXPECT_TRUE(m_frame->UpdateInHistory(fresh));
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"alpha", "beta again", "gamma"}));
    EXPECT_THAT(m_notices.alerts, ElementsAre("Summary was saved to history\nbeta again"));
}

}  // namespace
