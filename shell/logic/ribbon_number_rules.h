// The rules of the ribbon's number boxes, free of any window: which keys a number box refuses, how its text is
// read as a number and how a value is brought back into its range.
#pragma once

#include <string>

namespace NsRibbonNumber {

// Virtual key codes of the keys the rules talk about (the values of the Windows key codes).
namespace Vk {
constexpr int Space = 0x20;
constexpr int Digit0 = 0x30;
constexpr int Digit9 = 0x39;
constexpr int LetterA = 0x41;
constexpr int LetterZ = 0x5A;
constexpr int Numpad0 = 0x60;
constexpr int Numpad9 = 0x69;
constexpr int Multiply = 0x6A;   // keypad operators and decimal key run 0x6A..0x6F
constexpr int Divide = 0x6F;
constexpr int OemFirst = 0xBA;   // ; = , - . / `
constexpr int OemLast = 0xC0;
constexpr int Oem2First = 0xDB;  // [ \ ] ' and the eighth punctuation key
constexpr int Oem2Last = 0xDF;
}  // namespace Vk

// True for a key-down that an enabled number box discards: letters (with or without Ctrl), keypad operators
// and decimal key, the space bar, the punctuation keys, and the main keyboard's digits while Shift is held.
// Keypad digits, editing and navigation keys pass.
bool IsKeyRefused(int virtualKey, bool shift);


// Reads the text as "%d" does: blanks, an optional sign, digits; the rest is ignored. No number reads as 1.
// A number beyond the 32-bit range reads as the nearest end of that range.
int ReadValue(const std::wstring& text);

// The value brought into min..max, compared as an unsigned number: a negative value counts as above the
// maximum and becomes the maximum, a value above the maximum the maximum, a value below the minimum the
// minimum. corrected tells whether it changed.
int ClampValue(int value, int minimum, int maximum, bool& corrected);

// One read of a number box: the value, the text the box must show afterwards and whether the value was out
// of range (a warning is due then). An empty box reads as 1 and shows "1" without a warning when 1 is in range.
struct ReadResult {
    int value = 1;
    std::wstring text;
    bool textChanged = false;
    bool outOfRange = false;
};
ReadResult ReadAndCorrect(const std::wstring& text, int minimum, int maximum);

// A spin button's step from the box's text, kept within min..max.
int Step(const std::wstring& text, int delta, int minimum, int maximum);

}  // namespace NsRibbonNumber
