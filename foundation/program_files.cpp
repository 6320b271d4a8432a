#include "foundation/program_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/strings.h"
#include "platform/user_folders.h"

// Set by the build: the program's desktop-entry id and the way from the install's program folder to its
// data folder ("../share").
#ifndef QUILLET_APP_ID
#define QUILLET_APP_ID "com.brambleton.Quillet"
#endif
#ifndef QUILLET_DATA_FROM_BIN
#define QUILLET_DATA_FROM_BIN "../share"
#endif

namespace NsGlobal {

namespace {

const char* const kUserSubfolder = "/quillet";

bool InGroup(gid_t group)
{
    if (group == getegid())
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<std::size_t>(i)] == group)
            return true;
    }
    return false;
}

// Whether this user may add files to the folder. The permission bits decide, read for the class the user
// falls in (owner, else group, else others): root passes every access check, so a real attempt or access(2)
// alone would find /usr/bin writable for a root user, while the bits say what the folder is meant for and
// read the same for everyone. access(2) then adds what the bits do not show (a read-only mount, an access
// list).
bool MayAddFiles(const std::string& folder)
{
    struct stat st;
    if (folder.empty() || stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    mode_t bit = S_IWOTH;
    if (st.st_uid == geteuid())
        bit = S_IWUSR;
    else if (InGroup(st.st_gid))
        bit = S_IWGRP;
    return (st.st_mode & bit) != 0 && faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// An install puts the program's desktop entry into its data folder: a program whose install lies beside it
// is an installed one, even where its user may write to the program folder (root, or a user's own prefix).
bool IsInstalled(const std::string& folder)
{
    const std::string entry = folder + "/" QUILLET_DATA_FROM_BIN "/applications/" QUILLET_APP_ID ".desktop";
    return access(entry.c_str(), F_OK) == 0;
}

std::string UserSubfolder(NsPlatform::UserFolder kind)
{
    const std::string base = NsPlatform::UserFolderPath(kind);
    return base.empty() ? std::string(".") : base + kUserSubfolder;
}

}  // namespace

const std::string& ProgramFilesPlace::FolderOf(ProgramFolder folder) const
{
    switch (folder) {
    case ProgramFolder::Data:
        return data;
    case ProgramFolder::State:
        return state;
    case ProgramFolder::Config:
        break;
    }
    return config;
}

std::string ProgramFilesPlace::PathOf(ProgramFolder folder, const std::string& name) const
{
    return FolderOf(folder) + "/" + name;
}

ProgramFilesPlace DecideProgramFilesPlace(const std::string& programFolder)
{
    ProgramFilesPlace place;
    if (MayAddFiles(programFolder) && !IsInstalled(programFolder)) {
        place.besideProgram = true;
        place.config = place.data = place.state = programFolder;
        return place;
    }
    place.config = UserSubfolder(NsPlatform::UserFolder::Config);
    place.data = UserSubfolder(NsPlatform::UserFolder::Data);
    place.state = UserSubfolder(NsPlatform::UserFolder::State);
    return place;
}

const ProgramFilesPlace& GetProgramFilesPlace()
{
    static const ProgramFilesPlace place = [] {
        // An executable at the root of the file system has the empty folder: never a run folder of its own.
        std::wstring folder;
        ProgramFilesPlace decided = DecideProgramFilesPlace(GetModuleFolder(folder) == 0 ? ToStdString(folder) : "");
        if (!decided.besideProgram) {
            // A failure shows later, when the file that needs the folder cannot be opened.
            std::string err;
            for (const std::string* made : {&decided.config, &decided.data, &decided.state}) {
                if (*made != ".")
                    NsPlatform::MakeFolders(*made, err);
            }
        }
        return decided;
    }();
    return place;
}

std::string GetProgramFilePath(ProgramFolder folder, const std::string& name)
{
    return GetProgramFilesPlace().PathOf(folder, name);
}

}  // namespace NsGlobal
