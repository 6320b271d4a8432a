/*
 * Works out the user's base folders from the environment and creates folder paths. UserFolderPath
 * takes a variable and a default from KindOf and falls back on HomeFolder, while MakeFolders hands
 * each prefix of a path to MakeFolder. Nothing is cached, so each call reads the environment
 * again.
 */
#include "platform/user_folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NsPlatform {

namespace {

struct FolderKind {
    const char* variable;
    const char* underHome;
};

FolderKind KindOf(UserFolder folder)
{
    switch (folder) {
    case UserFolder::Data:
        return {"XDG_DATA_HOME", "/.local/share"};
    case UserFolder::State:
        return {"XDG_STATE_HOME", "/.local/state"};
    case UserFolder::Config:
        break;
    }
    return {"XDG_CONFIG_HOME", "/.config"};
}

std::string HomeFolder()
{
    const char* home = getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    // The entry lies in storage that later getpwuid calls reuse, so its path is copied into the
    // returned string.
    const passwd* entry = getpwuid(geteuid());
    if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return std::string();
}

bool MakeFolder(const std::string& path, std::string& err)
{
    // EEXIST alone does not settle it, as a plain file may hold the name; the stat below does, and
    // accepts a link to a folder.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        err = "cannot create folder '" + path + "': " + ErrnoText(errno);
        return false;
    }
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err = "'" + path + "' is not a folder";
        return false;
    }
    return true;
}

}  // namespace

std::string ErrnoText(int err)
{
    char buf[256];
    // GNU strerror_r returns the text, which need not be in buf.
    return strerror_r(err, buf, sizeof buf);
}

std::string UserFolderPath(UserFolder folder)
{
    const FolderKind kind = KindOf(folder);
    const char* value = getenv(kind.variable);
    if (value != nullptr && value[0] == '/')
        return value;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + kind.underHome;
}

bool MakeFolders(const std::string& path, std::string& err)
{
    // The search starts at 1 to skip the root slash: "/a/b/c" makes "/a", then "/a/b", and the
    // call after the loop makes the whole path.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (!MakeFolder(path.substr(0, slash), err))
            return false;
    }
    return MakeFolder(path, err);
}

}  // namespace NsPlatform
