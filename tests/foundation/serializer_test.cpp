#include "foundation/serializer.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/foundation/tlv_bytes.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

std::uint64_t Bits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(TlvWrite, FixedFieldsHaveTheirExactBytes)
{
    struct Case {
        const char* name;
        std::function<void(TlvBuffer&)> write;
        TlvBuffer bytes;
    };
    const Case cases[] = {
        {"uint 1", [](TlvBuffer& b) { NsGlobal::TlvWriteUInt(1, b); }, Bytes({2, 0, 0, 0, 1, 0, 0, 0})},
        {"uint max", [](TlvBuffer& b) { NsGlobal::TlvWriteUInt(0xFFFFFFFFu, b); },
         Bytes({2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"int -1", [](TlvBuffer& b) { NsGlobal::TlvWriteInt(-1, b); }, Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"int 0x12345678", [](TlvBuffer& b) { NsGlobal::TlvWriteInt(0x12345678, b); },
         Bytes({1, 0, 0, 0, 0x78, 0x56, 0x34, 0x12})},
        {"double 1.0", [](TlvBuffer& b) { NsGlobal::TlvWriteDouble(1.0, b); },
         Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"double -0.0", [](TlvBuffer& b) { NsGlobal::TlvWriteDouble(-0.0, b); },
         Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80})},
        {"short bytes", [](TlvBuffer& b) { const std::uint8_t d[] = {0xAA, 0xBB}; NsGlobal::TlvWriteShortBytes(d, 2, b); },
         Bytes({6, 0, 0, 0, 2, 0xAA, 0xBB})},
        {"short bytes empty", [](TlvBuffer& b) { NsGlobal::TlvWriteShortBytes(nullptr, 0, b); }, Bytes({6, 0, 0, 0, 0})},
        {"bytes", [](TlvBuffer& b) { const std::uint8_t d[] = {0, 1, 2}; NsGlobal::TlvWriteBytes(d, 3, b); },
         Bytes({7, 0, 0, 0, 3, 0, 0, 0, 0, 1, 2})},
        {"string empty", [](TlvBuffer& b) { NsGlobal::TlvWriteString(L"", b); }, Bytes({8, 0, 0, 0, 0, 0, 0, 0})},
        {"string ascii", [](TlvBuffer& b) { NsGlobal::TlvWriteString(L"Ab", b); },
         Bytes({8, 0, 0, 0, 2, 0, 0, 0, 'A', 'b'})},
        {"string utf-8", [](TlvBuffer& b) { NsGlobal::TlvWriteString(L"\u00e9\u20ac", b); },
         Bytes({8, 0, 0, 0, 5, 0, 0, 0, 0xC3, 0xA9, 0xE2, 0x82, 0xAC})},
        {"string lone surrogate becomes a blank", [](TlvBuffer& b) { NsGlobal::TlvWriteString(std::wstring(1, wchar_t(0xD800)) + L"x", b); },
         Bytes({8, 0, 0, 0, 2, 0, 0, 0, ' ', 'x'})},
    };
    for (const auto& c : cases) {
        TlvBuffer buffer = Bytes({0x99});  // writers append behind what is there
        c.write(buffer);
        TlvBuffer expected = Bytes({0x99});
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(buffer, expected) << c.name;
    }
}

TEST(TlvRead, FieldsRoundTripAndWalkTheBuffer)
{
    TlvBuffer buffer;
    NsGlobal::TlvWriteInt(-123456, buffer);
    NsGlobal::TlvWriteUInt(4000000000u, buffer);
    const double nanWithPayload = [] {
        const std::uint64_t bits = 0x7FF8000000001234ull;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }();
    for (double d : {0.0, -0.0, 41234.5, std::numeric_limits<double>::infinity(), nanWithPayload})
        NsGlobal::TlvWriteDouble(d, buffer);
    const std::uint8_t raw[] = {1, 2, 3};
    NsGlobal::TlvWriteShortBytes(raw, 3, buffer);
    NsGlobal::TlvWriteBytes(raw, 2, buffer);
    NsGlobal::TlvWriteString(L"Gr\u00fc\u00dfe \u65e5\u672c", buffer);

    std::uint32_t offset = 0;
    std::int32_t i = 0;
    std::uint32_t u = 0;
    ASSERT_EQ(NsGlobal::TlvReadInt(buffer, offset, i), 0);
    EXPECT_EQ(i, -123456);
    ASSERT_EQ(NsGlobal::TlvReadUInt(buffer, offset, u), 0);
    EXPECT_EQ(u, 4000000000u);
    for (double d : {0.0, -0.0, 41234.5, std::numeric_limits<double>::infinity(), nanWithPayload}) {
        double read = 1;
        ASSERT_EQ(NsGlobal::TlvReadDouble(buffer, offset, read), 0);
        EXPECT_EQ(Bits(read), Bits(d));
    }
    TlvBuffer bytes = Bytes({9});
    ASSERT_EQ(NsGlobal::TlvReadShortBytes(buffer, offset, bytes), 0);
    ASSERT_EQ(NsGlobal::TlvReadBytes(buffer, offset, bytes), 0);
    EXPECT_THAT(bytes, ElementsAre(9, 1, 2, 3, 1, 2));  // appended behind what was there
    std::wstring text = L"old";
    ASSERT_EQ(NsGlobal::TlvReadString(buffer, offset, text), 0);
    EXPECT_EQ(text, L"Gr\u00fc\u00dfe \u65e5\u672c");
    EXPECT_EQ(offset, buffer.size());
    // The end of the buffer is where the next read fails.
    EXPECT_EQ(NsGlobal::TlvReadInt(buffer, offset, i), -1);
    EXPECT_EQ(NsGlobal::TlvReadString(buffer, offset, text), -1);
}

