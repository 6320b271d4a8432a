#include "foundation/onl_sum_config.h"

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <vector>

#include "foundation/json_reader.h"
#include "foundation/json_writer.h"
#include "foundation/log.h"
#include "foundation/program_files.h"
#include "foundation/strings.h"
#include "foundation/errors.h"
#include "platform/files.h"
#include "platform/protection.h"

OnlSumConfig::~OnlSumConfig()
{
    Close();
}

std::string OnlSumConfig::GetDefaultPath()
{
    return NsGlobal::GetProgramFilePath(NsGlobal::ProgramFolder::Config, kFileName);
}

bool OnlSumConfig::IsProtectedKey(const std::string& key)
{
    return key == kSessionKey || key == kUserPassword;
}

namespace {

// "{}" with nothing but blanks inside.
bool IsEmptyObjectText(const std::string& text)
{
    const std::string trimmed = JsonTrim(text);
    return trimmed.size() >= 2 && trimmed.front() == '{' && trimmed.back() == '}' &&
           JsonTrim(trimmed.substr(1, trimmed.size() - 2)).empty();
}

}  // namespace

int OnlSumConfig::Load(const std::string& path, std::string& err)
{
    return Open(path, err);
}

int OnlSumConfig::Open(const std::string& path, std::string& err)
{
    Close();
    m_damagedCopy.clear();

    int fd = -1;
    if (NsGlobal::OpenOrCreateFile(path, fd, err) != 0)
        return -1;

    std::string text;
    if (NsGlobal::ReadConfigText(fd, text, kMaxFileSize, err) != 0) {
        NsGlobal::CloseFile(fd);
        return -1;
    }

    // Only a file of no bytes at all holds no settings; anything else must be a JSON object.
    struct stat st;
    const bool empty = fstat(fd, &st) == 0 && st.st_size == 0;
    JsonValue root;
    bool whole = true;
    if (!empty) {
        const std::string trimmed = JsonTrim(text);
        root = !trimmed.empty() && trimmed.front() == '{' ? JsonParseObject(trimmed, whole) : JsonParse(trimmed);
        if (root.GetKind() != JSON_OBJECT || (root.AsObject().empty() && !IsEmptyObjectText(text))) {
            // A damaged object (cut short, or a member that cannot be read) reads as no settings: it
            // is refused like any other unreadable file, so the next save cannot wipe what it holds.
            err = "cannot parse cfg file";
            NsGlobal::CloseFile(fd);
            return -1;
        }
    }
    // Read only in part: the file as it is goes aside before anything can be written over it.
    if (!whole && KeepDamagedCopy(fd, path, err) != 0) {
        NsGlobal::CloseFile(fd);
        return -1;
    }

    for (const auto& member : root.AsObject()) {
        const std::string& key = member.first;
        const JsonValue& value = member.second;
        m_strings.erase(key);
        m_ints.erase(key);
        m_sealed.erase(key);
        if (value.GetKind() == JSON_INT) {
            m_ints[key] = value.AsInt();
            continue;
        }
        const std::string stored = value.GetKind() == JSON_STRING ? value.AsString() : std::string();
        if (!IsProtectedKey(key) || !NsPlatform::IsProtectedText(stored)) {
            m_strings[key] = stored;
            continue;
        }
        std::string plain;
        std::string why;
        if (NsPlatform::UnprotectForUser(stored, plain, why) == 0) {
            m_strings[key] = plain;
        } else {
            GetLog()->Error("Cannot read the protected value of '" + key + "' in cfg file '" + path + "': " + why);
            m_sealed[key] = stored;
        }
    }

    m_path = path;
    m_fd = fd;
    // A file read in part goes back at once with the settings read whole: the next start finds nothing to copy
    // aside. (A secret found plain is stored protected at the first save.)
    if (!whole) {
        std::string why;
        if (Save(why) != 0)
            GetLog()->Error("Cannot write cfg file '" + path + "' again: " + why);
    }
    return 0;
}

