#include "tests/ui/message_box_input.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/defs.h>
#include <wx/uiaction.h>
#include <wx/window.h>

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

// Presses the key in the GTK window once it has the keyboard; until then gives it the keyboard as a window
// manager does and answers false.
bool PressKeyInWindow(GtkWidget* widget, int key)
{
    if (!gtk_widget_get_mapped(widget))
        return false;
    if (gtk_window_is_active(GTK_WINDOW(widget))) {
        wxUIActionSimulator().Char(key);
        return true;
    }
    if (GdkWindow* window = gtk_widget_get_window(widget)) {
        Display* display = GDK_WINDOW_XDISPLAY(window);
        XSetInputFocus(display, GDK_WINDOW_XID(window), RevertToParent, CurrentTime);
        XFlush(display);
    }
    return false;
}

}  // namespace

bool PressKeyInMessageBox(int key)
{
    GtkDialog* box = ShownMessageBox();
    return box != nullptr && PressKeyInWindow(GTK_WIDGET(box), key);
}

bool PressKeyInDialog(wxWindow* dialog, int key)
{
    GtkWidget* widget = dialog != nullptr ? dialog->GetHandle() : nullptr;
    return widget != nullptr && GTK_IS_WINDOW(widget) && ShownMessageBox() == nullptr && PressKeyInWindow(widget, key);
}

bool PointAtMessageBoxButton(int answer)
{
    GtkDialog* box = ShownMessageBox();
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
    wxUIActionSimulator input;
    input.MouseMove(originX + x, originY + y);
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
    if (m_acted)
        return;
    GtkDialog* box = ShownMessageBox();
    if (box == nullptr) {
        m_pointed = false;
        return;
    }
    if (++m_turns > kGiveUpTurns) {
        gtk_dialog_response(box, GTK_RESPONSE_DELETE_EVENT);
        return;
    }
    // One turn takes the pointer to the button (or the keyboard to the box), a later one acts there, once the
    // pointer has arrived or the box has the keyboard.
    if (m_key == 0) {
        if (m_pointed) {
            wxUIActionSimulator().MouseClick();
            m_acted = true;
        } else {
            m_pointed = PointAtMessageBoxButton(m_answer);
        }
        return;
    }
    m_acted = PressKeyInWindow(GTK_WIDGET(box), m_key);
}

}  // namespace UiInput
