// The pixel rules of the bitmap processors: a chain of processors turns a top-down 32-bit picture into a
// new one (greyed, lightened, or any size a processor asks for). The window side reads and writes the
// pictures; everything here is plain memory.
// Kept unused on purpose: part of the drawing library the program carries for its controls; nothing calls it yet.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/colour_ref.h"

// One pixel as it lies in memory: blue, green, red and a zero byte, i.e. 0x00RRGGBB.
using PixelBGRX = std::uint32_t;

PixelBGRX PixelFromColorRef(COLORREF colour);
COLORREF ColorRefFromPixel(PixelBGRX pixel);

struct CPixelSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const CPixelSize& other) const { return cx == other.cx && cy == other.cy; }
};

// A top-down picture, rows of cx pixels.
struct CPixelImage {
    CPixelSize size;
    std::vector<PixelBGRX> pixels;

    CPixelImage() = default;
    CPixelImage(int cx, int cy, COLORREF fill = 0);
    PixelBGRX& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * size.cx + x]; }
    PixelBGRX At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size.cx + x]; }
};

// The base processor: the output is as large as the input and a copy of it. A processor may be told one
// colour to leave alone: pixels of exactly that colour are copied unchanged by every processor.
class C32BitImageProcessor {
public:
    explicit C32BitImageProcessor(int option = 0);
    virtual ~C32BitImageProcessor();

    virtual CPixelSize CalcDestSize(CPixelSize source);
    // Writes the output of source into dest, which is as large as CalcDestSize(source.size) and filled
    // with the background colour. False when the processor cannot do its work.
    virtual bool ProcessPixels(const CPixelImage& source, CPixelImage& dest);

    int GetOption() const { return m_option; }
    void SetExcludedColor(COLORREF colour);
    void ClearExcludedColor() { m_hasExcluded = false; }
    bool IsExcluded(PixelBGRX pixel) const;

protected:
    int m_option;

private:
    bool m_hasExcluded = false;
    std::uint8_t m_excludedRed = 0;
    std::uint8_t m_excludedGreen = 0;
    std::uint8_t m_excludedBlue = 0;
};

// Turns every pixel but the excluded colour grey: (6 green + blue + 3 red) / 10 on all three channels.
class CImageGrayer : public C32BitImageProcessor {
public:
    using C32BitImageProcessor::C32BitImageProcessor;
    bool ProcessPixels(const CPixelImage& source, CPixelImage& dest) override;
};

// Moves the luminance of every pixel but the excluded colour by a delta, within 0..1.
class CImageHigh : public C32BitImageProcessor {
public:
    explicit CImageHigh(float delta, int option = 0);
    bool ProcessPixels(const CPixelImage& source, CPixelImage& dest) override;
    float GetDelta() const { return m_delta; }

private:
    float m_delta;
};

// The system colours that take the place of the standard greys of a picture drawn for the classic 3-D
// look: black, dark grey (128), light grey (192) and white.
struct CStandardGreyMap {
    COLORREF text = 0;
    COLORREF shadow = 0;
    COLORREF face = 0;
    COLORREF highlight = 0;
};
void MapStandardGreys(CPixelImage& image, const CStandardGreyMap& map);

// Runs the chain over the picture: each processor's output is the next one's input, every output starts
// filled with the background colour. An empty chain leaves the picture as it is and succeeds. On failure
// (a processor fails, or asks for an empty or unreasonably large output) false, and the picture is left
// as it was.
bool RunImageProcessors(CPixelImage& image, const std::vector<C32BitImageProcessor*>& chain, COLORREF background);
