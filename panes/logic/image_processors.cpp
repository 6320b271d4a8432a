/*
 * Transforms pictures in memory through a chain of processors and also recolours standard greys in
 * place. RunImageProcessors first asks each processor for its output size through CalcDestSize,
 * then has ProcessPixels fill a fresh picture of that size from the previous result. The
 * processors here keep the size and work pixel by pixel, and the greying and luminance ones let
 * the excluded colour of their base class through. Pixels and COLORREF values hold red and blue in
 * opposite places, so colours cross between them through the two conversion functions.
 */
#include "panes/logic/image_processors.h"

#include <algorithm>
#include <utility>

#include "panes/logic/colour.h"

namespace {

// The largest output a chain may ask for: 16384 pixels a side and 64 million pixels in all.
constexpr int kMaxSide = 16384;
// Needed beside the side limit: 16384 by 16384 would be four times this total, while 16384 by 4096
// just reaches it.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

bool ReasonableSize(CPixelSize size)
{
    return size.cx > 0 && size.cy > 0 && size.cx <= kMaxSide && size.cy <= kMaxSide &&
           static_cast<long long>(size.cx) * size.cy <= kMaxPixels;
}

unsigned PixelRed(PixelBGRX pixel) { return (pixel >> 16) & 0xFFu; }
unsigned PixelGreen(PixelBGRX pixel) { return (pixel >> 8) & 0xFFu; }
unsigned PixelBlue(PixelBGRX pixel) { return pixel & 0xFFu; }
// The channels must be within 0..255; a larger value would spill into its neighbour.
PixelBGRX MakePixel(unsigned red, unsigned green, unsigned blue) { return (red << 16) | (green << 8) | blue; }

}  // namespace

// COLORREF keeps red in the low byte, a pixel in bits 16 to 23: pure red 0x0000FF becomes
// 0xFF0000.
PixelBGRX PixelFromColorRef(COLORREF colour)
{
    return MakePixel(ColorRefRed(colour), ColorRefGreen(colour), ColorRefBlue(colour));
}

COLORREF ColorRefFromPixel(PixelBGRX pixel)
{
    return MakeColorRef(PixelRed(pixel), PixelGreen(pixel), PixelBlue(pixel));
}

CPixelImage::CPixelImage(int cx, int cy, COLORREF fill)
{
    // Negative sides become 0, so size and the number of pixels agree from the start.
    size.cx = std::max(cx, 0);
    size.cy = std::max(cy, 0);
    pixels.assign(static_cast<std::size_t>(size.cx) * size.cy, PixelFromColorRef(fill));
}

C32BitImageProcessor::C32BitImageProcessor(int option) : m_option(option) {}

C32BitImageProcessor::~C32BitImageProcessor() = default;

CPixelSize C32BitImageProcessor::CalcDestSize(CPixelSize source)
{
    return source;
}

bool C32BitImageProcessor::ProcessPixels(const CPixelImage& source, CPixelImage& dest)
{
    // A derived class that changes CalcDestSize must override ProcessPixels as well, or this copy
    // fails on the differing size.
    if (!(source.size == dest.size))
        return false;
    dest.pixels = source.pixels;
    return true;
}

void C32BitImageProcessor::SetExcludedColor(COLORREF colour)
{
    m_hasExcluded = true;
    m_excludedRed = static_cast<std::uint8_t>(ColorRefRed(colour));
    m_excludedGreen = static_cast<std::uint8_t>(ColorRefGreen(colour));
    m_excludedBlue = static_cast<std::uint8_t>(ColorRefBlue(colour));
}

// Compares the three colour channels and ignores the top byte. The separate flag lets black be
// excluded, although the stored channels start at zero.
bool C32BitImageProcessor::IsExcluded(PixelBGRX pixel) const
{
    return m_hasExcluded && PixelRed(pixel) == m_excludedRed && PixelGreen(pixel) == m_excludedGreen &&
           PixelBlue(pixel) == m_excludedBlue;
}

