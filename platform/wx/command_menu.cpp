#include "platform/wx/command_menu.h"

#include <vector>

#include <wx/window.h>

#include <wx/toplevel.h>

#include "res/command_keys.h"

namespace {

// The item ids of all command menus: reserved from wx when no free one is left, given back by the menu
// that used them. Touched on the user-interface thread only.
struct ItemIdPool {
    std::vector<int> free;
    std::size_t reserved = 0;

    int Take()
    {
        if (free.empty()) {
            ++reserved;
            return wxWindow::NewControlId();
        }
        const int id = free.back();
        free.pop_back();
        return id;
    }
    void Give(int id) { free.push_back(id); }
};

ItemIdPool& Pool()
{
    static ItemIdPool pool;
    return pool;
}

}  // namespace

CCommandMenu::CCommandMenu(wxEvtHandler* stateSource) : m_stateSource(stateSource)
{
    // The menu sees its items' events first: a command goes to the frame, anything else on its way.
    Bind(wxEVT_MENU, &CCommandMenu::OnMenu, this);
}

CCommandMenu::~CCommandMenu()
{
    for (const auto& item : m_commands)
        Pool().Give(item.first);
}

int CCommandMenu::TakeItemId(int commandId)
{
    const int itemId = Pool().Take();
    m_commands[itemId] = commandId;
    return itemId;
}

wxMenuItem* CCommandMenu::AppendCommand(int commandId, const wxString& text, const wxString& help, wxItemKind kind,
                                        const wxBitmap& bitmap)
{
    // The command's key, when it has one, shows at the item's right.
    wxString label = text;
    if (const std::string key = QKeys::KeyText(commandId); !key.empty() && !label.Contains('\t'))
        label << '\t' << key;
    auto* item = new wxMenuItem(this, TakeItemId(commandId), label, help, kind);
    if (bitmap.IsOk())
        item->SetBitmap(bitmap);
    Append(item);
    if (m_stateSource != nullptr) {
        wxUpdateUIEvent state(commandId);
        m_stateSource->ProcessEvent(state);
        if (state.GetSetEnabled())
            item->Enable(state.GetEnabled());
        if (state.GetSetChecked() && item->IsCheckable())
            item->Check(state.GetChecked());
    }
    return item;
}

wxMenuItem* CCommandMenu::AppendInactive(const wxString& text)
{
    wxMenuItem* item = Append(TakeItemId(-1), text);
    item->Enable(false);
    return item;
}

CCommandMenu* CCommandMenu::AppendCommandSubMenu(const wxString& text, const wxString& help)
{
    auto* sub = new CCommandMenu(m_stateSource);
    // The item that holds the sub-menu needs an id too; it is no command.
    Append(TakeItemId(-1), text, sub, help);
    return sub;
}

int CCommandMenu::GetCommandId(int itemId) const
{
    const auto it = m_commands.find(itemId);
    return it != m_commands.end() ? it->second : -1;
}

void CCommandMenu::OnMenu(wxCommandEvent& event)
{
    const int command = GetCommandId(event.GetId());
    if (command < 0) {
        event.Skip();
        return;
    }
    // The window that popped up this menu (or the menu it belongs to) leads to the frame.
    NsCommand::SendCommand(GetWindow(), command, false, event.IsChecked() ? 1 : 0);
}

std::size_t CCommandMenu::GetReservedIdCount()
{
    return Pool().reserved;
}

std::size_t CCommandMenu::GetIdsInUse()
{
    return Pool().reserved - Pool().free.size();
}

namespace NsCommand {

void SendCommand(wxWindow* from, int id, bool delayed, int checked)
{
    wxWindow* frame = from != nullptr ? wxGetTopLevelParent(from) : nullptr;
    if (frame == nullptr)
        return;
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(from);
    if (checked >= 0)
        event.SetInt(checked);
    if (delayed)
        frame->GetEventHandler()->AddPendingEvent(event);
    else
        frame->GetEventHandler()->ProcessEvent(event);
}

int WindowIdFor(int commandId)
{
    return commandId > 0 && commandId < 32767 ? commandId : wxID_ANY;
}

}  // namespace NsCommand
