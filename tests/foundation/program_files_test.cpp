// Where the program's own files lie: beside a program in a folder of its own that its user may write to, in
// the user's folders for an installed one or one in a folder it may not write to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/program_files.h"
#include "foundation/strings.h"
#include "platform/user_folders.h"
#include "tests/foundation/config_test_support.h"

namespace {

using ConfigTest::ModeOf;
using NsGlobal::ProgramFolder;
using TestFiles::TempFolder;

// Sets or clears environment variables for the length of its life.
class ScopedEnvironment {
public:
    ~ScopedEnvironment()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }
    void Set(const std::string& name, const char* value)
    {
        const char* old = getenv(name.c_str());
        m_saved.push_back({name, old != nullptr, old != nullptr ? old : ""});
        if (value != nullptr)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

private:
    struct Saved {
        std::string name;
        bool had;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

// A folder tree of the test with the user's folders pointed into it.
class ProgramFilesPlace : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_env.Set("XDG_CONFIG_HOME", m_dir.File("config").c_str());
        m_env.Set("XDG_DATA_HOME", m_dir.File("data").c_str());
        m_env.Set("XDG_STATE_HOME", m_dir.File("state").c_str());
    }
    std::string MakeFolder(const std::string& name, mode_t mode)
    {
        std::string err;
        EXPECT_TRUE(NsPlatform::MakeFolders(m_dir.File(name), err)) << err;
        EXPECT_EQ(chmod(m_dir.File(name).c_str(), mode), 0);
        return m_dir.File(name);
    }
    void ExpectUserFolders(const NsGlobal::ProgramFilesPlace& place, const std::string& what)
    {
        EXPECT_FALSE(place.besideProgram) << what;
        EXPECT_EQ(place.PathOf(ProgramFolder::Config, "quillet.cfg"), m_dir.File("config/quillet/quillet.cfg")) << what;
        EXPECT_EQ(place.PathOf(ProgramFolder::Data, "quillet_history.bin"),
                  m_dir.File("data/quillet/quillet_history.bin"))
            << what;
        EXPECT_EQ(place.PathOf(ProgramFolder::State, "quillet.log"), m_dir.File("state/quillet/quillet.log")) << what;
    }
    void ExpectBeside(const NsGlobal::ProgramFilesPlace& place, const std::string& folder, const std::string& what)
    {
        EXPECT_TRUE(place.besideProgram) << what;
        for (ProgramFolder kind : {ProgramFolder::Config, ProgramFolder::Data, ProgramFolder::State})
            EXPECT_EQ(place.PathOf(kind, "f"), folder + "/f") << what;
    }

    TempFolder m_dir;
    ScopedEnvironment m_env;
};

TEST_F(ProgramFilesPlace, AFolderOfItsOwnKeepsTheFilesBesideTheProgramAndAnyOtherSendsThemToTheUsersFolders)
{
    const std::string run = MakeFolder("run", 0755);
    ExpectBeside(NsGlobal::DecideProgramFilesPlace(run), run, "a run folder of the user's own");
    ExpectBeside(NsGlobal::DecideProgramFilesPlace(MakeFolder("private", 0700)), m_dir.File("private"), "private");

    // An installed program: its desktop entry lies in the install's data folder beside its program folder,
    // whether or not its user may write to the program folder.
    const std::string bin = MakeFolder("prefix/bin", 0755);
    MakeFolder("prefix/share/applications", 0755);
    TestFiles::WriteFile(m_dir.File("prefix/share/applications/com.brambleton.Quillet.desktop"), "[Desktop Entry]\n");
    ExpectUserFolders(NsGlobal::DecideProgramFilesPlace(bin), "installed, in a folder its user may write to");
    // Another program's entry there says nothing about this one.
    const std::string otherBin = MakeFolder("other/bin", 0755);
    MakeFolder("other/share/applications", 0755);
    TestFiles::WriteFile(m_dir.File("other/share/applications/org.example.Other.desktop"), "[Desktop Entry]\n");
    ExpectBeside(NsGlobal::DecideProgramFilesPlace(otherBin), otherBin, "another program's install");

    // A folder its user may not write to, even where root's privilege would let the program write.
    ExpectUserFolders(NsGlobal::DecideProgramFilesPlace(MakeFolder("locked", 0555)), "read-only folder");
    ExpectUserFolders(NsGlobal::DecideProgramFilesPlace(MakeFolder("no-owner-write", 0575)), "owner may not write");
    ExpectUserFolders(NsGlobal::DecideProgramFilesPlace(m_dir.File("missing")), "a folder that is not there");
    ExpectUserFolders(NsGlobal::DecideProgramFilesPlace(""), "an unknown folder");

    // Deciding makes no folder.
    EXPECT_FALSE(TestFiles::Exists(m_dir.File("config")));
    EXPECT_FALSE(TestFiles::Exists(m_dir.File("state")));
}

TEST_F(ProgramFilesPlace, TheUsersFoldersFollowTheBaseDirectoryRules)
{
    const std::string home = MakeFolder("home", 0700);
    const std::string locked = MakeFolder("locked", 0555);
    struct Case {
        const char* what;
        const char* config;  // the variables' values; null unsets
        const char* data;
        const char* state;
        const char* home;
        std::string expectConfig, expectData, expectState;
    };
    const Case cases[] = {
        {"unset: the defaults under $HOME", nullptr, nullptr, nullptr, home.c_str(), home + "/.config/quillet",
         home + "/.local/share/quillet", home + "/.local/state/quillet"},
        {"relative values are ignored", "cfg", "data", "", home.c_str(), home + "/.config/quillet",
         home + "/.local/share/quillet", home + "/.local/state/quillet"},
        {"absolute values are taken", "/x/c", "/x/d", "/x/s", home.c_str(), "/x/c/quillet", "/x/d/quillet",
         "/x/s/quillet"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment env;
        env.Set("XDG_CONFIG_HOME", c.config);
        env.Set("XDG_DATA_HOME", c.data);
        env.Set("XDG_STATE_HOME", c.state);
        env.Set("HOME", c.home);
        const NsGlobal::ProgramFilesPlace place = NsGlobal::DecideProgramFilesPlace(locked);
        EXPECT_FALSE(place.besideProgram) << c.what;
        EXPECT_EQ(place.config, c.expectConfig) << c.what;
        EXPECT_EQ(place.data, c.expectData) << c.what;
        EXPECT_EQ(place.state, c.expectState) << c.what;
    }
}

TEST_F(ProgramFilesPlace, MakingTheUsersFoldersMakesEachMissingOnePrivateAndKeepsTheOthers)
{
    const std::string existing = MakeFolder("existing", 0755);
    std::string err;
    ASSERT_TRUE(NsPlatform::MakeFolders(existing + "/a/quillet", err)) << err;
    EXPECT_EQ(ModeOf(existing), 0755u) << "an existing folder keeps its mode";
    EXPECT_EQ(ModeOf(existing + "/a"), 0700u);
    EXPECT_EQ(ModeOf(existing + "/a/quillet"), 0700u);
    ASSERT_TRUE(NsPlatform::MakeFolders(existing + "/a/quillet", err)) << "a second time finds them there";

    TestFiles::WriteFile(existing + "/file", "x");
    EXPECT_FALSE(NsPlatform::MakeFolders(existing + "/file/quillet", err));
    EXPECT_NE(err.find("is not a folder"), std::string::npos) << err;
}

// Root passes every access check: the folder's bits, read for the class root falls in, still decide, and a
// read-only mount is never a folder of the program's own.
TEST_F(ProgramFilesPlace, ForRootTheFoldersBitsAndMountDecide)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "handing a folder to another user and mounting need root";
    const std::string others = MakeFolder("others", 0755);
    ASSERT_EQ(chown(others.c_str(), 65534, 65534), 0);
    ExpectUserFolders(NsGlobal::DecideProgramFilesPlace(others), "another user's folder that others may not write to");
    ASSERT_EQ(chmod(others.c_str(), 0757), 0);
    ExpectBeside(NsGlobal::DecideProgramFilesPlace(others), others, "another user's folder that others may write to");

    const std::string mounted = MakeFolder("mounted", 0755);
    if (mount("tmpfs", mounted.c_str(), "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0)
        GTEST_SKIP() << "a tmpfs cannot be mounted here";
    ExpectUserFolders(NsGlobal::DecideProgramFilesPlace(mounted), "a read-only mount");
    umount2(mounted.c_str(), MNT_DETACH);
}

TEST(ProgramFilesOfThisProcess, TheTestProgramsOwnFolderKeepsThemBesideIt)
{
    std::wstring folder;
    ASSERT_EQ(NsGlobal::GetModuleFolder(folder), 0);
    const NsGlobal::ProgramFilesPlace& place = NsGlobal::GetProgramFilesPlace();
    EXPECT_TRUE(place.besideProgram);
    EXPECT_EQ(NsGlobal::GetProgramFilePath(ProgramFolder::State, "quillet.log"),
              NsGlobal::ToStdString(folder) + "/quillet.log");
    EXPECT_EQ(&place, &NsGlobal::GetProgramFilesPlace()) << "decided once";
}

}  // namespace
