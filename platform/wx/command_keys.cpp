/*
 * Translates rows of the key table into wx accelerators: key and modifiers are converted
 * separately, joined with the row's command, and the rows of frame scope are gathered into one
 * table.
 */
#include "platform/wx/command_keys.h"

#include <wx/defs.h>

namespace {

int KeyCodeOf(int key)
{
    switch (key) {
    case QKeys::kF1:
        return WXK_F1;
    case QKeys::kNumpadAdd:
        return WXK_NUMPAD_ADD;
    case QKeys::kNumpadSubtract:
        return WXK_NUMPAD_SUBTRACT;
    case QKeys::kNumpad0:
        return WXK_NUMPAD0;
    default:
        // Other keys pass through unchanged, so their value in the table must already be the code
        // wx expects.
        return key;
    }
}

int FlagsOf(int modifiers)
{
    // Flags add up from zero: kCtrl with kShift gives wxACCEL_CTRL | wxACCEL_SHIFT.
    int flags = wxACCEL_NORMAL;
    if ((modifiers & QKeys::kCtrl) != 0)
        flags |= wxACCEL_CTRL;
    if ((modifiers & QKeys::kShift) != 0)
        flags |= wxACCEL_SHIFT;
    if ((modifiers & QKeys::kAlt) != 0)
        flags |= wxACCEL_ALT;
    return flags;
}

}  // namespace

namespace NsCommandKeys {

wxAcceleratorEntry EntryOf(const QKeys::CommandKey& key)
{
    return wxAcceleratorEntry(FlagsOf(key.modifiers), KeyCodeOf(key.key), key.command);
}

std::vector<wxAcceleratorEntry> FrameAccelerators()
{
    std::vector<wxAcceleratorEntry> entries;
    for (const QKeys::CommandKey& key : QKeys::kCommandKeys) {
        if (key.scope == QKeys::Scope::Frame)
            entries.push_back(EntryOf(key));
    }
    return entries;
}

wxAcceleratorTable FrameAcceleratorTable()
{
    const std::vector<wxAcceleratorEntry> entries = FrameAccelerators();
    // The table makes its own copies, so the vector may end here.
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

}  // namespace NsCommandKeys
