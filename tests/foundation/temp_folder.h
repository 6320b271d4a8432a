// A temporary folder for file tests, removed with everything in it when the test ends.
#pragma once

#include <cstdlib>
#include <csignal>
#include <dirent.h>
#include <functional>
#include <sys/resource.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/stat.h>

#include <filesystem>

namespace TestFiles {

class TempFolder {
public:
    TempFolder()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quillet-test-XXXXXX").string();
        if (mkdtemp(tmpl.data()) != nullptr)
            m_path = tmpl;
    }
    ~TempFolder()
    {
        if (m_path.empty())
            return;
        // A folder a test closed (read-only, or not to be entered) is opened again first, at every depth.
        OpenForRemoval(m_path);
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    static void OpenForRemoval(const std::filesystem::path& folder)
    {
        std::error_code ec;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (entry.is_directory(ec) && !entry.is_symlink(ec))
                OpenForRemoval(entry.path());
        }
    }

    std::string m_path;
};

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// Runs the body while every write past limit bytes fails with EFBIG (for root as for anyone).
inline void WithFileSizeLimit(rlim_t limit, const std::function<void()>& body)
{
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
    body();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
}

// The names in a folder, "." and ".." left out (temporary files left behind would show here).
inline std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

}  // namespace TestFiles
