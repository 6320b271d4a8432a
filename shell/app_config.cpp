#include "shell/app_config.h"

#ifdef QUILLET_CONFIG_STAND_IN

#include <cctype>
#include <cstdlib>

#include "foundation/strings.h"

namespace {

// Reads a JSON string starting at the quote; false when malformed.
bool ReadJsonString(const std::string& s, std::size_t& i, std::string& out)
{
    if (i >= s.size() || s[i] != '"')
        return false;
    ++i;
    out.clear();
    while (i < s.size() && s[i] != '"') {
        // The backslash is dropped and the character after it taken as it stands, so an escaped
        // quote does not end the string.
        if (s[i] == '\\') {
            if (++i >= s.size())
                return false;
        }
        out.push_back(s[i++]);
    }
    if (i >= s.size())
        return false;
    ++i;
    return true;
}

void SkipBlanks(const std::string& s, std::size_t& i)
{
    // The cast is needed because isspace is undefined for a negative char, which a byte of UTF-8
    // text can be.
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
}

// Members are stored as they are read, and a later duplicate replaces the earlier one even across
// kinds: {"a":1,"a":"x"} leaves only the text x.
bool ParseFlatObject(const std::string& s, std::map<std::string, std::string>& text, std::map<std::string, int>& ints)
{
    std::size_t i = 0;
    SkipBlanks(s, i);
    if (i >= s.size() || s[i] != '{')
        return false;
    ++i;
    SkipBlanks(s, i);
    if (i < s.size() && s[i] == '}')
        return true;
    while (i < s.size()) {
        std::string key;
        SkipBlanks(s, i);
        if (!ReadJsonString(s, i, key))
            return false;
        SkipBlanks(s, i);
        if (i >= s.size() || s[i++] != ':')
            return false;
        SkipBlanks(s, i);
        if (i < s.size() && s[i] == '"') {
            std::string value;
            if (!ReadJsonString(s, i, value))
                return false;
            ints.erase(key);
            text[key] = value;
        } else {
            const std::size_t start = i;
            while (i < s.size() && s[i] != ',' && s[i] != '}')
                ++i;
            const std::string raw = s.substr(start, i - start);
            int value = 0;
            if (NsGlobal::StringToInt(raw, value) == 0 && !raw.empty()) {
                text.erase(key);
                ints[key] = value;
            } else {
                // A bare value that is no integer keeps its key, with empty text, instead of
                // failing the whole file.
                ints.erase(key);
                text[key] = std::string();
            }
        }
        SkipBlanks(s, i);
        if (i < s.size() && s[i] == ',') {
            ++i;
            continue;
        }
        return i < s.size() && s[i] == '}';
    }
    return false;
}

}  // namespace

OnlSumConfig::~OnlSumConfig()
{
    Close();
}

int OnlSumConfig::Open(const std::string& path, std::string& err)
{
    Close();
    int fd = -1;
    if (NsGlobal::OpenOrCreateFile(path, fd, err) != 0)
        return -1;
    std::string content;
    if (NsGlobal::ReadConfigText(fd, content, 102400, err) != 0) {
        NsGlobal::CloseFile(fd);
        return -1;
    }
    // An empty file, such as one just created, counts as a store without members.
    if (!content.empty() && !ParseFlatObject(content, m_text, m_int)) {
        err = "cannot parse cfg file";
        NsGlobal::CloseFile(fd);
        return -1;
    }
    // The object takes the descriptor only now; the failure paths above close it themselves and
    // leave m_fd at -1.
    m_fd = fd;
    m_path = path;
    return 0;
}

int OnlSumConfig::GetString(const std::string& key, std::string& value) const
{
    auto it = m_text.find(key);
    if (it == m_text.end())
        return -1;
    value = it->second;
    return 0;
}

int OnlSumConfig::GetInt(const std::string& key, int& value) const
{
    auto it = m_int.find(key);
    if (it == m_int.end())
        return -1;
    value = it->second;
    return 0;
}

int OnlSumConfig::SetString(const std::string& key, const std::string& value)
{
    m_int.erase(key);
    m_text[key] = value;
    std::string err;
    Save(err);
    return 0;
}

int OnlSumConfig::SetInt(const std::string& key, int value)
{
    m_text.erase(key);
    m_int[key] = value;
    std::string err;
    Save(err);
    return 0;
}

int OnlSumConfig::Save(std::string& err)
{
    if (m_fd < 0) {
        err = "cfg file is not open";
        return -1;
    }
    // Merging both kinds into one sorted map writes the members in key order, for example
    // {"a":1,"b":"x"}.
    std::map<std::string, std::string> members;
    for (const auto& [key, value] : m_text)
        members[key] = "\"" + value + "\"";
    for (const auto& [key, value] : m_int)
        members[key] = std::to_string(value);
    std::string out = "{";
    for (const auto& [key, value] : members) {
        // A length above 1 means a member already follows the opening brace, so a comma is due.
        if (out.size() > 1)
            out += ",";
        out += "\"" + key + "\":" + value;
    }
    out += "}";
    return NsGlobal::RewriteFile(m_fd, out, err);
}

void OnlSumConfig::Close()
{
    if (m_fd >= 0)
        NsGlobal::CloseFile(m_fd);
    m_fd = -1;
    m_path.clear();
}

#endif
