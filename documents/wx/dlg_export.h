// The export dialog of summary and history windows: a save dialog titled "Export Summary" whose OK button
// reads "Export", offering HTML and text files and asking before it replaces a file.
#pragma once

#include <wx/string.h>

#include "documents/export.h"

namespace NsExportDialog {

// Asks for the file and its format (by the filter chosen). A name typed without an extension gets the
// chosen format's; when that names an existing file, the user is asked whether to replace it (the chooser
// asked about the name as typed), and the dialog comes back when the answer is No. False when the user
// cancelled.
bool AskTarget(NsExport::Target& target);

// The question before a file named with its format's extension is replaced.
wxString ReplaceQuestion(const wxString& fileName);

}  // namespace NsExportDialog
