// The configuration file on a filesystem that has run full: a change fails, says why, and the file
// keeps its old settings.
#include <gtest/gtest.h>

#include <string>

#include "foundation/onl_sum_config.h"
#include "tests/foundation/config_test_support.h"
#include "tests/foundation/small_tmpfs.h"

// The store is filled with two settings first, then the disk is used up, so each later change has
// old content to lose. The checks cover the returned code, the error text, the bytes on disk and,
// at the end, what a new store reads.
TEST(ConfigFullFilesystem, AChangeThatCannotBeWrittenFailsAndTheFileKeepsItsSettings)
{
    TestFiles::SmallTmpfs disk(64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    ConfigTest::KeyHome keys;  // the user key lies on an ordinary filesystem
    const std::string path = disk.File("quillet.cfg");

    std::string old;
    {
        // The inner scope ends this store before the file is opened again below, because an open
        // store keeps its file locked and the second Open would be refused.
        OnlSumConfig store;
        std::string err;
        ASSERT_EQ(store.Open(path, err), 0) << err;
        ASSERT_EQ(store.SetString(OnlSumConfig::kServerAddress, "old.example.com", err), 0) << err;
        ASSERT_EQ(store.SetString(OnlSumConfig::kSessionKey, "old-key", err), 0) << err;
        // The bytes are taken before the disk is filled. They hold the session key in its
        // protected form, so the later comparisons also show that it was not sealed anew.
        old = ConfigTest::ReadFile(path);
        ASSERT_TRUE(disk.Fill());

        struct Change {
            const char* key;
            bool isInt;
            std::string text;
        };
        // One change of a plain text setting, one of a secret that has to be protected first, and
        // one that adds an integer under a key the file does not have yet.
        const Change changes[] = {
            {OnlSumConfig::kServerAddress, false, "new.example.com:8080"},
            {OnlSumConfig::kSessionKey, false, "new-key"},
            {"count", true, ""},
        };
        for (const Change& change : changes) {
            // Emptied so that the text checked below comes from this change and not from the one
            // before.
            err.clear();
            const int result = change.isInt ? store.SetInt(change.key, 7, err) : store.SetString(change.key, change.text, err);
            EXPECT_EQ(result, -1) << change.key;
            EXPECT_NE(err.find("No space left on device"), std::string::npos) << change.key << ": " << err;
            EXPECT_EQ(ConfigTest::ReadFile(path), old) << change.key;
        }
    }
    OnlSumConfig reread;
    std::string err;
    ASSERT_EQ(reread.Open(path, err), 0) << err;
    std::string value;
    EXPECT_EQ(reread.GetString(OnlSumConfig::kServerAddress, value), 0);
    EXPECT_EQ(value, "old.example.com");
    EXPECT_EQ(reread.GetString(OnlSumConfig::kSessionKey, value), 0);
    EXPECT_EQ(value, "old-key");
    int count = 0;
    // The refused integer was a new key, so a store that reads the file afterwards must not find
    // it at all.
    EXPECT_EQ(reread.GetInt("count", count), -1);
}
