#include "tests/ui/message_box_input.h"

#include <wx/defs.h>
#include <wx/uiaction.h>

#include "tests/ui/ui_input.h"

// X11 last: its macros would clash with the headers above.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace UiInput {

namespace {

constexpr int kTurnMs = 50;
constexpr int kGiveUpTurns = 200;

int ResponseOf(int answer)
{
    switch (answer) {
    case wxID_YES:
        return GTK_RESPONSE_YES;
    case wxID_NO:
        return GTK_RESPONSE_NO;
    case wxID_OK:
        return GTK_RESPONSE_OK;
    default:
        return GTK_RESPONSE_CANCEL;
    }
}

// The message box on the screen now, or null.
GtkDialog* ShownMessageBox()
{
    GtkDialog* found = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item != nullptr && found == nullptr; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (GTK_IS_MESSAGE_DIALOG(window) && gtk_widget_get_mapped(window))
            found = GTK_DIALOG(window);
    }
    g_list_free(toplevels);
    return found;
}

// The screen point at the centre of the button of the answer on the box; false while it is not on the screen.
bool ButtonPoint(GtkDialog* box, int answer, wxPoint& point)
{
    GtkWidget* button = box != nullptr ? gtk_dialog_get_widget_for_response(box, ResponseOf(answer)) : nullptr;
    if (button == nullptr || !gtk_widget_get_mapped(button))
        return false;
    // The button's centre on the screen: in its dialog's coordinates, then from the dialog's place.
    GtkAllocation size;
    gtk_widget_get_allocation(button, &size);
    int x = 0;
    int y = 0;
    if (!gtk_widget_translate_coordinates(button, GTK_WIDGET(box), size.width / 2, size.height / 2, &x, &y))
        return false;
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(box)), &originX, &originY);
    point = wxPoint(originX + x, originY + y);
    return true;
}

}  // namespace

bool PointAtMessageBoxButton(int answer)
{
    wxPoint point;
    if (!ButtonPoint(ShownMessageBox(), answer, point))
        return false;
    wxUIActionSimulator input;
    input.MouseMove(point);
    return true;
}

bool IsMessageBoxShown()
{
    return ShownMessageBox() != nullptr;
}

MessageBoxDriver::MessageBoxDriver(int answer) : m_answer(answer)
{
    Start();
}

MessageBoxDriver::MessageBoxDriver(PressKey press) : m_key(press.key)
{
    Start();
}

void MessageBoxDriver::Start()
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Turn(); });
    m_timer.Start(kTurnMs);
}

void MessageBoxDriver::Turn()
{
    if (m_acted || m_busy)
        return;
    GtkDialog* box = ShownMessageBox();
    if (box == nullptr)
        return;
    if (++m_turns > kGiveUpTurns) {
        gtk_dialog_response(box, GTK_RESPONSE_DELETE_EVENT);
        return;
    }
    // The click goes once the box is on the screen and on top where its button is, the pointer there first.
    if (m_key == 0) {
        wxPoint point;
        GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(box));
        if (window == nullptr || !ButtonPoint(box, m_answer, point))
            return;
        m_busy = true;  // the click waits in loops of its own, in which this timer turns again
        m_acted = ClickScreenPoint(GDK_WINDOW_XID(window), point);
        m_busy = false;
        return;
    }
    // The box, modal, takes the keyboard (given it as a window manager does) before the key goes.
    m_acted = TryPressKey(m_key);
}

}  // namespace UiInput
