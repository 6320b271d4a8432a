/*
 * Shows the kept summaries in a check-box tree and turns keys, clicks and menu choices into
 * actions on the entry concerned. Tree events are first posted back to the pane as messages, and
 * OnPaneMessage carries them out once the tree's own handler has finished. The content object
 * works on the tree and reaches the history through the pane's IHistoryPaneHost overrides, which
 * forward to m_host or answer with nothing when it is null. A second small window paints a text
 * over the whole pane once the history has failed to open.
 */
#include "panes/pane_history.h"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "documents/history_file.h"
#include "platform/wx/command_keys.h"
#include "platform/wx/menu_keys.h"
#include "platform/wx/window_message.h"
#include "platform/wx/wx_text.h"
#include "res/command_ids.h"
#include "res/command_keys.h"
#include "res/window_messages.h"
#include "panes/dlg_rename.h"

// ---- the text in the tree's place ----

CPaneHistoryView::CPaneHistoryView(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE)
{
    // OnPaint fills the whole client area itself, so no separate erasing of the background is
    // wanted.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPaneHistoryView::OnPaint, this);
}

void CPaneHistoryView::SetText(const wxString& text)
{
    m_text = text;
    Refresh();
}

void CPaneHistoryView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxRect rect(wxPoint(0, 0), GetClientSize());
    rect.Deflate(2);
    dc.SetFont(GetFont());
    dc.SetTextForeground(*wxBLACK);
    // Words wrap onto the lines that fit; the last line that fits ends in an ellipsis when text is left.
    const int lineHeight = dc.GetCharHeight();
    // At least one line is drawn however low the window is, and the inner max keeps a zero
    // character height from dividing. A height of 50 with lines of 16 gives 3 lines.
    const int lineCount = std::max(1, rect.height / std::max(1, lineHeight));
    // The '\0' switches off wxSplit's escape character, so a backslash in the text stays as it is.
    wxArrayString words = wxSplit(m_text, ' ', '\0');
    std::vector<wxString> lines;
    wxString line;
    for (const wxString& word : words) {
        const wxString candidate = line.empty() ? word : line + " " + word;
        // A break needs a line that already holds something. A single word wider than the window
        // therefore gets a line to itself, and no empty line is stored.
        if (!line.empty() && dc.GetTextExtent(candidate).GetWidth() > rect.width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    for (int i = 0; i < lineCount && i < static_cast<int>(lines.size()); ++i) {
        // The last line that fits takes on the text of the line after it. That line was broken off
        // because its first word did not fit, so the joined text is surely too wide and Ellipsize
        // ends it with an ellipsis.
        wxString text = lines[static_cast<std::size_t>(i)];
        if (i == lineCount - 1 && static_cast<int>(lines.size()) > lineCount)
            text += " " + lines[static_cast<std::size_t>(i + 1)];
        text = wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, rect.width);
        dc.DrawText(text, rect.x, rect.y + i * lineHeight);
    }
}

// ---- the pane ----

CPaneHistory::CPaneHistory(wxWindow* parent)
    : CPaneAbstract(parent, QPane::ID_PANE_HISTORY, "History", true, true),
      m_content(CreateTree(IDC_TREE)->GetModel(), *this)
{
    GetTree()->Bind(wxEVT_TREE_KEY_DOWN, &CPaneHistory::OnTreeKey, this);
    GetTree()->Bind(wxEVT_TREE_ITEM_ACTIVATED, &CPaneHistory::OnTreeActivated, this);
    GetTree()->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &CPaneHistory::OnTreeRightClick, this);
    // The two menu commands run the same methods as the posted rename and delete messages.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnRename(); }, QCmd::ID_HISTORY_RENAME);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDeleteItem(); }, QCmd::ID_HISTORY_DELETE);
}

CPaneHistory::~CPaneHistory() = default;

DATE CPaneHistory::SetModeInit(DATE now)
{
    return m_content.SetModeInit(now);
}

DATE CPaneHistory::SetModeInit()
{
    return SetModeInit(NsGlobal::OleDateNow());
}

