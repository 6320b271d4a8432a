/*
 * Checks how animated pictures are played at three depths: the canvas that frames are drawn on,
 * the sum that turns a frame's delay into a wait, and the player itself. The fixture prepares a
 * small canvas and then loads three one-colour frames. Some tests step the player by hand through
 * render, dispose and advance; others start its thread and watch it through atomics that the
 * repaint callback changes. The live thread count belongs to the class, not to one player, so a
 * test that expects 0 or 1 relies on earlier tests having ended their threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "panes/logic/animated_picture_player.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kBack = 0xEEEEEE, kFill = 0x111111;

CAnimFrame Solid(int left, int top, int w, int h, std::uint32_t rgb, int disposal, std::uint32_t delay = 10)
{
    CAnimFrame f;
    f.left = left;
    f.top = top;
    f.width = w;
    f.height = h;
    f.disposal = disposal;
    f.delay = delay;
    // The top byte is the alpha: 0xFF makes a pixel opaque, so Draw paints it. Widening w first
    // keeps the product out of int arithmetic.
    f.pixels.assign(static_cast<std::size_t>(w) * h, 0xFF000000u | rgb);
    return f;
}

// Polls a condition for up to ten seconds; the answer is the condition's, never the time taken.
bool Eventually(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        // Asks once more after the deadline, so a condition that came true during the last sleep
        // still counts.
        if (std::chrono::steady_clock::now() > end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(FrameCanvas, DrawsOpaquePixelsOnlyAndClipsToItsBounds)
{
    CFrameCanvas canvas(4, 4, kBack);
    CAnimFrame f = Solid(2, 2, 3, 3, kRed, 0);
    f.pixels[0] = 0x00123456;  // transparent: the canvas shows through
    canvas.Draw(f);
    EXPECT_EQ(canvas.At(2, 2), kBack);
    EXPECT_EQ(canvas.At(3, 2), kRed);
    EXPECT_EQ(canvas.At(3, 3), kRed);
    EXPECT_EQ(canvas.At(1, 1), kBack);
    // The rectangle runs from -5 up to but not including 2, so clipping leaves columns and rows 0
    // and 1; (2, 2) lies just outside.
    canvas.FillRect(-5, -5, 7, 7, kBlue);
    EXPECT_EQ(canvas.At(0, 0), kBlue);
    EXPECT_EQ(canvas.At(1, 1), kBlue);
    EXPECT_EQ(canvas.At(2, 2), kBack);
}

TEST(FrameWait, DelaysInHundredthsWithAFloorOfOneTenth)
{
    // Hundredths of a second, then the expected milliseconds. 0 and 4 give 100, while 5 already
    // gives its plain 50. The last product, 42949672950, wraps modulo 2^32 to 4294967286.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 100}, {4, 100}, {5, 50}, {100, 1000}, {0xFFFFFFFFu, 4294967286u}};
    for (const auto& c : cases)
        EXPECT_EQ(FrameWaitMilliseconds(c.first), c.second) << c.first;
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        player.Prepare(6, 6, kBack, kFill);
        std::vector<CAnimFrame> frames;
        frames.push_back(Solid(0, 0, 6, 6, kRed, 1));
        frames.push_back(Solid(2, 2, 2, 2, kGreen, 3));
        frames.push_back(Solid(0, 0, 2, 2, kBlue, 2));
        player.SetFrames(std::move(frames));
    }
    // Takes a new copy of the canvas on each call, so the answer is the picture as it stands at
    // that moment.
    std::uint32_t At(int x, int y)
    {
        CFrameCanvas c;
        player.CopyCanvas(c);
        return c.At(x, y);
    }
    CAnimationPlayer player;
};

TEST_F(PlayerTest, DisposalMethodsStepByStep)
{
    EXPECT_EQ(At(0, 0), kFill) << "a prepared canvas starts in the fill colour";
    player.RenderCurrent();
    EXPECT_EQ(At(5, 5), kRed);
    player.DisposeCurrent();  // disposal 1 leaves the frame
    // Disposal works on the current frame, so it has to come before the step to the next one.
    player.Advance();

    player.RenderCurrent();
    EXPECT_EQ(At(2, 2), kGreen);
    player.DisposeCurrent();  // disposal 3 puts back what lay under the frame
    EXPECT_EQ(At(2, 2), kRed);
    player.Advance();

    player.RenderCurrent();
    EXPECT_EQ(At(0, 0), kBlue);
    player.DisposeCurrent();  // disposal 2 clears the frame's rectangle to the background
    EXPECT_EQ(At(0, 0), kBack);
    // The blue frame covers only columns and rows 0 and 1, so clearing its rectangle leaves this
    // pixel alone.
    EXPECT_EQ(At(2, 2), kRed);
    player.Advance();

    EXPECT_EQ(player.GetCurrentFrame(), 0u);
    EXPECT_EQ(At(5, 5), kBack) << "each loop starts on a clear canvas";
}

TEST_F(PlayerTest, BackgroundColourOnlyOnAPreparedCanvas)
{
    CAnimationPlayer empty;
    empty.SetBkColor(kBlue);
    EXPECT_EQ(empty.GetBkColor(), 0xFFFFFFu);
    // No frame has been drawn yet, so the pixel read below goes straight from the fill colour to
    // green.
    player.SetBkColor(kGreen);
    EXPECT_EQ(player.GetBkColor(), kGreen);
    EXPECT_EQ(At(3, 3), kGreen);
}

TEST_F(PlayerTest, StartNeedsACanvasAndFrames)
{
    CAnimationPlayer empty;
    EXPECT_FALSE(empty.Start(nullptr));
    empty.Prepare(2, 2, kBack, kFill);
    EXPECT_FALSE(empty.Start(nullptr));
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_EQ(CAnimationPlayer::GetLiveThreadCount(), 0);
}

TEST_F(PlayerTest, SecondStartWhilePlayingDoesNothingAndStopEndsAWaitAtOnce)
{
    // Frames that wait about eleven minutes each: only the stop can end the wait.
    std::vector<CAnimFrame> frames;
    frames.push_back(Solid(0, 0, 6, 6, kRed, 0, 65535));
    frames.push_back(Solid(0, 0, 6, 6, kBlue, 0, 65535));
    player.SetFrames(std::move(frames));

    std::atomic<int> shown{0};
    ASSERT_TRUE(player.Start([&] { ++shown; }));
    ASSERT_TRUE(Eventually([&] { return shown.load() == 1; }));
    EXPECT_TRUE(player.IsPlaying());
    // Adding 100 instead of 1 would make a wrongly accepted callback show up in the count checked
    // after the stop.
    EXPECT_FALSE(player.Start([&] { shown += 100; })) << "a second start while playing does nothing";
    EXPECT_EQ(CAnimationPlayer::GetLiveThreadCount(), 1);
    EXPECT_EQ(At(0, 0), kRed);

    EXPECT_TRUE(player.Stop()) << "the stop wakes the thread out of its frame delay";
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(CAnimationPlayer::GetLiveThreadCount(), 0);
    EXPECT_EQ(shown.load(), 1);

    // A new start is a new run: it plays again.
    ASSERT_TRUE(player.Start([&] { ++shown; }));
    ASSERT_TRUE(Eventually([&] { return shown.load() == 2; }));
    EXPECT_TRUE(player.Stop());
}

TEST_F(PlayerTest, FramesLoopAndEveryFrameAsksForARepaint)
{
    std::vector<CAnimFrame> frames;
    frames.push_back(Solid(0, 0, 6, 6, kRed, 0, 0));
    frames.push_back(Solid(0, 0, 6, 6, kBlue, 0, 0));
    player.SetFrames(std::move(frames));
    std::atomic<int> shown{0};
    ASSERT_TRUE(player.Start([&] { ++shown; }));
    // With one repaint per frame, the fifth one means the first frame has come round for the third
    // time.
    EXPECT_TRUE(Eventually([&] { return shown.load() >= 5; })) << "two frames shown over and over";
    EXPECT_TRUE(player.Stop());
}

TEST_F(PlayerTest, AStopThatTimesOutNeverLetsTheThreadReachFreedState)
{
    std::mutex gate;
    std::condition_variable opened;
    bool open = false;
    std::atomic<int> calls{0};
    std::atomic<bool> inside{false};

    auto owned = std::make_unique<CAnimationPlayer>();
    owned->Prepare(6, 6, kBack, kFill);
    std::vector<CAnimFrame> frames;
    frames.push_back(Solid(0, 0, 6, 6, kRed, 3, 0));
    frames.push_back(Solid(1, 1, 2, 2, kBlue, 2, 0));
    owned->SetFrames(std::move(frames));
    // The first repaint request blocks, as a thread stuck in its frame step would.
    ASSERT_TRUE(owned->Start([&] {
        ++calls;
        // Raised before the gate is locked, so the test knows the thread is in the callback before
        // it tries the short stop.
        inside = true;
        std::unique_lock<std::mutex> lock(gate);
        opened.wait(lock, [&] { return open; });
    }));
    ASSERT_TRUE(Eventually([&] { return inside.load(); }));

    EXPECT_FALSE(owned->Stop(std::chrono::milliseconds(20))) << "the thread did not end in time";
    EXPECT_FALSE(owned->IsPlaying());
    // The player goes on with state of its own: it plays and stops again while the old thread hangs.
    ASSERT_TRUE(owned->Start(nullptr));
    EXPECT_TRUE(owned->Stop());
    owned.reset();  // frees the player while the thread still runs

    {
        std::lock_guard<std::mutex> lock(gate);
        // Set under the mutex: otherwise the change could fall between the thread's test of the
        // flag and its sleep, and the notification would be lost.
        open = true;
    }
    opened.notify_all();
    // The callback refers to locals of this test, so the thread has to be gone before they are.
    // The count is static and can still be read without a player.
    EXPECT_TRUE(Eventually([] { return CAnimationPlayer::GetLiveThreadCount() == 0; }));
    EXPECT_EQ(calls.load(), 1) << "after the stop the thread asks for no repaint";
}

}  // namespace
