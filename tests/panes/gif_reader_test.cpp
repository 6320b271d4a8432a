/*
 * Checks a GIF reader that walks the blocks of a file and cuts an animation into single-frame
 * files, without decoding image data. GifBuilder writes the files byte by byte, and its Size,
 * taken between calls, gives the offsets at which frames should begin and end. The tests pass the
 * bytes to CGifReader, where Open has to succeed before blocks are read, or to SplitFrames, which
 * does the whole job in one call. Much of the weight is on damaged input: cut heads, cut blocks
 * and lengths that reach past the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panes/logic/gif_reader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds GIF files block by block; image data is filler, as the reader never decodes it.
class GifBuilder {
public:
    // A table field of n stands for 2^(n + 1) colours of three bytes, so the default 1 gives 4
    // entries and 12 bytes; -1 leaves the table out. The version has to be six characters long for
    // the later fields to land at their fixed offsets.
    GifBuilder(int width, int height, int gctField = 1, int bgIndex = 1, const char* version = "GIF89a")
    {
        Append(std::string(version));
        Le16(width);
        Le16(height);
        // The top bit says that a global table follows and the low three bits hold its size field,
        // so both must agree with the loop below.
        b.push_back(static_cast<std::uint8_t>(gctField >= 0 ? 0x80 | gctField : 0));
        b.push_back(static_cast<std::uint8_t>(bgIndex));
        b.push_back(0);
        if (gctField >= 0) {
            // Entries differ by index, which lets a test tell which one was read: entry 1 is 0x10,
            // 0x21, 0x31.
            for (int i = 0; i < (1 << (gctField + 1)); ++i) {
                b.push_back(static_cast<std::uint8_t>(0x10 * i));
                b.push_back(static_cast<std::uint8_t>(0x20 + i));
                b.push_back(static_cast<std::uint8_t>(0x30 + i));
            }
        }
    }
    GifBuilder& App()
    {
        // The explicit length is three introducer bytes plus the eleven characters of the
        // application identifier.
        Append(std::string("\x21\xFF\x0BNETSCAPE2.0", 14));
        SubBlocks({1, 0, 0});
        return *this;
    }
    GifBuilder& Comment(const std::string& text)
    {
        b.push_back(0x21);
        b.push_back(0xFE);
        SubBlocks(Bytes(text.begin(), text.end()));
        return *this;
    }
    GifBuilder& Control(int delay, int disposal)
    {
        // The 4 is the size of the fixed body: packed byte, two delay bytes and transparent index.
        // The last zero pushed below ends the block.
        Append(std::string("\x21\xF9\x04", 3));
        // Disposal sits in bits 2 to 4 of the packed byte, so 2 is written as 0x08 and 3 as 0x0C,
        // with the transparency and user input bits clear.
        b.push_back(static_cast<std::uint8_t>(disposal << 2));
        Le16(delay);
        b.push_back(0);
        b.push_back(0);
        return *this;
    }
    GifBuilder& Image(int left, int top, int width, int height, int lctField = -1, std::size_t dataLen = 20)
    {
        b.push_back(0x2C);
        Le16(left);
        Le16(top);
        Le16(width);
        Le16(height);
        b.push_back(static_cast<std::uint8_t>(lctField >= 0 ? 0x80 | lctField : 0));
        // A local table takes 3 << (n + 1) bytes: field 0 gives 6, field 1 gives 12. Its contents
        // do not matter, but its length does, as the reader has to step over it to find the image
        // data.
        if (lctField >= 0)
            b.insert(b.end(), static_cast<std::size_t>(3 << (lctField + 1)), 0x55);
        b.push_back(2);  // code size
        SubBlocks(Bytes(dataLen, 0xAB));
        return *this;
    }
    // This extension has a fixed 12-byte part ahead of its sub-blocks, unlike a comment, whose
    // sub-blocks follow the label directly.
    GifBuilder& PlainText()
    {
        b.push_back(0x21);
        b.push_back(0x01);
        b.push_back(12);
        b.insert(b.end(), 12, 0);
        SubBlocks(Bytes(5, 'x'));
        return *this;
    }
    GifBuilder& Raw(std::initializer_list<std::uint8_t> bytes)
    {
        b.insert(b.end(), bytes);
        return *this;
    }
    GifBuilder& Trailer()
    {
        b.push_back(0x3B);
        return *this;
    }
    // Call it between blocks to note an offset; later appends do not change what was noted, as the
    // bytes are only added at the end.
    std::size_t Size() const { return b.size(); }
    Bytes b;

private:
    void Append(const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
    // GIF stores 16-bit numbers low byte first; anything above 65535 would lose its upper bits
    // here.
    void Le16(int v)
    {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    // A length byte can hold at most 255, so longer data is split: 300 bytes become pieces of 255
    // and 45, and 600 become 255, 255 and 90. Empty data leaves just the terminator.
    void SubBlocks(const Bytes& data)
    {
        for (std::size_t i = 0; i < data.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - i);
            b.push_back(static_cast<std::uint8_t>(n));
            b.insert(b.end(), data.begin() + static_cast<long>(i), data.begin() + static_cast<long>(i + n));
        }
        // A zero length ends the chain; without it a reader would take the next block's first byte
        // as another length.
        b.push_back(0);
    }
};

// The head every stand-alone frame starts with: header, screen descriptor and global colour table.
Bytes Head(const Bytes& gif, std::size_t gctBytes)
{
    // 13 is the 6-byte signature and version plus the 7-byte screen descriptor. The caller
    // supplies the table size, as it is not read from the packed byte.
    return Bytes(gif.begin(), gif.begin() + static_cast<long>(13 + gctBytes));
}

TEST(GifReader, SplitsAnAnimationIntoStandAloneFrames)
{
    GifBuilder g(40, 30);  // global table of 4 entries: 12 bytes
    g.App();
    const std::size_t frame1Start = g.Size();
    // The comment stands between the control extension and its image, so it lies inside the frame
    // and has to be copied with it.
    g.Control(10, 2).Comment("between").Image(0, 0, 40, 30);
    const std::size_t frame1End = g.Size();
    // This one stands between frames and belongs to neither, which is why the second start is
    // noted after it.
    g.Comment("before two");
    const std::size_t frame2Start = g.Size();
    // A local table and 300 data bytes make the reader step over both a table and more than one
    // sub-block to find the end of the frame.
    g.Control(250, 3).Image(5, 6, 7, 8, 0, 300);
    const std::size_t frame2End = g.Size();
    g.Trailer();

    NsGif::CGifReader reader;
    ASSERT_TRUE(reader.Open(g.b.data(), g.b.size()));
    EXPECT_EQ(reader.GetWidth(), 40);
    EXPECT_EQ(reader.GetHeight(), 30);
    EXPECT_EQ(reader.GetGlobalColorTableSize(), 12u);
    std::uint32_t bg = 0;
    ASSERT_TRUE(reader.GetBackgroundColor(bg));
    // Background index 1 selects entry 1 of the table, returned with red in the highest byte, the
    // reverse of a COLORREF.
    EXPECT_EQ(bg, 0x102131u);
    EXPECT_EQ(reader.CountFrames(), 2);

    const auto frames = NsGif::SplitFrames(g.b.data(), g.b.size());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].delay, 10u);
    EXPECT_EQ(frames[0].disposal, 2);
    EXPECT_EQ(frames[0].width, 40);
    EXPECT_EQ(frames[0].height, 30);
    EXPECT_EQ(frames[1].delay, 250u);
    EXPECT_EQ(frames[1].disposal, 3);
    EXPECT_EQ(frames[1].left, 5);
    EXPECT_EQ(frames[1].top, 6);
    EXPECT_EQ(frames[1].width, 7);
    EXPECT_EQ(frames[1].height, 8);

    // Each frame is the head, its own blocks (a comment inside the frame included) and the trailer.
    Bytes expected1 = Head(g.b, 12);
    // The copy starts after the application extension, so that block is expected to be missing
    // from the stand-alone frame.
    expected1.insert(expected1.end(), g.b.begin() + static_cast<long>(frame1Start), g.b.begin() + static_cast<long>(frame1End));
    expected1.push_back(0x3B);
    EXPECT_EQ(frames[0].gif, expected1);
    // The global table is kept even though this frame brings its own local one.
    Bytes expected2 = Head(g.b, 12);
    expected2.insert(expected2.end(), g.b.begin() + static_cast<long>(frame2Start), g.b.begin() + static_cast<long>(frame2End));
    expected2.push_back(0x3B);
    EXPECT_EQ(frames[1].gif, expected2);
}

TEST(GifReader, FrameWithoutControlExtensionWaitsForeverAndKeepsDisposalZero)
{
    GifBuilder g(10, 10, -1);
    g.Image(0, 0, 10, 10).Image(1, 1, 2, 2).Trailer();
    const auto frames = NsGif::SplitFrames(g.b.data(), g.b.size());
    ASSERT_EQ(frames.size(), 2u);
    // The file's delay field has 16 bits, so this value cannot be confused with a delay that was
    // really stored.
    EXPECT_EQ(frames[0].delay, 0xFFFFFFFFu);
    EXPECT_EQ(frames[0].disposal, 0);
    EXPECT_EQ(frames[0].gif.front(), 'G');
    EXPECT_EQ(frames[0].gif[13], 0x2C) << "no global table: the frame follows the screen descriptor";
}

TEST(GifReader, PlainTextExtensionCountsAsAFrame)
{
    GifBuilder g(10, 10);
    // The control extension belongs to the plain text that follows it, and the image is a second
    // frame with no control of its own.
    g.Control(5, 1).PlainText().Image(0, 0, 10, 10).Trailer();
    NsGif::CGifReader reader;
    ASSERT_TRUE(reader.Open(g.b.data(), g.b.size()));
    EXPECT_EQ(reader.CountFrames(), 2);
}

TEST(GifReader, BlockKindsAndLengths)
{
    struct Case {
        Bytes tail;
        NsGif::BlockKind kind;
        // The whole block including introducer and terminator, or -1 if it cannot be measured. The
        // comment "hi" is 2 + 1 + 2 + 1 = 6 bytes. The kind is known from the leading bytes, so a
        // cut block can have a proper kind and still no length.
        long len;
    };
    const Case cases[] = {
        {{0x21, 0xF9, 4, 0, 0, 0, 0, 0}, NsGif::BlockKind::GraphicControl, 8},
        {{0x21, 0xFE, 2, 'h', 'i', 0}, NsGif::BlockKind::Comment, 6},
        {{0x3B}, NsGif::BlockKind::Trailer, 1},
        {{0x21, 0x77, 0}, NsGif::BlockKind::Unknown, -1},
        {{0x99}, NsGif::BlockKind::Unknown, -1},
        {{0x21}, NsGif::BlockKind::Unknown, -1},                     // label cut off
        {{0x21, 0xF9, 4, 0}, NsGif::BlockKind::GraphicControl, -1},  // cut inside
        {{0x21, 0xFE, 5, 'a'}, NsGif::BlockKind::Comment, -1},       // sub-block runs past the end
        {{0x2C, 0, 0, 0, 0, 1, 0, 1}, NsGif::BlockKind::Image, -1},  // descriptor cut
    };
    for (const Case& c : cases) {
        // With no colour table the tail begins right after the 13-byte head, where Open leaves the
        // reader.
        GifBuilder g(1, 1, -1);
        g.b.insert(g.b.end(), c.tail.begin(), c.tail.end());
        NsGif::CGifReader reader;
        ASSERT_TRUE(reader.Open(g.b.data(), g.b.size()));
        EXPECT_EQ(reader.GetNextBlock(), c.kind);
        EXPECT_EQ(reader.GetNextBlockLen(), c.len);
        const std::size_t before = reader.GetDataPosition();
        EXPECT_EQ(reader.SkipNextBlock(), c.len > 0);
        if (c.len <= 0) {
            EXPECT_EQ(reader.GetDataPosition(), before) << "a failed skip leaves the position";
        }
    }
}

TEST(GifReader, RefusesWhatIsNotAGifOrIsCutInItsHead)
{
    GifBuilder good(4, 4, 2);
    good.Image(0, 0, 4, 4).Trailer();
    NsGif::CGifReader reader;
    EXPECT_TRUE(reader.Open(good.b.data(), good.b.size()));

    GifBuilder other(4, 4, 2, 0, "GIF88a");
    other.Image(0, 0, 4, 4).Trailer();
    EXPECT_FALSE(reader.Open(other.b.data(), other.b.size()));
    EXPECT_FALSE(NsGif::IsGifSignature(other.b.data(), other.b.size()));

    EXPECT_FALSE(reader.Open(good.b.data(), 10)) << "screen descriptor cut";
    // Field 2 promises 8 colours, 24 bytes, and just 10 of them are present.
    EXPECT_FALSE(reader.Open(good.b.data(), 13 + 10)) << "global colour table cut";
    EXPECT_FALSE(reader.Open(nullptr, 0));
}

TEST(GifReader, EveryTruncationStaysWithinTheDataAndLosesOnlyTheCutFrames)
{
    GifBuilder g(20, 20);
    g.App().Control(10, 0).Image(0, 0, 20, 20, 1, 600);
    const std::size_t firstEnd = g.Size();
    g.Comment("x").Control(20, 2).Image(2, 2, 5, 5, -1, 40);
    const std::size_t secondEnd = g.Size();
    g.Trailer();

    // The upper bound is included, so the complete file is tried as well as every shorter one,
    // down to no bytes at all.
    for (std::size_t len = 0; len <= g.Size(); ++len) {
        // An exact-size copy on the heap, so that any read past the end reaches memory the test does not own.
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[len == 0 ? 1 : len]);
        std::copy(g.b.begin(), g.b.begin() + static_cast<long>(len), copy.get());
        const auto frames = NsGif::SplitFrames(copy.get(), len);
        // A frame counts from the moment its last byte is there; the trailer is not needed for it.
        const std::size_t expected = len >= secondEnd ? 2u : len >= firstEnd ? 1u : 0u;
        ASSERT_EQ(frames.size(), expected) << "cut at " << len;
        NsGif::CGifReader reader;
        // Lengths below 25, the head with its 12-byte table, do not open. SplitFrames still has to
        // answer them with an empty list.
        if (reader.Open(copy.get(), len)) {
            EXPECT_EQ(reader.CountFrames(), static_cast<int>(expected)) << "cut at " << len;
        }
    }
}

TEST(GifReader, LengthBytesThatPointPastTheEndAreRefused)
{
    GifBuilder g(8, 8);
    g.Control(10, 0);
    g.Raw({0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0x87});  // local colour table of 768 bytes that is not there
    // Read directly after the descriptor, these bytes would pass for a code size, a one-byte
    // sub-block and a terminator. A reader that ignored the missing table would therefore count a
    // frame.
    g.Raw({2, 1, 0, 0});
    NsGif::CGifReader reader;
    ASSERT_TRUE(reader.Open(g.b.data(), g.b.size()));
    EXPECT_EQ(reader.CountFrames(), 0);
    EXPECT_TRUE(NsGif::SplitFrames(g.b.data(), g.b.size()).empty());
}

TEST(GifReader, UnknownBlockEndsTheFrames)
{
    GifBuilder g(8, 8);
    // The frame after the stray byte is well formed, yet it is not found: the walk stops there,
    // with no search for the next block, and keeps what it already had.
    g.Control(10, 0).Image(0, 0, 8, 8).Raw({0x42}).Control(10, 0).Image(0, 0, 8, 8).Trailer();
    EXPECT_EQ(NsGif::SplitFrames(g.b.data(), g.b.size()).size(), 1u);
}

TEST(GifReader, PackedFields)
{
    struct Case {
        int (*fn)(std::uint8_t, int);
        std::uint8_t packed;
        int field;
        int value;
    };
    // 0xF7 is 1111 0111 in binary: table flag 1, bits 4 to 6 give 7 and are returned plus one as
    // 8, sort flag 0, and the size field is the raw 7. In 0x0D, bits 2 to 4 give disposal 3 and
    // bit 0 is the transparency flag. A field number outside the known ones returns the whole
    // byte.
    const Case cases[] = {
        {NsGif::GetScreenPackedValue, 0xF7, 0, 1}, {NsGif::GetScreenPackedValue, 0xF7, 1, 8},
        {NsGif::GetScreenPackedValue, 0xF7, 2, 0}, {NsGif::GetScreenPackedValue, 0xF7, 3, 7},
        {NsGif::GetScreenPackedValue, 0xF7, 9, 0xF7}, {NsGif::GetImagePackedValue, 0xC3, 0, 1},
        {NsGif::GetImagePackedValue, 0xC3, 1, 1}, {NsGif::GetImagePackedValue, 0xC3, 2, 0},
        {NsGif::GetImagePackedValue, 0xC3, 3, 3}, {NsGif::GetControlPackedValue, 0x0D, 0, 3},
        {NsGif::GetControlPackedValue, 0x0D, 1, 0}, {NsGif::GetControlPackedValue, 0x0D, 2, 1},
        {NsGif::GetControlPackedValue, 0x0D, 3, 0x0D},
    };
    // The cast to int makes a failure print the packed byte as a number, not as a character.
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(c.packed, c.field), c.value) << int(c.packed) << " field " << c.field;
}

}  // namespace
