#include "platform/wx/dlg_file.h"

#include <dlfcn.h>

#include "foundation/log.h"
#include "platform/wx/wx_text.h"

namespace {

// The two GTK calls that relabel a file chooser's buttons, found in the toolkit wx already loaded.
using GetButtonFn = void* (*)(void* dialog, int response);
using SetLabelFn = void (*)(void* button, const char* label);
constexpr int kResponseAccept = -3;  // the chooser's accept button
constexpr int kResponseCancel = -6;  // its cancel button

}  // namespace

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
    void* dialog = GetHandle();
    static auto getButton = reinterpret_cast<GetButtonFn>(dlsym(RTLD_DEFAULT, "gtk_dialog_get_widget_for_response"));
    static auto setLabel = reinterpret_cast<SetLabelFn>(dlsym(RTLD_DEFAULT, "gtk_button_set_label"));
    if (dialog == nullptr || getButton == nullptr || setLabel == nullptr)
        return false;
    bool done = true;
    if (!m_okText.empty()) {
        void* ok = getButton(dialog, kResponseAccept);
        if (ok != nullptr)
            setLabel(ok, NsWxText::ToUtf8(m_okText).c_str());
        done = ok != nullptr;
    }
    if (void* cancel = getButton(dialog, kResponseCancel))
        setLabel(cancel, "Cancel");
    return done;
}

int CFileDialogExt::ShowModal()
{
    NsGlobal::Trace(L"CFileDialogExt::OnInitDialog");
    ApplyButtonTexts();
    Raise();
    return wxFileDialog::ShowModal();
}
