// The program as a desktop installs it: cmake --install into a temporary DESTDIR under /usr, started from
// there as "Open with" in a file manager starts it, with its home and the user's folders in the test's folder.
// It keeps its files in those folders, never beside the installed executable.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "documents/history_file.h"
#include "tests/e2e/e2e_support.h"
#include "tests/foundation/temp_folder.h"

namespace {

using E2e::ReadText;

unsigned ModeOf(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0u;
}

// The value of a key of the desktop entry's main group.
std::string EntryValue(const std::string& entry, const std::string& key)
{
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, key.size() + 1, key + "=") == 0)
            return line.substr(key.size() + 1);
    }
    return std::string();
}

class InstalledProgram : public E2e::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_dest = m_dir + "/dest";
        const std::string install = "DESTDIR='" + m_dest + "' '" QUILLET_CMAKE_COMMAND "' --install '" QUILLET_BUILD_DIR
                                    "' --prefix /usr >'" + m_dir + "/install.log' 2>&1";
        ASSERT_EQ(std::system(install.c_str()), 0) << ReadText(m_dir + "/install.log");
        m_bin = m_dest + "/usr/bin";
        m_exe = m_bin + "/quillet";
        // As a package leaves it: no user's to write to, by its bits (root passes every access check).
        ASSERT_EQ(chmod(m_bin.c_str(), 0555), 0);

        for (const char* folder : {"/home", "/config", "/data", "/state"})
            ASSERT_EQ(mkdir((m_dir + folder).c_str(), 0700), 0);
        m_environment = {{"HOME", m_dir + "/home"},
                         {"XDG_CONFIG_HOME", m_dir + "/config"},
                         {"XDG_DATA_HOME", m_dir + "/data"},
                         {"XDG_STATE_HOME", m_dir + "/state"}};
        m_logPath = m_dir + "/state/quillet/quillet.log";
        // The user's configuration, where an installed program reads it.
        ASSERT_EQ(mkdir((m_dir + "/config/quillet").c_str(), 0700), 0);
        m_configPath = m_dir + "/config/quillet/quillet.cfg";
        m_historyPath = m_dir + "/data/quillet/quillet_history.bin";
    }

    std::string m_dest;
    std::string m_bin;
    std::string m_historyPath;
};

TEST_F(InstalledProgram, KeepsItsFilesInTheUsersFoldersAndItsHistoryAcrossStarts)
{
    // The desktop entry starts the installed program with the file's path, one start per file.
    const std::string entry = ReadText(m_dest + "/usr/share/applications/com.brambleton.Quillet.desktop");
    ASSERT_EQ(EntryValue(entry, "Exec"), "quillet %f") << entry;

    ASSERT_TRUE(StartService());
    std::ofstream(m_dir + "/report.txt") << "A short report. It has three sentences. The service ranks them.";
    pid_t pid = Start({m_dir + "/report.txt"});
    ASSERT_TRUE(WaitForLog("|INFO| Summary window opened for '" + m_dir + "/report.txt'.")) << Log();
    EXPECT_EQ(Recorded().size(), 1u) << Log();
    // The folders it made for its log and its history are the user's alone.
    EXPECT_EQ(ModeOf(m_dir + "/state/quillet"), 0700u);
    EXPECT_EQ(ModeOf(m_dir + "/data/quillet"), 0700u);

    // The summary is kept at the exit question.
    ASSERT_NO_FATAL_FAILURE(CloseKeepingTheSummary(pid));
    std::vector<CHistoryFile*> entries;
    std::string err;
    ASSERT_EQ(CHistoryStore(m_historyPath).Load(entries, err), 0) << err;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->GetName(), L"report.txt");
    for (CHistoryFile* kept : entries)
        delete kept;

    // The next start finds it there, and a second start hands its file to the running window and ends.
    pid = Start({});
    ASSERT_TRUE(WaitForLog("|INFO| Loaded '1' history items.")) << Log();
    std::ofstream(m_dir + "/notes.txt") << "Some notes. They are short. The service ranks them too.";
    const pid_t second = Start({m_dir + "/notes.txt"});
    EXPECT_EQ(WaitExit(second), 0);
    ASSERT_TRUE(WaitForLog("|INFO| Summary window opened for '" + m_dir + "/notes.txt'.")) << Log();
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);

    // The configuration stays where it was read, and nothing lies beside the installed program.
    const std::string config = ReadText(m_configPath);
    EXPECT_NE(config.find("\"ServerAddress\":\"" + m_serverAddress + "\""), std::string::npos) << config;
    EXPECT_EQ(TestFiles::FolderNames(m_bin), std::vector<std::string>{"quillet"});
}

}  // namespace
