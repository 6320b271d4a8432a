// The number boxes' key rules speak of Windows virtual keys; this maps wx key codes onto them.
#pragma once

namespace NsRibbonNumber {
// The virtual key of a wx key code as a key-down reports it (letters upper-case, punctuation as its
// unshifted character); 0 for a key the rules do not name.
int VirtualKeyFromWxKey(int wxKeyCode);

}  // namespace NsRibbonNumber