TEST(TlvRead, EmptyLengthPrefixedFieldsLeaveTheOutputAsItWas)
{
    TlvBuffer buffer;
    NsGlobal::TlvWriteString(L"", buffer);
    NsGlobal::TlvWriteBytes(nullptr, 0, buffer);
    NsGlobal::TlvWriteShortBytes(nullptr, 0, buffer);
    buffer.insert(buffer.end(), {0, 0, 0});  // four bytes must follow the tag of a tag-6 field
    std::uint32_t offset = 0;
    std::wstring text = L"kept";
    ASSERT_EQ(NsGlobal::TlvReadString(buffer, offset, text), 0);
    EXPECT_EQ(offset, 8u);
    EXPECT_EQ(text, L"kept");
    TlvBuffer bytes = Bytes({7});
    ASSERT_EQ(NsGlobal::TlvReadBytes(buffer, offset, bytes), 0);
    ASSERT_EQ(NsGlobal::TlvReadShortBytes(buffer, offset, bytes), 0);
    EXPECT_THAT(bytes, ElementsAre(7));
    EXPECT_EQ(offset, 21u);
}

TEST(TlvRead, TextStopsAtItsFirstZeroByte)
{
    const TlvBuffer buffer = Bytes({8, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 0, 'c'});
    std::uint32_t offset = 0;
    std::wstring text;
    ASSERT_EQ(NsGlobal::TlvReadString(buffer, offset, text), 0);
    EXPECT_EQ(text, L"ab");
    EXPECT_EQ(offset, 12u);
}

TEST(TlvRead, BadFieldsFail)
{
    enum Reader { Int, UInt, Double, Short, Long, String };
    struct Case {
        const char* name;
        Reader reader;
        TlvBuffer buffer;
        std::uint32_t offset;
    };
    const Case cases[] = {
        {"empty buffer", Int, {}, 0},
        {"offset at the end", UInt, Bytes({2, 0, 0, 0, 1, 0, 0, 0}), 8},
        {"offset beyond the end", UInt, Bytes({2, 0, 0, 0, 1, 0, 0, 0}), 100},
        {"int cut short", Int, Bytes({1, 0, 0, 0, 1, 0, 0}), 0},
        {"uint cut short", UInt, Bytes({2, 0, 0}), 0},
        {"double cut short", Double, Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0},
        {"int with the uint tag", Int, Bytes({2, 0, 0, 0, 1, 0, 0, 0}), 0},
        {"uint with the int tag", UInt, Bytes({1, 0, 0, 0, 1, 0, 0, 0}), 0},
        {"unused tag 3", UInt, Bytes({3, 0, 0, 0, 1, 0, 0, 0}), 0},
        {"double with tag 4", Double, Bytes({4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0},
        {"text with the bytes tag", String, Bytes({7, 0, 0, 0, 0, 0, 0, 0}), 0},
        {"tag only", String, Bytes({8, 0, 0, 0}), 0},
        {"text length cut short", String, Bytes({8, 0, 0, 0, 1, 0, 0}), 0},
        {"text longer than what remains", String, Bytes({8, 0, 0, 0, 3, 0, 0, 0, 'a', 'b'}), 0},
        {"text length near 2^32", String, Bytes({8, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}), 0},
        {"bytes length passing 2^32 from the offset", Long, Bytes({0, 7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 2}), 1},
        {"short bytes longer than what remains", Short, Bytes({6, 0, 0, 0, 5, 1, 2, 3}), 0},
        {"short bytes of length 0 ending the buffer", Short, Bytes({6, 0, 0, 0, 0}), 0},
        {"short bytes of length 1 ending the buffer", Short, Bytes({6, 0, 0, 0, 1, 'a'}), 0},
        {"short bytes of length 2 ending the buffer", Short, Bytes({6, 0, 0, 0, 2, 'a', 'b'}), 0},
    };
    for (const auto& c : cases) {
        std::uint32_t offset = c.offset;
        std::int32_t i = 0;
        std::uint32_t u = 0;
        double d = 0;
        TlvBuffer bytes;
        std::wstring text;
        int result = 0;
        switch (c.reader) {
        case Int: result = NsGlobal::TlvReadInt(c.buffer, offset, i); break;
        case UInt: result = NsGlobal::TlvReadUInt(c.buffer, offset, u); break;
        case Double: result = NsGlobal::TlvReadDouble(c.buffer, offset, d); break;
        case Short: result = NsGlobal::TlvReadShortBytes(c.buffer, offset, bytes); break;
        case Long: result = NsGlobal::TlvReadBytes(c.buffer, offset, bytes); break;
        case String: result = NsGlobal::TlvReadString(c.buffer, offset, text); break;
        }
        EXPECT_EQ(result, -1) << c.name;
        EXPECT_TRUE(bytes.empty()) << c.name;
        EXPECT_TRUE(text.empty()) << c.name;
    }
}

TEST(TlvRead, AWrongTagLeavesTheOffsetInPlace)
{
    TlvBuffer buffer = Bytes({0xEE});
    NsGlobal::TlvWriteInt(5, buffer);
    std::uint32_t offset = 1;
    std::uint32_t u = 0;
    std::wstring text;
    EXPECT_EQ(NsGlobal::TlvReadUInt(buffer, offset, u), -1);
    EXPECT_EQ(NsGlobal::TlvReadString(buffer, offset, text), -1);
    EXPECT_EQ(offset, 1u);
    std::int32_t i = 0;
    EXPECT_EQ(NsGlobal::TlvReadInt(buffer, offset, i), 0);
    EXPECT_EQ(i, 5);
}

}  // namespace
