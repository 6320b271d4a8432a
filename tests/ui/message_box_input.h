// Real clicks on the program's message boxes: they are the desktop's own (GTK) dialogs, whose buttons a test
// finds through GTK and clicks through the display as a user does.
#pragma once

#include <chrono>

#include <wx/timer.h>

namespace UiInput {

// Moves the pointer over the button of the answer (wxID_YES, wxID_NO, wxID_CANCEL or wxID_OK) of the message
// box on the screen now; false while none is shown or it has no such button.
bool PointAtMessageBoxButton(int answer);

// Clicks the button of the answer on the next message box that comes on the screen (its own loop keeps the
// test waiting meanwhile), once, from a timer.
class MessageBoxDriver {
public:
    explicit MessageBoxDriver(int answer);
    ~MessageBoxDriver() { m_timer.Stop(); }
    MessageBoxDriver(const MessageBoxDriver&) = delete;
    MessageBoxDriver& operator=(const MessageBoxDriver&) = delete;

    bool Acted() const { return m_acted; }

private:
    int m_answer;
    wxTimer m_timer;
    bool m_pointed = false;  // the pointer went over the button at the last turn: this turn clicks
    bool m_acted = false;
};

}  // namespace UiInput
