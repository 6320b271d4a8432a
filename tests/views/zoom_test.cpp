// The zoom of the pages: its steps inside the range, one level carried from page to page, a first reading
// that failed tried again, and Ctrl+wheel deltas adding up to whole notches.
#include "views/logic/zoom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>


namespace {

// A page with a zoom level and a range of its own, which can be told to fail.
class FakePage : public IZoomPage {
public:
    FakePage(int level, int minimum, int maximum) : level(level), minimum(minimum), maximum(maximum) {}

    bool GetZoom(NsZoom::Kind kind, int& out) override
    {
        kinds.push_back(kind);
        ++levelReads;
        if (failLevel)
            return false;
        out = level;
        return true;
    }
    bool GetZoomRange(NsZoom::Kind kind, int& lo, int& hi) override
    {
        kinds.push_back(kind);
        ++rangeReads;
        if (failRange)
            return false;
        lo = minimum;
        hi = maximum;
        return true;
    }
    bool SetZoom(NsZoom::Kind kind, int value) override
    {
        kinds.push_back(kind);
        applied.push_back(value);
        level = value;
        return true;
    }

    int level;
    int minimum;
    int maximum;
    bool failLevel = false;
    bool failRange = false;
    int levelReads = 0;
    int rangeReads = 0;
    std::vector<int> applied;
    std::vector<NsZoom::Kind> kinds;
};

struct StepCase {
    const char* name;
    bool optical;
    int minimum;
    int maximum;
    int start;
    bool in;
    int expected;
    bool applies;  // whether the step reaches the page at all
};

class ZoomStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(ZoomStep, StaysInsideTheRange)
{
    const StepCase& c = GetParam();
    FakePage page(c.start, c.minimum, c.maximum);
    CAlgZoom text;
    CAlgZoomOptical optical;
    CAlgZoom& zoom = c.optical ? optical : text;
    zoom.ApplyZoom(page);
    ASSERT_TRUE(zoom.IsInitialised());
    EXPECT_EQ(zoom.GetStep(), c.optical ? 20 : 1);
    page.applied.clear();

