/*
 * Translates wx key codes into Windows virtual keys so that the number boxes' rules can work with
 * one set of codes. Ranges are handled by arithmetic first, then single keys by a switch, and a
 * key without a mapping gives 0.
 */
#include "shell/ribbon_number_keys.h"

#include <wx/defs.h>

#include "shell/logic/ribbon_number_rules.h"

namespace NsRibbonNumber {

int VirtualKeyFromWxKey(int key)
{
    // Folds letters to upper case, so 'a' (97) becomes 'A' (65) and passes the next test.
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == ' ')
        return key;
    // Relies on both numpad ranges being contiguous: WXK_NUMPAD3 becomes Vk::Numpad0 + 3.
    if (key >= WXK_NUMPAD0 && key <= WXK_NUMPAD9)
        return Vk::Numpad0 + (key - WXK_NUMPAD0);
    switch (key) {
    case WXK_NUMPAD_SPACE: return Vk::Space;
    case WXK_MULTIPLY: case WXK_NUMPAD_MULTIPLY: return 0x6A;
    case WXK_ADD: case WXK_NUMPAD_ADD: return 0x6B;
    case WXK_SEPARATOR: case WXK_NUMPAD_SEPARATOR: return 0x6C;
    case WXK_SUBTRACT: case WXK_NUMPAD_SUBTRACT: return 0x6D;
    case WXK_DECIMAL: case WXK_NUMPAD_DECIMAL: return 0x6E;
    case WXK_DIVIDE: case WXK_NUMPAD_DIVIDE: return 0x6F;
    case ';': return 0xBA;
    case '=': return 0xBB;
    case ',': return 0xBC;
    case '-': return 0xBD;
    case '.': return 0xBE;
    case '/': return 0xBF;
    case '`': return 0xC0;
    case '[': return 0xDB;
    case '\\': return 0xDC;
    case ']': return 0xDD;
    case '\'': return 0xDE;
    // The shifted characters, for keyboards that report a key-down with Shift as its shifted character.
    case ':': return 0xBA;
    case '+': return 0xBB;
    case '<': return 0xBC;
    case '_': return 0xBD;
    case '>': return 0xBE;
    case '?': return 0xBF;
    case '~': return 0xC0;
    case '{': return 0xDB;
    case '|': return 0xDC;
    case '}': return 0xDD;
    case '"': return 0xDE;
    // The pairs follow the US keyboard. '%' comes back as '5', so the caller must pass the Shift
    // state along separately to tell it from a typed 5.
    case '!': return '1';
    case '@': return '2';
    case '#': return '3';
    case '$': return '4';
    case '%': return '5';
    case '^': return '6';
    case '&': return '7';
    case '*': return '8';
    case '(': return '9';
    case ')': return '0';
    default: return 0;
    }
}

}  // namespace NsRibbonNumber
