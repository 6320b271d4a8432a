/*
 * Refuses keys that don't belong in a number box, then parses and clamps whatever text still gets
 * in. ReadAndCorrect and Step share the same parse and clamp, so typed values and spin steps obey
 * one range. No state is kept between calls.
 */
#include "shell/logic/ribbon_number_rules.h"

#include "foundation/strings.h"

namespace NsRibbonNumber {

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
    return shift && virtualKey >= Vk::Digit0 && virtualKey <= Vk::Digit9;
}

int ReadValue(const std::wstring& text)
{
    int value = 1;
    NsGlobal::ReadDecimalInt(text, value);
    return value;
}

int ClampValue(int value, int minimum, int maximum, bool& corrected)
{
    // A negative wraps to a huge unsigned number: in 1..99, -5 becomes 4294967291 and yields 99,
    // not 1. Both bounds must be non-negative for this to work.
    const unsigned asUnsigned = static_cast<unsigned>(value);
    int result = value;
    if (asUnsigned > static_cast<unsigned>(maximum))
        result = maximum;
    else if (asUnsigned < static_cast<unsigned>(minimum))
        result = minimum;
    corrected = result != value;
    return result;
}

ReadResult ReadAndCorrect(const std::wstring& text, int minimum, int maximum)
{
    ReadResult result;
    bool corrected = false;
    result.value = ClampValue(ReadValue(text), minimum, maximum, corrected);
    result.outOfRange = corrected;
    result.text = std::to_wstring(result.value);
    // Compares text, not numbers: "007" is in range, so it brings no warning, yet must be
    // rewritten as "7".
    result.textChanged = result.text != text;
    return result;
}

int Step(const std::wstring& text, int delta, int minimum, int maximum)
{
    bool corrected = false;
    const int value = ClampValue(ReadValue(text), minimum, maximum, corrected);
    // The 64-bit sum cannot overflow before the range checks. Stepping starts from the clamped
    // value: "500" in 1..99 with delta -1 gives 98.
    const long long next = static_cast<long long>(value) + delta;
    if (next < minimum)
        return minimum;
    if (next > maximum)
        return maximum;
    return static_cast<int>(next);
}

}  // namespace NsRibbonNumber