bool CImageGrayer::ProcessPixels(const CPixelImage& source, CPixelImage& dest)
{
    if (!(source.size == dest.size))
        return false;
    for (std::size_t i = 0; i < source.pixels.size(); ++i) {
        const PixelBGRX pixel = source.pixels[i];
        if (IsExcluded(pixel)) {
            dest.pixels[i] = pixel;
            continue;
        }
        // The weights add up to 10, so white stays 255 and the result cannot exceed a byte. Pure
        // green gives 6 * 255 / 10 = 153; fractions are cut off.
        const unsigned grey = (6 * PixelGreen(pixel) + PixelBlue(pixel) + 3 * PixelRed(pixel)) / 10;
        dest.pixels[i] = MakePixel(grey, grey, grey);
    }
    return true;
}

CImageHigh::CImageHigh(float delta, int option) : C32BitImageProcessor(option), m_delta(delta) {}

bool CImageHigh::ProcessPixels(const CPixelImage& source, CPixelImage& dest)
{
    if (!(source.size == dest.size))
        return false;
    for (std::size_t i = 0; i < source.pixels.size(); ++i) {
        const PixelBGRX pixel = source.pixels[i];
        dest.pixels[i] = pixel;
        if (IsExcluded(pixel))
            continue;
        CColor colour(ColorRefFromPixel(pixel));
        const float luminance = colour.GetLuminance();
        // Pixels already at the limit they would move towards, and all pixels when the delta is 0,
        // keep their exact copy instead of going through the conversion to luminance and back.
        if ((m_delta > 0.0f && luminance < 1.0f) || (m_delta < 0.0f && luminance > 0.0f)) {
            // A luminance of 0.9 with a delta of 0.25 stops at 1.0.
            colour.SetLuminance(std::clamp(luminance + m_delta, 0.0f, 1.0f));
            dest.pixels[i] = PixelFromColorRef(colour.GetColorRef());
        }
    }
    return true;
}

void MapStandardGreys(CPixelImage& image, const CStandardGreyMap& map)
{
    const PixelBGRX black = MakePixel(0, 0, 0), dark = MakePixel(128, 128, 128);
    const PixelBGRX light = MakePixel(192, 192, 192), white = MakePixel(255, 255, 255);
    for (PixelBGRX& pixel : image.pixels) {
        // One chain of else branches, so a pixel is replaced at most once: if map.text is white,
        // former black pixels do not go on to become map.highlight. The match is on the whole
        // 32-bit value, so near greys stay as they are.
        if (pixel == black)
            pixel = PixelFromColorRef(map.text);
        else if (pixel == dark)
            pixel = PixelFromColorRef(map.shadow);
        else if (pixel == light)
            pixel = PixelFromColorRef(map.face);
        else if (pixel == white)
            pixel = PixelFromColorRef(map.highlight);
    }
}

// The chain's pointers are borrowed: nothing here deletes them, and they must stay valid for the
// whole call.
bool RunImageProcessors(CPixelImage& image, const std::vector<C32BitImageProcessor*>& chain, COLORREF background)
{
    if (chain.empty())
        return true;
    // Processors walk the pixel vector by its own length, so a picture whose vector does not match
    // its size is refused before they see it.
    if (!ReasonableSize(image.size) ||
        image.pixels.size() != static_cast<std::size_t>(image.size.cx) * image.size.cy)
        return false;
    // Every size along the chain is checked before any pixel moves.
    std::vector<CPixelSize> sizes;
    CPixelSize size = image.size;
    for (C32BitImageProcessor* processor : chain) {
        if (processor == nullptr)
            return false;
        // The sizes are chained like the pictures will be: each processor is asked about the
        // output size of the one before it.
        size = processor->CalcDestSize(size);
        if (!ReasonableSize(size))
            return false;
        sizes.push_back(size);
    }
    // The work is done on a copy, which is what keeps the caller's picture intact if a later
    // processor fails.
    CPixelImage current = image;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        CPixelImage next(sizes[i].cx, sizes[i].cy, background);
        // A processor gets next by reference and could resize it, so size and pixel count are
        // checked again before the result feeds the following one.
        if (!chain[i]->ProcessPixels(current, next) || !(next.size == sizes[i]) ||
            next.pixels.size() != static_cast<std::size_t>(sizes[i].cx) * sizes[i].cy)
            return false;
        current = std::move(next);
    }
    image = std::move(current);
    return true;
}
