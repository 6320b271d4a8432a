// The user's own folders as the XDG base-directory conventions name them, and the making of private folders.
#pragma once

#include <string>

namespace NsPlatform {

enum class UserFolder {
    Config,  // $XDG_CONFIG_HOME, else ~/.config
    Data,    // $XDG_DATA_HOME, else ~/.local/share
    State,   // $XDG_STATE_HOME, else ~/.local/state
};

// The base folder of that kind: the variable when it holds an absolute path (a relative one is ignored, as the
// conventions ask), else the default under $HOME when that is absolute, else under the home folder of the
// password database; empty when no home folder is known.
std::string UserFolderPath(UserFolder folder);

// Makes every missing folder of an absolute path, each 0700; existing ones are left as they are but must be
// folders. False with a failure text in err.
bool MakeFolders(const std::string& path, std::string& err);

// The text of an errno value.
std::string ErrnoText(int err);

}  // namespace NsPlatform
