/*
 * Plays decoded frames by composing them one after another into a canvas on a worker thread.
 * Canvas, frames and position live in a Shared object under its lock, while each Start makes a Run
 * that carries the exit flag, the callback and the thread. The loop renders the current frame,
 * calls back, waits out the delay, disposes of the frame and advances; the public stepping methods
 * do the same work by hand. Calls that replace canvas or frames stop the run first and take the
 * lock afterwards, because Stop may exchange the Shared object.
 */
#include "panes/logic/animated_picture_player.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Raised in Start before the thread is created and lowered by the thread as its last step, so a
// detached thread still counts until it ends.
std::atomic<int> g_liveThreads{0};

}  // namespace

bool CAnimFrame::HasPicture() const
{
    // The pixel count must match the size exactly, as Draw indexes by it without further checks: a
    // 3 by 2 frame needs 6 pixels. The casts come before the product so that large sizes do not
    // overflow int.
    return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Negative sizes become 0. The pixel buffer is sized from the clamped members, so it relies on
// both being declared before it.
CFrameCanvas::CFrameCanvas(int width, int height, std::uint32_t rgb)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), rgb & 0xFFFFFFu)
{
}

std::uint32_t CFrameCanvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

void CFrameCanvas::Fill(std::uint32_t rgb)
{
    std::fill(m_pixels.begin(), m_pixels.end(), rgb & 0xFFFFFFu);
}

void CFrameCanvas::FillRect(int left, int top, int width, int height, std::uint32_t rgb)
{
    // Clips by narrowing the loop bounds: left -2 with width 5 on a canvas 10 wide gives columns 0
    // to 2. A zero or negative size leaves the loops empty.
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = std::min(left + width, m_width), y1 = std::min(top + height, m_height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            m_pixels[static_cast<std::size_t>(y) * m_width + x] = rgb & 0xFFFFFFu;
}

void CFrameCanvas::Draw(const CAnimFrame& frame)
{
    if (!frame.HasPicture())
        return;
    for (int fy = 0; fy < frame.height; ++fy) {
        const int y = frame.top + fy;
        if (y < 0 || y >= m_height)
            continue;
        for (int fx = 0; fx < frame.width; ++fx) {
            const int x = frame.left + fx;
            if (x < 0 || x >= m_width)
                continue;
            const std::uint32_t px = frame.pixels[static_cast<std::size_t>(fy) * frame.width + fx];
            // Alpha is a switch, not a blend: 0x01FF0000 is stored as plain 0xFF0000, while
            // 0x00FF0000 leaves the canvas pixel alone.
            if ((px >> 24) != 0)
                m_pixels[static_cast<std::size_t>(y) * m_width + x] = px & 0xFFFFFFu;
        }
    }
}

std::vector<std::uint32_t> CFrameCanvas::Copy(int left, int top, int width, int height) const
{
    std::vector<std::uint32_t> out(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0), 0);
    for (int ry = 0; ry < height; ++ry)
        for (int rx = 0; rx < width; ++rx)
            out[static_cast<std::size_t>(ry) * width + rx] = At(left + rx, top + ry);
    return out;
}

void CFrameCanvas::Paste(int left, int top, int width, int height, const std::vector<std::uint32_t>& pixels)
{
    // The buffer must have the size that Copy would return for the same area. Pixels go back
    // without an alpha test, since saved canvas pixels have none, and the zeros Copy put in for
    // outside parts are clipped away again.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height)
        return;
    for (int ry = 0; ry < height; ++ry) {
        const int y = top + ry;
        if (y < 0 || y >= m_height)
            continue;
        for (int rx = 0; rx < width; ++rx) {
            const int x = left + rx;
            if (x >= 0 && x < m_width)
                m_pixels[static_cast<std::size_t>(y) * m_width + x] = pixels[static_cast<std::size_t>(ry) * width + rx];
        }
    }
}

std::uint32_t FrameWaitMilliseconds(std::uint32_t delay)
{
    // A delay of 5 gives 50 ms, while 4 gives 100 ms. The product wraps in 32 bits: 0xFFFFFFFF
    // becomes 4294967286 ms, more than 49 days.
    return delay >= 5 ? static_cast<std::uint32_t>(delay * 10u) : 100u;
}

// Frames, canvas and position: shared by the player and the thread of each run, guarded by one lock.
struct CAnimationPlayer::Shared {
    // Kept apart from the mutex so that it can be copied or reset as a whole, which Stop and Reset
    // do. The frames are constant behind a shared pointer, so such a copy does not duplicate them.
    struct Data {
        bool prepared = false;
        CFrameCanvas canvas;
        std::shared_ptr<const std::vector<CAnimFrame>> frames;
        std::size_t current = 0;
        bool hasSaved = false;
        std::vector<std::uint32_t> saved;
        std::uint32_t background = 0xFFFFFF;
    };
    mutable std::mutex lock;
    Data data;

