/*
 * Holds the number boxes' rules apart from any widget: which keys to refuse, how to read a typed
 * text, and how to bring it into range or step it. ReadAndCorrect and Step share the same path,
 * ReadValue and then ClampValue, so a typed text means the same number to both. No state is kept
 * between calls.
 */
#include "shell/ribbon_number_rules.h"

#include <climits>
#include <cstdint>

#include <wx/defs.h>

namespace NsRibbonNumber {

// Expects a virtual key, so wx codes must go through VirtualKeyFromWxKey first.
bool IsKeyRefused(int virtualKey, bool shift)
{
    if (virtualKey >= Vk::LetterA && virtualKey <= Vk::LetterZ)
        return true;
    if (virtualKey >= Vk::Multiply && virtualKey <= Vk::Divide)
        return true;
    if (virtualKey == Vk::Space)
        return true;
    if ((virtualKey >= Vk::OemFirst && virtualKey <= Vk::OemLast) ||
        (virtualKey >= Vk::Oem2First && virtualKey <= Vk::Oem2Last))
        return true;
    // A digit key is refused just with Shift, where it would type a symbol: '5' with Shift gives
    // true, without it false.
    return shift && virtualKey >= Vk::Digit0 && virtualKey <= Vk::Digit9;
}

// Yields the unshifted key even for a shifted character, leaving Shift to the second argument of
// IsKeyRefused.
int VirtualKeyFromWxKey(int key)
{
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == ' ')
        return key;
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

// Skips leading blanks, takes one optional sign and reads digits up to the first other character,
// so " 12abc" gives 12. Text without a number, such as "", "abc" or "-", gives 1 and not 0.
int ReadValue(const std::wstring& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r')))
        ++i;
    bool negative = false;
    // One sign at most is consumed, so "+-5" finds no digit next and falls back to 1.
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    if (i >= text.size() || text[i] < L'0' || text[i] > L'9')
        return 1;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // The cap is one above INT_MAX so that its negative is exactly INT_MIN. It also keeps the
        // next multiplication by 10 well within 64 bits, however many digits follow.
        if (value > static_cast<std::int64_t>(INT_MAX) + 1)
            value = static_cast<std::int64_t>(INT_MAX) + 1;   // saturate; the range end decides below
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Expects a range with no negative ends. The comparison is unsigned, so a negative value counts as
// very large and goes to the maximum: in 1 to 99, -5 becomes 99, while 0 becomes 1.
int ClampValue(int value, int minimum, int maximum, bool& corrected)
{
    const unsigned asUnsigned = static_cast<unsigned>(value);
    int result = value;
    if (asUnsigned > static_cast<unsigned>(maximum))
        result = maximum;
    else if (asUnsigned < static_cast<unsigned>(minimum))
        result = minimum;
    corrected = result != value;
    return result;
}

// The two flags differ. In 1 to 99, "007" is in range but is rewritten as "7", so just textChanged
// is set; "150" becomes "99" and sets both.
ReadResult ReadAndCorrect(const std::wstring& text, int minimum, int maximum)
{
    ReadResult result;
    bool corrected = false;
    result.value = ClampValue(ReadValue(text), minimum, maximum, corrected);
    result.outOfRange = corrected;
    result.text = std::to_wstring(result.value);
    result.textChanged = result.text != text;
    return result;
}

// Corrects the text before stepping: in 1 to 99, "150" with delta -1 gives 98. The sum is formed
// in long long to avoid overflow and compared as signed, so stepping down from 1 stays at 1.
int Step(const std::wstring& text, int delta, int minimum, int maximum)
{
    bool corrected = false;
    const int value = ClampValue(ReadValue(text), minimum, maximum, corrected);
    const long long next = static_cast<long long>(value) + delta;
    if (next < minimum)
        return minimum;
    if (next > maximum)
        return maximum;
    return static_cast<int>(next);
}

}  // namespace NsRibbonNumber
