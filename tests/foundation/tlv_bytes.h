// Byte buffers written out literally in tests of the tagged fields.
#pragma once

#include <initializer_list>

#include "foundation/serializer.h"

inline TlvBuffer Bytes(std::initializer_list<int> values)
{
    TlvBuffer out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}
