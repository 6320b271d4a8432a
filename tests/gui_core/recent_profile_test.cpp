// The recent-file list as the profile file keeps it: each path comes back with every byte of its name, a
// profile written before names that are no UTF-8 were kept loads as it did, and a damaged entry is left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/init.h>

#include "foundation/strings.h"
#include "platform/wx/registry_profile.h"
#include "platform/wx/wx_text.h"
#include "tests/foundation/captured_log.h"
#include "tests/foundation/temp_folder.h"

namespace {

class RecentProfile : public ::testing::Test {
protected:
    wxString Home() const { return NsWxText::FromUtf8(m_folder.File("config")); }
    std::string ConfFile() const { return m_folder.File("config") + "/Brambleton/Quillet.conf"; }
    // The list a newly opened profile reads, each path as the bytes of its name.
    std::vector<std::string> ListOnDisk() const
    {
        CRegistryProfile profile;
        profile.Open(Home());
        std::vector<std::string> paths;
        for (size_t i = 0; i < profile.GetRecentFileList().GetCount(); ++i)
            paths.push_back(NsGlobal::ToStdString(NsWxText::ToWide(profile.GetRecentFileList().GetHistoryFile(i))));
        return paths;
    }

    wxInitializer m_wx;
    TestFiles::TempFolder m_folder;
};

TEST_F(RecentProfile, EveryNameComesBackByteForByte)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"ASCII", "/docs/report.txt"},
        {"UTF-8", "/docs/caf\xc3\xa9 \xe2\x82\xac.txt"},
        {"Latin-1", "/tmp/r\xe9sum\xe9-MPL.txt"},
        {"Latin-1 in a UTF-8 folder", "/tmp/\xc3\xa9t\xc3\xa9/na\xefve \xff.txt"},
        {"a lone continuation byte and a cut sequence", "/tmp/a\x80\xe2\x82.txt"},
        {"the encoding's own escape with odd bytes", "/tmp/100%25 %\xe9.txt"},
        {"the profile file's own marks", "/tmp/a \"quoted\" \\back\\ name=1;#2[3] 100%E9.txt"},
        {"variables that are no variables", "/tmp/$HOME/${USER}.txt"},
        {"blanks at the ends and a line break", " /tmp/two\nlines\t.txt "},
        {"a private-use character", "/tmp/\xf4\x80\x83\xa9 \xf3\xb0\x80\x80.txt"},
    };
    {
        CRegistryProfile profile;
        ASSERT_TRUE(profile.Open(Home()));
        for (auto it = cases.rbegin(); it != cases.rend(); ++it)
            profile.AddToRecentFileList(wxString(NsGlobal::SystemNameToWide(it->bytes)));
        ASSERT_EQ(profile.GetRecentFileList().GetCount(), cases.size());
    }
    const std::vector<std::string> back = ListOnDisk();
    ASSERT_EQ(back.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(back[i], cases[i].bytes) << cases[i].what;

    // Opening and storing again changes nothing: the second generation reads as the first.
    {
        CRegistryProfile profile;
        ASSERT_TRUE(profile.Open(Home()));
        profile.AddToRecentFileList(profile.GetRecentFileList().GetHistoryFile(cases.size() - 1));
        profile.AddToRecentFileList(profile.GetRecentFileList().GetHistoryFile(cases.size() - 1));
    }
    std::vector<std::string> again = ListOnDisk();
    ASSERT_EQ(again.size(), cases.size());
    EXPECT_EQ(again[0], cases[cases.size() - 2].bytes);
    EXPECT_EQ(again[1], cases[cases.size() - 1].bytes);
    for (size_t i = 2; i < cases.size(); ++i)
        EXPECT_EQ(again[i], cases[i - 2].bytes) << cases[i - 2].what;

    // A name that is UTF-8 is kept as text, as the list always kept it; the Latin-1 one as its bytes.
    std::ifstream file(ConfFile());
    const std::string conf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(conf.find("=/docs/report.txt\n"), std::string::npos) << conf;
    EXPECT_NE(conf.find("Bytes=/tmp/r%E9sum%E9-MPL.txt\n"), std::string::npos) << conf;
    EXPECT_NE(conf.find("=/docs/caf\xc3\xa9 \xe2\x82\xac.txt\n"), std::string::npos) << conf;
}

TEST_F(RecentProfile, AListWrittenBeforeLoadsAndADamagedEntryIsLeftOutWithALogLine)
{
    std::error_code error;
    ASSERT_TRUE(std::filesystem::create_directories(m_folder.File("config/Brambleton"), error)) << error.message();
    // File1..File3 as the list always stored them; the other entries are in the bytes form, some damaged.
    std::ofstream(ConfFile()) << "[Settings]\nApplicationLook=32922\n"
                                 "[Recent File List]\n"
                                 "File1=/docs/first.txt\n"
                                 "File0=/docs/not read either.txt\n"
                                 "File2=/docs/caf\xc3\xa9.txt\n"
                                 "File3=/docs/100%E9.txt\n"
                                 "File11=/docs/not read.txt\n"
                                 "File4Bytes=/docs/%E9t%E9.txt\n"
                                 "File5Bytes=/docs/cut%E\n"
                                 "File6Bytes=/docs/not hex %G1\n"
                                 "File7Bytes=/docs/lower%e9.txt\n"
                                 "File8Bytes=/docs/zero%00.txt\n"
                                 "File9Bytes=\n"
                                 "File10Bytes=/docs/unescaped \xc3\xa9.txt\n";
    TestFiles::CapturedLog log;
    ASSERT_TRUE(log.Opened());
    const std::vector<std::string> paths = ListOnDisk();
    EXPECT_EQ(paths, (std::vector<std::string>{"/docs/first.txt", "/docs/caf\xc3\xa9.txt", "/docs/100%E9.txt",
                                               "/docs/\xe9t\xe9.txt"}));

    // A name typed into the file in Latin-1 is that file, and the UTF-8 names beside it stay as they are;
    // storing the list again keeps every one.
    std::ofstream(ConfFile()) << "[Recent File List]\nFile1=/docs/caf\xc3\xa9.txt\nFile2=/docs/typed \xe9.txt\n";
    const std::vector<std::string> typed = {"/docs/caf\xc3\xa9.txt", "/docs/typed \xe9.txt"};
    EXPECT_EQ(ListOnDisk(), typed);
    {
        CRegistryProfile profile;
        ASSERT_TRUE(profile.Open(Home()));
        profile.AddToRecentFileList(profile.GetRecentFileList().GetHistoryFile(0));
    }
    EXPECT_EQ(ListOnDisk(), typed);
    const std::string lines = log.Messages();
    for (int number : {5, 6, 7, 8, 9, 10}) {
        EXPECT_NE(lines.find("Recent file " + std::to_string(number) + " of the profile is no stored path"),
                  std::string::npos)
            << number << "\n" << lines;
    }
    EXPECT_EQ(lines.find("Recent file 4 "), std::string::npos) << lines;
}

}  // namespace
