// Splits a GIF87a/GIF89a file into its frames, each as a stand-alone one-frame GIF, without decoding
// any pixels. Every length is checked against the data before a byte is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace NsGif {

enum class BlockKind { PlainText, GraphicControl, Comment, Application, Image, Trailer, Unknown };

// Packed fields of the three records that have one (bits counted from 0, the lowest).
// Logical screen descriptor: 0 global colour table flag, 1 colour resolution, 2 sort flag, 3 table size.
int GetScreenPackedValue(std::uint8_t packed, int field);
// Image descriptor: 0 local colour table flag, 1 interlace flag, 2 sort flag, 3 table size.
int GetImagePackedValue(std::uint8_t packed, int field);
// Graphic control extension: 0 disposal method, 1 user input flag, 2 transparent colour flag.
int GetControlPackedValue(std::uint8_t packed, int field);

// One frame of an animated GIF, ready for a decoder.
struct GifFrame {
    std::vector<std::uint8_t> gif;  // header, screen descriptor, global colour table, the frame, trailer
    std::uint32_t delay = 0xFFFFFFFFu;  // hundredths of a second; all bits set without a control extension
    int disposal = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// True when the data begins with "GIF87a" or "GIF89a".
bool IsGifSignature(const std::uint8_t* data, std::size_t size);

class CGifReader {
public:
    // Takes the data (not copied: it must outlive the reader). False when it is not a GIF or its header,
    // screen descriptor or global colour table runs past the end.
    bool Open(const std::uint8_t* data, std::size_t size);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    std::size_t GetGlobalColorTableSize() const { return m_gctSize; }
    // The background colour of the global colour table as 0xRRGGBB; false without a table.
    bool GetBackgroundColor(std::uint32_t& rgb) const;

    // Kind and byte length of the block at the data position (-1 when unknown or cut short).
    BlockKind GetNextBlock() const;
    long GetNextBlockLen() const;
    // Bytes of the data sub-block chain at the offset, terminator included; -1 when it runs past the end.
    long GetSubBlocksLen(std::size_t offset) const;
    // Moves past the current block when it lies whole within the data.
    bool SkipNextBlock();
    // Moves past the next frame (its control extension and its image or plain text); false at the end.
    bool SkipNextGraphicBlock();
    // The next frame as a stand-alone GIF; false at the end or on a damaged block.
    bool GetNextGraphicBlock(GifFrame& frame);
    void ResetDataPointer();
    std::size_t GetDataPosition() const { return m_pos; }

    // The number of frames from the first block on.
    int CountFrames();

private:
    BlockKind KindAt(std::size_t pos) const;
    long BlockLenAt(std::size_t pos) const;
    bool SkipExtensionsBeforeFrame(std::size_t& pos) const;
    // Moves pos over whole blocks to the frame's image or plain-text block; false at the end or on damage.
    bool SeekFrameBlock(std::size_t& pos) const;

    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_pos = 0;
    std::size_t m_gctSize = 0;
    int m_width = 0;
    int m_height = 0;
};

// Every frame of the data, in order; empty when the data is not a GIF or holds no frame.
std::vector<GifFrame> SplitFrames(const std::uint8_t* data, std::size_t size);

}  // namespace NsGif
