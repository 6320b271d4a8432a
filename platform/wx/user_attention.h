// CUserAttention: asks the desktop to draw the user's eye to a top-level window that is not the active one
// (its urgency hint, which a task bar shows as a blinking or marked entry), until the window becomes active or
// for ProgramTimings::attentionMs at most. Everything a request starts (a timer, a toolkit signal handler, the
// hint) ends with this object, which the window's own object owns: wxTopLevelWindow::RequestUserAttention
// instead leaves a toolkit timeout holding the window's address for seconds, which then runs on a window
// destroyed meanwhile. User-interface thread only.
#pragma once

#include <wx/timer.h>

class wxTopLevelWindow;

class CUserAttention {
public:
    explicit CUserAttention(wxTopLevelWindow* window);
    ~CUserAttention();
    CUserAttention(const CUserAttention&) = delete;
    CUserAttention& operator=(const CUserAttention&) = delete;

    // Sets the hint when the window is on the screen and not active; a request already running starts over.
    void Request();
    // Whether the hint is set now.
    bool IsRequested() const { return m_widget != nullptr; }

private:
    // Takes the hint away and ends what the request started.
    void End();
    static int OnFocusIn(void* widget, void* event, void* self);

    wxTopLevelWindow* m_window;
    wxTimer m_timer;
    void* m_widget = nullptr;    // the window's GtkWidget while the hint is set, kept alive till then
    unsigned long m_signal = 0;  // the focus handler's id while the hint is set
};
