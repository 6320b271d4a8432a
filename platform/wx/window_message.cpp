#include "platform/wx/window_message.h"

wxDEFINE_EVENT(EVT_QUILLET_MESSAGE, QuilletMessageEvent);

QuilletMessageEvent::QuilletMessageEvent(unsigned message, std::intptr_t wParam, std::intptr_t lParam)
    : wxEvent(0, EVT_QUILLET_MESSAGE), m_message(message), m_wParam(wParam), m_lParam(lParam),
      m_result(std::make_shared<std::intptr_t>(0))
{
}

QuilletMessageEvent::QuilletMessageEvent(const QuilletMessageEvent& other)
    : wxEvent(other), m_message(other.m_message), m_wParam(other.m_wParam), m_lParam(other.m_lParam),
      m_text(other.m_text.Clone()), m_hasText(other.m_hasText), m_result(other.m_result)
{
}

namespace NsMessage {

bool PostMessage(wxEvtHandler* receiver, unsigned message, std::intptr_t wParam, std::intptr_t lParam)
{
    if (receiver == nullptr)
        return false;
    receiver->QueueEvent(new QuilletMessageEvent(message, wParam, lParam));
    return true;
}

bool PostTextMessage(wxEvtHandler* receiver, unsigned message, const wxString& text, std::intptr_t lParam)
{
    if (receiver == nullptr)
        return false;
    auto* event = new QuilletMessageEvent(message, 0, lParam);
    event->SetText(text.Clone());
    receiver->QueueEvent(event);
    return true;
}

std::intptr_t SendMessage(wxEvtHandler* receiver, unsigned message, std::intptr_t wParam, std::intptr_t lParam)
{
    if (receiver == nullptr)
        return 0;
    QuilletMessageEvent event(message, wParam, lParam);
    receiver->ProcessEvent(event);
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
