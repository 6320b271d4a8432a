/*
 * Writes and reads tagged fields in a byte buffer: a four-byte little-endian tag, a length where
 * the size varies, then the payload. Writers append to the end of the buffer. Readers take an
 * offset held by the caller, check bounds and tag before they touch the payload, and move the
 * offset behind the field, so consecutive calls walk the buffer in the order it was written.
 * Fixed-size readers go through ReadFixed and the others through ReadLengthPrefixed; a short
 * buffer or a different tag gives -1.
 */
#include "foundation/serializer.h"

#include "foundation/strings.h"

namespace {

constexpr std::uint64_t kOffsetLimit = 0xFFFFFFFFull;

// Appended by one copy (an insert from another element type would go byte by byte).
void AppendBytes(const void* data, std::size_t count, TlvBuffer& buffer)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    buffer.insert(buffer.end(), bytes, bytes + count);
}

void AppendUInt32(std::uint32_t value, TlvBuffer& buffer)
{
    unsigned char bytes[4];
    NsGlobal::WriteUInt32LE(bytes, value);
    AppendBytes(bytes, 4, buffer);
}

// True when count bytes lie in the buffer from offset and the offset behind them still fits 32 bits.
bool Fits(TlvBytes buffer, std::uint32_t offset, std::uint64_t count)
{
    // Added in 64 bits because a 32-bit sum could wrap: offset 8 with a count of 0xFFFFFFFF would
    // give 7 and pass as inside the buffer, while here it gives 0x100000007 and is refused.
    const std::uint64_t end = static_cast<std::uint64_t>(offset) + count;
    return offset < buffer.size && end <= buffer.size && end <= kOffsetLimit;
}

// Steps 1 to 2 of every reader: the field's first need bytes are present and its tag is the expected
// one; the offset then moves past the tag.
int ReadTag(TlvBytes buffer, std::uint32_t& offset, std::uint64_t need, std::uint32_t tag)
{
    if (!Fits(buffer, offset, need))
        return -1;
    if (NsGlobal::ReadUInt32LE(buffer.data + offset) != tag)
        return -1;
    offset += 4;
    return 0;
}

int ReadFixed(TlvBytes buffer, std::uint32_t& offset, std::uint32_t tag, std::uint32_t size,
              const std::uint8_t*& payload)
{
    // Tag and payload are checked together before the offset moves, so a failed read leaves it at
    // the field's start. A double needs 4 + 8 = 12 bytes: read from offset 0, its payload lies at
    // 4 and the offset ends at 12.
    if (ReadTag(buffer, offset, 4ull + size, tag) != 0)
        return -1;
    payload = buffer.data + offset;
    offset += size;
    return 0;
}

// A length-prefixed field: on 0, data/length describe its bytes (length may be 0) and the offset
// stands behind them.
int ReadLengthPrefixed(TlvBytes buffer, std::uint32_t& offset, std::uint32_t tag,
                       const std::uint8_t*& data, std::uint32_t& length)
{
    if (ReadTag(buffer, offset, 4, tag) != 0)
        return -1;
    // Four bytes must follow the tag, even for the one-byte length of tag 6.
    if (!Fits(buffer, offset, 4))
        return -1;
    if (tag == TlvTagShortBytes) {
        length = buffer.data[offset];
        offset += 1;
    } else {
        length = NsGlobal::ReadUInt32LE(buffer.data + offset);
        offset += 4;
    }
    data = nullptr;
    // An empty field may end the buffer, where Fits refuses even a count of 0: tag 7 with length 0
    // fills eight bytes, and offset 8 is not below size 8. Returning early accepts it, with data
    // null.
    if (length == 0)
        return 0;
    // If the payload is cut short, the offset has already passed the tag and the length; a caller
    // that wants to go back must keep its own copy.
    if (!Fits(buffer, offset, length))
        return -1;
    data = buffer.data + offset;
    offset += length;
    return 0;
}

// Tags 6 and 7: the field's bytes appended to the output.
int AppendField(TlvBytes buffer, std::uint32_t& offset, std::uint32_t tag, TlvBuffer& bytes)
{
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
    if (ReadLengthPrefixed(buffer, offset, tag, data, length) != 0)
        return -1;
    if (length != 0)
        bytes.insert(bytes.end(), data, data + length);
    return 0;
}

}  // namespace

