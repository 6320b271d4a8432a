// The profile under "Brambleton" with its recent-file list, and the help book.
#include "tests/foundation/temp_folder.h"
#include "tests/ui/ui_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/html/helpctrl.h>
#include <wx/log.h>

#include "foundation/log.h"

#include "platform/wx/registry_profile.h"
#include "platform/wx/wx_text.h"
#include "shell/app_help.h"

namespace {

class Profile : public ::testing::Test {
protected:
    // An empty path would make Home() "/config", outside the temporary folder.
    void SetUp() override { ASSERT_FALSE(m_dir.empty()); }
    wxString Home() const { return NsWxText::FromUtf8(m_dir + "/config"); }
    // Must stay declared before m_dir, which is initialised from it: members are built in the
    // order of their declaration.
    TestFiles::TempFolder m_temp;
    const std::string m_dir = m_temp.Path();
};

TEST_F(Profile, LivesUnderTheVendorAndKeepsTenRecentFiles)
{
    {
        CRegistryProfile profile;
        ASSERT_TRUE(profile.Open(Home()));
        EXPECT_EQ(profile.GetFilePath(), Home() + "/Brambleton/Quillet.conf");
        // Twelve are added and ten kept, newest first: index 0 is file12 and index 9 is file3, as
        // files 1 and 2 fell out.
        for (int i = 1; i <= 12; ++i)
            profile.AddToRecentFileList(wxString::Format("/docs/file%d.txt", i));
        EXPECT_EQ(profile.GetRecentFileList().GetCount(), 10u);
        EXPECT_EQ(profile.GetRecentFileList().GetHistoryFile(0), "/docs/file12.txt");
        EXPECT_TRUE(profile.WriteProfileInt("Settings", "ApplicationLook", 32921));
    }
    struct stat st {};
    ASSERT_EQ(stat((m_dir + "/config/Brambleton").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The first profile is gone by now, so what this one finds was read back from the file.
    CRegistryProfile again;
    ASSERT_TRUE(again.Open(Home()));
    ASSERT_EQ(again.GetRecentFileList().GetCount(), 10u);
    EXPECT_EQ(again.GetRecentFileList().GetHistoryFile(0), "/docs/file12.txt");
    EXPECT_EQ(again.GetRecentFileList().GetHistoryFile(9), "/docs/file3.txt");
    EXPECT_EQ(again.GetProfileInt("Settings", "ApplicationLook", 0), 32921);
    EXPECT_EQ(again.GetProfileInt("Settings", "Missing", 7), 7);

    again.RemoveFromRecentFileList("/docs/file12.txt");
    // The profile `again` is still open, so the removal must have reached the file at once and not
    // when that profile closes.
    CRegistryProfile third;
    ASSERT_TRUE(third.Open(Home()));
    EXPECT_EQ(third.GetRecentFileList().GetCount(), 9u);
    EXPECT_EQ(third.GetRecentFileList().GetHistoryFile(0), "/docs/file11.txt");
}

// Counts what reaches wx's own log target, which would show it in a message window.
class CountingLog : public wxLog {
public:
    int count = 0;

protected:
    // Does not call the base class, so a record is counted and not shown.
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }
};

TEST_F(Profile, ADamagedFileIsReportedInTheLogAndItsGoodLinesKept)
{
    ASSERT_EQ(mkdir((m_dir + "/config").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((m_dir + "/config/Brambleton").c_str(), 0700), 0);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // profile opens it. The bad line stands between the section's heading and a good key, to show
    // that reading goes on after it.
    std::ofstream(m_dir + "/config/Brambleton/Quillet.conf")
        << "[Settings]\nno equals sign here\nApplicationLook=32922\n[Recent File List]\nFile1=/docs/kept.txt\n";
    CLogFile logFile;
    int err = 0;
    ASSERT_EQ(logFile.Open(m_dir + "/quillet.log", err), 0);
    SetLogFile(&logFile);
    CountingLog wxTarget;
    wxLog* previous = wxLog::SetActiveTarget(&wxTarget);
    {
        CRegistryProfile profile;
        EXPECT_TRUE(profile.Open(Home()));
        EXPECT_EQ(profile.GetProfileInt("Settings", "ApplicationLook", 0), 32922);
        ASSERT_EQ(profile.GetRecentFileList().GetCount(), 1u);
        EXPECT_EQ(profile.GetRecentFileList().GetHistoryFile(0), "/docs/kept.txt");
    }
    // Both log targets are locals of this test, so the global pointers to them are set back before
    // they go.
    wxLog::SetActiveTarget(previous);
    SetLogFile(nullptr);
    logFile.Close();
    EXPECT_EQ(wxTarget.count, 0) << "no message window for a damaged profile";
    std::ifstream file(m_dir + "/quillet.log");
    std::stringstream log;
    log << file.rdbuf();
    // Checks the level and the path; the reason after the colon is left open.
    EXPECT_NE(log.str().find("|ERROR| Profile '" + m_dir + "/config/Brambleton/Quillet.conf': "), std::string::npos)
        << log.str();
}

TEST(Help, TheBookIsWrittenPrivatelyLoadedAndRemoved)
{
    // Declared outside the block, so the path is still known once CAppHelp is destroyed and the
    // folder must be gone.
    std::string folder;
    {
        CAppHelp help;
        ASSERT_TRUE(help.LoadBook());
        folder = help.GetFolder();
        struct stat st {};
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(access((folder + "/quillet.hhp").c_str(), R_OK), 0);
        EXPECT_EQ(access((folder + "/welcome.htm").c_str(), R_OK), 0);
        ASSERT_TRUE(help.ShowHelp());
        EXPECT_TRUE(UiTest::WaitFor([&] { return help.GetController()->GetFrame() != nullptr; }));
        // The help window is closed while the CAppHelp that gave its controller still exists.
        help.GetController()->Quit();
        UiTest::Flush();
    }
    EXPECT_NE(access(folder.c_str(), F_OK), 0);
}

}  // namespace
