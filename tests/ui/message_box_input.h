// Real clicks and keys on the program's message boxes: they are the desktop's own (GTK) dialogs, outside wx's
// list of windows, whose buttons a test finds through GTK and clicks (or whose keyboard it takes) through the
// display as a user does.
#pragma once

#include <chrono>

#include <wx/timer.h>

namespace UiInput {

// Moves the pointer over the button of the answer (wxID_YES, wxID_NO, wxID_CANCEL or wxID_OK) of the message
// box on the screen now; false while none is shown or it has no such button.
bool PointAtMessageBoxButton(int answer);
// Whether a message box is on the screen now.
bool IsMessageBoxShown();

// Clicks the button of the answer on the next message box that comes on the screen (its own loop keeps the
// test waiting meanwhile), once, from a timer, when the box is on top where the button is; or, made with
// PressKey, gives the box the keyboard as a window manager does and presses the key once the box has it. A box that cannot be answered so is ended without an answer after
// ten seconds on the screen, so that a failing test does not hang.
class MessageBoxDriver {
public:
    explicit MessageBoxDriver(int answer);
    struct PressKey {
        int key;
    };
    explicit MessageBoxDriver(PressKey press);
    ~MessageBoxDriver() { m_timer.Stop(); }
    MessageBoxDriver(const MessageBoxDriver&) = delete;
    MessageBoxDriver& operator=(const MessageBoxDriver&) = delete;

    bool Acted() const { return m_acted; }

private:
    void Start();
    void Turn();

    int m_answer = 0;
    int m_key = 0;  // the key to press, or 0 to click the answer's button
    wxTimer m_timer;
    int m_turns = 0;
    bool m_busy = false;  // a click is under way
    bool m_acted = false;
};

}  // namespace UiInput
