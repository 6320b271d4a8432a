/*
 * Runs the save dialog in a loop until the user cancels or settles on a path. The caller's target
 * brings in the offered name and takes back the path and format, both written only on success, so
 * a cancel leaves them as they were.
 */
#include "documents/wx/dlg_export.h"

#include <wx/filename.h>

#include "foundation/notices.h"
#include "platform/wx/wx_text.h"
#include "platform/wx/dlg_file.h"

namespace NsExportDialog {

wxString ReplaceQuestion(const wxString& fileName)
{
    return wxString::Format("%s already exists.\nDo you want to replace it?", fileName);
}

bool AskTarget(NsExport::Target& target)
{
    // The user's documents folder, and the name the export offers (the summary's title).
    wxString folder = CFileDialogExt::DocumentsFolder();
    wxString name = NsWxText::FromWide(target.offered);
    for (;;) {
        CFileDialogExt dlg(false, NsExport::ExtensionOf(NsExport::FormatHtml), name, wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                           NsExport::kDialogFilter, nullptr, NsExport::kDialogTitle);
        if (!folder.empty())
            dlg.SetDirectory(folder);
        dlg.ChangeButtonText(NsExport::kDialogButton);
        if (dlg.ShowModal() != wxID_OK)
            return false;
        // The filters are counted from 0: index 1 is text, and any other index means HTML. The
        // filter alone decides, even when the typed name has an extension of its own.
        const int format = dlg.GetFilterIndex() == 1 ? NsExport::FormatText : NsExport::FormatHtml;
        wxFileName path(dlg.GetPath());
        if (!path.HasExt()) {
            path.SetExt(NsExport::ExtensionOf(format));
            if (path.FileExists() &&
                NsGlobal::GetNotices().MessageBox(NsWxText::ToWide(ReplaceQuestion(path.GetFullName())),
                                                  NsNotice::MB_YESNO | NsNotice::MB_ICONWARNING |
                                                      NsNotice::MB_DEFBUTTON2) != NsNotice::IDYES) {
                // The next round offers the full name, extension included. Accepted unchanged, it
                // skips this branch, and the chooser's own overwrite prompt asks instead.
                folder = path.GetPath();
                name = path.GetFullName();
                continue;
            }
        }
        target.path = NsWxText::ToWide(path.GetFullPath());
        target.format = format;
        return true;
    }
}

}  // namespace NsExportDialog
