/*
 * Table-driven checks of how a number box treats its input: which keys it turns away, how its text
 * becomes an int, how that int is pulled into a range and how a spin step moves it. Correcting and
 * stepping both follow from the reading, where text without a number counts as 1. The functions
 * take plain key codes, strings and limits, so no window is needed.
 */
#include "shell/logic/ribbon_number_rules.h"

#include <gtest/gtest.h>

using namespace NsRibbonNumber;

TEST(RibbonNumberKeys, RefusesWhatANumberNeverHolds)
{
    // The same key can go either way: '2' passes alone and is refused with Shift, while keypad
    // 0x69 passes even with Shift.
    struct Case {
        int key;
        bool shift;
        bool refused;
    } cases[] = {
        {'A', false, true}, {'Z', false, true}, {'Q', true, true},          // letters, any modifier
        {0x6A, false, true}, {0x6B, false, true}, {0x6D, false, true},       // keypad * + -
        {0x6E, false, true}, {0x6F, false, true},                            // keypad decimal and /
        {Vk::Space, false, true},
        {0xBA, false, true}, {0xBB, false, true}, {0xBD, false, true}, {0xC0, false, true},   // ; = - `
        {0xDB, false, true}, {0xDF, false, true},
        {'2', true, true}, {'0', true, true},                                // Shift+digit
        {'2', false, false}, {'0', false, false}, {'9', false, false},       // plain digits pass
        {0x60, false, false}, {0x69, true, false},                           // keypad digits pass
        {0x08, false, false}, {0x2E, false, false}, {0x25, false, false},    // backspace, delete, left
        {0x0D, false, false}, {0x09, false, false},                          // enter, tab
        {0xC1, false, false}, {0xDA, false, false},                          // just outside the punctuation runs
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsKeyRefused(c.key, c.shift), c.refused) << "key 0x" << std::hex << c.key << " shift " << c.shift;
}

TEST(RibbonNumberValue, ReadsLikePercentD)
{
    // Text without digits gives 1, not 0, so an empty box differs from a typed zero. Digits past
    // the int range stop at its ends; the lowest int is written as -2147483647 - 1 because
    // 2147483648 does not fit an int.
    struct Case {
        const wchar_t* text;
        int value;
    } cases[] = {
        {L"10", 10}, {L"  42", 42}, {L"+7", 7}, {L"-3", -3}, {L"12abc", 12}, {L"", 1}, {L"abc", 1}, {L"-", 1},
        {L"007", 7}, {L"99999999999", 2147483647}, {L"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadValue(c.text), c.value) << "text '" << c.text << "'";
}

TEST(RibbonNumberValue, CorrectsIntoTheRange)
{
    struct Case {
        const wchar_t* text;
        int minimum;
        int maximum;
        int value;
        const wchar_t* shown;
        bool outOfRange;
    } cases[] = {
        {L"10", 1, 99, 10, L"10", false},
        {L"0", 1, 99, 1, L"1", true},         // zero becomes the minimum, with a warning
        {L"", 1, 99, 1, L"1", false},         // an emptied box reads 1 and shows it, no warning
        {L"x", 1, 999, 1, L"1", false},
        {L"100", 1, 99, 99, L"99", true},
        {L"-5", 1, 99, 99, L"99", true},      // a negative number counts as above the maximum
        {L"999", 1, 999, 999, L"999", false},
        {L"1000", 1, 999, 999, L"999", true},
        {L" 5", 1, 99, 5, L"5", false},       // reformatted without a warning
    };
    for (const Case& c : cases) {
        const ReadResult result = ReadAndCorrect(c.text, c.minimum, c.maximum);
        EXPECT_EQ(result.value, c.value) << "text '" << c.text << "'";
        EXPECT_EQ(result.text, c.shown) << "text '" << c.text << "'";
        // Derived from the two texts instead of listed per row: " 5" becomes "5" and counts as
        // changed although outOfRange stays false.
        EXPECT_EQ(result.textChanged, result.text != c.text);
        EXPECT_EQ(result.outOfRange, c.outOfRange) << "text '" << c.text << "'";
    }
}

TEST(RibbonNumberValue, SpinStepsStayInTheRange)
{
    EXPECT_EQ(Step(L"10", 1, 1, 99), 11);
    EXPECT_EQ(Step(L"10", -1, 1, 99), 9);
    EXPECT_EQ(Step(L"99", 1, 1, 99), 99);
    EXPECT_EQ(Step(L"1", -1, 1, 99), 1);
    EXPECT_EQ(Step(L"", 1, 1, 999), 2);
    // -4 is first corrected to the maximum 99, and the step down then gives 98; stepping first
    // would give -5 and end at 99.
    EXPECT_EQ(Step(L"-4", -1, 1, 99), 98);
}
