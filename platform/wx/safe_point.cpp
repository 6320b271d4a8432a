#include "platform/wx/safe_point.h"

#include <deque>
#include <memory>

#include <glib.h>

#include <wx/timer.h>

namespace NsSafePoint {

namespace {

// How soon a waiting work is tried again while a nested loop runs.
constexpr int kRetryMs = 10;

int g_outermostDepth = 1;
int g_nestedWaits = 0;

class CSafeRunner : public wxTimer {
public:
    void Add(std::function<void()> work)
    {
        m_works.push_back(std::move(work));
        // Work given by a work that runs now (a retry) comes a moment later (see Notify): a timer of no delay
        // that kept firing would starve the event sources of lower priority, the web engine's among them.
        if (!m_notifying && !IsRunning())
            StartOnce(0);
    }
    bool HasWork() const { return !m_works.empty(); }

    void Notify() override
    {
        if (!IsOutermost()) {
            StartOnce(kRetryMs);
            return;
        }
        // Works given while these run wait for the next turn.
        std::deque<std::function<void()>> now;
        now.swap(m_works);
        m_notifying = true;
        for (auto& work : now)
            work();
        m_notifying = false;
        if (!m_works.empty() && !IsRunning())
            StartOnce(kRetryMs);
    }

private:
    std::deque<std::function<void()>> m_works;
    bool m_notifying = false;
};

CSafeRunner& Runner()
{
    static CSafeRunner* runner = new CSafeRunner();  // lives as long as the process
    return *runner;
}

}  // namespace

bool IsOutermost()
{
    // GLib counts the dispatches on the stack: one is the main loop's own.
    return g_nestedWaits == 0 && g_main_depth() <= g_outermostDepth;
}

NestedWait::NestedWait()
{
    ++g_nestedWaits;
}

NestedWait::~NestedWait()
{
    --g_nestedWaits;
}

void RunWhenSafe(std::function<void()> work)
{
    Runner().Add(std::move(work));
}

bool IsWorkWaiting()
{
    return Runner().HasWork();
}

void SetOutermostDepth(int depth)
{
    g_outermostDepth = depth;
}

}  // namespace NsSafePoint
