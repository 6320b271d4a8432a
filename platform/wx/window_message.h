// Window messages between the frame, views, panes and controls: one wx event type that carries the
// message id, two parameters and an owned text payload. Each receiver binds EVT_QUILLET_MESSAGE once
// and dispatches on the id in one handler (its message map).
#pragma once

#include <cstdint>
#include <memory>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/weakref.h>

class QuilletMessageEvent;
wxDECLARE_EVENT(EVT_QUILLET_MESSAGE, QuilletMessageEvent);

class QuilletMessageEvent : public wxEvent {
public:
    QuilletMessageEvent(unsigned message = 0, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
    QuilletMessageEvent(const QuilletMessageEvent& other);

    wxEvent* Clone() const override { return new QuilletMessageEvent(*this); }

    unsigned GetMessage() const { return m_message; }
    std::intptr_t GetWParam() const { return m_wParam; }
    std::intptr_t GetLParam() const { return m_lParam; }

    // The text a message carries in place of a heap string; the event owns it.
    bool HasText() const { return m_hasText; }
    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; m_hasText = true; }

    // The result a synchronous send hands back to the sender.
    void SetResult(std::intptr_t result) const { *m_result = result; }
    std::intptr_t GetResult() const { return *m_result; }

    // A posted message knows its receiver (a sent one is handled at once and has none).
    wxEvtHandler* GetPostedTo() const { return m_postedTo.get(); }
    void SetPostedTo(wxEvtHandler* receiver);
    bool IsPosted() const { return m_posted; }

private:
    unsigned m_message;
    std::intptr_t m_wParam;
    std::intptr_t m_lParam;
    wxString m_text;
    bool m_hasText = false;
    std::shared_ptr<std::intptr_t> m_result;
    wxWeakRef<wxEvtHandler> m_postedTo;
    bool m_posted = false;
};

namespace NsMessage {

// Queues the message for the receiver's next turn of the event loop; false when there is no receiver.
bool PostMessage(wxEvtHandler* receiver, unsigned message, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
bool PostTextMessage(wxEvtHandler* receiver, unsigned message, const wxString& text, std::intptr_t lParam = 0);

// Handles the message now and returns the receiver's result (0 when it has none or there is no receiver).
std::intptr_t SendMessage(wxEvtHandler* receiver, unsigned message, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
std::intptr_t SendTextMessage(wxEvtHandler* receiver, unsigned message, const wxString& text, std::intptr_t lParam = 0);

// While one lives (a wait for the web engine's answer, which turns the event loop), posted messages that come
// up are held instead of handled; when the last one ends they are queued again, in their order, for their
// receivers that still exist. Sent messages are handled at once as ever.
class PostedHold {
public:
    PostedHold();
    ~PostedHold();
    PostedHold(const PostedHold&) = delete;
    PostedHold& operator=(const PostedHold&) = delete;
};
// True while a hold lives.
bool IsHoldingPosted();

}  // namespace NsMessage
