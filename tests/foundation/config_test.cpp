/*
 * Drives OnlSumConfig through its public calls and compares the JSON file it keeps, mostly byte
 * for byte, with what the calls should have produced. A fixture gives each test its own folder and
 * its own key folder, so sealed secrets can be opened within a test but not under another key
 * folder. Values are usually checked twice: in the store that set them, and through a second store
 * that reads the file. As an open store locks its file, the first store must be closed or
 * destroyed before the second one opens. Failure cases check that the file on disk is still what
 * it was before the call.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "foundation/onl_sum_config.h"
#include "platform/protection.h"
#include "tests/foundation/captured_log.h"
#include "tests/foundation/config_test_support.h"

namespace {

using ConfigTest::ReadFile;
using ConfigTest::WriteFile;

// A regular expression for a protected value as it stands in the file, quotes included: the marker
// with its version, then Base64 text with optional padding. Tests join it into patterns for the
// whole file, since the sealed bytes themselves are not compared.
const char* const kProtected = R"("quillet:protected:v1:[A-Za-z0-9+/]+=*")";

// Google Test builds a new fixture for each test, so no file, key or environment setting passes
// from one test to the next.
class ConfigStore : public ::testing::Test {
protected:
    // Opens a store on the test's file; the file is created when missing.
    void OpenStore(OnlSumConfig& store)
    {
        std::string err;
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with a store that is not open.
        ASSERT_EQ(store.Open(m_path, err), 0) << err;
        ASSERT_EQ(store.GetPath(), m_path);
    }
    std::string FileText() const { return ReadFile(m_path); }
    // regex_match needs the pattern to cover the whole text, so an extra or missing member fails
    // the check as well as a wrong one.
    bool FileMatches(const std::string& pattern) const { return std::regex_match(FileText(), std::regex(pattern)); }
    // The value a second store reads from the file.
    std::string ReadBack(const std::string& key)
    {
        // This store needs the lock on the file, so callers first close their own store or let it
        // go out of scope; otherwise the Open here fails.
        OnlSumConfig other;
        std::string err;
        EXPECT_EQ(other.Open(m_path, err), 0) << err;
        // GetString leaves its output alone when the key is missing, so this text comes back and
        // can be told from a stored empty string.
        std::string value = "<absent>";
        other.GetString(key, value);
        return value;
    }

    ConfigTest::TempFolder m_dir;
    ConfigTest::KeyHome m_keys;
    // Built from m_dir, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    std::string m_path = m_dir.File("quillet.cfg");
};

TEST_F(ConfigStore, MissingFileIsCreatedEmptyAndFirstSettingWritesOneMember)
{
    OnlSumConfig store;
    OpenStore(store);
    // A new file has no bytes at all, not even "{}". The object appears with the first setting.
    EXPECT_EQ(FileText(), "");
    EXPECT_EQ(ConfigTest::ModeOf(m_path), 0600u);
    std::string value;
    EXPECT_EQ(store.GetString(OnlSumConfig::kServerAddress, value), -1);

    EXPECT_EQ(store.SetString(OnlSumConfig::kServerAddress, "api.example.com"), 0);
    EXPECT_EQ(FileText(), R"({"ServerAddress":"api.example.com"})");
    EXPECT_EQ(store.GetString(OnlSumConfig::kServerAddress, value), 0);
    EXPECT_EQ(value, "api.example.com");
}

// The steps build on each other in one store, so each expected text holds the results of all steps
// before it. Members are written in byte order of their keys, capitals before small letters:
// "ServerAddress", "Zeta", "a", "user_name", whatever the order in which they were set.
TEST_F(ConfigStore, EachKindOfChangeGivesExactBytes)
{
    OnlSumConfig store;
    OpenStore(store);
    // With isInt set, number is the value and text is ignored; otherwise text is the value. The
    // file member is the complete expected content after the step, so a step that disturbed
    // another setting would show.
    const struct {
        const char* key;
        bool isInt;
        const char* text;
        int number;
        const char* file;
    } steps[] = {
        {"user_name", false, "ann", 0, R"({"user_name":"ann"})"},
        {"Zeta", true, "", 5, R"({"Zeta":5,"user_name":"ann"})"},
        {"ServerAddress", true, "", -3, R"({"ServerAddress":-3,"Zeta":5,"user_name":"ann"})"},
        // Setting a key as text after it was an integer leaves only the text setting.
        {"ServerAddress", false, "h:8080", 0, R"({"ServerAddress":"h:8080","Zeta":5,"user_name":"ann"})"},
        {"Zeta", false, "", 0, R"({"ServerAddress":"h:8080","Zeta":"","user_name":"ann"})"},
        {"user_name", true, "", 2147483647, R"({"ServerAddress":"h:8080","Zeta":"","user_name":2147483647})"},
        {"a", false, "say \"hi\" \\ \n", 0,
         R"({"ServerAddress":"h:8080","Zeta":"","a":"say \"hi\" \\ \u000a","user_name":2147483647})"},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(step.isInt ? store.SetInt(step.key, step.number) : store.SetString(step.key, step.text), 0);
        EXPECT_EQ(FileText(), step.file) << step.key;
    }
    int number = 0;
    std::string text;
    // A key has one kind at a time. "ServerAddress" ended as text and "user_name" as an integer,
    // so asking for the other kind fails as if the key were missing.
    EXPECT_EQ(store.GetInt("ServerAddress", number), -1);
    EXPECT_EQ(store.GetString("user_name", text), -1);
    EXPECT_EQ(store.GetInt("user_name", number), 0);
    EXPECT_EQ(number, 2147483647);
    // Releases the lock, which ReadBack needs to open the same file.
    store.Close();
    EXPECT_EQ(ReadBack("a"), "say \"hi\" \\ \n");
}

// The address contains the text h","sessionkey":" which, written without escapes, would end its
// own string and add a second, empty "sessionkey" member. The test shows that it stays one value
// and that the real key survives.
TEST_F(ConfigStore, ServerAddressWithAQuoteKeepsTheKey)
{
    {
        OnlSumConfig store;
        OpenStore(store);
        EXPECT_EQ(store.SetString(OnlSumConfig::kSessionKey, "K-123"), 0);
        EXPECT_EQ(store.SetString(OnlSumConfig::kServerAddress, "h\",\"sessionkey\":\""), 0);
        // In the raw string two backslashes are the regular expression for one, so this expects
        // each quote inside the address to be written as \" in the file.
        EXPECT_TRUE(FileMatches(std::string(R"(\{"ServerAddress":"h\\",\\"sessionkey\\":\\"","sessionkey":)") +
                                kProtected + "\\}"))
            << FileText();
    }
    // Reading both keys through a new store shows that the parser, too, takes the escaped quotes
    // as part of the address.
    EXPECT_EQ(ReadBack(OnlSumConfig::kSessionKey), "K-123");
    EXPECT_EQ(ReadBack(OnlSumConfig::kServerAddress), "h\",\"sessionkey\":\"");
}

TEST_F(ConfigStore, SecretsAreStoredProtectedAndReadByASecondStore)
{
    {
        // The scope destroys the store before ReadBack opens the file; the text comparison alone
        // would not need that.
        OnlSumConfig store;
        OpenStore(store);
        EXPECT_EQ(store.SetString(OnlSumConfig::kServerAddress, "host"), 0);
        EXPECT_EQ(store.SetString(OnlSumConfig::kSessionKey, "K-123"), 0);
        EXPECT_EQ(store.SetString(OnlSumConfig::kUserPassword, "pw"), 0);
        EXPECT_EQ(store.SetString(OnlSumConfig::kUserName, "ann"), 0);
    }
    // "sessionkey" and "user_pwd" must match the protected form, while the address and the user
    // name stay readable. The order is again that of the keys, not that of the four calls above.
    EXPECT_TRUE(FileMatches(std::string(R"(\{"ServerAddress":"host","sessionkey":)") + kProtected +
                            R"(,"user_name":"ann","user_pwd":)" + kProtected + "\\}"))
        << FileText();
    EXPECT_EQ(FileText().find("K-123"), std::string::npos);
    EXPECT_EQ(ReadBack(OnlSumConfig::kSessionKey), "K-123");
    EXPECT_EQ(ReadBack(OnlSumConfig::kUserPassword), "pw");
    EXPECT_EQ(ReadBack(OnlSumConfig::kUserName), "ann");
}

TEST_F(ConfigStore, PlainSecretLoadsAndIsProtectedAtTheNextSave)
{
    // Both secrets stand in the file as plain text. Loading accepts them as they are, because they
    // do not begin with the protected marker.
    WriteFile(m_path, R"({"sessionkey":"K-123","user_pwd":"pw"})");
    OnlSumConfig store;
    OpenStore(store);
    std::string value;
    EXPECT_EQ(store.GetString(OnlSumConfig::kSessionKey, value), 0);
    EXPECT_EQ(value, "K-123");
    // A change to an unrelated key is enough: a save writes the whole file, and with it both
    // secrets go out in protected form.
    EXPECT_EQ(store.SetString(OnlSumConfig::kServerAddress, "host"), 0);
    EXPECT_TRUE(FileMatches(std::string(R"(\{"ServerAddress":"host","sessionkey":)") + kProtected +
                            R"(,"user_pwd":)" + kProtected + "\\}"))
        << FileText();
    EXPECT_EQ(FileText().find("K-123"), std::string::npos);
    store.Close();
    EXPECT_EQ(ReadBack(OnlSumConfig::kSessionKey), "K-123");
}

// The marker has a meaning only in the settings that hold secrets. Under another key such as
// "note" it is part of the text and comes back unchanged, with no attempt to open it.
TEST_F(ConfigStore, OtherKeysWithTheMarkerAreOrdinaryText)
{
    const std::string marked = std::string(NsPlatform::kProtectedMarker) + "AAAA";
    WriteFile(m_path, "{\"note\":\"" + marked + "\"}");
    OnlSumConfig store;
    OpenStore(store);
    std::string value;
    EXPECT_EQ(store.GetString("note", value), 0);
    EXPECT_EQ(value, marked);
}

TEST_F(ConfigStore, SecretThatCannotBeOpenedReadsAbsentAndIsKept)
{
    std::string sealed;
    {
        // While this object lives, the key folder is another one, so the value is sealed with a
        // key the store below will not have. Its destructor points the environment back at the
        // fixture's folder, which is why the sealing has its own scope.
        ConfigTest::KeyHome otherUser;
        std::string err;
        ASSERT_EQ(NsPlatform::ProtectForUser("K-123", sealed, err), 0) << err;
    }
    const std::string original = "{\"sessionkey\":\"" + sealed + "\"}";
    WriteFile(m_path, original);

    // Must stand before the store is opened, since opening is where a secret that cannot be read
    // is reported.
    TestFiles::CapturedLog log;
    OnlSumConfig store;
    OpenStore(store);
    std::string value = "untouched";
    EXPECT_EQ(store.GetString(OnlSumConfig::kSessionKey, value), -1);
    // A failed read leaves the caller's variable as it was.
    EXPECT_EQ(value, "untouched");
    const std::string lines = log.Text();
    // Exactly one line for the one secret, even though GetString has asked for it as well by now.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_NE(lines.find("|ERROR| "), std::string::npos);
    EXPECT_NE(lines.find("'sessionkey'"), std::string::npos);
    EXPECT_EQ(lines.find("K-123"), std::string::npos);
    // The marker is cut off before the search, so the log is checked for the sealed content
    // itself; neither the plain key nor its protected form may be logged.
    EXPECT_EQ(lines.find(sealed.substr(std::string(NsPlatform::kProtectedMarker).size())), std::string::npos);

    // Other changes write it back as it was; setting the key replaces it.
    EXPECT_EQ(store.SetString(OnlSumConfig::kServerAddress, "host"), 0);
    // The sealed text is the same as before, character for character. It could not have been
    // sealed anew, as the store never had the plain value, and dropping it would lose a key that
    // its own user can still open.
    EXPECT_EQ(FileText(), "{\"ServerAddress\":\"host\",\"sessionkey\":\"" + sealed + "\"}");
    EXPECT_EQ(store.SetString(OnlSumConfig::kSessionKey, "K-456"), 0);
    EXPECT_EQ(FileText().find(sealed), std::string::npos);
    store.Close();
    EXPECT_EQ(ReadBack(OnlSumConfig::kSessionKey), "K-456");
}

TEST_F(ConfigStore, WithoutProtectionTheSaveFailsAndNoSecretIsWritten)
{
    OnlSumConfig store;
    OpenStore(store);
    // Saves once while protection still works, so that the file has known content to compare with
    // after the failures.
    ASSERT_EQ(store.SetString(OnlSumConfig::kServerAddress, "host"), 0);

    WriteFile(m_dir.File("plain"), "x");
    // "plain" is a regular file, so no folder can exist below it and no key can be stored there.
    // This works for any user, root included, which a folder without write permission would not.
    ConfigTest::KeyHome unusable(m_dir.File("plain") + "/sub");
    std::string err;
    EXPECT_EQ(store.SetString(OnlSumConfig::kSessionKey, "K-123", err), -1);
    // The error names the setting so that the user can act on it, and the next check makes sure
    // that it does not quote the value.
    EXPECT_NE(err.find("cannot protect 'sessionkey'"), std::string::npos) << err;
    EXPECT_EQ(err.find("K-123"), std::string::npos);
    EXPECT_EQ(FileText(), R"({"ServerAddress":"host"})");
    EXPECT_EQ(store.SetInt("n", 1), -1);  // no save leaves the secret behind either
    EXPECT_EQ(FileText(), R"({"ServerAddress":"host"})");

    std::string value;
    EXPECT_EQ(store.GetString(OnlSumConfig::kSessionKey, value), 0);  // kept in memory for the run
    EXPECT_EQ(value, "K-123");
}

// A store holds text and integers only. Other JSON values load as empty text under their key, so
// the key is still present and GetString succeeds.
TEST_F(ConfigStore, LoadKeepsWhatItCannotRepresentAsText)
{
    WriteFile(m_path,
               "{\n  \"a\": true,\n  \"b\": 1.5,\n  \"c\": null,\n  \"d\": [1],\n  \"e\": {\"x\": 1},\n  \"n\": 7\n}\n");
    OnlSumConfig store;
    OpenStore(store);
    for (const char* key : {"a", "b", "c", "d", "e"}) {
        std::string value = "untouched";
        EXPECT_EQ(store.GetString(key, value), 0) << key;
        EXPECT_EQ(value, "") << key;
    }
    // 7 is a whole number and keeps its kind, while 1.5 above did not.
    int n = 0;
    EXPECT_EQ(store.GetInt("n", n), 0);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(store.SetInt("n", 8), 0);
    // The save rewrites the whole file from memory, so the five values it could not represent are
    // now empty strings on disk too. The keys remain.
    EXPECT_EQ(FileText(), R"({"a":"","b":"","c":"","d":"","e":"","n":8})");
}

// For each content Open has to fail, and the store must then act as one without a file, so that no
// later change or save can replace what it could not read.
TEST_F(ConfigStore, UnreadableFilesFailAndAreNeverOverwritten)
{
    // The content is a std::string because one case begins with a zero byte, which would end a C
    // string. In the last case the object adds 8 bytes around 102393 letters, which gives 102401,
    // one more than the limit.
    const struct {
        const char* name;
        std::string content;
        const char* err;
    } cases[] = {
        {"blanks", "   \n", "cannot parse cfg file"},
        {"array", "[1,2]", "cannot parse cfg file"},
        {"not JSON", "ServerAddress=host", "cannot parse cfg file"},
        {"string", "\"x\"", "cannot parse cfg file"},
        {"zero byte", std::string("\0{}", 3), "cannot parse cfg file"},
        {"too big", "{\"a\":\"" + std::string(102400 - 7, 'x') + "\"}", "cfg file is too big"},
    };
    for (const auto& c : cases) {
        WriteFile(m_path, c.content);
        OnlSumConfig store;
        std::string err;
        EXPECT_EQ(store.Open(m_path, err), -1) << c.name;
        EXPECT_EQ(err, c.err) << c.name;
        // An empty path is the sign that the store holds no file; the failed SetString and Save
        // below follow from it.
        EXPECT_EQ(store.GetPath(), "") << c.name;
        EXPECT_EQ(store.SetString(OnlSumConfig::kServerAddress, "host"), -1) << c.name;
        EXPECT_EQ(store.Save(err), -1) << c.name;
        // Checked after both attempts to write, not only after Open, because the danger lies in
        // the save that follows a failed load.
        EXPECT_EQ(ReadFile(m_path), c.content) << c.name;
        std::string value;
        EXPECT_EQ(store.GetString(OnlSumConfig::kServerAddress, value), 0) << c.name;  // in memory only
    }
}

TEST_F(ConfigStore, ADamagedObjectIsRefusedAndNeverOverwritten)
{
    // Each of these reads as an object without members; loading it as empty would let the next save
    // replace the stored key.
    const char* const damaged[] = {
        "{\"sessionkey\":\"K-123\",\"ServerAddress\":",
        "{\"sessionkey\":\"K-123\"",
        "{\"sessionkey\":\"K-123\"} trailing",
        "{\"\":\"x\",\"sessionkey\":\"K-123\"}",
    };
    // Here Open gives up altogether, unlike in the later tests where part of the file can be read
    // and a copy is kept. The key in the content must still be there after the attempted change.
    for (const char* content : damaged) {
        WriteFile(m_path, content);
        OnlSumConfig store;
        std::string err;
        EXPECT_EQ(store.Open(m_path, err), -1) << content;
        EXPECT_EQ(err, "cannot parse cfg file") << content;
        EXPECT_EQ(store.SetString(OnlSumConfig::kServerAddress, "host"), -1) << content;
        EXPECT_EQ(ReadFile(m_path), content);
    }
    // The other side of the rule: an object that really has no members is accepted, with blanks,
    // tabs and line ends inside or around the braces.
    for (const char* empty : {"{}", " { \t} \n"}) {
        WriteFile(m_path, empty);
        OnlSumConfig store;
        std::string err;
        EXPECT_EQ(store.Open(m_path, err), 0) << empty << err;
    }
}

TEST_F(ConfigStore, SizeLimitIsInclusive)
{
    // The braces, quotes, colon and the one-letter key take 8 bytes, so 102392 letters give
    // exactly 102400. One letter more is the "too big" case of the test above.
    const std::string exact = "{\"a\":\"" + std::string(102400 - 8, 'x') + "\"}";
    ASSERT_EQ(exact.size(), 102400u);
    WriteFile(m_path, exact);
    OnlSumConfig store;
    OpenStore(store);
    std::string value;
    EXPECT_EQ(store.GetString("a", value), 0);
    EXPECT_EQ(value.size(), 102400u - 8);
}

// The limit applies to the whole file as it would be written, after protection and escaping, and
// not to the length of the value passed in.
TEST_F(ConfigStore, AValueThatWouldMakeTheFileTooBigIsRefusedAndNothingIsWritten)
{
    const std::string before = R"({"ServerAddress":"api.example.com","sessionkey":"k1","user_name":"ann"})";
    struct Case {
        const char* key;
        std::string value;
    };
    // The second value has 81920 bytes, below the limit as plain text, but Base64 turns 3 bytes
    // into 4 and so needs more than 109000. The third has 20000 characters of 6 bytes each once
    // escaped, which makes 120000. The first and the last are too long as they are.
    const Case cases[] = {
        {OnlSumConfig::kServerAddress, std::string(10u * 1024u * 1024u, 'h')},
        {OnlSumConfig::kSessionKey, std::string(80u * 1024u, 'k')},  // fits plain, not protected
        {OnlSumConfig::kUserName, std::string(20000, '\x01')},       // each written as \u0001
        {"other", std::string(102400, 'x')},
    };
    for (const Case& c : cases) {
        // Written anew for each case, because the successful change at the end of the loop alters
        // the file.
        WriteFile(m_path, before);
        OnlSumConfig store;
        OpenStore(store);
        std::string old = "<absent>";
        // For "other", which the file does not have, this stays "<absent>", so the later
        // comparison also shows that a refused new key is not added.
        store.GetString(c.key, old);
        const std::string file = FileText();

        std::string err;
        EXPECT_EQ(store.SetString(c.key, c.value, err), -1) << c.key;
        EXPECT_NE(err.find("the value of '" + std::string(c.key) + "' is too long: the cfg file would be "),
                  std::string::npos) << err;
        EXPECT_NE(err.find("more than the 102400 it may hold"), std::string::npos) << err;
        // Matters for the session key case: the error gives the name and the size, but no part of
        // the value.
        EXPECT_EQ(err.find("kkkk"), std::string::npos);
        EXPECT_EQ(FileText(), file) << c.key;
        std::string now = "<absent>";
        store.GetString(c.key, now);
        // The earlier value is back in memory. This differs from a save that fails because
        // protection is not available, where the new value is kept in memory.
        EXPECT_EQ(now, old) << c.key;

        // The refused value is not kept, so the next change saves and the file loads again.
        EXPECT_EQ(store.SetInt("count", 3, err), 0) << err;
        // Closing frees the file for ReadBack, which shows that the successful save wrote the old
        // value and not the refused one.
        store.Close();
        EXPECT_EQ(ReadBack(c.key), old) << c.key;
        EXPECT_EQ(ReadBack(OnlSumConfig::kUserName), "ann");
    }
}

// Goes to the exact edge with a single member, then checks that refusal works the same for a
// second member, for a change of kind and for a store that has no file.
TEST_F(ConfigStore, AFileOfExactlyTheLimitIsWrittenAndAStoreWithoutAFileRefusesToo)
{
    OnlSumConfig store;
    OpenStore(store);
    // {"a":"..."} is 8 bytes around the value.
    std::string err;
    EXPECT_EQ(store.SetString("a", std::string(102400 - 8, 'x'), err), 0) << err;
    EXPECT_EQ(FileText().size(), 102400u);
    store.Close();
    EXPECT_EQ(ReadBack("a").size(), 102400u - 8);
    OpenStore(store);
    // 102393 letters and the 8 bytes around them make 102401, one over, so the file keeps its
    // full-size content.
    EXPECT_EQ(store.SetString("a", std::string(102400 - 7, 'x'), err), -1);
    EXPECT_EQ(FileText().size(), 102400u);
    // Replacing an integer setting by a value too long keeps the integer.
    EXPECT_EQ(store.SetInt("n", 1, err), -1);  // one more member no longer fits beside "a"
    // The check looks at the resulting file, so a change that makes it smaller passes even when
    // the file was full, and leaves room for "n".
    EXPECT_EQ(store.SetString("a", "short", err), 0) << err;
    EXPECT_EQ(store.SetInt("n", 1, err), 0) << err;
    EXPECT_EQ(store.SetString("n", std::string(102400, 'y'), err), -1);
    int n = 0;
    EXPECT_EQ(store.GetInt("n", n), 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(FileText(), R"({"a":"short","n":1})");

    OnlSumConfig unopened;
    // This call returns -1 in any case, since there is no file to save to. What tells the two
    // failures apart is the error text and the missing value below: a value of normal length would
    // have been kept in memory.
    EXPECT_EQ(unopened.SetString("a", std::string(200000, 'x'), err), -1);
    EXPECT_NE(err.find("too long"), std::string::npos) << err;
    std::string value = "<absent>";
    EXPECT_EQ(unopened.GetString("a", value), -1);
}

// Follows one store from before it has a file until after it is closed, and checks at each stage
// which settings it holds and who may open the file.
TEST_F(ConfigStore, OpenKeepsSettingsAndTheFileStaysLocked)
{
    WriteFile(m_path, R"({"a":"file","b":2})");
    OnlSumConfig store;
    ASSERT_EQ(store.SetString("a", "memory"), -1);  // no file yet: memory only
    ASSERT_EQ(store.SetString("c", "memory"), -1);
    OpenStore(store);
    std::string value;
    // Opening merges the two: where both have a key the file wins, and a setting that only memory
    // had stays.
    EXPECT_EQ(store.GetString("a", value), 0);
    EXPECT_EQ(value, "file");
    EXPECT_EQ(store.GetString("c", value), 0);
    EXPECT_EQ(value, "memory");

    EXPECT_EQ(store.SetInt("b", 3), 0);  // the rewrite keeps the lock
    OnlSumConfig second;
    std::string err;
    // The second store is refused although the first has just rewritten the file, so the lock has
    // to be on the new content and not only on the one that was first opened.
    EXPECT_EQ(second.Open(m_path, err), -1);
    EXPECT_FALSE(err.empty());

    EXPECT_EQ(store.Close(), 0);
    EXPECT_EQ(store.GetPath(), "");
    // Close gives up the file but not the settings, so reading still works while Save has nowhere
    // to write.
    EXPECT_EQ(store.GetString("c", value), 0);
    EXPECT_EQ(store.Save(err), -1);
    // "c" was set before there was a file and reached it with the save that SetInt made.
    EXPECT_EQ(FileText(), R"({"a":"file","b":3,"c":"memory"})");
    // With the first store closed the lock is gone, so the store that was refused above can now
    // load the file.
    EXPECT_EQ(second.Load(m_path, err), 0) << err;
}

// A file of zero bytes is valid and means no settings, unlike one of blanks alone, which is
// refused as not parseable. Opening leaves it empty.
TEST_F(ConfigStore, EmptyFileLoadsWithNoSettings)
{
    WriteFile(m_path, "");
    OnlSumConfig store;
    OpenStore(store);
    std::string value;
    EXPECT_EQ(store.GetString(OnlSumConfig::kSessionKey, value), -1);
    EXPECT_EQ(FileText(), "");
}

TEST_F(ConfigStore, SecretsNeverReachTheLog)
{
    // Covers both blocks, so the count below includes whatever storing the secrets and failing to
    // open them would log.
    TestFiles::CapturedLog log;
    {
        OnlSumConfig store;
        OpenStore(store);
        store.SetString(OnlSumConfig::kSessionKey, "K-123");
        store.SetString(OnlSumConfig::kUserPassword, "pw-456");
    }
    {
        ConfigTest::KeyHome otherUser;  // the stored secrets cannot be opened here
        OnlSumConfig store;
        OpenStore(store);
    }
    const std::string lines = log.Text();
    // Two lines, one for each secret the second store could not open. Storing them in the first
    // block therefore logged nothing.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
    EXPECT_EQ(lines.find("K-123"), std::string::npos);
    EXPECT_EQ(lines.find("pw-456"), std::string::npos);
}

TEST(ConfigStorePath, DefaultFileLiesBesideTheProgram)
{
    const std::string path = OnlSumConfig::GetDefaultPath();
    // Has to be an ASSERT: with a shorter path the subtraction below would wrap round and substr
    // would throw.
    ASSERT_GT(path.size(), std::string("/quillet.cfg").size());
    EXPECT_EQ(path.substr(path.size() - 12), "/quillet.cfg");
}

}  // namespace

namespace {

// A file that can be read only in part is kept aside as it was before anything is written, under a name no later
// copy writes over; what could be read is kept and written back at once, and what could not is never written.
TEST_F(ConfigStore, AFileReadOnlyInPartIsKeptAsideAndLosesNothingItHeld)
{
    // In the first three cases the last value lacks its closing quote, so the string runs to the
    // end of the file; in the fourth the value is a bare word. Whatever was complete before the
    // broken member is expected to load.
    const struct {
        const char* name;
        std::string content;
        std::string address;  // what the store then holds, "<absent>" for nothing
        std::string key;
    } cases[] = {
        {"the key cut short", R"({"ServerAddress":"h","sessionkey":"K})", "h", "<absent>"},
        {"the address cut short", R"({"sessionkey":"K","ServerAddress":"h})", "<absent>", "K"},
        {"a member after the address", R"({"ServerAddress":"h","user_name":"ann","sessionkey":"K})", "h", "<absent>"},
        {"a word that is no value", R"({"ServerAddress":"h","sessionkey":K})", "h", "<absent>"},
    };
    std::vector<std::string> copies;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(m_path, c.content);
        // Open to others on purpose, so that the 0600 found later on the copy and on the file is
        // the store's doing and not what the file had before.
        ASSERT_EQ(chmod(m_path.c_str(), 0644), 0);
        OnlSumConfig store;
        OpenStore(store);
        // The folder is shared by all cases, so the copies pile up: the first is ".damaged", and
        // with one copy already there the next is ".damaged.2", then ".damaged.3" and
        // ".damaged.4".
        const std::string copy = m_path + ".damaged" + (copies.empty() ? "" : "." + std::to_string(copies.size() + 1));
        EXPECT_EQ(store.GetDamagedCopy(), copy);
        EXPECT_EQ(ReadFile(copy), c.content);
        EXPECT_EQ(ConfigTest::ModeOf(copy), 0600u);
        copies.push_back(copy);
        // Runs over the copies of the earlier cases; the newest was compared just above.
        for (std::size_t i = 0; i + 1 < copies.size(); ++i)
            EXPECT_EQ(ReadFile(copies[i]), cases[i].content) << "an earlier copy was written over";

        std::string address = "<absent>";
        std::string key = "<absent>";
        store.GetString(OnlSumConfig::kServerAddress, address);
        store.GetString(OnlSumConfig::kSessionKey, key);
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(key, c.key);
        // The file holds what was read, whole, and nothing in place of what was not.
        store.Close();
        // Where a member was lost this expects "<absent>", so the rewritten file must leave the
        // key out and not store it as empty text.
        EXPECT_EQ(ReadBack(OnlSumConfig::kServerAddress), c.address);
        EXPECT_EQ(ReadBack(OnlSumConfig::kSessionKey), c.key);
        EXPECT_EQ(ConfigTest::ModeOf(m_path), 0600u);
        // Opening already wrote the file back whole, without any change by the caller, so a second
        // Open finds nothing to keep aside.
        OnlSumConfig again;
        OpenStore(again);
        EXPECT_EQ(again.GetDamagedCopy(), "") << "the next start reads it whole";
    }
}

// Where no copy can be kept, the file is refused as one that does not parse: it is left as it is.
TEST_F(ConfigStore, AFileReadInPartThatCannotBeKeptAsideIsRefusedAndLeftAsItIs)
{
    const std::string content = R"({"ServerAddress":"h","sessionkey":"K})";
    WriteFile(m_path, content);
    ASSERT_EQ(mkdir((m_path + ".damaged").c_str(), 0700), 0);  // the name is taken by a folder, and so on
    // Takes ".damaged.2" to ".damaged.99", which together with the folder uses up the 99 names the
    // store tries.
    for (int number = 2; number < 100; ++number)
        WriteFile(m_path + ".damaged." + std::to_string(number), "earlier");
    OnlSumConfig store;
    std::string err;
    EXPECT_EQ(store.Open(m_path, err), -1);
    EXPECT_EQ(err, "cfg file can be read only in part, and every name to keep it aside under is taken");
    EXPECT_EQ(ReadFile(m_path), content);
    // Running out of names must not end in an earlier copy being written over.
    EXPECT_EQ(ReadFile(m_path + ".damaged.2"), "earlier");
}

// A key written into the file by hand (plain, the file open to others) is stored protected at the first save,
// and the file made private to the user.
TEST_F(ConfigStore, AKeyWrittenByHandIsProtectedAtTheFirstSaveInAPrivateFile)
{
    const std::string byHand = R"({"ServerAddress":"h","sessionkey":"K-by-hand"})";
    WriteFile(m_path, byHand);
    // Gives the file the mode a hand-made one often has, so that the change to 0600 after the save
    // can be seen.
    ASSERT_EQ(chmod(m_path.c_str(), 0644), 0);
    OnlSumConfig store;
    OpenStore(store);
    EXPECT_EQ(store.GetDamagedCopy(), "");
    EXPECT_EQ(FileText(), byHand) << "opening writes nothing";
    // The setting changed is not the key itself; the protection comes with any save of the whole
    // file.
    EXPECT_EQ(store.SetString(OnlSumConfig::kUserName, "ann"), 0);
    EXPECT_TRUE(FileMatches(std::string(R"(\{"ServerAddress":"h","sessionkey":)") + kProtected + R"(,"user_name":"ann"\})"))
        << FileText();
    EXPECT_EQ(ConfigTest::ModeOf(m_path), 0600u);
    std::string key;
    // Protection changes only what is on disk. The running store still returns the key as plain
    // text.
    EXPECT_EQ(store.GetString(OnlSumConfig::kSessionKey, key), 0);
    EXPECT_EQ(key, "K-by-hand");
}

}  // namespace
