/*
 * Polls the clipboard without blocking: a timer turn sends a question, and the answer comes later
 * as an event that updates the flag and reports a change.
 */
#include "platform/wx/clipboard_watch.h"

#include <wx/clipbrd.h>

CClipboardWatch::CClipboardWatch() : m_timer(this)
{
    Bind(wxEVT_TIMER, &CClipboardWatch::OnTimer, this, m_timer.GetId());
    Bind(wxEVT_CLIPBOARD_CHANGED, &CClipboardWatch::OnAnswer, this);
}

CClipboardWatch::~CClipboardWatch()
{
    Stop();
}

void CClipboardWatch::Start(int intervalMs, std::function<void(bool hasText)> changed)
{
    m_changed = std::move(changed);
    Ask();
    m_timer.Start(intervalMs);
}

void CClipboardWatch::Stop()
{
    m_timer.Stop();
    // An answer still under way may set the flag after this, but finds no callback to run.
    m_changed = nullptr;
}

void CClipboardWatch::Ask()
{
    // While an earlier question is still unanswered the clipboard refuses a new one; the next turn asks again.
    if (wxTheClipboard != nullptr)
        wxTheClipboard->IsSupportedAsync(this);
}

void CClipboardWatch::OnTimer(wxTimerEvent&)
{
    Ask();
}

void CClipboardWatch::OnAnswer(wxClipboardEvent& event)
{
    const bool hasText = event.SupportsFormat(wxDF_UNICODETEXT) || event.SupportsFormat(wxDF_TEXT);
    // Answers of no, yes, yes, no run the callback twice.
    if (hasText == m_hasText)
        return;
    m_hasText = hasText;
    if (m_changed)
        m_changed(hasText);
}
