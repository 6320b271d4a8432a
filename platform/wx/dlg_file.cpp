#include "platform/wx/dlg_file.h"

#include <gtk/gtk.h>

#include "foundation/log.h"
#include "platform/wx/wx_text.h"

CFileDialogExt::CFileDialogExt(bool open, const wxString& defaultExt, const wxString& fileName, long flags,
                               const wxString& filter, wxWindow* parent, const wxString& title)
    : wxFileDialog(parent, title.empty() ? wxString(wxFileSelectorPromptStr) : title, wxString(), fileName,
                   filter.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : filter,
                   flags | (open ? wxFD_OPEN : wxFD_SAVE))
{
    NsGlobal::Trace(L"CFileDialogExt::CFileDialogExt");
    (void)defaultExt;  // the chooser adds no extension of its own
}

int CFileDialogExt::ChangeButtonText(const wxString& text)
{
    NsGlobal::Trace(L"CFileDialogExt::ChangeButtonText");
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
    ApplyButtonTexts();
    Raise();
    return wxFileDialog::ShowModal();
}