    // The caller holds the lock, here and in the three methods below, and uses the pointer no
    // longer than that. The result is null without frames or with the position past the end.
    const CAnimFrame* CurrentFrame() const
    {
        if (!data.frames || data.current >= data.frames->size())
            return nullptr;
        return &(*data.frames)[data.current];
    }
    // Disposal of the current frame: 2 clears its rectangle, 3 puts back what lay under it.
    void Dispose()
    {
        const CAnimFrame* f = CurrentFrame();
        if (f == nullptr || !data.prepared)
            return;
        if (f->disposal == 2) {
            data.canvas.FillRect(f->left, f->top, f->width, f->height, data.background);
        } else if (f->disposal == 3 && data.hasSaved) {
            data.canvas.Paste(f->left, f->top, f->width, f->height, data.saved);
            // Once used, the saved area is gone, so a second disposal of the same frame cannot
            // paste old pixels over newer ones.
            data.hasSaved = false;
            data.saved.clear();
        }
    }
    void Render()
    {
        const CAnimFrame* f = CurrentFrame();
        if (f == nullptr || !data.prepared || !f->HasPicture())
            return;
        // The area must be saved before the frame is drawn, or disposal 3 would put back the frame
        // itself.
        if (f->disposal == 3) {
            data.saved = data.canvas.Copy(f->left, f->top, f->width, f->height);
            data.hasSaved = true;
        }
        data.canvas.Draw(*f);
    }
    void Advance()
    {
        if (!data.frames || data.frames->empty())
            return;
        // With three frames the position runs 0, 1, 2, 0, and the step back to 0 wipes the canvas
        // so that each loop starts on the background.
        if (++data.current >= data.frames->size()) {
            data.current = 0;
            if (data.prepared)
                data.canvas.Fill(data.background);
        }
    }
};

// One start of the animation. Its exit flag is set once and never cleared; a later start makes a new run.
struct CAnimationPlayer::Run {
    // Guards exit, ended and onFrame, and is the mutex that wake waits on. The playing flag is
    // atomic because IsPlaying reads it without this lock.
    std::mutex lock;
    std::condition_variable wake;
    bool exit = false;
    bool ended = false;
    FrameReady onFrame;
    std::atomic<bool> playing{false};
    std::thread thread;

    bool ExitRequested()
    {
        std::lock_guard<std::mutex> guard(lock);
        return exit;
    }
};

namespace {

// Both pointers are taken by value, which keeps the state alive for a thread that outlasts its
// player.
void AnimationThread(std::shared_ptr<CAnimationPlayer::Shared> shared, std::shared_ptr<CAnimationPlayer::Run> run)
{
    run->playing = true;
    std::shared_ptr<const std::vector<CAnimFrame>> frames;
    {
        std::lock_guard<std::mutex> guard(shared->lock);
        shared->Dispose();  // left over from an earlier run
        frames = shared->data.frames;
    }
    // Frames without a picture skip the wait, so a list with none at all would make the loop spin
    // without pause.
    const bool anyPicture = frames && std::any_of(frames->begin(), frames->end(),
                                                  [](const CAnimFrame& f) { return f.HasPicture(); });
    while (anyPicture && !run->ExitRequested()) {
        std::uint32_t delay = 0;
        bool hasPicture = false;
        {
            std::lock_guard<std::mutex> guard(shared->lock);
            const CAnimFrame* f = shared->CurrentFrame();
            if (f != nullptr && f->HasPicture()) {
                hasPicture = true;
                delay = f->delay;
                shared->Render();
            }
        }
        if (hasPicture) {
            // The callback is copied under the lock and called outside it, so a slow callback does
            // not keep Stop from setting the exit flag.
            CAnimationPlayer::FrameReady onFrame;
            {
                std::lock_guard<std::mutex> guard(run->lock);
                onFrame = run->onFrame;
            }
            if (onFrame)
                onFrame();
            {
                std::unique_lock<std::mutex> guard(run->lock);
                if (run->exit)
                    break;
                // The wait ends early when Stop sets exit and notifies. Leaving here skips the
                // disposal of the shown frame; it stays on the canvas until the next run disposes
                // of it at its start.
                run->wake.wait_for(guard, std::chrono::milliseconds(FrameWaitMilliseconds(delay)),
                                   [&] { return run->exit; });
                if (run->exit)
                    break;
            }
            // This guard ends with the block, before the same mutex, which is not recursive, is
            // locked again for the advance.
            std::lock_guard<std::mutex> guard(shared->lock);
            shared->Dispose();
        }
        std::lock_guard<std::mutex> guard(shared->lock);
        shared->Advance();
    }
    run->playing = false;
    {
        std::lock_guard<std::mutex> guard(run->lock);
        // Set under the lock that Stop waits with, so the notification cannot slip in between its
        // check and its sleep.
        run->ended = true;
    }
    run->wake.notify_all();
    --g_liveThreads;
}

}  // namespace

CAnimationPlayer::CAnimationPlayer() : m_shared(std::make_shared<Shared>()) {}

CAnimationPlayer::~CAnimationPlayer()
{
    Stop();
}

