// Colour maths of the drawing helpers: a colour kept both as RGB and as HLS (the hexcone model), the packed
// HLS form and the adjuster that brightens or dims a colour in it.
// Kept unused on purpose: part of the drawing library the program carries for its controls; nothing calls it yet.
#pragma once

#include <cstdint>

#include "foundation/colour_ref.h"

// Packed HLS: hue in bits 0..7 (0..255 for 0..360 degrees), luminance in bits 8..15 and saturation in bits
// 16..23 (0..255 for 0..1).
using PackedHLS = std::uint32_t;

// One colour as red, green, blue and as hue (0..360), luminance and saturation (0..1). Each view is brought
// up to date from the other when it is first read after a change. A value out of its range is reported
// through the failed-check helper and leaves the colour as it was.
class CColor {
public:
    explicit CColor(COLORREF colour = 0);

    void SetRed(int red);
    void SetGreen(int green);
    void SetBlue(int blue);
    // Note the order: the second argument is blue, the third green.
    void SetRGB(int red, int blue, int green);

    void SetHue(float hue);
    void SetSaturation(float saturation);
    void SetLuminance(float luminance);
    void SetHLS(float hue, float luminance, float saturation);

    int GetRed() const;
    int GetGreen() const;
    int GetBlue() const;
    float GetHue() const;
    float GetSaturation() const;
    float GetLuminance() const;
    COLORREF GetColorRef() const;

    // The conversions themselves, on plain values: channels 0..255; hue 0..360, the others 0..1.
    static void RGBToHLS(int red, int green, int blue, float& hue, float& luminance, float& saturation);
    static void HLSToRGB(float hue, float luminance, float saturation, int& red, int& green, int& blue);

private:
    void ToRGB() const;
    void ToHLS() const;
    void SetChannel(int index, int value, const char* func);
    void SetHLSPart(float CColor::*part, float value, bool valid, const char* func);

    // Kept in the byte order of a COLORREF, with the fourth byte beside them.
    mutable std::uint8_t m_color[4] = {0, 0, 0, 0};
    mutable float m_hue = 0;
    mutable float m_saturation = 0;
    mutable float m_luminance = 0;
    mutable bool m_rgbValid = true;
    mutable bool m_hlsValid = false;
};

// COLORREF to packed HLS and back; the packed form truncates each value to its byte.
PackedHLS ColorRGBToHLS(COLORREF colour);
COLORREF ColorHLSToRGB(PackedHLS hls);

// Moves the luminance and the saturation of a colour by percentages (-100..100, clamped): a positive value
// moves it towards the top by that share of the distance, a negative one scales it down, 0 keeps it.
COLORREF ColorAdjust(COLORREF colour, int luminancePercent, int saturationPercent);
