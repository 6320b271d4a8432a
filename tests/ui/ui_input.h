// Real input for window tests: clicks and keys go through the X server (XTest, by wxUIActionSimulator) to the
// window under the pointer or with the keyboard focus, as a user's would; close requests come as the window
// manager sends them; GTK's complaints on standard error are counted; windows are photographed from the
// X server into PNG files.
#pragma once

#include "tests/ui/ui_support.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include <wx/dialog.h>
#include <wx/timer.h>

#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include "shell/ribbon_layout.h"

class wxRibbonButtonBar;

namespace UiInput {

// Puts the display as a fresh one starts before each test: no key or button held down, the pointer in the
// screen's far corner, the keyboard following the pointer.
void ResetDisplay();

// The X window of a top-level window (0 while it has none).
unsigned long XWindowOf(wxWindow* window);

// Whether the window is on the screen as the X server shows it: its top-level window mapped and viewable
// there, the toolkit told so, and the window itself shown. wxWindow::IsShownOnScreen answers only what the
// program asked for: a top-level window just shown may not be on the screen yet.
bool IsOnScreen(wxWindow* window);
bool WaitOnScreen(wxWindow* window);

// Gives the window the keyboard focus as a window manager would, and waits until it has it.
bool Activate(wxTopLevelWindow* window);

// Waits until the window that is to take the keyboard has it, as a user waits for a window to come up before
// typing: the topmost modal window of the program when one is on the screen (a dialog, a message box, a file
// chooser or the question it asks), else the window with the focus. A window that does not get the focus in
// a moment is given it, as a window manager gives it to a window that comes up. False when none can take it.
bool WaitForKeyboard();

// A key pressed and released (with the wx modifiers held), or text typed, once the keyboard is where it is to
// be (WaitForKeyboard); false, with nothing sent, when it is not. A capital letter with Ctrl or Alt is that
// key without Shift, as a shortcut is written ('O' with wxMOD_CONTROL is Ctrl+O).
bool PressKey(int key, int modifiers = 0);
bool TypeText(const char* text);
// One look instead of a wait, for a driver that acts from a timer: the key is sent when the keyboard is where
// it is to be; else nothing is sent (the window may have been given the focus) and the answer is false.
bool TryPressKey(int key, int modifiers = 0);

// A click (left unless told) at a point of the screen, once the top-level X window is viewable and the
// topmost there.
bool ClickScreenPoint(unsigned long topLevel, const wxPoint& screenPoint, int button = wxMOUSE_BTN_LEFT);

// A click (left unless told) at a point of the window (its client coordinates), through the display, once the
// window is on the screen, able to take the click and the topmost window at that point; false, with nothing
// sent, when it is not within the time limit.
bool ClickAt(wxWindow* window, const wxPoint& point, int button = wxMOUSE_BTN_LEFT);
bool ClickCentre(wxWindow* window);
// A click at a point of the screen on whichever of the program's windows lies there, once that window is on
// the screen and the topmost at the point.
bool ClickOnScreen(const wxPoint& screenPoint, int button = wxMOUSE_BTN_LEFT);
// A double click with the left button, as ClickAt.
bool DoubleClickAt(wxWindow* window, const wxPoint& point);

// The left button pressed at a point of the window and held (the start of a drag), as ClickAt waits. The
// toolkit takes the press when the caller next lets events run: a button or a drag may run a loop of its own
// from it, which the caller's moves and release (from a timer) then drive.
bool PressAt(wxWindow* window, const wxPoint& point);
// Lets the left button come up wherever the pointer is now: the window that took the press holds the pointer
// until then, so there is nothing to wait for.
void ReleaseButton();

// Shows the ribbon category and answers its button bar that holds the button (null when there is none).
wxRibbonButtonBar* ShowButtonBar(CRibbonLayout& ribbon, NsRibbon::Category category, int id);
// A click on a button of a ribbon panel, its category shown first; false when there is no such button or it
// cannot be clicked.
bool ClickRibbonButton(CRibbonLayout& ribbon, NsRibbon::Category category, int id);
// Turns the wheel at a point of the screen (XTest buttons 4 and 5), with Ctrl held when ctrl is set: notches
// away from the user when positive, towards the user when negative.
void WheelAt(const wxPoint& screenPoint, int notches, bool ctrl);

// Waits until the popup menu is drawn on the screen (its window mapped); false after the time limit.
bool WaitForMenuOnScreen(wxMenu* menu);

// The close request a window manager sends for the title bar's close button (WM_DELETE_WINDOW).
void RequestClose(wxTopLevelWindow* window);

// The window as the X server shows it (also top-level windows with their own colour depth, which a copy of
// the screen shows black).
wxImage Photograph(wxWindow* window);

// What the X server shows in a rectangle of the screen (menus and other windows of their own included).
wxImage PhotographScreen(const wxRect& rect);
bool SaveScreenRect(const wxRect& rect, const std::string& name);

// Writes the picture (of the window) as <name>.png into screenshots/ in the test's working folder (the build
// folder), for a person to look at. Every screenshot of the tests goes there, and only there.
bool SaveScreenshot(const wxImage& image, const std::string& name);
bool SaveScreenshot(wxWindow* window, const std::string& name);

// Acts on a modal dialog once it is on the screen (a modal dialog's ShowModal keeps the test waiting): the
// first shown dialog the match accepts gets the action once. A dialog still open at the time limit is ended
// with wxID_ABORT, so that a test whose action failed does not hang.
class ModalDriver {
public:
    ModalDriver(std::function<bool(wxDialog*)> match, std::function<void(wxDialog*)> action,
                std::chrono::milliseconds limit = std::chrono::seconds(8));
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    bool Acted() const { return m_acted; }
    bool TimedOut() const { return m_timedOut; }

private:
    void OnTick();

    std::function<bool(wxDialog*)> m_match;
    std::function<void(wxDialog*)> m_action;
    std::chrono::steady_clock::time_point m_end;
    wxTimer m_timer;
    bool m_acted = false;
    bool m_timedOut = false;
};

// Another program holds the keyboard while this lives (an active grab by another client of the display): no
// window of the program gets the keyboard meanwhile, as under a desktop that keeps a window brought forward from
// taking it. Held() is false when the grab could not be had.
class KeyboardHeldElsewhere {
public:
    KeyboardHeldElsewhere();
    ~KeyboardHeldElsewhere();
    KeyboardHeldElsewhere(const KeyboardHeldElsewhere&) = delete;
    KeyboardHeldElsewhere& operator=(const KeyboardHeldElsewhere&) = delete;

    bool Held() const { return m_held; }

private:
    bool m_held = false;
};

// Collects what is written on standard error while it lives (GTK and GLib report their warnings there).
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture() { Stop(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture and answers what was written.
    std::string Stop();

    // The lines GTK, GDK and GLib write for a warning or a failed check.
    static int CountGtkComplaints(const std::string& text);

private:
    std::FILE* m_file = nullptr;
    int m_saved = -1;
    std::string m_text;
};

}  // namespace UiInput