// The frames are kept and only the position goes back to the first one, so Prepare and SetFrames
// may come in either order before Start.
void CAnimationPlayer::Prepare(int width, int height, std::uint32_t background, std::uint32_t fill)
{
    Stop();
    std::lock_guard<std::mutex> guard(m_shared->lock);
    m_shared->data.canvas = CFrameCanvas(width, height, fill);
    m_shared->data.background = background & 0xFFFFFFu;
    m_shared->data.prepared = true;
    m_shared->data.hasSaved = false;
    m_shared->data.saved.clear();
    m_shared->data.current = 0;
}

void CAnimationPlayer::Reset()
{
    Stop();
    std::lock_guard<std::mutex> guard(m_shared->lock);
    m_shared->data = Shared::Data();
}

bool CAnimationPlayer::IsPrepared() const
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    return m_shared->data.prepared;
}

void CAnimationPlayer::SetFrames(std::vector<CAnimFrame> frames)
{
    Stop();
    std::lock_guard<std::mutex> guard(m_shared->lock);
    m_shared->data.frames = std::make_shared<const std::vector<CAnimFrame>>(std::move(frames));
    m_shared->data.current = 0;
    m_shared->data.hasSaved = false;
    m_shared->data.saved.clear();
}

std::size_t CAnimationPlayer::GetFrameCount() const
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    return m_shared->data.frames ? m_shared->data.frames->size() : 0;
}

void CAnimationPlayer::SetBkColor(std::uint32_t rgb)
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    if (!m_shared->data.prepared)
        return;
    m_shared->data.background = rgb & 0xFFFFFFu;
    // Works during a run too: the loop goes on composing over the new fill.
    m_shared->data.canvas.Fill(rgb);
}

std::uint32_t CAnimationPlayer::GetBkColor() const
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    return m_shared->data.background;
}

bool CAnimationPlayer::DrawStill(const CAnimFrame& frame)
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    if (!m_shared->data.prepared || !frame.HasPicture())
        return false;
    m_shared->data.canvas.Draw(frame);
    return true;
}

bool CAnimationPlayer::Start(FrameReady onFrame)
{
    if (m_run) {
        bool ended = false;
        {
            std::lock_guard<std::mutex> guard(m_run->lock);
            ended = m_run->ended;
        }
        if (!ended)
            return false;  // already playing
        // A run can end by itself when no frame has a picture. Its thread must still be joined, as
        // destroying a joinable std::thread terminates the program.
        m_run->thread.join();
        m_run.reset();
    }
    {
        std::lock_guard<std::mutex> guard(m_shared->lock);
        if (!m_shared->data.prepared || !m_shared->data.frames || m_shared->data.frames->empty())
            return false;
    }
    auto run = std::make_shared<Run>();
    run->onFrame = std::move(onFrame);
    // Set before the thread exists, so that IsPlaying is already true when Start returns.
    run->playing = true;
    ++g_liveThreads;
    try {
        run->thread = std::thread(AnimationThread, m_shared, run);
    } catch (...) {
        // No thread was created to lower the count, so it is taken back here.
        --g_liveThreads;
        return false;
    }
    m_run = run;
    return true;
}

bool CAnimationPlayer::Stop(std::chrono::milliseconds limit)
{
    if (!m_run)
        return true;
    std::shared_ptr<Run> run = std::move(m_run);
    m_run.reset();
    run->playing = false;
    bool ended = false;
    {
        std::unique_lock<std::mutex> guard(run->lock);
        run->exit = true;
        // Keeps the thread from picking up the callback again; a call already copied out may still
        // be under way.
        run->onFrame = nullptr;
        run->wake.notify_all();
        ended = run->wake.wait_for(guard, limit, [&] { return run->ended; });
    }
    if (ended) {
        // The join also waits for the thread's last step, so after a timely stop the live count no
        // longer includes it.
        run->thread.join();
        return true;
    }
    // The thread is still busy: it keeps the run and the shared state it holds; this player goes on with
    // a copy of its own, so nothing the thread can still reach is ever freed or shared again.
    run->thread.detach();
    auto fresh = std::make_shared<Shared>();
    {
        // The old lock is needed for the copy, because the busy thread may be composing at this
        // moment.
        std::lock_guard<std::mutex> guard(m_shared->lock);
        fresh->data = m_shared->data;
    }
    m_shared = fresh;
    return false;
}

bool CAnimationPlayer::IsPlaying() const
{
    // A run that ended by itself is still held here, hence the look at its flag as well.
    return m_run && m_run->playing;
}

std::size_t CAnimationPlayer::GetCurrentFrame() const
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    return m_shared->data.current;
}

void CAnimationPlayer::CopyCanvas(CFrameCanvas& out) const
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    // Copying the whole canvas under the lock lets the caller paint without it and without seeing
    // a half-drawn frame.
    out = m_shared->data.canvas;
}

void CAnimationPlayer::FinishPendingDisposal()
{
    DisposeCurrent();
}

void CAnimationPlayer::RenderCurrent()
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    m_shared->Render();
}

void CAnimationPlayer::DisposeCurrent()
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    // Works on the current frame, so a caller stepping by hand must do this before Advance moves
    // the position.
    m_shared->Dispose();
}

void CAnimationPlayer::Advance()
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    m_shared->Advance();
}

int CAnimationPlayer::GetLiveThreadCount()
{
    return g_liveThreads.load();
}
