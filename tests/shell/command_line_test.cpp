/*
 * Checks two steps on the way from a command line to a document. CCmdLine::ParseArguments turns
 * the arguments into a command, a source kind and a source text, run here from a table with a
 * fresh object for each case. GetPathFileFull turns a typed name into the full path of an existing
 * file. Its tests use real files in a temporary folder that the fixture makes the current
 * directory, so they depend on SetUp and TearDown running around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "shell/logic/command_line.h"
#include "tests/foundation/temp_folder.h"

namespace {

struct CmdCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::wstring> args;
    CCmdLine::ShellCommand command;
    int kind;
    std::wstring source;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const CmdCase& c, std::ostream* os) { *os << c.name; }

class CommandLineTable : public ::testing::TestWithParam<CmdCase> {};

TEST_P(CommandLineTable, ParsesArguments)
{
    const CmdCase& c = GetParam();
    CCmdLine cmd;
    cmd.ParseArguments(c.args);
    EXPECT_EQ(cmd.m_nShellCommand, c.command);
    EXPECT_EQ(cmd.m_nSourceKind, c.kind);
    EXPECT_EQ(cmd.m_strSource, c.source);
}

// A source switch fixes the kind, and the text after it sets the source and makes the command
// FileOpen, so /c alone stays FileNew. Once a source switch is in, later switches are not acted
// on: in SwitchAfterSourceIsText, /Register loses its slash and becomes the text, with no
// registration. The prefix matters for unknown names: -p is dropped as a switch, while /p is
// opened as a path.
const CmdCase kCmdCases[] = {
    {"Nothing", {}, CCmdLine::FileNew, SOURCE_NONE, L""},
    {"PlainFile", {L"report.txt"}, CCmdLine::FileOpen, SOURCE_FILE, L"report.txt"},
    {"FileSwitch", {L"/f", L"a.doc"}, CCmdLine::FileOpen, SOURCE_FILE, L"a.doc"},
    {"UrlSwitch", {L"/u", L"http://x.org/p"}, CCmdLine::FileOpen, SOURCE_URL, L"http://x.org/p"},
    {"UrlSwitchDash", {L"-u", L"http://x.org/p"}, CCmdLine::FileOpen, SOURCE_URL, L"http://x.org/p"},
    {"UpperCaseSwitch", {L"/U", L"http://x.org"}, CCmdLine::FileOpen, SOURCE_URL, L"http://x.org"},
    {"ClipboardSwitchAlone", {L"/c"}, CCmdLine::FileNew, SOURCE_CLIPBOARD, L""},
    {"ClipboardWithText", {L"-c", L"some text"}, CCmdLine::FileOpen, SOURCE_CLIPBOARD, L"some text"},
    // After a source switch every argument replaces the text; the first kind stays.
    {"LastArgumentWins", {L"-F", L"name.txt", L"-u", L"http://x.org"}, CCmdLine::FileOpen, SOURCE_FILE, L"http://x.org"},
    {"SwitchAfterSourceIsText", {L"/u", L"/Register"}, CCmdLine::FileOpen, SOURCE_URL, L"Register"},
    {"Register", {L"/Register"}, CCmdLine::AppRegister, SOURCE_NONE, L""},
    {"Regserver", {L"-regserver"}, CCmdLine::AppRegister, SOURCE_NONE, L""},
    {"Unregister", {L"/Unregister"}, CCmdLine::AppUnregister, SOURCE_NONE, L""},
    {"Unregserver", {L"-UNREGSERVER"}, CCmdLine::AppUnregister, SOURCE_NONE, L""},
    {"Dde", {L"/dde"}, CCmdLine::FileDDE, SOURCE_NONE, L""},
    {"Embedding", {L"-Embedding"}, CCmdLine::FileNew, SOURCE_NONE, L""},
    {"PrintSwitchIgnored", {L"-p"}, CCmdLine::FileNew, SOURCE_NONE, L""},
    {"EmptyArgumentIgnored", {L""}, CCmdLine::FileNew, SOURCE_NONE, L""},
    // On Linux "/x" is a switch only for a name the program knows; anything else is a path.
    {"AbsolutePath", {L"/home/user/doc.txt"}, CCmdLine::FileOpen, SOURCE_FILE, L"/home/user/doc.txt"},
    {"ShortAbsolutePath", {L"/p"}, CCmdLine::FileOpen, SOURCE_FILE, L"/p"},
    {"PathNamedLikeSwitchPrefix", {L"/fu"}, CCmdLine::FileOpen, SOURCE_FILE, L"/fu"},
    {"FileThenPath", {L"/f", L"/tmp/x.txt"}, CCmdLine::FileOpen, SOURCE_FILE, L"/tmp/x.txt"},
    {"QuotedArgumentKept", {L"\"a b.txt\""}, CCmdLine::FileOpen, SOURCE_FILE, L"\"a b.txt\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTable, ::testing::ValuesIn(kCmdCases),
                         [](const ::testing::TestParamInfo<CmdCase>& info) { return std::string(info.param.name); });

// Covers the flags that the table leaves uncompared. Being started for embedding or automation
// turns the splash off.
TEST(CommandLine, EmbeddingAndAutomationFlags)
{
    CCmdLine embedded;
    embedded.ParseArguments({L"-Embedding"});
    EXPECT_TRUE(embedded.m_bRunEmbedded);
    EXPECT_FALSE(embedded.m_bShowSplash);
    EXPECT_FALSE(embedded.m_bOleUserControl);

    CCmdLine automated;
    automated.ParseArguments({L"/automation"});
    EXPECT_TRUE(automated.m_bRunAutomated);
    EXPECT_FALSE(automated.m_bShowSplash);
}

class PathFileFull : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.empty());
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // test looks for it.
        std::ofstream(m_dir + "/doc.txt") << "text";
        mkdir((m_dir + "/folder").c_str(), 0700);
        // Given a null buffer, getcwd allocates one, which has to be freed once its text is
        // copied.
        char* cwd = getcwd(nullptr, 0);
        m_oldCwd = cwd;
        std::free(cwd);
        // The current directory belongs to the whole process: relative names resolve in the
        // temporary folder until TearDown goes back.
        ASSERT_EQ(chdir(m_dir.c_str()), 0);
    }
    void TearDown() override { EXPECT_EQ(chdir(m_oldCwd.c_str()), 0); }
    // Widens char by char, which suits ASCII paths but would not decode UTF-8.
    std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }
    // Must stay above m_dir: members are initialised in declaration order, and m_dir takes its
    // path from this one.
    TestFiles::TempFolder m_temp;
    const std::string m_dir = m_temp.Path();
    std::string m_oldCwd;
};

TEST_F(PathFileFull, RelativeFileBecomesFullPath)
{
    const auto full = GetPathFileFull(L"doc.txt");
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(*full, W(m_dir + "/doc.txt"));
}

TEST_F(PathFileFull, QuotesAreSkippedAndCut)
{
    // The opening quote is dropped and the name ends at the next quote, so the words after it play
    // no part.
    const auto full = GetPathFileFull(L"\"doc.txt\" trailing text");
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(*full, W(m_dir + "/doc.txt"));
}

TEST_F(PathFileFull, RefusesMissingFileFolderAndEmptyText)
{
    EXPECT_FALSE(GetPathFileFull(L"missing.txt").has_value());
    EXPECT_FALSE(GetPathFileFull(L"folder").has_value());
    EXPECT_FALSE(GetPathFileFull(L"\"\"").has_value());
    EXPECT_FALSE(GetPathFileFull(L"").has_value());
}

TEST_F(PathFileFull, LongPathIsNeverCut)
{
    // Deeper than the old 260-character buffer: found whole, never a truncated neighbour.
    std::string path = m_dir;
    // Twelve names of 30 characters, each with a slash, add 372, so the path passes 260 however
    // short the temporary folder's own path is. Each folder is made inside the one before it.
    for (int i = 0; i < 12; ++i) {
        path += "/" + std::string(30, static_cast<char>('a' + i));
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    }
    std::ofstream(path + "/deep.txt") << "x";
    const auto full = GetPathFileFull(W(path + "/deep.txt"));
    ASSERT_TRUE(full.has_value());
    EXPECT_GT(full->size(), 260u);
    EXPECT_EQ(*full, W(path + "/deep.txt"));
    // The same path cut at 260 characters names nothing.
    EXPECT_FALSE(GetPathFileFull(W((path + "/deep.txt").substr(0, 260))).has_value());
}

}  // namespace