namespace NsGlobal {

int TlvWriteInt(std::int32_t value, TlvBuffer& buffer)
{
    AppendUInt32(TlvTagInt, buffer);
    AppendUInt32(static_cast<std::uint32_t>(value), buffer);
    return 0;
}

int TlvWriteUInt(std::uint32_t value, TlvBuffer& buffer)
{
    AppendUInt32(TlvTagUInt, buffer);
    AppendUInt32(value, buffer);
    return 0;
}

int TlvWriteDouble(double value, TlvBuffer& buffer)
{
    AppendUInt32(TlvTagDouble, buffer);
    unsigned char bytes[8];
    WriteDouble(bytes, value);
    buffer.insert(buffer.end(), bytes, bytes + 8);
    return 0;
}

int TlvWriteShortBytes(const std::uint8_t* data, std::uint8_t length, TlvBuffer& buffer)
{
    AppendUInt32(TlvTagShortBytes, buffer);
    buffer.push_back(length);
    if (length != 0)
        buffer.insert(buffer.end(), data, data + length);
    return 0;
}

int TlvWriteBytes(const std::uint8_t* data, std::uint32_t length, TlvBuffer& buffer)
{
    AppendUInt32(TlvTagBytes, buffer);
    AppendUInt32(length, buffer);
    if (length != 0)
        buffer.insert(buffer.end(), data, data + length);
    return 0;
}

int TlvWriteString(const std::wstring& text, TlvBuffer& buffer)
{
    // Measured, then written straight into the buffer.
    const std::size_t length = Utf8Size(text.data(), text.size());
    AppendUInt32(TlvTagString, buffer);
    AppendUInt32(static_cast<std::uint32_t>(length), buffer);
    // Kept as an index because resize may move the storage; the pointer is formed only afterwards.
    // WriteUtf8 has to fill exactly the bytes Utf8Size counted, since the length is already
    // written.
    const std::size_t at = buffer.size();
    buffer.resize(at + length);
    WriteUtf8(text.data(), text.size(), reinterpret_cast<char*>(buffer.data() + at));
    return 0;
}

int TlvWriteString(std::string_view text, TlvBuffer& buffer)
{
    AppendUInt32(TlvTagString, buffer);
    AppendUInt32(static_cast<std::uint32_t>(text.size()), buffer);
    AppendBytes(text.data(), text.size(), buffer);
    return 0;
}

int TlvReadInt(TlvBytes buffer, std::uint32_t& offset, std::int32_t& value)
{
    const std::uint8_t* payload = nullptr;
    if (ReadFixed(buffer, offset, TlvTagInt, 4, payload) != 0)
        return -1;
    value = ReadInt32LE(payload);
    return 0;
}

int TlvReadUInt(TlvBytes buffer, std::uint32_t& offset, std::uint32_t& value)
{
    const std::uint8_t* payload = nullptr;
    if (ReadFixed(buffer, offset, TlvTagUInt, 4, payload) != 0)
        return -1;
    value = ReadUInt32LE(payload);
    return 0;
}

int TlvReadDouble(TlvBytes buffer, std::uint32_t& offset, double& value)
{
    const std::uint8_t* payload = nullptr;
    if (ReadFixed(buffer, offset, TlvTagDouble, 8, payload) != 0)
        return -1;
    value = ReadDouble(payload);
    return 0;
}

int TlvReadShortBytes(TlvBytes buffer, std::uint32_t& offset, TlvBuffer& bytes)
{
    return AppendField(buffer, offset, TlvTagShortBytes, bytes);
}

int TlvReadBytes(TlvBytes buffer, std::uint32_t& offset, TlvBuffer& bytes)
{
    return AppendField(buffer, offset, TlvTagBytes, bytes);
}

// A non-empty field replaces text, unlike the byte readers, which append; a zero length leaves
// text as it was.
int TlvReadString(TlvBytes buffer, std::uint32_t& offset, std::wstring& text)
{
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
    if (ReadLengthPrefixed(buffer, offset, TlvTagString, data, length) != 0)
        return -1;
    if (length != 0)
        text = ToCString(reinterpret_cast<const char*>(data), length);
    return 0;
}

// Copies nothing: data points into the caller's buffer and is usable only while those bytes stay
// in place.
int TlvReadInPlace(TlvBytes buffer, std::uint32_t& offset, TlvTag tag, const std::uint8_t*& data,
                   std::uint32_t& length)
{
    // Fixed-size fields carry no length, so an integer's value would be taken for one.
    if (tag != TlvTagShortBytes && tag != TlvTagBytes && tag != TlvTagString)
        return -1;
    return ReadLengthPrefixed(buffer, offset, tag, data, length);
}

}  // namespace NsGlobal
