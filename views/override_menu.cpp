/*
 * Builds and shows the context menu that a view puts on its page. COverrideMenu holds at most one
 * CDocHostUI, and a request goes from its ShowContextMenu to that handler, which fills a fresh
 * menu through NsContextMenu::Fill and pops it up over the owner window. The handler refers to the
 * window only weakly, so it may outlive it and then shows nothing.
 */
#include "views/override_menu.h"

#include "foundation/errors.h"
#include "res/command_ids.h"
#include "platform/wx/command_menu.h"
#include "platform/wx/menu_keys.h"
#include "views/page_bridge.h"

namespace {

const char kSourceFile[] = "OverrideMenu";
int g_liveHandlers = 0;

}  // namespace

namespace NsContextMenu {

bool Fill(int menuId, CCommandMenu& menu)
{
    // Checked before the first append, so a caller that gets false still has the menu as it passed
    // it.
    if (menuId != kSummaryMenu)
        return false;
    menu.AppendCommand(QCmd::ID_EDIT_CUT, "Cut");
    menu.AppendCommand(QCmd::ID_EDIT_COPY, "Copy");
    menu.AppendCommand(QCmd::ID_EDIT_PASTE, "Paste");
    menu.AppendCommand(QCmd::ID_SUMMARY_SELECT_ALL, "Select All");
    menu.AppendSeparator();
    menu.AppendCommand(QCmd::ID_EDIT_FIND, "Find...");
    menu.AppendSeparator();
    CCommandMenu* summary = menu.AppendCommandSubMenu("Summary");
    summary->AppendCommand(QCmd::ID_SAVE_TO_HISTORY, "Save to History");
    summary->AppendSeparator();
    summary->AppendCommand(QCmd::ID_FILE_EXPORT, "Export to...");
    summary->AppendCommand(QCmd::ID_FILE_PRINT, "Print...");
    summary->AppendCommand(QCmd::ID_FILE_SEND_MAIL, "Send by e-mail...");
    summary->AppendCommand(QCmd::ID_SERVER_ADDRESS_CONTEXT, "Server Address");
    return true;
}

}  // namespace NsContextMenu

CDocHostUI::CDocHostUI(wxWindow* owner, int menuId) : m_owner(owner), m_menuId(menuId)
{
    ++g_liveHandlers;
}

CDocHostUI::~CDocHostUI()
{
    --g_liveHandlers;
}

int CDocHostUI::GetLiveCount()
{
    return g_liveHandlers;
}

bool CDocHostUI::ShowContextMenu(const wxPoint& screenPoint, bool byKey)
{
    wxWindow* owner = m_owner.get();
    // The weak reference turns null once the window is destroyed; IsBeingDeleted covers the time
    // when its destruction has only begun.
    if (owner == nullptr || owner->IsBeingDeleted())
        return false;
    // The menu lives for this one showing: its item ids go back when it goes.
    CCommandMenu menu(owner);
    if (!NsContextMenu::Fill(m_menuId, menu))
        return false;
    NsMenuKeys::PopupMenu(owner, menu, owner->ScreenToClient(screenPoint), byKey);
    return true;
}

void COverrideMenu::Attach(const std::shared_ptr<CPageBridge>& page, wxWindow* owner, int menuId)
{
    // Returning before Install leaves the handler of an earlier page in place.
    if (!page || !page->IsAlive()) {
        NsGlobal::ReportAssert(__LINE__, "COverrideMenu::Attach", kSourceFile);
        return;
    }
    Install(true, owner, menuId);
}

void COverrideMenu::Install(bool on, wxWindow* owner, int menuId)
{
    // The handler of the page before goes first, whatever comes next.
    m_handler.reset();
    if (on)
        m_handler = std::make_shared<CDocHostUI>(owner, menuId);
}

bool COverrideMenu::ShowContextMenu(const wxPoint& screenPoint, bool byKey)
{
    // The local copy keeps the handler alive while its menu is open: an Install during the showing
    // resets m_handler and would otherwise delete the object still running.
    const std::shared_ptr<CDocHostUI> handler = m_handler;
    return handler != nullptr && handler->ShowContextMenu(screenPoint, byKey);
}
