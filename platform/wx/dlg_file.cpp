/*
 * Extends the wx file dialog on GTK with filters that ignore case, chosen paths taken from GTK's
 * own file name, and custom button texts. Construction and a change of wildcard both add a
 * matching rule to the chooser's filters, while button texts wait in a member until ShowModal
 * applies them. Steps that need the GTK widget check its type first and otherwise do nothing or
 * fall back to wx.
 */
#include "platform/wx/dlg_file.h"

#include <gtk/gtk.h>

#include <cstring>
#include <vector>

#include <wx/filefn.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "foundation/log.h"
#include "foundation/strings.h"
#include "platform/wx/wx_text.h"

namespace {

// The patterns of one filter ("*.doc", "*.docx"), lowered.
using Patterns = std::vector<wxString>;

// GTK shows a file when any rule of the filter accepts it, so this rule can add matches to the
// toolkit's own patterns but never hide one.
gboolean MatchesOwnName(const GtkFileFilterInfo* info, gpointer data)
{
    const auto* patterns = static_cast<const Patterns*>(data);
    // A local file's name as the system has it; else the name shown.
    std::wstring name;
    if (info->filename != nullptr) {
        // Patterns describe a bare name, so "/data/Report.DOC" is cut to "Report.DOC", which
        // lowered fits "*.doc".
        const char* slash = strrchr(info->filename, '/');
        name = NsGlobal::SystemNameToWide(slash != nullptr ? slash + 1 : info->filename);
    } else if (info->display_name != nullptr) {
        name = NsGlobal::ToCString(info->display_name);
    }
    const wxString lowered(NsGlobal::ToLower(name));
    for (const wxString& pattern : *patterns) {
        if (wxMatchWild(pattern, lowered))
            return TRUE;
    }
    return FALSE;
}

void DeletePatterns(gpointer data)
{
    delete static_cast<Patterns*>(data);
}

}  // namespace

CFileDialogExt::CFileDialogExt(bool open, const wxString& defaultExt, const wxString& fileName, long flags,
                               const wxString& filter, wxWindow* parent, const wxString& title)
    : wxFileDialog(parent, title.empty() ? wxString(wxFileSelectorPromptStr) : title, DocumentsFolder(), fileName,
                   filter.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : filter,
                   flags | (open ? wxFD_OPEN : wxFD_SAVE))
{
    NsGlobal::Trace(L"CFileDialogExt::CFileDialogExt");
    (void)defaultExt;  // the chooser adds no extension of its own
    // While the base constructor runs, a SetWildcard call cannot reach this class's version, so
    // the first filters get their rule here.
    MatchFileNamesAsTheyAre();
}

wxString CFileDialogExt::DocumentsFolder()
{
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    if (!documents.empty() && wxDirExists(documents))
        return documents;
    return wxGetHomeDir();
}

void CFileDialogExt::SetWildcard(const wxString& wildCard)
{
    // The base call comes first because it builds the new filters that the rule is then added to.
    wxFileDialog::SetWildcard(wildCard);
    MatchFileNamesAsTheyAre();
}

void CFileDialogExt::MatchFileNamesAsTheyAre()
{
    GtkWidget* handle = GetHandle();
    if (handle == nullptr || !GTK_IS_FILE_CHOOSER(handle))
        return;
    wxArrayString descriptions;
    wxArrayString filters;
    // "Word|*.doc;*.docx|All|*" gives the filters "*.doc;*.docx" and "*"; the first is then split
    // into two patterns.
    wxParseCommonDialogsFilter(GetWildcard(), descriptions, filters);
    GSList* list = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(handle));
    // The toolkit's filters are those of the wildcard, in its order.
    std::size_t index = 0;
    for (GSList* at = list; at != nullptr && index < filters.size(); at = at->next, ++index) {
        auto* patterns = new Patterns;
        // The '\0' switches off wxSplit's escape character, so a backslash stays part of its
        // pattern.
        for (const wxString& pattern : wxSplit(filters[index], ';', '\0')) {
            if (!pattern.empty())
                patterns->push_back(wxString(NsGlobal::ToLower(NsWxText::ToWide(pattern))));
        }
        // From here the filter owns the patterns and frees them through DeletePatterns. The flags
        // name the fields GTK must fill in for the callback.
        gtk_file_filter_add_custom(GTK_FILE_FILTER(at->data),
                                   static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME),
                                   MatchesOwnName, patterns, DeletePatterns);
    }
    // Only the list's links are ours to free; the filters in it belong to the chooser.
    g_slist_free(list);
}

std::wstring CFileDialogExt::GetChosenPath() const
{
    GtkWidget* handle = GetHandle();
    if (handle == nullptr || !GTK_IS_FILE_CHOOSER(handle))
        return NsWxText::ToWide(GetPath());
    gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(handle));
    // Null means that nothing with a local path is chosen, and the caller gets an empty path.
    if (name == nullptr)
        return std::wstring();
    const std::wstring path = NsGlobal::SystemNameToWide(name);
    g_free(name);
    return path;
}

int CFileDialogExt::ChangeButtonText(const wxString& text)
{
    NsGlobal::Trace(L"CFileDialogExt::ChangeButtonText");
    // Only stored, so it must be set before ShowModal to be seen.
    m_okText = text;
    return 0;
}

bool CFileDialogExt::ApplyButtonTexts()
{
    GtkWidget* handle = GetHandle();
    if (handle == nullptr || !GTK_IS_DIALOG(handle))
        return false;
    GtkDialog* dialog = GTK_DIALOG(handle);
    bool done = true;
    if (!m_okText.empty()) {
        GtkWidget* ok = gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_ACCEPT);
        if (ok != nullptr && GTK_IS_BUTTON(ok))
            gtk_button_set_label(GTK_BUTTON(ok), NsWxText::ToUtf8(m_okText).c_str());
        // A wanted OK text without its button makes the result false; a missing Cancel button does
        // not count.
        done = ok != nullptr;
    }
    GtkWidget* cancel = gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_CANCEL);
    if (cancel != nullptr && GTK_IS_BUTTON(cancel))
        gtk_button_set_label(GTK_BUTTON(cancel), "Cancel");
    return done;
}

int CFileDialogExt::ShowModal()
{
    NsGlobal::Trace(L"CFileDialogExt::OnInitDialog");
    // The labels must be set before the base call, which returns only once the dialog has been
    // answered.
    ApplyButtonTexts();
    Raise();
    return wxFileDialog::ShowModal();
}
