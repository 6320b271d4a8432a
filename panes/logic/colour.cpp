/*
 * Converts colours between byte channels and hue, luminance and saturation, and caches both views
 * in one object. Two flags say which view is current: a setter first refreshes the view it is
 * about to change in part, writes to it and marks the other stale, and a getter converts only when
 * its own view is stale. At least one view is therefore current at any time. The free functions at
 * the end keep no state and run the same static conversions on a packed form with one byte per
 * value.
 */
#include "panes/logic/colour.h"

#include <algorithm>

#include "foundation/errors.h"

namespace {

constexpr const char* kSource = "Color";

bool ChannelInRange(int value) { return value >= 0 && value <= 255; }
// A NaN fails both comparisons, here and in the hue test, so it is refused like any value out of
// range.
bool FractionInRange(float value) { return value >= 0.0f && value <= 1.0f; }
bool HueInRange(float value) { return value >= 0.0f && value <= 360.0f; }

// One channel of the HLS to RGB conversion, 0..1.
float HueToChannel(float m1, float m2, float hue)
{
    // One turn is enough, because callers pass a hue of 0..360 shifted by at most 120, which gives
    // -120..480.
    if (hue > 360.0f)
        hue -= 360.0f;
    else if (hue < 0.0f)
        hue += 360.0f;
    // The channel rises from m1 to m2 over the first 60 degrees, stays at m2 up to 180, falls back
    // by 240 and rests at m1 for the remainder.
    if (hue < 60.0f)
        return m1 + (m2 - m1) * hue / 60.0f;
    if (hue < 180.0f)
        return m2;
    if (hue < 240.0f)
        return m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
    return m1;
}

// A fraction 0..1 of a byte's range, truncated.
int FractionToByte(float fraction)
{
    return std::clamp(static_cast<int>(fraction * 255.0f), 0, 255);
}

int AdjustByte(int value, int percent)
{
    // Beyond -100 the factor below would turn negative. With value 100, a percent of 50 gives 100
    // + 155 * 50 / 100 = 177 and -50 gives 50; the integer division drops the fraction.
    percent = std::clamp(percent, -100, 100);
    if (percent > 0)
        value += (255 - value) * percent / 100;
    else if (percent < 0)
        value = value * (100 + percent) / 100;
    return std::clamp(value, 0, 255);
}

}  // namespace

CColor::CColor(COLORREF colour)
{
    m_color[0] = static_cast<std::uint8_t>(ColorRefRed(colour));
    m_color[1] = static_cast<std::uint8_t>(ColorRefGreen(colour));
    m_color[2] = static_cast<std::uint8_t>(ColorRefBlue(colour));
    m_color[3] = static_cast<std::uint8_t>(colour >> 24);
}

void CColor::RGBToHLS(int red, int green, int blue, float& hue, float& luminance, float& saturation)
{
    const int maxc = std::max({red, green, blue});
    const int minc = std::min({red, green, blue});
    luminance = static_cast<float>(maxc + minc) / 510.0f;
    // Greys leave here, as delta would be 0 and is a divisor below. Their hue is set to 0 by
    // convention.
    if (maxc == minc) {
        saturation = 0.0f;
        hue = 0.0f;
        return;
    }
    const float delta = static_cast<float>(maxc - minc);
    // Neither divisor can be 0 once the channels differ. For (200, 100, 50) luminance is 250 /
    // 510, about 0.49, and saturation is 150 / 250 = 0.6.
    saturation = luminance <= 0.5f ? delta / static_cast<float>(maxc + minc)
                                   : delta / static_cast<float>(510 - maxc - minc);
    // The largest channel picks the sector, and blue wins ties, then green. The red case starts
    // from 6 rather than 0 to keep the hue positive: (200, 100, 50) gives 380, wrapped to 20
    // below, while pure red stays at 360.
    if (blue == maxc)
        hue = 60.0f * (4.0f + static_cast<float>(red - green) / delta);
    else if (green == maxc)
        hue = 60.0f * (2.0f + static_cast<float>(blue - red) / delta);
    else
        hue = 60.0f * (6.0f + static_cast<float>(green - blue) / delta);
    if (hue > 360.0f)
        hue -= 360.0f;
}

