/*
 * Checks the conversion of wx key codes into the virtual key codes the number rules work with,
 * then passes converted keys on to IsKeyRefused.
 */
#include <gtest/gtest.h>

#include <wx/defs.h>

#include "shell/logic/ribbon_number_rules.h"
#include "shell/ribbon_number_keys.h"

namespace {

using namespace NsRibbonNumber;

TEST(RibbonNumberKeys, MapsWxKeysToTheRulesKeys)
{
    // Shifted characters give the key that carries them: '+' and '=' both become 0xBB, and '@'
    // becomes '2'. Backspace, the left arrow and Return give 0.
    struct Case {
        int wxKey;
        int virtualKey;
    } cases[] = {
        {'a', 'A'}, {'Z', 'Z'}, {'5', '5'}, {' ', Vk::Space}, {WXK_NUMPAD3, 0x63}, {WXK_NUMPAD_ADD, 0x6B},
        {WXK_NUMPAD_SUBTRACT, 0x6D}, {WXK_NUMPAD_DECIMAL, 0x6E}, {'-', 0xBD}, {'+', 0xBB}, {'=', 0xBB},
        {'.', 0xBE}, {',', 0xBC}, {'@', '2'}, {'[', 0xDB}, {'\'', 0xDE}, {WXK_BACK, 0}, {WXK_LEFT, 0},
        {WXK_RETURN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromWxKey(c.wxKey), c.virtualKey) << "wx key " << c.wxKey;
    // A letter, "+" or "-" typed into a box changes nothing; a keypad digit goes in.
    EXPECT_TRUE(IsKeyRefused(VirtualKeyFromWxKey('+'), true));
    EXPECT_TRUE(IsKeyRefused(VirtualKeyFromWxKey('-'), false));
    EXPECT_FALSE(IsKeyRefused(VirtualKeyFromWxKey(WXK_NUMPAD7), false));
}

}  // namespace
