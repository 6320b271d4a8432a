/*
 * Checks the conversions between RGB and hue, luminance and saturation, and the colour class that
 * offers both views of one colour. One table of worked colours drives the conversion both ways,
 * and a further test pins down how channels are truncated. The class is then tested for keeping
 * its two views in step whichever is changed, and for refusing values out of range. The last tests
 * cover the form packed into 24 bits and the adjustment by percentages, which goes through that
 * form and so shares its small losses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "panes/logic/colour.h"
#include "tests/foundation/captured_log.h"
#include "tests/panes/hex_colour.h"

namespace {

// Hue is in degrees from 0 to 360, luminance and saturation run from 0 to 1. Brick, for example,
// has 200 and 50 as its extremes: luminance 250 / 510, saturation 150 / 250 = 0.6 and hue 60 *
// (100 - 50) / 150 = 20.
struct HlsCase {
    const char* name;
    int red, green, blue;
    float hue, luminance, saturation;
};

// Worked by hand from the hexcone model.
const HlsCase kHlsCases[] = {
    {"red", 255, 0, 0, 360.0f, 0.5f, 1.0f},  // red's hue stays 360: only values above it are folded
    {"green", 0, 255, 0, 120.0f, 0.5f, 1.0f},
    {"blue", 0, 0, 255, 240.0f, 0.5f, 1.0f},
    {"yellow", 255, 255, 0, 60.0f, 0.5f, 1.0f},
    {"cyan", 0, 255, 255, 180.0f, 0.5f, 1.0f},
    {"magenta", 255, 0, 255, 300.0f, 0.5f, 1.0f},
    {"black", 0, 0, 0, 0.0f, 0.0f, 0.0f},
    {"white", 255, 255, 255, 0.0f, 1.0f, 0.0f},
    {"grey", 128, 128, 128, 0.0f, 256.0f / 510.0f, 0.0f},
    {"dark red", 128, 0, 0, 360.0f, 128.0f / 510.0f, 1.0f},
    {"sky", 51, 153, 255, 210.0f, 0.6f, 1.0f},                 // light half: d / (510 - max - min)
    {"brick", 200, 100, 50, 20.0f, 250.0f / 510.0f, 0.6f},     // dark half: d / (max + min)
    {"pink", 254, 1, 128, 60.0f * (6.0f - 127.0f / 253.0f), 0.5f, 253.0f / 255.0f},
};

}  // namespace

TEST(ColorConversion, RgbToHlsFollowsTheHexconeModel)
{
    for (const HlsCase& c : kHlsCases) {
        // -1 lies outside the range of all three, so a result that was never written cannot pass.
        float hue = -1, luminance = -1, saturation = -1;
        CColor::RGBToHLS(c.red, c.green, c.blue, hue, luminance, saturation);
        EXPECT_NEAR(hue, c.hue, 1e-3) << c.name;
        EXPECT_NEAR(luminance, c.luminance, 1e-5) << c.name;
        EXPECT_NEAR(saturation, c.saturation, 1e-5) << c.name;

        // The same numbers must come out of the class when it is given the packed colour.
        const CColor colour(MakeColorRef(c.red, c.green, c.blue));
        EXPECT_NEAR(colour.GetHue(), c.hue, 1e-3) << c.name;
        EXPECT_NEAR(colour.GetLuminance(), c.luminance, 1e-5) << c.name;
        EXPECT_NEAR(colour.GetSaturation(), c.saturation, 1e-5) << c.name;
    }
}

TEST(ColorConversion, HlsBackToRgbGivesThePrimariesAndEveryGreyExactly)
{
    for (const HlsCase& c : kHlsCases) {
        if (std::string(c.name) == "pink" || std::string(c.name) == "brick")
            continue;  // below: these lose a unit to the truncation
        int red = -1, green = -1, blue = -1;
        CColor::HLSToRGB(c.hue, c.luminance, c.saturation, red, green, blue);
        EXPECT_EQ(MakeColorRef(red, green, blue), MakeColorRef(c.red, c.green, c.blue)) << c.name;
    }
    // A grey has equal channels, so hue and saturation are 0 and only the luminance carries the
    // value. It must survive the truncation for all 256 steps.
    for (int v = 0; v < 256; ++v) {
        float hue = 0, luminance = 0, saturation = 0;
        CColor::RGBToHLS(v, v, v, hue, luminance, saturation);
        int red = -1, green = -1, blue = -1;
        CColor::HLSToRGB(hue, luminance, saturation, red, green, blue);
        EXPECT_EQ(MakeColorRef(red, green, blue), MakeColorRef(v, v, v)) << v;
    }
}

TEST(ColorConversion, HlsToRgbTruncatesEachChannel)
{
    struct Case {
        float hue, luminance, saturation;
        COLORREF expected;
    };
    // With hue 240 and luminance and saturation at 0.5, the high channel is 0.75 and the low one
    // 0.25. Times 255 that is 191.25 and 63.75, cut to 191 and 63.
    const Case cases[] = {
        {20.0f, 250.0f / 510.0f, 0.6f, MakeColorRef(200, 100, 49)},  // 49.99..: truncated, not rounded
        {30.0f, 0.5f, 1.0f, MakeColorRef(255, 127, 0)},              // 127.5
        {0.0f, 0.25f, 1.0f, MakeColorRef(127, 0, 0)},                // hue 0 and hue 360 are the same red
        {360.0f, 0.25f, 1.0f, MakeColorRef(127, 0, 0)},
        {120.0f, 0.75f, 1.0f, MakeColorRef(127, 255, 127)},          // m1 = 0.5
        {240.0f, 0.5f, 0.5f, MakeColorRef(63, 63, 191)},
    };
    for (const Case& c : cases) {
        int red = -1, green = -1, blue = -1;
        CColor::HLSToRGB(c.hue, c.luminance, c.saturation, red, green, blue);
        EXPECT_EQ(Hex(MakeColorRef(red, green, blue)), Hex(c.expected)) << c.hue << " " << c.luminance;
    }
}

TEST(Color, EachViewFollowsAChangeOfTheOther)
{
    CColor red(MakeColorRef(255, 0, 0));
    EXPECT_FLOAT_EQ(red.GetHue(), 360.0f);
    EXPECT_FLOAT_EQ(red.GetSaturation(), 1.0f);
    EXPECT_FLOAT_EQ(red.GetLuminance(), 0.5f);
    red.SetLuminance(1.0f);
    EXPECT_EQ(Hex(red.GetColorRef()), Hex(MakeColorRef(255, 255, 255)));

    // A channel set after an HLS change starts from the RGB that change gives.
    CColor c(MakeColorRef(255, 0, 0));
    // Gives 127 for red, since 127.5 is truncated. After the channel change the luminance is
    // worked out from that 127, which is why 127 / 510 is expected below and not 0.25.
    c.SetLuminance(0.25f);
    c.SetGreen(10);
    EXPECT_EQ(Hex(c.GetColorRef()), Hex(MakeColorRef(127, 10, 0)));
    EXPECT_NEAR(c.GetLuminance(), 127.0f / 510.0f, 1e-6);

    // And an HLS change after a channel change starts from the new channels.
    CColor d(MakeColorRef(0, 0, 0));
    d.SetBlue(255);
    // Black turned blue has luminance 0.5 and saturation 1, so the new hue gives a full green.
    // With the luminance of the old black still in place, the colour would have stayed black.
    d.SetHue(120.0f);
    EXPECT_EQ(Hex(d.GetColorRef()), Hex(MakeColorRef(0, 255, 0)));

    CColor e(MakeColorRef(9, 9, 9));
    e.SetHLS(240.0f, 0.5f, 1.0f);
    EXPECT_EQ(Hex(e.GetColorRef()), Hex(MakeColorRef(0, 0, 255)));
    // Without saturation the hue no longer shows, and luminance 0.5 gives 127.5, cut to 127 in
    // each channel.
    e.SetSaturation(0.0f);
    EXPECT_EQ(Hex(e.GetColorRef()), Hex(MakeColorRef(127, 127, 127)));
    e.SetRed(200);
    EXPECT_EQ(e.GetRed(), 200);
    EXPECT_EQ(e.GetGreen(), 127);
    EXPECT_EQ(e.GetBlue(), 127);
}

TEST(Color, SetRgbTakesBlueSecondAndGreenThird)
{
    CColor c;
    // Three different values, so that a mix-up of the order shows in the getters and in the
    // combined colour.
    c.SetRGB(10, 20, 30);
    EXPECT_EQ(c.GetRed(), 10);
    EXPECT_EQ(c.GetBlue(), 20);
    EXPECT_EQ(c.GetGreen(), 30);
    EXPECT_EQ(Hex(c.GetColorRef()), Hex(MakeColorRef(10, 30, 20)));
}

TEST(Color, AValueOutOfItsRangeIsReportedAndChangesNothing)
{
    TestFiles::CapturedLog log;
    ASSERT_TRUE(log.Opened());
    struct Case {
        const char* function;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*apply)(CColor&);
    };
    const Case cases[] = {
        {"CColor::SetRed", [](CColor& c) { c.SetRed(256); }},
        {"CColor::SetGreen", [](CColor& c) { c.SetGreen(-1); }},
        {"CColor::SetBlue", [](CColor& c) { c.SetBlue(1000); }},
        {"CColor::SetRGB", [](CColor& c) { c.SetRGB(0, 0, 300); }},
        {"CColor::SetHue", [](CColor& c) { c.SetHue(360.5f); }},
        {"CColor::SetSaturation", [](CColor& c) { c.SetSaturation(1.01f); }},
        {"CColor::SetLuminance", [](CColor& c) { c.SetLuminance(-0.1f); }},
        {"CColor::SetHLS", [](CColor& c) { c.SetHLS(10.0f, 0.5f, 2.0f); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a new colour whose channels and hue are known. SetRGB and SetHLS
        // get one bad value among good ones, and even the good ones must not be taken over.
        CColor colour(MakeColorRef(51, 153, 255));
        c.apply(colour);
        EXPECT_EQ(Hex(colour.GetColorRef()), Hex(MakeColorRef(51, 153, 255))) << c.function;
        EXPECT_NEAR(colour.GetHue(), 210.0f, 1e-3) << c.function;
        // The text stops right before the line number, so the test does not depend on where in its
        // file the report is made.
        const std::string expected =
            std::string("|ERROR| Error in 'Color' file, fn '") + c.function + "', line '";
        EXPECT_NE(log.Messages().find(expected), std::string::npos) << c.function;
    }
    // The edges of each range are valid.
    CColor edges;
    edges.SetRGB(255, 0, 255);
    edges.SetHLS(360.0f, 1.0f, 0.0f);
    edges.SetHue(0.0f);
    edges.SetLuminance(0.0f);
    const std::string messages = log.Messages();
    // One line for each of the eight refused calls; the calls at the edges of the ranges must add
    // none.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 8) << messages;
}

TEST(PackedHls, EachValueIsScaledToItsByteAndTruncated)
{
    struct Case {
        const char* name;
        COLORREF colour;
        // Saturation is in the high byte, luminance in the middle one and hue in the low one. For
        // green, 120 / 360 * 255 = 85 gives 0x55, 127.5 gives 0x7F, and full saturation gives
        // 0xFF.
        PackedHLS packed;
        COLORREF back;  // the packed form converted back
    };
    const Case cases[] = {
        {"red", MakeColorRef(255, 0, 0), 0xFF7FFFu, MakeColorRef(254, 0, 0)},  // luminance 127.5 -> 127
        {"green", MakeColorRef(0, 255, 0), 0xFF7F55u, MakeColorRef(0, 254, 0)},
        {"blue", MakeColorRef(0, 0, 255), 0xFF7FAAu, MakeColorRef(0, 0, 254)},
        {"dark red", MakeColorRef(128, 0, 0), 0xFF40FFu, MakeColorRef(128, 0, 0)},
        {"black", MakeColorRef(0, 0, 0), 0x000000u, MakeColorRef(0, 0, 0)},
        {"white", MakeColorRef(255, 255, 255), 0x00FF00u, MakeColorRef(255, 255, 255)},
        {"light grey", MakeColorRef(240, 240, 240), 0x00F000u, MakeColorRef(240, 240, 240)},
        {"sky", MakeColorRef(51, 153, 255), 0xFF9994u, MakeColorRef(51, 156, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(ColorRGBToHLS(c.colour)), Hex(c.packed)) << c.name;
        // The way back shows the loss. The hue of sky, 210, is packed as 148 and returns as about
        // 208.9, which moves green from 153 to 156. The luminance of red, cut to 127, returns 254.
        EXPECT_EQ(Hex(ColorHLSToRGB(c.packed)), Hex(c.back)) << c.name;
        // No change asked: the colour comes back through the packed form.
        EXPECT_EQ(Hex(ColorAdjust(c.colour, 0, 0)), Hex(c.back)) << c.name;
    }
    // Only the low 24 bits of a packed value count.
    EXPECT_EQ(Hex(ColorHLSToRGB(0xAB00FF00u)), Hex(MakeColorRef(255, 255, 255)));
}

// A positive percentage covers that share of the way from the present value up to 255, a negative
// one takes that share of the value away. Percentages beyond 100 either way act like 100.
TEST(ColorAdjust, MovesLuminanceAndSaturationByTheirPercentagesWithinRange)
{
    struct Case {
        const char* name;
        COLORREF colour;
        int luminance, saturation;
        COLORREF expected;
    };
    const COLORREF red = MakeColorRef(255, 0, 0);
    // Its luminance is far from the middle, so the 191 steps above it and the 64 below give
    // clearly different results for the same percentage.
    const COLORREF darkRed = MakeColorRef(128, 0, 0);  // packed: hue 255, luminance 64, saturation 255
    const Case cases[] = {
        {"full light", red, 100, 0, MakeColorRef(255, 255, 255)},
        {"beyond full light", red, 250, 0, MakeColorRef(255, 255, 255)},
        {"full dark", red, -100, 0, MakeColorRef(0, 0, 0)},
        {"beyond full dark", red, -250, 0, MakeColorRef(0, 0, 0)},
        // 64 + 191 * 50 / 100 = 159: m2 = 1, m1 = 0.247
        {"half way to white", darkRed, 50, 0, MakeColorRef(255, 63, 63)},
        // 64 * 50 / 100 = 32
        {"half as light", darkRed, -50, 0, MakeColorRef(64, 0, 0)},
        {"no saturation", darkRed, 0, -100, MakeColorRef(64, 64, 64)},
        {"beyond no saturation", darkRed, 0, -400, MakeColorRef(64, 64, 64)},
        // saturation 255 can rise no further
        {"more saturation", darkRed, 0, 100, MakeColorRef(128, 0, 0)},
        // grey: saturation 0 -> 255 * 40 / 100 = 102 (0.4) at hue 0; m2 = 0.701, m1 = 0.303
        {"grey gains colour", MakeColorRef(128, 128, 128), 0, 40, MakeColorRef(178, 77, 77)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(ColorAdjust(c.colour, c.luminance, c.saturation)), Hex(c.expected)) << c.name;
}
