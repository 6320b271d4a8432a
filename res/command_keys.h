// The keys of the program's commands as menus and tips name them. The main frame's accelerator table binds
// these keys (shell/main_frame_keys.cpp); a command's menu item and ribbon tip show the key named here.
#pragma once

#include "res/command_ids.h"

namespace QKeys {

struct CommandKey {
    int command;
    const char* text;  // "Ctrl+O": the modifiers and the key, as menus show them
};

inline constexpr CommandKey kCommandKeys[] = {
    {QCmd::ID_SUMMARIZE_FILE, "Ctrl+O"},   {QCmd::ID_FILE_NEW, "Ctrl+N"},
    {QCmd::ID_SUMMARIZE_URL, "Ctrl+U"},    {QCmd::ID_KEEP_ON_TOP, "Ctrl+T"},
    {QCmd::ID_FOCUS_DOCUMENT, "Ctrl+4"},   {QCmd::ID_HELP, "F1"},
    {QCmd::ID_FILE_CLOSE, "Ctrl+W"},       {QCmd::ID_SAVE_TO_HISTORY, "Ctrl+S"},
    {QCmd::ID_FILE_PRINT, "Ctrl+P"},       {QCmd::ID_APP_EXIT, "Ctrl+Q"},
    {QCmd::ID_VIEW_ZOOM_IN, "Ctrl++"},     {QCmd::ID_VIEW_ZOOM_OUT, "Ctrl+-"},
    {QCmd::ID_VIEW_ZOOM_RESET, "Ctrl+0"},  {QCmd::ID_EDIT_FIND, "Ctrl+F"},
    {QCmd::ID_EDIT_UNDO, "Ctrl+Z"},        {QCmd::ID_EDIT_REDO, "Ctrl+Y"},
    // The history pane's own key (its tree has the keyboard): rename the selected entry.
    {QCmd::ID_HISTORY_RENAME, "F2"},
};

// The key of a command, or nullptr when it has none.
inline const char* KeyText(int command)
{
    for (const CommandKey& key : kCommandKeys) {
        if (key.command == command)
            return key.text;
    }
    return nullptr;
}

}  // namespace QKeys