void CColor::HLSToRGB(float hue, float luminance, float saturation, int& red, int& green, int& blue)
{
    if (saturation == 0.0f) {
        red = green = blue = FractionToByte(luminance);
        return;
    }
    // m2 is the largest channel and m1 the smallest, with luminance halfway between them.
    // Luminance 0.49 and saturation 0.6 give about 0.784 and 0.196, or roughly 200 and 50 as
    // bytes.
    const float m2 = luminance <= 0.5f ? luminance + luminance * saturation
                                       : luminance + saturation - luminance * saturation;
    const float m1 = 2.0f * luminance - m2;
    red = FractionToByte(HueToChannel(m1, m2, hue + 120.0f));
    green = FractionToByte(HueToChannel(m1, m2, hue));
    blue = FractionToByte(HueToChannel(m1, m2, hue - 120.0f));
}

void CColor::ToRGB() const
{
    if (m_rgbValid)
        return;
    int red = 0, green = 0, blue = 0;
    HLSToRGB(m_hue, m_luminance, m_saturation, red, green, blue);
    m_color[0] = static_cast<std::uint8_t>(red);
    m_color[1] = static_cast<std::uint8_t>(green);
    m_color[2] = static_cast<std::uint8_t>(blue);
    // The HLS flag stays set, so the exact floats survive a read of the channels and are not
    // recomputed from truncated bytes.
    m_rgbValid = true;
}

void CColor::ToHLS() const
{
    if (m_hlsValid)
        return;
    RGBToHLS(m_color[0], m_color[1], m_color[2], m_hue, m_luminance, m_saturation);
    m_hlsValid = true;
}

void CColor::SetChannel(int index, int value, const char* func)
{
    NsGlobal::Assert(ChannelInRange(value), __LINE__, func, kSource);
    // Without this return the cast would wrap the value, turning 256 into 0.
    if (!ChannelInRange(value))
        return;
    // The other two channels may be stale after an HLS change, so they are refreshed before one is
    // replaced.
    ToRGB();
    m_color[index] = static_cast<std::uint8_t>(value);
    m_hlsValid = false;
}

void CColor::SetRed(int red) { SetChannel(0, red, "CColor::SetRed"); }
void CColor::SetGreen(int green) { SetChannel(1, green, "CColor::SetGreen"); }
void CColor::SetBlue(int blue) { SetChannel(2, blue, "CColor::SetBlue"); }

void CColor::SetRGB(int red, int blue, int green)
{
    const bool valid = ChannelInRange(red) && ChannelInRange(blue) && ChannelInRange(green);
    NsGlobal::Assert(valid, __LINE__, "CColor::SetRGB", kSource);
    if (!valid)
        return;
    // All three channels are replaced, so no refresh is needed first. The fourth byte keeps its
    // value.
    m_color[0] = static_cast<std::uint8_t>(red);
    m_color[1] = static_cast<std::uint8_t>(green);
    m_color[2] = static_cast<std::uint8_t>(blue);
    m_rgbValid = true;
    m_hlsValid = false;
}

void CColor::SetHLSPart(float CColor::*part, float value, bool valid, const char* func)
{
    NsGlobal::Assert(valid, __LINE__, func, kSource);
    if (!valid)
        return;
    // Refreshing must come before the write, or a later conversion would overwrite the new value.
    // On a grey a new hue is stored but shows only once saturation is above 0.
    ToHLS();
    this->*part = value;
    m_rgbValid = false;
}

void CColor::SetHue(float hue) { SetHLSPart(&CColor::m_hue, hue, HueInRange(hue), "CColor::SetHue"); }