    if (c.in)
        zoom.ZoomIn(page);
    else
        zoom.ZoomOut(page);
    EXPECT_EQ(zoom.GetCurrent(), c.expected);
    EXPECT_EQ(page.applied, c.applies ? std::vector<int>{c.expected} : std::vector<int>{});
    for (NsZoom::Kind kind : page.kinds)
        EXPECT_EQ(kind, c.optical ? NsZoom::Kind::Optical : NsZoom::Kind::TextSize);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ZoomStep,
    ::testing::Values(StepCase{"TextAtTheTopGoesNoHigher", false, 0, 4, 4, true, 4, false},
                      StepCase{"TextAtTheTopStepsDown", false, 0, 4, 4, false, 3, true},
                      StepCase{"TextAtTheBottomGoesNoLower", false, 0, 4, 0, false, 0, false},
                      StepCase{"TextInTheMiddleStepsUp", false, 0, 4, 2, true, 3, true},
                      StepCase{"OpticalNearTheTopStopsAtTheTop", true, 10, 1000, 995, true, 1000, true},
                      StepCase{"OpticalAtTheTopGoesNoHigher", true, 10, 1000, 1000, true, 1000, false},
                      StepCase{"OpticalNearTheBottomStopsAtTheBottom", true, 10, 1000, 25, false, 10, true},
                      StepCase{"OpticalStepsByTwenty", true, 10, 1000, 100, true, 120, true}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(Zoom, OneLevelFollowsTheUserFromPageToPageAndTheRangeIsReadOnce)
{
    CAlgZoom zoom;
    FakePage first(2, 0, 4);
    FakePage second(2, 0, 4);
    zoom.ApplyZoom(first);
    zoom.ZoomIn(first);
    zoom.ZoomIn(first);
    EXPECT_EQ(first.level, 4);

    // The second page is brought to the same level when it is applied to, and is never asked its range.
    zoom.ApplyZoom(second);
    EXPECT_EQ(second.level, 4);
    EXPECT_EQ(second.levelReads + second.rangeReads, 0);
    zoom.ZoomOut(second);
    zoom.ApplyZoom(first);
    EXPECT_EQ(first.level, 3);
    EXPECT_EQ(first.levelReads, 1);
    EXPECT_EQ(first.rangeReads, 1);
}

TEST(Zoom, AFailedFirstReadingIsTriedAgainAtTheNextApply)
{
    CAlgZoom zoom;
    FakePage early(2, 0, 4);
    early.failLevel = true;
    zoom.ApplyZoom(early);
    EXPECT_FALSE(zoom.IsInitialised());
    // Nothing is known yet: the page keeps its own size rather than the smallest one.
    EXPECT_TRUE(early.applied.empty());

    FakePage noRange(3, 0, 4);
    noRange.failRange = true;
    zoom.ApplyZoom(noRange);
    EXPECT_FALSE(zoom.IsInitialised());
    EXPECT_TRUE(noRange.applied.empty());

    FakePage ready(3, 0, 4);
    zoom.ApplyZoom(ready);
    ASSERT_TRUE(zoom.IsInitialised());
    EXPECT_EQ(zoom.GetCurrent(), 3);
    zoom.ZoomIn(ready);
    EXPECT_EQ(ready.level, 4);

    // A wheel on a page before any apply reads that page first.
    CAlgZoom fresh;
    FakePage page(2, 0, 4);
    fresh.ZoomIn(page);
    EXPECT_TRUE(fresh.IsInitialised());
    EXPECT_EQ(page.level, 3);
}

struct WheelCase {
    const char* name;
    std::vector<int> deltas;
    int steps;    // the notches taken in all, with their sign
    int level;    // from level 2 of 0 to 4
    int pending;  // the part of a notch left over
};

class ZoomWheel : public ::testing::TestWithParam<WheelCase> {};

TEST_P(ZoomWheel, DeltasMakeWholeNotches)
{
    const WheelCase& c = GetParam();
    CAlgZoom zoom;
    FakePage page(2, 0, 4);
    zoom.ApplyZoom(page);
    int steps = 0;
    for (int delta : c.deltas)
        steps += zoom.OnWheel(delta, page);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(page.level, c.level);
    EXPECT_EQ(zoom.GetCurrent(), c.level);
    EXPECT_EQ(zoom.GetPendingWheel(), c.pending);
}

INSTANTIATE_TEST_SUITE_P(
    Deltas, ZoomWheel,
    ::testing::Values(WheelCase{"ANotchForwardStepsDown", {120}, 1, 1, 0},
                      WheelCase{"ANotchBackStepsUp", {-120}, -1, 3, 0},
                      WheelCase{"TouchpadDeltasWaitForAWholeNotch", {40, 40}, 0, 2, 80},
                      WheelCase{"TouchpadDeltasStepOnceTheyMakeANotch", {40, 40, 40}, 1, 1, 0},
                      WheelCase{"TwelveSmallDeltasBackAreOneNotch", std::vector<int>(12, -10), -1, 3, 0},
                      WheelCase{"ATurnStartsAfresh", {100, -40}, 0, 2, -40},
                      WheelCase{"ATurnAfterAStepKeepsNothingOfBefore", {130, -119}, 1, 1, -119},
                      WheelCase{"TwoNotchesInOneEventStepTwice", {240}, 2, 0, 0},
                      WheelCase{"TheEndOfTheRangeHoldsTheLevel", {-120, -120, -120, -120}, -4, 4, 0},
                      WheelCase{"AHugeDeltaStepsThroughTheRangeOnly", {2000000000}, 100, 0, 0},
                      WheelCase{"NoDeltaNoStep", {0}, 0, 2, 0}),
    [](const ::testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

TEST(Zoom, TheProcessKeepsOneZoomOfTheKindItWasFirstAskedFor)
{
    ReleaseZoomAlgorithm();
    CAlgZoom* zoom = GetZoomAlgorithm();
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->GetKind(), NsZoom::Kind::TextSize);
    EXPECT_EQ(GetZoomAlgorithm(true), zoom);
    FakePage page(1, 0, 4);
    zoom->ApplyZoom(page);
    ReleaseZoomAlgorithm();
    CAlgZoom* optical = GetZoomAlgorithm(true);
    EXPECT_EQ(optical->GetKind(), NsZoom::Kind::Optical);
    EXPECT_FALSE(optical->IsInitialised());
    ReleaseZoomAlgorithm();
}

}  // namespace

namespace {

TEST(Zoom, ResetGoesBackToTheLevelTheFirstPageHadForEveryKind)
{
    struct Case {
        bool optical;
        int level;
        int minimum;
        int maximum;
    };
    const Case cases[] = {{false, 2, 0, 4}, {true, 100, 10, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.optical ? "optical" : "text size");
        std::unique_ptr<CAlgZoom> zoom =
            c.optical ? std::make_unique<CAlgZoomOptical>() : std::unique_ptr<CAlgZoom>(std::make_unique<CAlgZoom>());
        FakePage first(c.level, c.minimum, c.maximum);
        FakePage second(c.level, c.minimum, c.maximum);
        zoom->ZoomIn(first);
        zoom->ZoomIn(first);
        ASSERT_NE(first.level, c.level);
        // A reset on another page brings that one to the first page's own level, and the level stays there.
        second.level = first.level;
        zoom->ZoomReset(second);
        EXPECT_EQ(second.level, c.level);
        EXPECT_EQ(zoom->GetCurrent(), c.level);
        EXPECT_EQ(second.levelReads, 0) << "the level the first page had is kept, not read again";
        zoom->ApplyZoom(first);
        EXPECT_EQ(first.level, c.level);
    }

    // Before any page could tell its level there is nothing to go back to: the page is asked first.
    CAlgZoom zoom;
    FakePage page(3, 0, 4);
    page.failLevel = true;
    zoom.ZoomReset(page);
    EXPECT_TRUE(page.applied.empty());
    page.failLevel = false;
    zoom.ZoomReset(page);
    EXPECT_EQ(page.applied, std::vector<int>{3});
}

}  // namespace