int OnlSumConfig::KeepDamagedCopy(int fd, const std::string& path, std::string& err)
{
    std::vector<unsigned char> bytes;
    if (NsGlobal::ReadWholeFile(fd, bytes, err) != 0)
        return -1;
    const char* data = reinterpret_cast<const char*>(bytes.data());
    for (int number = 1; number < 100; ++number) {
        const std::string copy = path + ".damaged" + (number == 1 ? std::string() : "." + std::to_string(number));
        std::string step;
        if (NsPlatform::WriteNewFile(copy, data, bytes.size(), step) == 0) {
            m_damagedCopy = copy;
            GetLog()->Error("The cfg file '" + path + "' could be read only in part: it is kept as it was in '" +
                            copy + "'.");
            return 0;
        }
        if (errno != EEXIST) {
            err = "cfg file can be read only in part, and it cannot be kept aside: " + step +
                  NsGlobal::ToStdString(NsGlobal::GetLastErrorString());
            return -1;
        }
    }
    err = "cfg file can be read only in part, and every name to keep it aside under is taken";
    return -1;
}

int OnlSumConfig::GetString(const std::string& key, std::string& value) const
{
    const auto it = m_strings.find(key);
    if (it == m_strings.end())
        return -1;
    value = it->second;
    return 0;
}

int OnlSumConfig::GetInt(const std::string& key, int& value) const
{
    const auto it = m_ints.find(key);
    if (it == m_ints.end())
        return -1;
    value = it->second;
    return 0;
}

int OnlSumConfig::SetString(const std::string& key, const std::string& value)
{
    std::string err;
    return SetString(key, value, err);
}

template <class Setter>
int OnlSumConfig::Change(const std::string& key, Setter set, std::string& err)
{
    // What the key held before, in whichever of the three maps.
    const auto previous = [&key](const auto& map) {
        const auto it = map.find(key);
        return it == map.end() ? std::nullopt : std::make_optional(it->second);
    };
    const auto oldString = previous(m_strings);
    const auto oldInt = previous(m_ints);
    const auto oldSealed = previous(m_sealed);
    m_strings.erase(key);
    m_ints.erase(key);
    m_sealed.erase(key);
    set();

    std::string text;
    std::string why;
    if (BuildFileText(text, why) == Built::TooBig) {
        m_strings.erase(key);
        m_ints.erase(key);
        m_sealed.erase(key);
        if (oldString)
            m_strings[key] = *oldString;
        if (oldInt)
            m_ints[key] = *oldInt;
        if (oldSealed)
            m_sealed[key] = *oldSealed;
        err = "the value of '" + key + "' is too long: " + why;
        return -1;
    }
    return Save(err);
}

int OnlSumConfig::SetString(const std::string& key, const std::string& value, std::string& err)
{
    return Change(key, [&] { m_strings[key] = value; }, err);
}

int OnlSumConfig::SetInt(const std::string& key, int value)
{
    std::string err;
    return SetInt(key, value, err);
}

int OnlSumConfig::SetInt(const std::string& key, int value, std::string& err)
{
    return Change(key, [&] { m_ints[key] = value; }, err);
}

OnlSumConfig::Built OnlSumConfig::BuildFileText(std::string& text, std::string& err) const
{
    JsonObject root;
    for (const auto& setting : m_strings) {
        if (!IsProtectedKey(setting.first)) {
            root[setting.first] = JsonValue(setting.second);
            continue;
        }
        std::string sealed;
        std::string why;
        if (NsPlatform::ProtectForUser(setting.second, sealed, why) != 0) {
            err = "cannot protect '" + setting.first + "': " + why;
            return Built::Unprotected;
        }
        root[setting.first] = JsonValue(sealed);
    }
    for (const auto& setting : m_sealed)
        root[setting.first] = JsonValue(setting.second);
    for (const auto& setting : m_ints)
        root[setting.first] = JsonValue(static_cast<std::int32_t>(setting.second));
    text = JsonSerializeObject(root);
    if (text.size() > kMaxFileSize) {
        // The loader refuses such a file, so writing it would lose every setting at the next start.
        err = "the cfg file would be " + std::to_string(text.size()) + " bytes, more than the " +
              std::to_string(kMaxFileSize) + " it may hold";
        return Built::TooBig;
    }
    return Built::Ok;
}

int OnlSumConfig::Save(std::string& err)
{
    if (m_fd < 0) {
        err = "cfg file is not open";
        return -1;
    }
    std::string text;
    if (BuildFileText(text, err) != Built::Ok)
        return -1;
    // The file holds the key: only its user may read it (the new content keeps this mode).
    if (fchmod(m_fd, 0600) != 0) {
        // a file of another user keeps its mode; the write below says whether it can be written at all
    }
    return NsGlobal::RewriteFile(m_fd, text, err);
}

int OnlSumConfig::Close()
{
    if (m_fd >= 0)
        NsGlobal::CloseFile(m_fd);
    m_fd = -1;
    m_path.clear();
    return 0;
}
