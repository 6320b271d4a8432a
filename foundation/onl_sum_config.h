// The program's service settings in the JSON file "quillet.cfg" beside the executable.
//
// The file is one JSON object on one line. A member holding an integer is an integer setting; any
// other member is a text setting. The values of "sessionkey" and "user_pwd" are kept plain in memory
// and written protected for the current user; a value found plain in the file is read as itself and
// written protected at the next save. Every change rewrites the whole file at once, which the save makes
// private to the user (0600): it holds the key.
//
// A file that can be read only in part (a value cut short, a member that cannot be read) is copied aside as
// it is (GetDamagedCopy) before anything is written; the settings that could be read are kept and written
// back at once, and nothing that could not be read is written over it.
#pragma once

#include <cstddef>
#include <map>
#include <string>

class OnlSumConfig {
public:
    // The keys the program uses.
    static constexpr const char* kServerAddress = "ServerAddress";
    static constexpr const char* kSessionKey = "sessionkey";
    static constexpr const char* kUserName = "user_name";
    static constexpr const char* kUserPassword = "user_pwd";

    // The name of the file beside the program.
    static constexpr const char* kFileName = "quillet.cfg";

    OnlSumConfig() = default;
    virtual ~OnlSumConfig();
    OnlSumConfig(const OnlSumConfig&) = delete;
    OnlSumConfig& operator=(const OnlSumConfig&) = delete;

    // The full path of "quillet.cfg" (UTF-8): beside the program, or in the user's configuration folder for an
    // installed program (foundation/program_files.h).
    static std::string GetDefaultPath();

    // Same as Open.
    int Load(const std::string& path, std::string& err);
    // Opens (or creates) the file, denying other writers, and reads every setting from it. 0 on
    // success; -1 with a failure text in err ("cfg file is too big", "cannot parse cfg file", or a
    // file helper's text). After a failure no file is open and the file is left untouched. The file
    // stays open until Close or destruction.
    int Open(const std::string& path, std::string& err);

    // 0 with the value; -1 (value untouched) when the key is not a text setting.
    int GetString(const std::string& key, std::string& value) const;
    // 0 with the value; -1 (value untouched) when the key is not an integer setting.
    int GetInt(const std::string& key, int& value) const;

    // The largest file the loader reads; a save never writes a larger one.
    static constexpr std::size_t kMaxFileSize = 102400;

    // Sets a text setting (dropping an integer setting of that key) and saves at once. Returns the
    // save's result: 0, or -1 when the file could not be written; the value stays in memory then.
    // A value that would make the file larger than the loader reads is refused: -1 with a message
    // in err, the setting keeps its previous value and the file is not touched.
    int SetString(const std::string& key, const std::string& value);
    int SetString(const std::string& key, const std::string& value, std::string& err);
    // Sets an integer setting (dropping a text setting of that key) and saves at once; as SetString.
    int SetInt(const std::string& key, int value);
    int SetInt(const std::string& key, int value, std::string& err);

    // Writes every setting into the open file, replacing its whole content. -1 with err when no file
    // is open, when a secret cannot be protected or the file would be too big to load again (nothing
    // is written then), or when the write fails.
    int Save(std::string& err);
    // Closes the file and forgets its path; the settings in memory stay.
    int Close();

    // The path of the open file, empty when none is open.
    const std::string& GetPath() const { return m_path; }
    // Where the last Open kept the file as it was because it could be read only in part ("quillet.cfg.damaged",
    // else the first free "quillet.cfg.damaged.N": an earlier copy is never written over); empty when it
    // could be read whole.
    const std::string& GetDamagedCopy() const { return m_damagedCopy; }

    // True for the keys whose values are stored protected ("sessionkey", "user_pwd").
    static bool IsProtectedKey(const std::string& key);

private:
    enum class Built { Ok, Unprotected, TooBig };
    Built BuildFileText(std::string& text, std::string& err) const;
    // Sets the key through set; undoes it when the file would then be too big. 0, or -1 with err.
    template <class Setter>
    int Change(const std::string& key, Setter set, std::string& err);

    // Copies the open file's bytes to the first free damaged-copy name beside it. 0, or -1 with err.
    int KeepDamagedCopy(int fd, const std::string& path, std::string& err);

    std::string m_path;
    std::string m_damagedCopy;
    int m_fd = -1;
    std::map<std::string, std::string> m_strings;
    std::map<std::string, int> m_ints;
    // Protected values of this file that could not be unprotected: they read as absent but are
    // written back as they were until the key is set again, so a missing user key loses nothing.
    std::map<std::string, std::string> m_sealed;
};
