// Whether the clipboard offers text, kept in a flag that a light timer refreshes. The question goes to the
// clipboard's owner without waiting for the answer (asking and waiting would spin a nested event loop, which
// must not happen inside an update handler or an activation), and the answer sets the flag when it comes.
// User-interface thread only.
#pragma once

#include <functional>

#include <wx/event.h>
#include <wx/timer.h>

class wxClipboardEvent;

class CClipboardWatch : public wxEvtHandler {
public:
    static constexpr int kDefaultIntervalMs = 500;

    CClipboardWatch();
    ~CClipboardWatch() override;
    CClipboardWatch(const CClipboardWatch&) = delete;
    CClipboardWatch& operator=(const CClipboardWatch&) = delete;

    // Asks at once, then every interval; changed runs when the flag turns.
    void Start(int intervalMs = kDefaultIntervalMs, std::function<void(bool hasText)> changed = nullptr);
    void Stop();

    // What the clipboard offered at the last answer; false until the first one.
    bool HasText() const { return m_hasText; }

private:
    void Ask();
    void OnTimer(wxTimerEvent& event);
    void OnAnswer(wxClipboardEvent& event);

    wxTimer m_timer;
    bool m_hasText = false;
    std::function<void(bool)> m_changed;
};
