// The frame loop of an animated picture: composes decoded frames into an off-screen canvas on a thread
// of its own, under a lock, following each frame's disposal method. The window that shows the canvas
// paints from a copy taken under the same lock, on the user-interface thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One decoded frame: its place in the picture, its delay and disposal, and its pixels as 0xAARRGGBB
// (alpha 0 leaves the canvas as it is). A frame without pixels is passed over.
struct CAnimFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::uint32_t delay = 0;  // hundredths of a second
    int disposal = 0;
    std::vector<std::uint32_t> pixels;

    bool HasPicture() const;
};

// An opaque picture of 0xRRGGBB pixels; every operation clips to its bounds.
class CFrameCanvas {
public:
    CFrameCanvas() = default;
    CFrameCanvas(int width, int height, std::uint32_t rgb = 0);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<std::uint32_t>& Pixels() const { return m_pixels; }
    std::uint32_t At(int x, int y) const;

    void Fill(std::uint32_t rgb);
    void FillRect(int left, int top, int width, int height, std::uint32_t rgb);
    // Draws the frame's opaque pixels at its offset.
    void Draw(const CAnimFrame& frame);
    // The area's pixels (rows of width), outside parts as 0.
    std::vector<std::uint32_t> Copy(int left, int top, int width, int height) const;
    void Paste(int left, int top, int width, int height, const std::vector<std::uint32_t>& pixels);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

// Wait of a frame delay in milliseconds: ten times the delay when it is 5 or more (in 32 bits, so a
// frame without a delay waits until the animation stops), else 100.
std::uint32_t FrameWaitMilliseconds(std::uint32_t delay);

class CAnimationPlayer {
public:
    // Called on the animation thread after each composed frame, outside every lock; it must only ask
    // the user-interface thread to repaint.
    using FrameReady = std::function<void()>;

    CAnimationPlayer();
    ~CAnimationPlayer();
    CAnimationPlayer(const CAnimationPlayer&) = delete;
    CAnimationPlayer& operator=(const CAnimationPlayer&) = delete;

    // Stops any run and takes a new canvas of the size filled with the fill colour; the background
    // colour serves disposal 2 and the start of every loop.
    void Prepare(int width, int height, std::uint32_t background, std::uint32_t fill);
    // Stops any run and forgets frames and canvas.
    void Reset();
    bool IsPrepared() const;
    void SetFrames(std::vector<CAnimFrame> frames);
    std::size_t GetFrameCount() const;

    // Stores the colour and fills the canvas with it; nothing when the canvas is not prepared.
    void SetBkColor(std::uint32_t rgb);
    std::uint32_t GetBkColor() const;
    // Draws a still frame into the canvas (nothing when not prepared).
    bool DrawStill(const CAnimFrame& frame);

    // Starts the frame loop; false (and nothing changes) while a run plays, or without frames or canvas.
    bool Start(FrameReady onFrame);
    // Ends the run: asks its thread to end and waits at most the limit. True when it ended in time. A thread
    // that is still busy keeps its own share of the frames and canvas and never reaches this object again.
    bool Stop(std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
    bool IsPlaying() const;
    std::size_t GetCurrentFrame() const;

    // Copies the canvas for painting.
    void CopyCanvas(CFrameCanvas& out) const;

    // The composing steps of one frame, as the thread runs them (for a caller that steps by hand).
    void FinishPendingDisposal();
    void RenderCurrent();
    void DisposeCurrent();
    void Advance();

    // Animation threads of every player that have not ended yet.
    static int GetLiveThreadCount();

    struct Shared;
    struct Run;

private:
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<Run> m_run;
};