// The text window is made on the first call and reused by later ones, which only change its text.
// m_errorShown must be set before AdjustLayout, which decides by it what to place, and it is not
// set back afterwards.
void CPaneHistory::ShowOpenError()
{
    GetTree()->Hide();
    if (m_errorView == nullptr)
        m_errorView = new CPaneHistoryView(this, IDC_ERROR_VIEW);
    m_errorView->SetText("Error occur while opening History database.");
    m_errorShown = true;
    AdjustLayout();
}

void CPaneHistory::AdjustLayout()
{
    if (m_errorShown && m_errorView != nullptr) {
        m_errorView->SetSize(wxRect(wxPoint(0, 0), GetClientSize()));
        Refresh();
        return;
    }
    CPaneAbstract::AdjustLayout();
}

// The message carries the entry's ident and not its pointer, so no pointer has to stay valid until
// the message is handled. An item without an entry posts nothing.
void CPaneHistory::PostOpen(TreeItem item)
{
    if (const CHistoryFile* entry = m_content.GetEntry(item))
        NsMessage::PostMessage(this, QMsg::WM_HISTORYOPENITEM, entry->GetIdent(), 0);
}

// The rename key from the key table is tried first, then Shift+F10, then the fixed keys.
// Everything is posted because the tree sends this event from the middle of its own key handler
// and goes on using its selection and rows afterwards; a dialog or a deletion must wait until that
// is done.
void CPaneHistory::OnTreeKey(wxTreeEvent& event)
{
    const wxKeyEvent& key = event.GetKeyEvent();
    if (IsKeyOf(QCmd::ID_HISTORY_RENAME, key)) {
        NsMessage::PostMessage(this, QMsg::WM_HISTORYRENAMEITEM, 0, 0);
        return;
    }
    // The modifiers must be Shift alone; with Ctrl held as well the key is passed over.
    if (key.GetKeyCode() == WXK_F10 && key.GetModifiers() == wxMOD_SHIFT) {
        // The desktop's other context-menu key.
        NsMessage::PostMessage(this, QMsg::WM_HISTORYCONTEXTMENU, 0, 0);
        return;
    }
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        PostOpen(GetTree()->GetSelection());
        break;
    case WXK_MENU:
    case WXK_WINDOWS_MENU:
        NsMessage::PostMessage(this, QMsg::WM_HISTORYCONTEXTMENU, 0, 0);
        break;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        NsMessage::PostMessage(this, QMsg::WM_HISTORYDELETEITEM, 0, 0);
        break;
    default:
        break;
    }
}

void CPaneHistory::OnTreeActivated(wxTreeEvent& event)
{
    PostOpen(TreeItemFromEvent(event));
}

void CPaneHistory::OnTreeRightClick(wxTreeEvent& event)
{
    int flags = 0;
    const TreeItem item = GetTree()->HitTest(event.GetPoint(), flags);
    // Clicks on the expand button, in the indent or to the right of the label open no menu.
    if (item == TreeItemNone || (flags & (TreeHitOnIcon | TreeHitOnLabel | TreeHitOnStateIcon)) == 0)
        return;
    // The selection moves before the message is posted, since OnContextMenu works on the selected
    // item. The 1 in the message asks for the menu at the mouse.
    GetTree()->SelectItem(item);
    if (m_content.GetEntry(item) != nullptr)
        NsMessage::PostMessage(this, QMsg::WM_HISTORYCONTEXTMENU, 0, 1);
}

void CPaneHistory::PopupContextMenu(wxMenu& menu, const wxPoint& point, bool byKey)
{
    NsMenuKeys::PopupMenu(this, menu, point, byKey);
}

bool CPaneHistory::IsKeyOf(int command, const wxKeyEvent& key)
{
    return NsCommandKeys::IsKeyOf(command, key.GetKeyCode(), key.GetModifiers());
}

