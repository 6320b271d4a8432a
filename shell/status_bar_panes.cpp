/*
 * Splits a status bar into a stretching message field and two fixed panes, and reads or writes
 * those panes by command id. FieldOfPane turns an id into a field number, which the setter and the
 * getter check against the bar's field count, so an unknown id, a null bar or a bar not yet split
 * gives false or an empty string. AddPanes also attaches an accessibility provider that reads the
 * bar's current texts, and SetPaneText announces each change to it.
 */
#include "shell/status_bar_panes.h"

#include "platform/wx/accessible.h"
#include "res/command_ids.h"

#include <memory>
#include <vector>

#include <wx/statusbr.h>

namespace NsStatusBar {

namespace {
const wxString kReadOnlySample = "Read-only ##";
const wxString kHistorySample = "Not Saved in History ##";
constexpr int kFieldCount = 3;

// The status bar as screen readers see it: a status bar whose texts are its labels (an empty field shows
// none).
class CStatusBarAccessible : public NsAccessible::IProvider {
public:
    explicit CStatusBarAccessible(wxStatusBar* bar) : m_bar(bar) {}

    bool Describe(wxString& name, NsAccessible::Role& role) const override
    {
        name = "Status Bar";
        role = NsAccessible::Role::StatusBar;
        return true;
    }
    size_t GetItemCount() const override { return Fields().size(); }
    NsAccessible::Item GetItem(size_t index) const override
    {
        const std::vector<int> fields = Fields();
        NsAccessible::Item item;
        // The fields are collected anew on each call, so an index from an earlier count can be
        // past the end by now; it gets an empty item.
        if (index >= fields.size())
            return item;
        const int field = fields[index];
        item.name = m_bar->GetStatusText(field);
        item.role = NsAccessible::Role::Label;
        // The key follows the field and not the index, which shifts as panes fill and empty. With
        // only field 2 filled, its item has index 0 but still key 3; adding one keeps field 0 from
        // having key 0.
        item.key = static_cast<std::uintptr_t>(field) + 1;
        wxRect rect;
        if (m_bar->IsShownOnScreen() && m_bar->GetFieldRect(field, rect))
            item.screenRect = wxRect(m_bar->ClientToScreen(rect.GetPosition()), rect.GetSize());
        return item;
    }

private:
    std::vector<int> Fields() const
    {
        std::vector<int> fields;
        for (int field = 0; field < m_bar->GetFieldsCount(); ++field) {
            if (!m_bar->GetStatusText(field).empty())
                fields.push_back(field);
        }
        return fields;
    }

    wxStatusBar* m_bar;
};

}  // namespace

void AddPanes(wxStatusBar* statusBar)
{
    if (statusBar == nullptr)
        return;
    // Fields: the frame's messages (the rest of the width), then the two panes; wx draws the separators.
    const int margin = statusBar->FromDIP(12);
    // A negative width makes a wx field share the space the fixed ones leave, so the messages
    // shrink and grow with the frame.
    const int widths[kFieldCount] = {-1, statusBar->GetTextExtent(kReadOnlySample).x + margin,
                                     statusBar->GetTextExtent(kHistorySample).x + margin};
    const int styles[kFieldCount] = {wxSB_NORMAL, wxSB_SUNKEN, wxSB_SUNKEN};
    statusBar->SetFieldsCount(kFieldCount, widths);
    statusBar->SetStatusStyles(kFieldCount, styles);
    statusBar->SetStatusText(wxString(), 1);
    statusBar->SetStatusText(wxString(), 2);
    NsAccessible::Attach(statusBar, std::make_shared<CStatusBarAccessible>(statusBar));
}

int FieldOfPane(int paneId)
{
    if (paneId == QCmd::ID_STATUS_READ_ONLY)
        return 1;
    if (paneId == QCmd::ID_STATUS_HISTORY)
        return 2;
    return -1;
}

bool SetPaneText(wxStatusBar* statusBar, int paneId, const wxString& text)
{
    const int field = FieldOfPane(paneId);
    if (statusBar == nullptr || field < 0 || field >= statusBar->GetFieldsCount())
        return false;
    statusBar->SetStatusText(text, field);
    // Filling or clearing a pane adds or removes an item, because empty fields are not listed;
    // changing the text renames one.
    NsAccessible::ItemsChanged(statusBar);
    return true;
}

wxString GetPaneText(wxStatusBar* statusBar, int paneId)
{
    const int field = FieldOfPane(paneId);
    if (statusBar == nullptr || field < 0 || field >= statusBar->GetFieldsCount())
        return wxString();
    return statusBar->GetStatusText(field);
}

}  // namespace NsStatusBar
