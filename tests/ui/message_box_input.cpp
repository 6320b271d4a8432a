#include "tests/ui/message_box_input.h"

#include <gtk/gtk.h>

#include <wx/defs.h>
#include <wx/uiaction.h>

namespace UiInput {

namespace {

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

}  // namespace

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

MessageBoxDriver::MessageBoxDriver(int answer) : m_answer(answer)
{
    // One turn takes the pointer to the button, the next clicks it there (the pointer has arrived by then).
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (m_acted)
            return;
        if (m_pointed) {
            wxUIActionSimulator().MouseClick();
            m_acted = true;
        } else {
            m_pointed = PointAtMessageBoxButton(m_answer);
        }
    });
    m_timer.Start(50);
}

}  // namespace UiInput
