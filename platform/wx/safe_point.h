// When window code may be destroyed: only from the outermost event loop. The web view's synchronous calls,
// the program's page calls, modal dialogs and a request's progress all run nested event loops, in which
// timers, idle time and queued calls go on; a window destroyed there could take code that is still on the
// stack below with it. Work given to RunWhenSafe waits for a moment when no dispatch is nested.
#pragma once

#include <functional>

namespace NsSafePoint {

// True when the event being handled was dispatched by the outermost event loop (no nested loop runs).
bool IsOutermost();

// Runs the work from the outermost event loop, after the current event: at once at the next turn when no
// nested loop runs then, else as soon as the nested loops have returned. Works run in the order given.
void RunWhenSafe(std::function<void()> work);

// Marks a loop of the program's own that waits inside an event (a page's call, the engine's count of find
// matches) for as long as it lives: no moment inside it counts as the outermost, however the dispatch it runs
// in was reached.
class NestedWait {
public:
    NestedWait();
    ~NestedWait();
    NestedWait(const NestedWait&) = delete;
    NestedWait& operator=(const NestedWait&) = delete;
};

// Whether work is waiting (tests).
bool IsWorkWaiting();

// The dispatch depth counted as the outermost: 1, the program's main loop. A test program whose tests run
// inside a dispatch of the main loop and wait in loops of their own counts those loops as the outermost (2).
void SetOutermostDepth(int depth);

}  // namespace NsSafePoint
