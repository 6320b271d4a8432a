// A locale with a decimal comma, as a desktop session may set, for tests that numbers keep their point.
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/foundation/temp_folder.h"

namespace TestFiles {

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

}  // namespace TestFiles
