// Moving the real pointer through the display (XTest) for tests whose subject is the input path.
#pragma once

#include <functional>

#include <wx/uiaction.h>
#include <wx/window.h>
#include <wx/utils.h>

#include "tests/ui/ui_support.h"

namespace UiTest {

// Puts the pointer on the screen point and waits until the program sees it there.
inline bool MoveTo(wxUIActionSimulator& sim, const wxPoint& point)
{
    sim.MouseMove(point);
    return WaitFor([&] { return wxGetMousePosition() == point; });
}

// Moves the pointer to the point, and on between it and its right neighbour, until the condition holds:
// the toolkit may hold back a single move or fold it into one it reported before.
inline bool MoveUntil(wxUIActionSimulator& sim, const wxPoint& point, const std::function<bool()>& condition)
{
    int polls = 0;
    return WaitFor([&] {
        if (condition())
            return true;
        if (polls++ % 20 == 0)
            sim.MouseMove(point + wxPoint((polls / 20) % 2, 0));
        return false;
    });
}

}  // namespace UiTest