void CColor::SetSaturation(float saturation)
{
    SetHLSPart(&CColor::m_saturation, saturation, FractionInRange(saturation), "CColor::SetSaturation");
}

void CColor::SetLuminance(float luminance)
{
    SetHLSPart(&CColor::m_luminance, luminance, FractionInRange(luminance), "CColor::SetLuminance");
}

void CColor::SetHLS(float hue, float luminance, float saturation)
{
    const bool valid = HueInRange(hue) && FractionInRange(luminance) && FractionInRange(saturation);
    NsGlobal::Assert(valid, __LINE__, "CColor::SetHLS", kSource);
    if (!valid)
        return;
    m_hue = hue;
    m_luminance = luminance;
    m_saturation = saturation;
    m_hlsValid = true;
    m_rgbValid = false;
}

int CColor::GetRed() const
{
    ToRGB();
    return m_color[0];
}

int CColor::GetGreen() const
{
    ToRGB();
    return m_color[1];
}

int CColor::GetBlue() const
{
    ToRGB();
    return m_color[2];
}

float CColor::GetHue() const
{
    ToHLS();
    return m_hue;
}

float CColor::GetSaturation() const
{
    ToHLS();
    return m_saturation;
}

float CColor::GetLuminance() const
{
    ToHLS();
    return m_luminance;
}

COLORREF CColor::GetColorRef() const
{
    ToRGB();
    // The fourth byte comes from the constructor and passes through every colour change untouched.
    return MakeColorRef(m_color[0], m_color[1], m_color[2]) | (static_cast<COLORREF>(m_color[3]) << 24);
}

PackedHLS ColorRGBToHLS(COLORREF colour)
{
    float hue = 0, luminance = 0, saturation = 0;
    CColor::RGBToHLS(static_cast<int>(ColorRefRed(colour)), static_cast<int>(ColorRefGreen(colour)),
                     static_cast<int>(ColorRefBlue(colour)), hue, luminance, saturation);
    // Hue is scaled by 255 / 360, so 120 degrees becomes 85 and 360 becomes 255. The top byte of
    // the colour is not carried over.
    const auto h = static_cast<PackedHLS>(std::clamp(static_cast<int>(hue * 255.0f / 360.0f), 0, 255));
    const auto l = static_cast<PackedHLS>(FractionToByte(luminance));
    const auto s = static_cast<PackedHLS>(FractionToByte(saturation));
    return h | (l << 8) | (s << 16);
}

COLORREF ColorHLSToRGB(PackedHLS hls)
{
    const float hue = static_cast<float>(hls & 0xFFu) * 360.0f / 255.0f;
    const float luminance = static_cast<float>((hls >> 8) & 0xFFu) / 255.0f;
    const float saturation = static_cast<float>((hls >> 16) & 0xFFu) / 255.0f;
    int red = 0, green = 0, blue = 0;
    CColor::HLSToRGB(hue, luminance, saturation, red, green, blue);
    return MakeColorRef(static_cast<unsigned>(red), static_cast<unsigned>(green), static_cast<unsigned>(blue));
}

COLORREF ColorAdjust(COLORREF colour, int luminancePercent, int saturationPercent)
{
    // Even with both percentages at 0 the colour goes through the truncating packed form, so
    // channels can come back slightly different.
    const PackedHLS hls = ColorRGBToHLS(colour);
    const int hue = static_cast<int>(hls & 0xFFu);
    const int luminance = AdjustByte(static_cast<int>((hls >> 8) & 0xFFu), luminancePercent);
    const int saturation = AdjustByte(static_cast<int>((hls >> 16) & 0xFFu), saturationPercent);
    return ColorHLSToRGB(static_cast<PackedHLS>(hue) | (static_cast<PackedHLS>(luminance) << 8) |
                         (static_cast<PackedHLS>(saturation) << 16));
}
