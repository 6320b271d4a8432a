/*
 * Delivers numbered messages to event handlers, either posted through the receiver's queue or sent
 * through ProcessEvent at once. Posted events meet a global event filter when they are dispatched:
 * while a PostedHold lives, the filter keeps a clone and stops the original, and the end of the
 * last hold queues the clones again. The hold count and the one filter are shared by the whole
 * process.
 */
#include "platform/wx/window_message.h"

#include <memory>
#include <vector>

#include <wx/eventfilter.h>

wxDEFINE_EVENT(EVT_QUILLET_MESSAGE, QuilletMessageEvent);

QuilletMessageEvent::QuilletMessageEvent(unsigned message, std::intptr_t wParam, std::intptr_t lParam)
    : wxEvent(0, EVT_QUILLET_MESSAGE), m_message(message), m_wParam(wParam), m_lParam(lParam),
      m_result(std::make_shared<std::intptr_t>(0))
{
}

// The copy shares m_result with its source, so a result set on either is seen through both; the
// text is cloned to give the copy its own buffer.
QuilletMessageEvent::QuilletMessageEvent(const QuilletMessageEvent& other)
    : wxEvent(other), m_message(other.m_message), m_wParam(other.m_wParam), m_lParam(other.m_lParam),
      m_text(other.m_text.Clone()), m_hasText(other.m_hasText), m_result(other.m_result),
      m_postedTo(other.m_postedTo), m_posted(other.m_posted)
{
}

void QuilletMessageEvent::SetPostedTo(wxEvtHandler* receiver)
{
    m_postedTo = receiver;
    m_posted = true;
}

namespace NsMessage {

namespace {

int g_holds = 0;

// Takes posted messages aside while a hold lives; installed with the first posted message.
class CPostedHolder : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        if (g_holds == 0 || event.GetEventType() != EVT_QUILLET_MESSAGE)
            return Event_Skip;
        const auto& message = static_cast<const QuilletMessageEvent&>(event);
        if (!message.IsPosted())
            return Event_Skip;
        // The queue deletes the original once it is dispatched, so only a clone can outlast this
        // call.
        m_held.emplace_back(static_cast<QuilletMessageEvent*>(message.Clone()));
        return Event_Processed;
    }

    void Release()
    {
        std::vector<std::unique_ptr<QuilletMessageEvent>> held;
        held.swap(m_held);
        for (auto& message : held) {
            // The weak reference is null once the receiver is destroyed, and its message is then
            // freed with the vector. Requeued messages pass the filter again, so a new hold can
            // catch them once more.
            if (wxEvtHandler* receiver = message->GetPostedTo())
                receiver->QueueEvent(message.release());
        }
    }

private:
    std::vector<std::unique_ptr<QuilletMessageEvent>> m_held;
};

CPostedHolder& Holder()
{
    static CPostedHolder* holder = [] {
        auto* made = new CPostedHolder();  // lives as long as the process
        wxEvtHandler::AddFilter(made);
        return made;
    }();
    return *holder;
}

void Queue(wxEvtHandler* receiver, QuilletMessageEvent* event)
{
    // Installs the filter before the first posted event can be dispatched.
    Holder();
    event->SetPostedTo(receiver);
    receiver->QueueEvent(event);
}

}  // namespace

PostedHold::PostedHold()
{
    ++g_holds;
}

PostedHold::~PostedHold()
{
    // Holds nest: with two alive, ending one takes the count from 2 to 1 and releases nothing.
    if (--g_holds == 0)
        Holder().Release();
}

bool IsHoldingPosted()
{
    return g_holds > 0;
}

bool PostMessage(wxEvtHandler* receiver, unsigned message, std::intptr_t wParam, std::intptr_t lParam)
{
    if (receiver == nullptr)
        return false;
    Queue(receiver, new QuilletMessageEvent(message, wParam, lParam));
    return true;
}

bool PostTextMessage(wxEvtHandler* receiver, unsigned message, const wxString& text, std::intptr_t lParam)
{
    if (receiver == nullptr)
        return false;
    auto* event = new QuilletMessageEvent(message, 0, lParam);
    event->SetText(text.Clone());
    Queue(receiver, event);
    return true;
}

std::intptr_t SendMessage(wxEvtHandler* receiver, unsigned message, std::intptr_t wParam, std::intptr_t lParam)
{
    if (receiver == nullptr)
        return 0;
    QuilletMessageEvent event(message, wParam, lParam);
    receiver->ProcessEvent(event);
    // Stays 0 unless a handler called SetResult.
    return event.GetResult();
}

std::intptr_t SendTextMessage(wxEvtHandler* receiver, unsigned message, const wxString& text, std::intptr_t lParam)
{
    if (receiver == nullptr)
        return 0;
    QuilletMessageEvent event(message, 0, lParam);
    event.SetText(text);
    receiver->ProcessEvent(event);
    return event.GetResult();
}

}  // namespace NsMessage
