#include "platform/wx/menu_keys.h"

#include <gtk/gtk.h>

#include <wx/menu.h>
#include <wx/window.h>

namespace NsMenuKeys {

bool PopupMenu(wxWindow* window, wxMenu& menu, const wxPoint& point, bool byKey)
{
    if (window == nullptr)
        return false;
    if (!byKey)
        return window->PopupMenu(&menu, point);
    // Once the menu is on the screen (its own opening, not that of a submenu).
    auto highlightFirst = [&menu](wxMenuEvent& event) {
        event.Skip();
        if (event.GetMenu() == &menu && menu.m_menu != nullptr)
            gtk_menu_shell_select_first(GTK_MENU_SHELL(menu.m_menu), TRUE);
    };
    menu.Bind(wxEVT_MENU_OPEN, highlightFirst);
    const bool shown = window->PopupMenu(&menu, point);
    menu.Unbind(wxEVT_MENU_OPEN, highlightFirst);
    return shown;
}

}  // namespace NsMenuKeys
