// The main frame's accelerators, made from the program's key table (res/command_keys.h): every row the frame
// catches, its variants included, and nothing else.
#pragma once

#include <vector>

#include <wx/accel.h>

#include "res/command_keys.h"

namespace NsCommandKeys {

// The toolkit's key code and modifier flags of a row of the table.
wxAcceleratorEntry EntryOf(const QKeys::CommandKey& key);
// One entry for each row of the table that the frame catches, in the table's order.
std::vector<wxAcceleratorEntry> FrameAccelerators();
wxAcceleratorTable FrameAcceleratorTable();

}  // namespace NsCommandKeys
