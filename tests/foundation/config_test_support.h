// Helpers of the JSON, configuration and protection tests: a temporary folder, whole-file access, a
// captured log, a per-test key folder and a locale with a decimal comma.
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

#include "foundation/log.h"

namespace ConfigTest {

class TempDir {
public:
    TempDir()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quillet-cfg-XXXXXX").string();
        if (mkdtemp(tmpl.data()) != nullptr)
            m_path = tmpl;
    }
    ~TempDir()
    {
        std::error_code ec;
        if (m_path.empty())
            return;
        // Folders a test made unwritable must be opened again before they can be removed.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_path, ec)) {
            if (entry.is_directory(ec))
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ec);
        }
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline unsigned ModeOf(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0u;
}

// Everything logged while it lives goes to a file of its own.
class LogCapture {
public:
    LogCapture()
    {
        int err = 0;
        if (m_file.Open(m_dir.File("quillet.log"), err) == 0)
            SetLogFile(&m_file);
    }
    ~LogCapture() { SetLogFile(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() const { return ReadBytes(m_dir.File("quillet.log")); }

private:
    TempDir m_dir;
    CLogFile m_file;
};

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
    TempDir m_dir;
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

    TempDir m_dir;
    bool m_active = false;
    bool m_setPath = false;
};

}  // namespace ConfigTest
