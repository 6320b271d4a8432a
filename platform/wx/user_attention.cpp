/*
 * Raises a GTK window's urgency hint and takes it down again when focus arrives, the timer runs
 * out or the object is destroyed. Each of these goes through End, which does nothing more than
 * stop the timer unless m_widget marks a running request.
 */
#include "platform/wx/user_attention.h"

#include <gtk/gtk.h>

#include <wx/toplevel.h>

#include "foundation/program_timings.h"

CUserAttention::CUserAttention(wxTopLevelWindow* window) : m_window(window)
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { End(); });
}

CUserAttention::~CUserAttention()
{
    End();
}

void CUserAttention::Request()
{
    End();
    GtkWidget* widget = m_window != nullptr ? m_window->GetHandle() : nullptr;
    if (widget == nullptr || !GTK_IS_WINDOW(widget) || !gtk_widget_get_realized(widget) || m_window->IsActive())
        return;
    // Holds a reference of its own, given back in End, so the pointer stays valid until then.
    m_widget = g_object_ref(widget);
    m_signal = g_signal_connect(widget, "focus-in-event", G_CALLBACK(&CUserAttention::OnFocusIn), this);
    gtk_window_set_urgency_hint(GTK_WINDOW(widget), TRUE);
    m_timer.StartOnce(GetProgramTimings().attentionMs);
}

void CUserAttention::End()
{
    m_timer.Stop();
    if (m_widget == nullptr)
        return;
    GtkWidget* widget = static_cast<GtkWidget*>(m_widget);
    g_signal_handler_disconnect(widget, m_signal);
    gtk_window_set_urgency_hint(GTK_WINDOW(widget), FALSE);
    g_object_unref(widget);
    m_widget = nullptr;
    m_signal = 0;
}

int CUserAttention::OnFocusIn(void*, void*, void* self)
{
    // The user has the window now: the hint has done its work.
    static_cast<CUserAttention*>(self)->End();
    // FALSE lets GTK carry on with its own handling of the focus event.
    return FALSE;
}
