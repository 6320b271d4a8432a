/*
 * Helpers shared by the dialogs: a common button row, one way to end modal and modeless dialogs,
 * message boxes, and a counted wait cursor. A centred message picks its parent from the active
 * window and goes on to ShowMessage, which gives it to the hook if one is set and otherwise runs a
 * real modal box. The hook and the cursor count each live in a function-local static.
 */
#include "shell/dlg_common.h"

#include <mutex>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace NsDlg {

namespace {

// Answers a reference, so SetMessageHook can assign through it. The static is built on the first
// call, so it is ready even when that call comes during static initialisation.
MessageHook& Hook()
{
    static MessageHook hook;
    return hook;
}

}  // namespace

wxString ProgramTitle()
{
    return "Quillet";
}

void LayOutDialog(wxDialog* dialog, wxSizer* content, const wxString& okText)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(dialog, wxID_OK, okText);
    ok->SetDefault();
    row->AddStretchSpacer();
    row->Add(ok, 0, wxRIGHT, 5);
    row->Add(new wxButton(dialog, wxID_CANCEL, "Cancel"));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(content, 0, wxEXPAND | wxALL, 7);
    top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    dialog->SetSizerAndFit(top);
}

void LayOutDialog(wxDialog* dialog, wxWindow* content, const wxString& okText)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(content, 0, wxEXPAND);
    LayOutDialog(dialog, sizer, okText);
}

// EndModal is valid only inside a modal loop. A modeless dialog just gets its return code and is
// hidden, so its owner still has to destroy it. Null is ignored.
void EndDialog(wxDialog* dialog, int result)
{
    if (dialog == nullptr)
        return;
    if (dialog->IsModal()) {
        dialog->EndModal(result);
        return;
    }
    dialog->SetReturnCode(result);
    dialog->Hide();
}

int ShowMessage(wxWindow* parent, const wxString& text, const wxString& caption, long style)
{
    if (Hook())
        return Hook()(parent, text, caption, style);
    wxMessageDialog box(parent, text, caption, style | wxCENTRE);
    return box.ShowModal();
}

void SetMessageHook(MessageHook hook)
{
    Hook() = std::move(hook);
}

}  // namespace NsDlg

int MessageBoxCentered(wxWindow* owner, const wxString& text, const wxString& caption, long style)
{
    // The active window may be a control, so its top-level window becomes the parent; the owner
    // counts only while no window of the program is active.
    wxWindow* front = wxGetActiveWindow();
    if (front != nullptr)
        front = wxGetTopLevelParent(front);
    return NsDlg::ShowMessage(front != nullptr ? front : owner, text, caption, style);
}

namespace {

struct WaitCursorCount {
    std::mutex lock;
    int count = 0;
};

WaitCursorCount& Count()
{
    static WaitCursorCount count;
    return count;
}

}  // namespace

CPersistentWaitCursor::CPersistentWaitCursor()
{
    wxBeginBusyCursor();
    std::lock_guard<std::mutex> guard(Count().lock);
    ++Count().count;
}

CPersistentWaitCursor::~CPersistentWaitCursor()
{
    {
        // The inner scope frees the lock before the cursor call. With two objects alive the count
        // is 2, and it stays above 0 until both are gone.
        std::lock_guard<std::mutex> guard(Count().lock);
        --Count().count;
    }
    wxEndBusyCursor();
}

bool CPersistentWaitCursor::IsWaitCursorActive()
{
    std::lock_guard<std::mutex> guard(Count().lock);
    return Count().count > 0;
}
