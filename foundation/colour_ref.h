// A Win32-style packed colour value: red in the lowest byte, then green, then blue; the top byte is 0 for
// a plain colour.
#pragma once

#include <cstdint>

using COLORREF = std::uint32_t;

constexpr COLORREF MakeColorRef(unsigned red, unsigned green, unsigned blue)
{
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}
constexpr unsigned ColorRefRed(COLORREF colour) { return colour & 0xFFu; }
constexpr unsigned ColorRefGreen(COLORREF colour) { return (colour >> 8) & 0xFFu; }
constexpr unsigned ColorRefBlue(COLORREF colour) { return (colour >> 16) & 0xFFu; }
