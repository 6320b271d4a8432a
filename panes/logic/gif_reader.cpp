/*
 * Walks the block structure of a GIF held in the caller's memory and cuts it into one-frame files.
 * Open must succeed first; it checks the fixed header and sets the cursor m_pos behind the global
 * colour table. KindAt and BlockLenAt classify and measure a block at a given position without
 * moving the cursor, and the walking methods are built on them. The frame methods advance a local
 * position and store it in m_pos on success, so a failed call leaves the cursor where it was.
 * SplitFrames runs the whole sequence.
 */
#include "panes/logic/gif_reader.h"

#include <cstring>

namespace NsGif {

namespace {

constexpr std::size_t kHeaderLen = 6;
constexpr std::size_t kScreenLen = 7;
constexpr std::size_t kFirstBlock = kHeaderLen + kScreenLen;  // 13
// The block lengths here count from the introducer byte. For an image that is the 0x2C separator
// and nine descriptor bytes, the last of them the packed byte.
constexpr std::size_t kImageDescLen = 10;
// Introducer, label, size byte, four data bytes and the terminator. As the terminator is included,
// this block needs no sub-block walk, unlike the other extensions.
constexpr std::size_t kControlLen = 8;
// Introducer, label, a size byte and 11 bytes of identifier; the data sub-blocks follow. The plain
// text header is built the same way with 12 bytes.
constexpr std::size_t kAppHeaderLen = 14;
constexpr std::size_t kPlainHeaderLen = 15;
constexpr std::size_t kCommentHeaderLen = 2;

// The field stores the power of two less one, with three bytes an entry: 0 means 2 colours in 6
// bytes, 7 means 256 colours in 768 bytes.
std::size_t ColorTableBytes(int sizeField)
{
    return (static_cast<std::size_t>(1) << (sizeField + 1)) * 3;
}

// Built byte by byte, so neither the alignment of p nor the machine's byte order matters. The
// caller must have checked that both bytes exist.
std::uint16_t ReadLE16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

namespace {

// One field of a packed byte: its bits and what is added to their value.
struct PackedField {
    std::uint8_t mask;
    int shift;
    int add;
};

// The field's value; a field number outside the table gives the whole byte.
template <std::size_t N>
int ReadPacked(std::uint8_t packed, int field, const PackedField (&fields)[N])
{
    if (field < 0 || static_cast<std::size_t>(field) >= N)
        return packed;
    const PackedField& f = fields[field];
    return ((packed & f.mask) >> f.shift) + f.add;
}

// The row index is the field number the callers pass, so the order must stay. For 0xF7 the fields
// read 1, 8, 0 and 7; the second is stored one too low, hence its add of 1.
constexpr PackedField kScreenFields[] = {{0x80, 7, 0}, {0x70, 4, 1}, {0x08, 3, 0}, {0x07, 0, 0}};
constexpr PackedField kImageFields[] = {{0x80, 7, 0}, {0x40, 6, 0}, {0x20, 5, 0}, {0x07, 0, 0}};
constexpr PackedField kControlFields[] = {{0x1C, 2, 0}, {0x02, 1, 0}, {0x01, 0, 0}};

}  // namespace

int GetScreenPackedValue(std::uint8_t packed, int field)
{
    return ReadPacked(packed, field, kScreenFields);
}

int GetImagePackedValue(std::uint8_t packed, int field)
{
    return ReadPacked(packed, field, kImageFields);
}

int GetControlPackedValue(std::uint8_t packed, int field)
{
    return ReadPacked(packed, field, kControlFields);
}

bool IsGifSignature(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size < kHeaderLen)
        return false;
    return std::memcmp(data, "GIF87a", kHeaderLen) == 0 || std::memcmp(data, "GIF89a", kHeaderLen) == 0;
}

// The reader is reset first, so after a failed Open it holds no data and every block reads as
// Unknown, even if an earlier Open had succeeded.
bool CGifReader::Open(const std::uint8_t* data, std::size_t size)
{
    *this = CGifReader();
    if (!IsGifSignature(data, size) || size < kFirstBlock)
        return false;
    const std::uint8_t* screen = data + kHeaderLen;
    std::size_t gct = 0;
    if (GetScreenPackedValue(screen[4], 0) != 0)
        gct = ColorTableBytes(GetScreenPackedValue(screen[4], 3));
    // Compared by subtraction, which cannot wrap because size is at least kFirstBlock by now.
    if (gct > size - kFirstBlock)
        return false;
    m_data = data;
    m_size = size;
    m_gctSize = gct;
    m_width = ReadLE16(screen);
    m_height = ReadLE16(screen + 2);
    ResetDataPointer();
    return true;
}

bool CGifReader::GetBackgroundColor(std::uint32_t& rgb) const
{
    if (m_data == nullptr || m_gctSize == 0)
        return false;
    // The index is a byte of the file and may point past a small table: with 2 colours (6 bytes)
    // index 1 just fits, while index 2 would need 9 bytes and is refused. On failure rgb is left
    // untouched.
    const std::size_t index = m_data[kHeaderLen + 5];
    if (index * 3 + 3 > m_gctSize)
        return false;
    const std::uint8_t* entry = m_data + kFirstBlock + index * 3;
    rgb = (static_cast<std::uint32_t>(entry[0]) << 16) | (static_cast<std::uint32_t>(entry[1]) << 8) | entry[2];
    return true;
}

void CGifReader::ResetDataPointer()
{
    m_pos = kFirstBlock + m_gctSize;
}

// Positions at or past the end are allowed and read as Unknown, which is what stops the walking
// loops. An extension needs its label byte as well, so a lone 0x21 at the end is Unknown too.
BlockKind CGifReader::KindAt(std::size_t pos) const
{
    if (m_data == nullptr || pos >= m_size)
        return BlockKind::Unknown;
    switch (m_data[pos]) {
    case 0x2C: return BlockKind::Image;
    case 0x3B: return BlockKind::Trailer;
    case 0x21:
        if (pos + 1 >= m_size)
            return BlockKind::Unknown;
        switch (m_data[pos + 1]) {
        case 0x01: return BlockKind::PlainText;
        case 0xF9: return BlockKind::GraphicControl;
        case 0xFE: return BlockKind::Comment;
        case 0xFF: return BlockKind::Application;
        default: return BlockKind::Unknown;
        }
    default: return BlockKind::Unknown;
    }
}

// Each sub-block is a count byte and that many bytes, and a zero count ends the chain. Counts 3,
// 2, 0 give 4 + 3 + 1 = 8. A count that reaches past the data moves offset beyond m_size, which
// ends the loop with -1.
long CGifReader::GetSubBlocksLen(std::size_t offset) const
{
    long total = 0;
    while (offset < m_size) {
        const std::size_t count = m_data[offset];
        total += static_cast<long>(count) + 1;
        if (count == 0)
            return total;
        offset += count + 1;
    }
    return -1;  // no terminator before the end of the data
}

long CGifReader::BlockLenAt(std::size_t pos) const
{
    // The subtraction cannot wrap: KindAt has already found pos inside the data for each kind that
    // gets here. A header that ends exactly at the end of the data passes this test, but then the
    // chain has no terminator and gives -1.
    const auto withSubBlocks = [&](std::size_t header) -> long {
        if (header > m_size - pos)
            return -1;
        const long sub = GetSubBlocksLen(pos + header);
        return sub < 0 ? -1 : static_cast<long>(header) + sub;
    };
    switch (KindAt(pos)) {
    case BlockKind::Application: return withSubBlocks(kAppHeaderLen);
    case BlockKind::Comment: return withSubBlocks(kCommentHeaderLen);
    case BlockKind::PlainText: return withSubBlocks(kPlainHeaderLen);
    case BlockKind::GraphicControl: return kControlLen <= m_size - pos ? static_cast<long>(kControlLen) : -1;
    case BlockKind::Trailer: return 1;
    case BlockKind::Image: {
        if (kImageDescLen > m_size - pos)
            return -1;
        const std::uint8_t packed = m_data[pos + 9];
        std::size_t lct = 0;
        if (GetImagePackedValue(packed, 0) != 0)
            lct = ColorTableBytes(GetImagePackedValue(packed, 3));
        // The extra byte is the LZW minimum code size, which stands between the local colour table
        // and the image data. With packed byte 0x81 the table has 4 colours, so the header is 10 +
        // 12 + 1 = 23 bytes.
        return withSubBlocks(kImageDescLen + lct + 1);
    }
    case BlockKind::Unknown: break;
    }
    return -1;
}

BlockKind CGifReader::GetNextBlock() const
{
    return KindAt(m_pos);
}

long CGifReader::GetNextBlockLen() const
{
    return BlockLenAt(m_pos);
}

// A trailer counts as a block of one byte and is stepped over too; after that the position holds
// whatever follows, or Unknown at the end.
bool CGifReader::SkipNextBlock()
{
    const long len = GetNextBlockLen();
    if (len <= 0 || static_cast<std::size_t>(len) > m_size - m_pos)
        return false;
    m_pos += static_cast<std::size_t>(len);
    return true;
}

// Moves pos past application and comment extensions; true when a frame's first block stands there.
bool CGifReader::SkipExtensionsBeforeFrame(std::size_t& pos) const
{
    for (;;) {
        const BlockKind kind = KindAt(pos);
        if (kind == BlockKind::GraphicControl || kind == BlockKind::Image || kind == BlockKind::PlainText)
            return true;
        if (kind != BlockKind::Application && kind != BlockKind::Comment)
            return false;
        const long len = BlockLenAt(pos);
        if (len <= 0)
            return false;
        pos += static_cast<std::size_t>(len);
    }
}

// Steps over a control extension and over any comment, application or further control block
// between it and the image. The trailer needs its own test because its length is a valid 1 and
// would otherwise be walked over.
bool CGifReader::SeekFrameBlock(std::size_t& pos) const
{
    while (KindAt(pos) != BlockKind::Image && KindAt(pos) != BlockKind::PlainText) {
        const BlockKind kind = KindAt(pos);
        const long len = BlockLenAt(pos);
        if (kind == BlockKind::Trailer || kind == BlockKind::Unknown || len <= 0)
            return false;
        pos += static_cast<std::size_t>(len);
    }
    return true;
}

bool CGifReader::SkipNextGraphicBlock()
{
    std::size_t pos = m_pos;
    if (m_data == nullptr || !SkipExtensionsBeforeFrame(pos))
        return false;
    if (!SeekFrameBlock(pos))
        return false;
    const long len = BlockLenAt(pos);
    if (len <= 0)
        return false;
    m_pos = pos + static_cast<std::size_t>(len);
    return true;
}

bool CGifReader::GetNextGraphicBlock(GifFrame& frame)
{
    std::size_t pos = m_pos;
    if (m_data == nullptr || !SkipExtensionsBeforeFrame(pos))
        return false;
    GifFrame out;
    // Application and comment blocks before this point are not part of the frame. Those between
    // the control extension and the image are copied along with it.
    const std::size_t start = pos;
    if (KindAt(pos) == BlockKind::GraphicControl) {
        if (BlockLenAt(pos) <= 0)
            return false;  // the extension's eight bytes do not all lie within the data
        // Within the control extension byte 3 is the packed byte and bytes 4 and 5 hold the delay.
        // Without the extension the defaults of GifFrame remain.
        out.delay = ReadLE16(m_data + pos + 4);
        out.disposal = GetControlPackedValue(m_data[pos + 3], 0);
    }
    if (!SeekFrameBlock(pos))
        return false;
    const long len = BlockLenAt(pos);
    if (len <= 0)
        return false;
    // A plain text frame keeps position and size at zero.
    if (KindAt(pos) == BlockKind::Image) {
        const std::uint8_t* desc = m_data + pos;
        out.left = ReadLE16(desc + 1);
        out.top = ReadLE16(desc + 3);
        out.width = ReadLE16(desc + 5);
        out.height = ReadLE16(desc + 7);
    }
    const std::size_t end = pos + static_cast<std::size_t>(len);
    // Header, screen descriptor and global colour table go in front of each frame unchanged, so
    // colour indices mean the same as in the source and the frame keeps its offset on the full
    // screen.
    const std::size_t head = kFirstBlock + m_gctSize;
    out.gif.reserve(head + (end - start) + 1);
    out.gif.insert(out.gif.end(), m_data, m_data + head);
    out.gif.insert(out.gif.end(), m_data + start, m_data + end);
    out.gif.push_back(0x3B);
    m_pos = end;
    // The caller's frame is replaced here, after the last check, so a failed call leaves it as it
    // was.
    frame = std::move(out);
    return true;
}

// Counts by really skipping frames, then puts the cursor back, so it can be called in the middle
// of a walk. A damaged block ends the count at the frames before it.
int CGifReader::CountFrames()
{
    const std::size_t saved = m_pos;
    ResetDataPointer();
    int count = 0;
    while (SkipNextGraphicBlock())
        ++count;
    m_pos = saved;
    return count;
}

std::vector<GifFrame> SplitFrames(const std::uint8_t* data, std::size_t size)
{
    std::vector<GifFrame> frames;
    CGifReader reader;
    if (!reader.Open(data, size))
        return frames;
    GifFrame frame;
    // Moving the frame out is fine because the next successful call assigns it as a whole. The
    // loop ends at the first damaged block and keeps the frames already cut.
    while (reader.GetNextGraphicBlock(frame))
        frames.push_back(std::move(frame));
    return frames;
}

}  // namespace NsGif