// Answers 1 once the menu has been shown, and 0 without one when nothing or a top-level item is
// selected. Opened by key, the menu appears at the middle of the label: a label at (40, 60) of 100
// x 18 in a tree at (1, 1) gives (91, 70). If the item has no row at the moment, the middle of the
// tree serves.
int CPaneHistory::OnContextMenu(bool atCursor)
{
    const TreeItem item = GetTree()->GetSelection();
    const CCheckTreeModel& model = GetTree()->GetModel();
    if (item == TreeItemNone || model.GetParent(item) == TreeItemNone)
        return 0;
    wxPoint point;
    wxRect label;
    if (atCursor) {
        point = ScreenToClient(wxGetMousePosition());
    } else if (GetTree()->GetItemRect(item, label, true)) {
        point = GetTree()->GetPosition() + wxPoint(label.x + label.width / 2, label.y + label.height / 2);
    } else {
        point = GetTree()->GetPosition() + wxPoint(GetTree()->GetClientSize().x / 2, GetTree()->GetClientSize().y / 2);
    }
    wxMenu menu;
    const std::string renameKey = QKeys::KeyText(QCmd::ID_HISTORY_RENAME);
    // In a menu text the tab sets off the shortcut shown at the right, so it is added only when
    // the command has a key.
    menu.Append(QCmd::ID_HISTORY_RENAME, renameKey.empty() ? wxString("Rename") : wxString("Rename\t") + renameKey);
    menu.Append(QCmd::ID_HISTORY_DELETE, "Delete");
    PopupContextMenu(menu, point, !atCursor);
    return 1;
}

void CPaneHistory::OnRename()
{
    const TreeItem item = GetTree()->GetSelection();
    const CHistoryFile* entry = m_content.GetEntry(item);
    if (entry == nullptr || GetTree()->GetModel().GetParent(item) == TreeItemNone)
        return;
    wxRect row;
    // The result is not needed: without a row the rectangle stays empty and the dialog is anchored
    // at the tree's top left corner.
    GetTree()->GetItemRect(item, row, false);
    const wxPoint anchor = GetTree()->ClientToScreen(wxPoint(row.x + row.width / 2, row.y + row.height / 2));
    CDlgRename dialog(this, NsWxText::FromWide(entry->GetTitle()), anchor);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_content.RenameEntryItem(item, dialog.GetName().ToStdWstring());
}

int CPaneHistory::OnDeleteItem()
{
    return m_content.DeleteEntryItem(GetTree()->GetSelection());
}

void CPaneHistory::OnPaneMessage(QuilletMessageEvent& event)
{
    switch (event.GetMessage()) {
    case QMsg::WM_TREECHECKEDCOUNT:
        PostToFrame(QMsg::WM_HISTORYCHECKEDCHANGED, 0, event.GetLParam());
        event.SetResult(1);
        break;
    case QMsg::WM_HISTORYOPENITEM:
        event.SetResult(m_content.OpenEntry(static_cast<int>(event.GetWParam())) ? 1 : 0);
        break;
    case QMsg::WM_HISTORYCONTEXTMENU:
        event.SetResult(OnContextMenu(event.GetLParam() == 1));
        break;
    case QMsg::WM_HISTORYRENAMEITEM:
        OnRename();
        event.SetResult(1);
        break;
    case QMsg::WM_HISTORYDELETEITEM:
        event.SetResult(OnDeleteItem());
        break;
    // Answered here, so that these messages do not fall through to Skip.
    case QMsg::WM_TREECHECKSTATE:
    case QMsg::WM_TREECHECKCLICKED:
        event.SetResult(0);  // the pane keeps no model of the checks
        break;
    default:
        event.Skip();
        break;
    }
}

// ---- the frame's side, forwarded ----

void CPaneHistory::QueryHistory(const CHistoryFilter& filter, std::vector<CHistoryFile*>& out)
{
    // Without a host the caller's list is left untouched.
    if (m_host != nullptr)
        m_host->QueryHistory(filter, out);
}

CHistoryFile* CPaneHistory::FindHistoryEntry(int ident)
{
    return m_host != nullptr ? m_host->FindHistoryEntry(ident) : nullptr;
}

bool CPaneHistory::DeleteHistoryEntries(const std::vector<CHistoryFile*>& entries, const CHistoryList::ReleaseEntries& release)
{
    // Without a host the answer is false, which reports that no entry was deleted.
    return m_host != nullptr && m_host->DeleteHistoryEntries(entries, release);
}

bool CPaneHistory::RenameHistoryEntry(CHistoryFile* entry, const std::wstring& title)
{
    return m_host != nullptr && m_host->RenameHistoryEntry(entry, title);
}

void CPaneHistory::OpenHistoryEntry(CHistoryFile* entry)
{
    if (m_host != nullptr)
        m_host->OpenHistoryEntry(entry);
}
