// Helpers of the JSON, configuration and protection tests: a per-test key folder, file modes and a
// locale with a decimal comma.
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "tests/foundation/temp_folder.h"

namespace ConfigTest {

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

// Switches the C library to a locale whose decimal separator is a comma, for the length of its life.
// When the system has none, one is compiled into a temporary folder; Active() is false when that fails.
class CommaLocale {
public:
    CommaLocale()
    {
        static const char* const names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
        for (const char* name : names) {
            if (Try(name))
                return;
        }
        const std::string command = "localedef -i de_DE -f UTF-8 '" + m_dir.File("de_DE.UTF-8") + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0 || std::filesystem::exists(m_dir.File("de_DE.UTF-8"))) {
            setenv("LOCPATH", m_dir.Path().c_str(), 1);
            m_setPath = true;
            Try("de_DE.UTF-8");
        }
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, "C");
        if (m_setPath)
            unsetenv("LOCPATH");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return m_active; }

private:
    bool Try(const char* name)
    {
        if (std::setlocale(LC_ALL, name) == nullptr)
            return false;
        m_active = std::localeconv()->decimal_point[0] == ',';
        if (!m_active)
            std::setlocale(LC_ALL, "C");
        return m_active;
    }

    TempFolder m_dir;
    bool m_active = false;
    bool m_setPath = false;
};

}  // namespace ConfigTest
