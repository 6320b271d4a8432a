#include "platform/wx/focus_keeper.h"

#include <gtk/gtk.h>

#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace {

struct Keeper {
    wxWeakRef<wxTopLevelWindow> window;
    std::function<wxWindow*()> focusTarget;
};

void FreeKeeper(gpointer data, GClosure*)
{
    delete static_cast<Keeper*>(data);
}

// Runs before GTK hands the key to the focused widget: when there is none, one is chosen first.
gboolean OnKeyPress(GtkWidget* widget, GdkEventKey*, gpointer data)
{
    auto* keeper = static_cast<Keeper*>(data);
    if (!GTK_IS_WINDOW(widget) || gtk_window_get_focus(GTK_WINDOW(widget)) != nullptr || !keeper->window)
        return FALSE;
    wxWindow* target = keeper->focusTarget ? keeper->focusTarget() : nullptr;
    if (target != nullptr && target->IsShownOnScreen() && target->IsEnabled())
        target->SetFocus();
    // wx's SetFocus of a window that takes no focus itself hands it to its first child that does.
    if (gtk_window_get_focus(GTK_WINDOW(widget)) == nullptr)
        keeper->window->SetFocus();
    return FALSE;
}

}  // namespace

namespace NsFocusKeeper {

void KeepKeys(wxTopLevelWindow* window, std::function<wxWindow*()> focusTarget)
{
    if (window == nullptr || window->GetHandle() == nullptr)
        return;
    auto* keeper = new Keeper{window, std::move(focusTarget)};
    g_signal_connect_data(window->GetHandle(), "key-press-event", G_CALLBACK(OnKeyPress), keeper, FreeKeeper,
                          GConnectFlags(0));
}

}  // namespace NsFocusKeeper
