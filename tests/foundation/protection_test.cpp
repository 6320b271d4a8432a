#include <gtest/gtest.h>

#include <regex>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/protection.h"
#include "tests/foundation/config_test_support.h"

namespace {

using ConfigTest::KeyHome;

const std::regex kProtectedForm("^quillet:protected:v1:[A-Za-z0-9+/]+=*$");

std::string Protect(const std::string& plain)
{
    std::string text;
    std::string err;
    EXPECT_EQ(NsPlatform::ProtectForUser(plain, text, err), 0) << err;
    return text;
}

TEST(Protection, RoundTripsThroughTheUserKey)
{
    KeyHome home;
    for (const std::string& plain : {std::string("K-123"), std::string(), std::string("\"\\\n\xC3\xA9", 5),
                                    std::string(3000, 'x')}) {
        const std::string text = Protect(plain);
        EXPECT_TRUE(std::regex_match(text, kProtectedForm)) << text;
        EXPECT_TRUE(NsPlatform::IsProtectedText(text));
        if (!plain.empty()) {
            EXPECT_EQ(text.find(plain), std::string::npos);
        }
        std::string back;
        std::string err;
        EXPECT_EQ(NsPlatform::UnprotectForUser(text, back, err), 0) << err;
        EXPECT_EQ(back, plain);
    }
    EXPECT_NE(Protect("same"), Protect("same"));  // a fresh nonce each time
}

TEST(Protection, CreatesAPrivateKeyOnFirstUse)
{
    KeyHome home;
    struct stat st {};
    EXPECT_NE(stat(home.KeyFile().c_str(), &st), 0);
    std::string path;
    std::string err;
    ASSERT_TRUE(NsPlatform::UserKeyPath(path, err));
    EXPECT_EQ(path, home.KeyFile());

    Protect("x");
    EXPECT_EQ(ConfigTest::ModeOf(home.KeyFolder()), 0700u);
    EXPECT_EQ(ConfigTest::ModeOf(home.KeyFile()), 0600u);
    const std::string key = ConfigTest::ReadFile(home.KeyFile());
    EXPECT_EQ(key.size(), 32u);

    Protect("y");  // later uses keep the key
    EXPECT_EQ(ConfigTest::ReadFile(home.KeyFile()), key);
    // Nothing but the key is left in the folder.
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home.KeyFolder())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
}

TEST(Protection, MakesMissingConfigurationFolders)
{
    ConfigTest::TempFolder dir;
    KeyHome home(dir.File("a/b/config"));
    Protect("x");
    EXPECT_EQ(ConfigTest::ModeOf(dir.File("a/b/config")), 0700u);
    EXPECT_EQ(ConfigTest::ModeOf(dir.File("a/b/config/quillet/user.key")), 0600u);
}

TEST(Protection, FallsBackToTheHomeFolder)
{
    ConfigTest::TempFolder dir;
    const char* oldHome = getenv("HOME");
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    KeyHome relative("not/absolute");  // a relative $XDG_CONFIG_HOME is ignored
    setenv("HOME", dir.Path().c_str(), 1);
    std::string path;
    std::string err;
    EXPECT_TRUE(NsPlatform::UserKeyPath(path, err));
    EXPECT_EQ(path, dir.Path() + "/.config/quillet/user.key");
    std::string text;
    EXPECT_EQ(NsPlatform::ProtectForUser("s", text, err), 0) << err;
    EXPECT_EQ(ConfigTest::ModeOf(path), 0600u);
    if (oldHome != nullptr)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST(Protection, OpeningNeverCreatesAKey)
{
    std::string text;
    {
        KeyHome first;
        text = Protect("K-123");
    }
    KeyHome second;
    std::string plain = "untouched";
    std::string err;
    EXPECT_EQ(NsPlatform::UnprotectForUser(text, plain, err), -1);
    EXPECT_EQ(plain, "untouched");
    EXPECT_EQ(ConfigTest::ModeOf(second.KeyFile()), 0u);
    EXPECT_EQ(err.find("K-123"), std::string::npos);
}

TEST(Protection, AnotherUsersKeyDoesNotOpenIt)
{
    std::string text;
    {
        KeyHome first;
        text = Protect("K-123");
    }
    KeyHome second;
    Protect("other");  // this home has a key of its own
    std::string plain;
    std::string err;
    EXPECT_EQ(NsPlatform::UnprotectForUser(text, plain, err), -1);
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(err.find("K-123"), std::string::npos);
}

TEST(Protection, DamagedTextsFail)
{
    KeyHome home;
    const std::string good = Protect("K-123");
    const std::string marker = NsPlatform::kProtectedMarker;
    std::string flipped = good;
    flipped[marker.size() + 30] = flipped[marker.size() + 30] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        "K-123",                                   // no marker
        marker,                                    // nothing behind it
        marker + "AAAA",                           // too short to hold a sealed value
        marker + "!!!not base64!!!",
        good.substr(0, good.size() - 4),           // cut
        good + "AAAA",                             // lengthened
        flipped,
    };
    for (const std::string& text : cases) {
        std::string plain = "untouched";
        std::string err;
        EXPECT_EQ(NsPlatform::UnprotectForUser(text, plain, err), -1) << text;
        EXPECT_EQ(plain, "untouched");
    }
}

TEST(Protection, UnusableKeyFolderMakesProtectionFail)
{
    ConfigTest::TempFolder dir;
    ConfigTest::WriteFile(dir.File("file"), "x");
    KeyHome home(dir.File("file") + "/sub");  // below a plain file: no folder can be made
    std::string text = "untouched";
    std::string err;
    EXPECT_EQ(NsPlatform::ProtectForUser("K-123", text, err), -1);
    EXPECT_EQ(text, "untouched");
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(err.find("K-123"), std::string::npos);
}

TEST(Protection, RefusesAKeyFileOthersCanReadOrALink)
{
    KeyHome home;
    Protect("x");
    ASSERT_EQ(chmod(home.KeyFile().c_str(), 0644), 0);
    std::string text;
    std::string err;
    EXPECT_EQ(NsPlatform::ProtectForUser("K-123", text, err), -1);
    EXPECT_NE(err.find("not a private file"), std::string::npos) << err;

    ASSERT_EQ(chmod(home.KeyFile().c_str(), 0600), 0);
    ASSERT_EQ(rename(home.KeyFile().c_str(), (home.KeyFile() + ".real").c_str()), 0);
    ASSERT_EQ(symlink((home.KeyFile() + ".real").c_str(), home.KeyFile().c_str()), 0);
    EXPECT_EQ(NsPlatform::ProtectForUser("K-123", text, err), -1);
}

TEST(Protection, RefusesAKeyOfTheWrongSize)
{
    KeyHome home;
    Protect("x");
    ConfigTest::WriteFile(home.KeyFile(), "short");
    std::string text;
    std::string err;
    EXPECT_EQ(NsPlatform::ProtectForUser("K-123", text, err), -1);
    EXPECT_NE(err.find("wrong size"), std::string::npos) << err;
}

}  // namespace
