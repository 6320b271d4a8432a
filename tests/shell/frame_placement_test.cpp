/*
 * Checks how a stored window layout is read back when the screens or the stored text may no longer
 * fit. FitOnScreens takes a rectangle, the present screens and a least size, and answers with a
 * usable rectangle or with nothing. FormatPaneTabs and ParsePaneTabs turn the order of pane tabs
 * into text and back, and the parser keeps only ids from a given list.
 */
#include "shell/logic/frame_placement.h"

#include <gtest/gtest.h>

using NsFramePlacement::Rect;

namespace {

bool Same(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(FramePlacement, AStoredWindowIsUsedOnlyWhereItsTitleBarCanBeReached)
{
    // Two screens side by side, the right one smaller and lower.
    const std::vector<Rect> screens = {{0, 0, 1280, 1024}, {1280, 200, 800, 600}};
    struct Case {
        const char* name;
        Rect stored;
        bool used;
        Rect expected;
    };
    // The title bar decides, not the overlap: at y -500 a window 700 high still shows 200 rows,
    // yet is refused because its top is out of reach. At x -880 a width of 900 leaves only 20
    // columns. Sizes are adjusted, not refused: 200 x 100 grows to the least size 640 x 480, and
    // 1600 x 1200 shrinks to the second screen's 800 x 600, each at its stored position.
    const Case cases[] = {
        {"inside the first screen", {100, 80, 900, 700}, true, {100, 80, 900, 700}},
        {"on the second screen", {1400, 250, 660, 500}, true, {1400, 250, 660, 500}},
        {"half off the right edge", {1000, 100, 900, 700}, true, {1000, 100, 900, 700}},
        {"beyond every screen", {5000, 100, 900, 700}, false, {}},
        {"above the top", {100, -600, 900, 700}, false, {}},
        {"only its bottom shows", {100, -500, 900, 700}, false, {}},
        {"only a sliver of the title at the left", {-880, 100, 900, 700}, false, {}},
        {"below the lower right screen", {1400, 900, 600, 400}, false, {}},
        {"smaller than the window can be", {50, 50, 200, 100}, true, {50, 50, 640, 480}},
        {"larger than its screen", {1300, 210, 1600, 1200}, true, {1300, 210, 800, 600}},
        {"no size", {10, 10, 0, 0}, false, {}},
        {"negative size", {10, 10, -900, 700}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Rect> fitted = NsFramePlacement::FitOnScreens(c.stored, screens, 640, 480);
        // Stops before an empty result is read through.
        ASSERT_EQ(fitted.has_value(), c.used);
        if (c.used) {
            EXPECT_TRUE(Same(*fitted, c.expected)) << fitted->x << "," << fitted->y << " " << fitted->width << "x"
                                                   << fitted->height;
        }
    }
    EXPECT_FALSE(NsFramePlacement::FitOnScreens({0, 0, 800, 600}, {}, 640, 480)) << "no screen known";
}

TEST(FramePlacement, PaneTabsReadBackOnlyKnownPanesOnce)
{
    const std::vector<int> known = {281, 137, 168, 122};
    EXPECT_EQ(NsFramePlacement::FormatPaneTabs({281, 137, 168, 122}), "281,137,168,122");
    EXPECT_EQ(NsFramePlacement::FormatPaneTabs({}), "");
    struct Case {
        const char* text;
        std::vector<int> ids;
    };
    // A bad entry costs only itself: unknown ids, empty fields, words and a number too large for
    // 64 bits are passed over, and the entries after them still count. Of a repeated id the first
    // place is kept, so 137,137,281 gives 137, 281.
    const Case cases[] = {
        {"281,137,168,122", {281, 137, 168, 122}},
        {"122,281", {122, 281}},
        {"137", {137}},
        {"", {}},
        {"137,137,281", {137, 281}},
        {"999,137,-1,,abc,168", {137, 168}},
        {" 122 , 281", {122, 281}},
        {"99999999999999999999,281", {281}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NsFramePlacement::ParsePaneTabs(c.text, known), c.ids) << c.text;
}

}  // namespace
