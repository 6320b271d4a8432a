// The tagged binary fields of the history records: each field is a 32-bit little-endian tag followed by
// the payload the tag prescribes. Writers append one field to a buffer; readers read one field at an
// offset, check its tag and bounds, and move the offset past it. No state, no log, no exceptions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using TlvBuffer = std::vector<std::uint8_t>;

// Bytes that fields are read from: a whole buffer, or a part of one (a piece of a file read in pieces). It
// refers to the bytes, which outlive it.
struct TlvBytes {
    TlvBytes(const TlvBuffer& buffer) : data(buffer.data()), size(buffer.size()) {}
    TlvBytes(const std::uint8_t* bytes, std::size_t count) : data(bytes), size(count) {}
    const std::uint8_t* data;
    std::size_t size;
};

enum TlvTag : std::uint32_t {
    TlvTagInt = 1,         // signed 32-bit
    TlvTagUInt = 2,        // unsigned 32-bit
    TlvTagDouble = 5,      // IEEE 754 binary64
    TlvTagShortBytes = 6,  // 1-byte length, then the bytes
    TlvTagBytes = 7,       // 4-byte length, then the bytes
    TlvTagString = 8,      // 4-byte byte count, then UTF-8 text without a terminating zero
};

namespace NsGlobal {

// Writers append one whole field and return 0.
int TlvWriteInt(std::int32_t value, TlvBuffer& buffer);
int TlvWriteUInt(std::uint32_t value, TlvBuffer& buffer);
// The value's 8 bytes as stored: signed zeros, infinities and NaN payloads are kept bit for bit.
int TlvWriteDouble(double value, TlvBuffer& buffer);
int TlvWriteShortBytes(const std::uint8_t* data, std::uint8_t length, TlvBuffer& buffer);
int TlvWriteBytes(const std::uint8_t* data, std::uint32_t length, TlvBuffer& buffer);
// The text converted with ToStdString (a code point that is not a scalar value becomes a blank).
int TlvWriteString(const std::wstring& text, TlvBuffer& buffer);
// 8-bit text, its bytes as they are: the same field as a wide text whose ToStdString they are.
int TlvWriteString(std::string_view text, TlvBuffer& buffer);

// Readers answer 0 when the field was read and -1 when it was not: the buffer ends before the field,
// the tag differs from the expected one, a declared length exceeds what remains, or the field would
// end beyond the 4 GiB an offset can address. After a failure the offset and the output hold no
// meaningful value; a wrong tag leaves the offset where it was.
int TlvReadInt(TlvBytes buffer, std::uint32_t& offset, std::int32_t& value);
int TlvReadUInt(TlvBytes buffer, std::uint32_t& offset, std::uint32_t& value);
int TlvReadDouble(TlvBytes buffer, std::uint32_t& offset, double& value);
// Tags 6 and 7 append to bytes without emptying it first; a length of 0 leaves it as it was.
int TlvReadShortBytes(TlvBytes buffer, std::uint32_t& offset, TlvBuffer& bytes);
int TlvReadBytes(TlvBytes buffer, std::uint32_t& offset, TlvBuffer& bytes);
// Tag 8 replaces text with the bytes up to their first zero, converted with ToCString; an empty
// stored text leaves text as it was.
int TlvReadString(TlvBytes buffer, std::uint32_t& offset, std::wstring& text);
// The bytes of a field of tag 6, 7 or 8 where they lie in the buffer, as they are: data and length (0 for an
// empty field). The same checks as the readers above.
int TlvReadInPlace(TlvBytes buffer, std::uint32_t& offset, TlvTag tag, const std::uint8_t*& data,
                   std::uint32_t& length);

}  // namespace NsGlobal
