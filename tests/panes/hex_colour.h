// A colour as six hex digits (blue, green, red, as a COLORREF reads), for readable test failures.
#pragma once

#include <cstdio>
#include <string>

#include "foundation/colour_ref.h"

inline std::string Hex(COLORREF colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour));
    return text;
}
