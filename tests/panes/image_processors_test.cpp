/*
 * Checks the pixel processors that recolour small pictures, singly and chained. Colours go in as
 * COLORREF values through Row, are stored as PixelBGRX, and come back through At and Hex, so a
 * failure shows readable digits. RunImageProcessors asks each processor for its output size,
 * prepares that output in a background colour and passes the result on to the next; the caller's
 * picture is replaced once the whole chain has succeeded. Three small processors defined here grow
 * the picture, fail, or ask for far too much memory in order to reach the chain's edge cases.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "panes/logic/image_processors.h"
#include "tests/panes/hex_colour.h"

namespace {

// Serves as the background colour that processors are told to leave alone.
constexpr COLORREF kMagenta = MakeColorRef(255, 0, 255);

// A one-row picture of the colours.
CPixelImage Row(std::initializer_list<COLORREF> colours)
{
    // The width is the number of colours, and pixels are filled from left to right, so the index
    // in a list is also the x to read back.
    CPixelImage image(static_cast<int>(colours.size()), 1);
    int x = 0;
    for (COLORREF c : colours)
        image.At(x++, 0) = PixelFromColorRef(c);
    return image;
}

// Converts back to a COLORREF, so expectations do not depend on the byte order of a stored pixel.
COLORREF At(const CPixelImage& image, int x, int y = 0)
{
    return ColorRefFromPixel(image.At(x, y));
}

// Doubles the width; the right half is left as the chain prepared it.
class Widener : public C32BitImageProcessor {
public:
    // Only the width doubles, while ProcessPixels writes just the source's columns, so whatever
    // the chain put in the others stays visible.
    CPixelSize CalcDestSize(CPixelSize source) override { return CPixelSize{source.cx * 2, source.cy}; }
    bool ProcessPixels(const CPixelImage& source, CPixelImage& dest) override
    {
        for (int y = 0; y < source.size.cy; ++y)
            for (int x = 0; x < source.size.cx; ++x)
                dest.At(x, y) = source.At(x, y);
        return true;
    }
};

// Wipes its output before reporting failure; a chain that let it write into the caller's picture
// would be caught by the comparison afterwards.
class Failing : public C32BitImageProcessor {
public:
    bool ProcessPixels(const CPixelImage&, CPixelImage& dest) override
    {
        dest.pixels.assign(dest.pixels.size(), 0);
        return false;
    }
};

// Asks for 10,000,000,000 pixels, more than a 32-bit count can hold, so the chain has to refuse
// the size and not merely multiply it. ProcessPixels is inherited.
class Huge : public C32BitImageProcessor {
public:
    CPixelSize CalcDestSize(CPixelSize) override { return CPixelSize{100000, 100000}; }
};

}  // namespace

TEST(PixelLayout, APixelIsBlueGreenRedAndZeroInMemory)
{
    const PixelBGRX pixel = PixelFromColorRef(MakeColorRef(0x11, 0x22, 0x33));
    // Looks at the raw bytes because a COLORREF has red in its lowest byte, while the pixel starts
    // with blue; a round trip alone would not reveal a swapped layout.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&pixel);
    EXPECT_EQ(bytes[0], 0x33);
    EXPECT_EQ(bytes[1], 0x22);
    EXPECT_EQ(bytes[2], 0x11);
    EXPECT_EQ(bytes[3], 0x00);
    EXPECT_EQ(ColorRefFromPixel(pixel), MakeColorRef(0x11, 0x22, 0x33));
}

TEST(ImageGrayer, WeighsGreenSixRedThreeBlueOneTenths)
{
    struct Case {
        COLORREF in;
        unsigned grey;
    };
    // The grey is (3 * red + 6 * green + blue) / 10 with the fraction dropped: pure blue is 255 /
    // 10 = 25. The last row differs from magenta by one step of blue, which shows that the
    // exclusion needs an exact match.
    const Case cases[] = {
        {MakeColorRef(255, 0, 0), 76},  // 765 / 10
        {MakeColorRef(0, 255, 0), 153},
        {MakeColorRef(0, 0, 255), 25},
        {MakeColorRef(255, 255, 255), 255},
        {MakeColorRef(0, 0, 0), 0},
        {MakeColorRef(10, 20, 30), 18},      // (120 + 30 + 30) / 10
        {MakeColorRef(255, 0, 254), 101},    // next to the excluded colour, but not it
    };
    // One pixel more than there are cases, for the excluded colour at the end.
    CPixelImage image(static_cast<int>(std::size(cases)) + 1, 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        image.At(static_cast<int>(i), 0) = PixelFromColorRef(cases[i].in);
    image.At(static_cast<int>(std::size(cases)), 0) = PixelFromColorRef(kMagenta);

    CImageGrayer grayer;
    grayer.SetExcludedColor(kMagenta);
    CPixelImage out(image.size.cx, 1);
    ASSERT_TRUE(grayer.ProcessPixels(image, out));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const unsigned g = cases[i].grey;
        EXPECT_EQ(Hex(At(out, static_cast<int>(i))), Hex(MakeColorRef(g, g, g))) << Hex(cases[i].in);
    }
    EXPECT_EQ(Hex(At(out, static_cast<int>(std::size(cases)))), Hex(kMagenta));

    // Without an excluded colour nothing is spared.
    CImageGrayer all;
    ASSERT_TRUE(all.ProcessPixels(image, out));
    // Magenta now gets the ordinary weights: (765 + 255) / 10 = 102.
    EXPECT_EQ(Hex(At(out, static_cast<int>(std::size(cases)))), Hex(MakeColorRef(102, 102, 102)));
}

TEST(ImageHigh, MovesLuminanceWithinItsRangeAndSparesTheExcludedColour)
{
    struct Case {
        const char* name;
        float delta;
        COLORREF in;
        COLORREF out;
    };
    // The delta is added to a luminance between 0 and 1, the sum is held in that range, and
    // fractions of a byte are dropped, so 20.4 becomes 20. Hue and saturation stay: dark red
    // reaches full red before green and blue begin to rise.
    const Case cases[] = {
        {"black lighter", 0.08f, MakeColorRef(0, 0, 0), MakeColorRef(20, 20, 20)},     // 0.08 * 255 = 20.4
        {"white stays", 0.08f, MakeColorRef(255, 255, 255), MakeColorRef(255, 255, 255)},
        {"near white clamps", 0.08f, MakeColorRef(250, 250, 250), MakeColorRef(255, 255, 255)},
        {"black stays darker", -0.08f, MakeColorRef(0, 0, 0), MakeColorRef(0, 0, 0)},
        {"grey darker", -0.25f, MakeColorRef(255, 255, 255), MakeColorRef(191, 191, 191)},  // 0.75 * 255
        {"dark red lighter", 0.25f, MakeColorRef(128, 0, 0), MakeColorRef(255, 0, 0)},      // L 0.251 -> 0.501
        {"excluded", 0.5f, kMagenta, kMagenta},
    };
    for (const Case& c : cases) {
        // The delta is fixed at construction, so each case needs its own processor, and the
        // excluded colour has to be set on it again.
        CImageHigh high(c.delta);
        high.SetExcludedColor(kMagenta);
        const CPixelImage in = Row({c.in});
        CPixelImage out(1, 1);
        ASSERT_TRUE(high.ProcessPixels(in, out)) << c.name;
        EXPECT_EQ(Hex(At(out, 0)), Hex(c.out)) << c.name;
    }
}

TEST(ImageHigh, PureBlueStaysBlueOnlyLighter)
{
    // Luminance goes from 0.5 to 0.54, which lifts red and green together to about 0.08 * 255 = 20
    // while blue stays full. The limits below leave room for rounding.
    CImageHigh high(0.04f);
    const CPixelImage in = Row({MakeColorRef(0, 0, 255)});
    CPixelImage out(1, 1);
    ASSERT_TRUE(high.ProcessPixels(in, out));
    const COLORREF c = At(out, 0);
    EXPECT_EQ(ColorRefRed(c), ColorRefGreen(c)) << Hex(c);
    EXPECT_GT(ColorRefRed(c), 0u) << Hex(c);
    EXPECT_LT(ColorRefRed(c), 30u) << Hex(c);
    EXPECT_GE(ColorRefBlue(c), 254u) << Hex(c);
}

TEST(ImageChain, RunsEachStepOnThePreviousOutput)
{
    // A disabled look: grey, then three lighter passes, the magenta background spared throughout.
    CImageGrayer grayer;
    // The excluded colour belongs to each processor, so all four must be given it before the run;
    // one that lacked it would tint the magenta for the steps after it.
    CImageHigh high1(0.08f), high2(0.08f), high3(0.08f);
    for (C32BitImageProcessor* p : std::initializer_list<C32BitImageProcessor*>{&grayer, &high1, &high2, &high3})
        p->SetExcludedColor(kMagenta);
    CPixelImage image = Row({MakeColorRef(0, 0, 0), MakeColorRef(255, 0, 0), kMagenta});
    // Each pass starts from whole bytes, so the dropped fractions add up: a single step of 0.24
    // would turn black into 61, where three steps of 0.08 give 60.
    ASSERT_TRUE(RunImageProcessors(image, {&grayer, &high1, &high2, &high3}, kMagenta));
    EXPECT_EQ(image.size, (CPixelSize{3, 1}));
    // Black: 0 -> 20 -> 40 -> 60 (each pass adds 0.08 to the luminance of the last pass's bytes).
    EXPECT_EQ(Hex(At(image, 0)), Hex(MakeColorRef(60, 60, 60)));
    // Red: grey 76 (L 0.298) -> 96 -> 116 -> 136.
    EXPECT_EQ(Hex(At(image, 1)), Hex(MakeColorRef(136, 136, 136)));
    EXPECT_EQ(Hex(At(image, 2)), Hex(kMagenta));
}

TEST(ImageChain, AGrownOutputStartsInTheBackgroundColour)
{
    Widener widen;
    CImageGrayer grayer;
    CPixelImage image = Row({MakeColorRef(200, 100, 50), MakeColorRef(0, 0, 0)});
    const COLORREF background = MakeColorRef(1, 2, 3);
    // The width goes 2, 4, 8. Pixels 2 and 3 are background from the first widening, carried over
    // by the second, and 4 to 7 are filled in the second. Greying comes first, so it does not
    // touch the background.
    ASSERT_TRUE(RunImageProcessors(image, {&grayer, &widen, &widen}, background));
    ASSERT_EQ(image.size, (CPixelSize{8, 1}));
    EXPECT_EQ(Hex(At(image, 0)), Hex(MakeColorRef(125, 125, 125)));
    EXPECT_EQ(Hex(At(image, 1)), Hex(MakeColorRef(0, 0, 0)));
    for (int x = 2; x < 8; ++x)
        EXPECT_EQ(Hex(At(image, x)), Hex(background)) << x;
}

TEST(ImageChain, AFailureAnywhereLeavesThePictureAsItWas)
{
    const CPixelImage original = Row({MakeColorRef(10, 20, 30), MakeColorRef(200, 100, 50)});
    CImageGrayer grayer;
    Failing failing;
    Huge huge;
    // A null entry must make the run fail, not be skipped.
    C32BitImageProcessor* nothing = nullptr;
    struct Case {
        const char* name;
        std::vector<C32BitImageProcessor*> chain;
    };
    // In each chain the grayer succeeds first, so an intermediate result exists that must not leak
    // into the caller's picture.
    const Case cases[] = {
        {"failing step", {&grayer, &failing}},
        {"oversized output", {&grayer, &huge}},
        {"missing processor", {&grayer, nothing}},
    };
    for (const Case& c : cases) {
        CPixelImage image = original;
        EXPECT_FALSE(RunImageProcessors(image, c.chain, 0)) << c.name;
        EXPECT_EQ(image.size, original.size) << c.name;
        EXPECT_EQ(image.pixels, original.pixels) << c.name;
    }

    // A picture without pixels is refused even though the processor itself is fine.
    CPixelImage empty;
    EXPECT_FALSE(RunImageProcessors(empty, {&grayer}, 0));

    // No processors: nothing to do, and that is success.
    CPixelImage image = original;
    EXPECT_TRUE(RunImageProcessors(image, {}, 0));
    EXPECT_EQ(image.pixels, original.pixels);
}

TEST(ImageChain, TheBaseProcessorCopies)
{
    // 7 is an arbitrary option, there to show that the constructor's value comes back from
    // GetOption.
    C32BitImageProcessor copy(7);
    EXPECT_EQ(copy.GetOption(), 7);
    EXPECT_EQ(copy.CalcDestSize(CPixelSize{3, 4}), (CPixelSize{3, 4}));
    CPixelImage image = Row({MakeColorRef(1, 2, 3), MakeColorRef(4, 5, 6)});
    const CPixelImage original = image;
    // The background differs from both pixels, so any pixel the base class failed to copy would
    // show as 9, 9, 9.
    ASSERT_TRUE(RunImageProcessors(image, {&copy}, MakeColorRef(9, 9, 9)));
    EXPECT_EQ(image.pixels, original.pixels);
}

TEST(StandardGreys, EachGreyTakesItsSystemColourOnce)
{
    CStandardGreyMap map;
    map.text = MakeColorRef(255, 255, 255);  // swapped with the highlight: a pixel is mapped only once
    map.shadow = MakeColorRef(1, 1, 1);
    map.face = MakeColorRef(2, 2, 2);
    map.highlight = MakeColorRef(0, 0, 0);
    // The first four are the greys that text, shadow, face and highlight replace, in that order.
    // The last two must stay: one is a single step off the shadow grey, the other is not grey at
    // all.
    CPixelImage image = Row({MakeColorRef(0, 0, 0), MakeColorRef(128, 128, 128), MakeColorRef(192, 192, 192),
                             MakeColorRef(255, 255, 255), MakeColorRef(127, 128, 128), MakeColorRef(255, 0, 255)});
    MapStandardGreys(image, map);
    EXPECT_EQ(Hex(At(image, 0)), Hex(MakeColorRef(255, 255, 255)));
    EXPECT_EQ(Hex(At(image, 1)), Hex(MakeColorRef(1, 1, 1)));
    EXPECT_EQ(Hex(At(image, 2)), Hex(MakeColorRef(2, 2, 2)));
    EXPECT_EQ(Hex(At(image, 3)), Hex(MakeColorRef(0, 0, 0)));
    EXPECT_EQ(Hex(At(image, 4)), Hex(MakeColorRef(127, 128, 128)));
    EXPECT_EQ(Hex(At(image, 5)), Hex(MakeColorRef(255, 0, 255)));
}
