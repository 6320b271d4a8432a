// Helpers of the JSON, configuration and protection tests: a per-test key folder, file modes and a
// locale with a decimal comma (tests/foundation/comma_locale.h).
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "tests/foundation/comma_locale.h"
#include "tests/foundation/temp_folder.h"

namespace ConfigTest {

using TestFiles::CommaLocale;
using TestFiles::ReadFile;
using TestFiles::TempFolder;
using TestFiles::WriteFile;

inline unsigned ModeOf(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0u;
}

// Points the user's key folder ($XDG_CONFIG_HOME) at a folder of the test, and back afterwards.
class KeyHome {
public:
    KeyHome() : KeyHome(std::string()) {}
    explicit KeyHome(const std::string& path)
    {
        const char* old = getenv("XDG_CONFIG_HOME");
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        setenv("XDG_CONFIG_HOME", path.empty() ? m_dir.Path().c_str() : path.c_str(), 1);
    }
    ~KeyHome()
    {
        if (m_had)
            setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    KeyHome(const KeyHome&) = delete;
    KeyHome& operator=(const KeyHome&) = delete;

    std::string KeyFolder() const { return m_dir.Path() + "/quillet"; }
    std::string KeyFile() const { return KeyFolder() + "/user.key"; }

private:
    TempFolder m_dir;
    bool m_had = false;
    std::string m_old;
};


}  // namespace ConfigTest
