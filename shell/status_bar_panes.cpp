#include "shell/status_bar_panes.h"

#include "res/command_ids.h"

#include <wx/statusbr.h>

namespace NsStatusBar {

namespace {
const wxString kReadOnlySample = "Read-only ##";
const wxString kHistorySample = "Not Saved in History ##";
constexpr int kFieldCount = 3;
}  // namespace

void AddPanes(wxStatusBar* statusBar)
{
    if (statusBar == nullptr)
        return;
    // Fields: the frame's messages (the rest of the width), then the two panes; wx draws the separators.
    const int margin = statusBar->FromDIP(12);
    const int widths[kFieldCount] = {-1, statusBar->GetTextExtent(kReadOnlySample).x + margin,
                                     statusBar->GetTextExtent(kHistorySample).x + margin};
    const int styles[kFieldCount] = {wxSB_NORMAL, wxSB_SUNKEN, wxSB_SUNKEN};
    statusBar->SetFieldsCount(kFieldCount, widths);
    statusBar->SetStatusStyles(kFieldCount, styles);
    statusBar->SetStatusText(wxString(), 1);
    statusBar->SetStatusText(wxString(), 2);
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
