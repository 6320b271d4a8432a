// Where the program keeps its own files: the configuration, the log, the history and the user template.
//
// A program started from a folder of its own that its user may write to (a run folder, a test's copy of the
// executable) keeps them beside its executable. An installed program keeps them in the user's folders:
// the configuration and the user template in $XDG_CONFIG_HOME/quillet, the history in $XDG_DATA_HOME/quillet
// and the log in $XDG_STATE_HOME/quillet (~/.config, ~/.local/share and ~/.local/state when unset), and then
// never reads or writes a file beside its executable. The decision is taken once per process.
#pragma once

#include <string>

namespace NsGlobal {

enum class ProgramFolder {
    Config,  // quillet.cfg, usertemplate.htm
    Data,    // quillet_history.bin
    State,   // quillet.log
};

struct ProgramFilesPlace {
    // True when the files lie beside the executable (every folder below is then the executable's).
    bool besideProgram = false;
    // Folders without a trailing "/"; "." when no folder could be had.
    std::string config;
    std::string data;
    std::string state;

    const std::string& FolderOf(ProgramFolder folder) const;
    // folder + "/" + name.
    std::string PathOf(ProgramFolder folder, const std::string& name) const;
};

// The decision for an executable lying in programFolder (empty when that folder is unknown), from that
// folder and the environment as they are now. The files lie beside the executable when its folder is one
// this user may write to and it is no installed program's (no desktop entry of the program lies in the
// install's data folder beside it); else in the user's folders. Makes no folder.
ProgramFilesPlace DecideProgramFilesPlace(const std::string& programFolder);

// This process's place: decided on the first call from the executable's folder (the user's folders are made
// then, 0700, where missing); the same answer for the rest of the run.
const ProgramFilesPlace& GetProgramFilesPlace();

// GetProgramFilesPlace().PathOf(folder, name).
std::string GetProgramFilePath(ProgramFolder folder, const std::string& name);

}  // namespace NsGlobal
