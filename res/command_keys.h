// The keys of the program's commands, one table: the main frame's accelerators are made from its rows
// (platform/wx/command_keys.h), and a command's menu item and ribbon tip name the key of its shown row, so
// that the key a menu or a tip names is the key bound. A command may have more rows than its shown one: the
// same key as other keyboards type it (Shift, the keypad). The page's own keys are named here for the
// menus too; the page catches them itself and no accelerator binds them.
#pragma once

#include <string>

#include "res/command_ids.h"

namespace QKeys {

// Modifier bits of a key.
enum Modifier : int { kNone = 0, kCtrl = 1, kShift = 2, kAlt = 4 };

// Keys that are no character; a character key is its character in upper case ('O', '+', '4').
enum NamedKey : int {
    kF1 = 0x10001,
    kNumpadAdd,
    kNumpadSubtract,
    kNumpad0,
};

// Who catches a key: the main frame's accelerators, or the page (its own script) where it holds the focus.
enum class Scope { Frame, Page };

struct CommandKey {
    int command;
    int modifiers;  // Modifier bits
    int key;        // a character or a NamedKey
    bool shown;     // the key menus and tips name (one row of a command); else the same key as typed otherwise
    Scope scope;
};

inline constexpr Scope kFrame = Scope::Frame;
inline constexpr Scope kPage = Scope::Page;

inline constexpr CommandKey kCommandKeys[] = {
    {QCmd::ID_SUMMARIZE_FILE, kCtrl, 'O', true, kFrame},
    {QCmd::ID_FILE_NEW, kCtrl, 'N', true, kFrame},
    {QCmd::ID_SUMMARIZE_URL, kCtrl, 'U', true, kFrame},
    {QCmd::ID_KEEP_ON_TOP, kCtrl, 'T', true, kFrame},
    {QCmd::ID_FOCUS_DOCUMENT, kCtrl, '4', true, kFrame},
    {QCmd::ID_HELP, kNone, kF1, true, kFrame},
    {QCmd::ID_FILE_CLOSE, kCtrl, 'W', true, kFrame},
    {QCmd::ID_SAVE_TO_HISTORY, kCtrl, 'S', true, kFrame},
    {QCmd::ID_FILE_PRINT, kCtrl, 'P', true, kFrame},
    {QCmd::ID_APP_EXIT, kCtrl, 'Q', true, kFrame},
    // Plus is typed with or without Shift, as keyboards have it, or on the keypad.
    {QCmd::ID_VIEW_ZOOM_IN, kCtrl, '+', true, kFrame},
    {QCmd::ID_VIEW_ZOOM_IN, kCtrl, '=', false, kFrame},
    {QCmd::ID_VIEW_ZOOM_IN, kCtrl | kShift, '=', false, kFrame},
    {QCmd::ID_VIEW_ZOOM_IN, kCtrl | kShift, '+', false, kFrame},
    {QCmd::ID_VIEW_ZOOM_IN, kCtrl, kNumpadAdd, false, kFrame},
    {QCmd::ID_VIEW_ZOOM_OUT, kCtrl, '-', true, kFrame},
    {QCmd::ID_VIEW_ZOOM_OUT, kCtrl, kNumpadSubtract, false, kFrame},
    {QCmd::ID_VIEW_ZOOM_RESET, kCtrl, '0', true, kFrame},
    {QCmd::ID_VIEW_ZOOM_RESET, kCtrl, kNumpad0, false, kFrame},
    {QCmd::ID_EDIT_FIND, kCtrl, 'F', true, kPage},
    {QCmd::ID_EDIT_UNDO, kCtrl, 'Z', true, kPage},
    {QCmd::ID_EDIT_REDO, kCtrl, 'Y', true, kPage},
};

// The key as menus show it: the modifiers and the key, "Ctrl+O", "Ctrl++", "F1".
inline std::string KeyText(const CommandKey& key)
{
    std::string text;
    if ((key.modifiers & kCtrl) != 0)
        text += "Ctrl+";
    if ((key.modifiers & kShift) != 0)
        text += "Shift+";
    if ((key.modifiers & kAlt) != 0)
        text += "Alt+";
    switch (key.key) {
    case kF1:
        return text + "F1";
    case kNumpadAdd:
        return text + "Num +";
    case kNumpadSubtract:
        return text + "Num -";
    case kNumpad0:
        return text + "Num 0";
    default:
        return text + static_cast<char>(key.key);
    }
}

// The shown key of a command, or an empty text when it has none.
inline std::string KeyText(int command)
{
    for (const CommandKey& key : kCommandKeys) {
        if (key.command == command && key.shown)
            return KeyText(key);
    }
    return std::string();
}

}  // namespace QKeys
