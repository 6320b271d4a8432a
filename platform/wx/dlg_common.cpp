/*
 * Gives dialogs their shared layout, message boxes, ending and wait cursor. A hook registered with
 * wx at start-up lists the dialogs as they enter and leave their modal loops, and the ending
 * functions walk that list from the innermost outward. Message boxes pass through ShowMessage,
 * where a stored hook can answer in place of a real box. The wait cursor keeps its own count under
 * a lock, beside the one wx keeps.
 */
#include "platform/wx/dlg_common.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/module.h>
#include <wx/sizer.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace NsDlg {

namespace {

MessageHook& Hook()
{
    static MessageHook hook;
    return hook;
}

// Keeps the dialogs that run modally now, innermost last (user-interface thread only).
class COpenDialogs : public wxModalDialogHook {
public:
    COpenDialogs() { Register(); }
    int Enter(wxDialog* dialog) override
    {
        if (m_refusing)
            return wxID_CANCEL;  // answered at once, never shown
        m_open.push_back(dialog);
        // wxID_NONE lets the dialog go on and show; another value would become its result.
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        // The search runs from the back because a dialog can be listed twice and its inner run
        // ends first. A reverse iterator's base() points one element further on, so
        // next(it).base() is the found element itself; for the last of three, plain base() would
        // be end().
        const auto it = std::find(m_open.rbegin(), m_open.rend(), dialog);
        if (it != m_open.rend())
            m_open.erase(std::next(it).base());
    }
    const std::vector<wxDialog*>& Open() const { return m_open; }
    void Refuse() { m_refusing = true; }

private:
    std::vector<wxDialog*> m_open;
    bool m_refusing = false;
};

// Null before the module starts and after it ends, so the functions that use it test it first.
COpenDialogs* g_openDialogs = nullptr;

// Watches the modal dialogs from the start of wx to its end, so that none opens unseen.
class COpenDialogsModule : public wxModule {
public:
    bool OnInit() override
    {
        g_openDialogs = new COpenDialogs();
        return true;
    }
    void OnExit() override
    {
        delete g_openDialogs;  // unregisters the hook
        g_openDialogs = nullptr;
    }

private:
    wxDECLARE_DYNAMIC_CLASS(COpenDialogsModule);
};
// wx finds and creates the module through this class information; no other code here makes one.
wxIMPLEMENT_DYNAMIC_CLASS(COpenDialogsModule, wxModule);

// A message box runs in GTK's own dialog loop, which only a response ends.
void EndNativeDialog(wxDialog* dialog)
{
    GtkWidget* handle = dialog->GetHandle();
    if (handle != nullptr && GTK_IS_DIALOG(handle))
        gtk_dialog_response(GTK_DIALOG(handle), GTK_RESPONSE_CANCEL);
}

}  // namespace

bool AnyModalDialogOpen()
{
    return g_openDialogs != nullptr && !g_openDialogs->Open().empty();
}

void EndModalDialogs()
{
    if (g_openDialogs == nullptr)
        return;
    // A copy keeps these iterators valid should ending a dialog change the hook's own list during
    // the walk.
    const std::vector<wxDialog*> open = g_openDialogs->Open();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        // A file dialog is counted twice (its own ShowModal and the dialog's it calls): it is ended once.
        if (std::find(open.rbegin(), it, *it) != it)
            continue;
        // EndModal is valid only for a dialog in wx's own modal loop; one that runs in GTK's loop
        // reports false here and needs a response instead.
        if ((*it)->IsModal())
            (*it)->EndModal(wxID_CANCEL);
        else
            EndNativeDialog(*it);
    }
}

void EndModalDialogsForGood()
{
    if (g_openDialogs == nullptr)
        return;
    // Refusing comes first, so that a dialog opened in reaction to another one's end is turned
    // away too.
    g_openDialogs->Refuse();
    EndModalDialogs();
}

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
    // No top border here: the content's bottom margin of 7 already separates the two.
    top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    dialog->SetSizerAndFit(top);
}

void LayOutDialog(wxDialog* dialog, wxWindow* content, const wxString& okText)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(content, 0, wxEXPAND);
    LayOutDialog(dialog, sizer, okText);
}

void LabelField(wxWindow* label, wxWindow* field)
{
    // The mnemonic link exists only on a GtkLabel, so other widgets are left as they are.
    if (label == nullptr || field == nullptr || !GTK_IS_LABEL(label->GetHandle()))
        return;
    gtk_label_set_mnemonic_widget(GTK_LABEL(label->GetHandle()), field->GetHandle());
}

void EndDialog(wxDialog* dialog, int result)
{
    if (dialog == nullptr)
        return;
    if (dialog->IsModal()) {
        dialog->EndModal(result);
        return;
    }
    // The code is stored before hiding, so whoever reacts to the hiding can already read it.
    dialog->SetReturnCode(result);
    dialog->Hide();
}

int ShowMessage(wxWindow* parent, const wxString& text, const wxString& caption, long style)
{
    // With a hook no box appears, so nothing needs redrawing afterwards.
    if (Hook())
        return Hook()(parent, text, caption, style);
    wxMessageDialog box(parent, text, caption, style | wxCENTRE);
    const int result = box.ShowModal();
    RedrawBelow(parent);
    return result;
}

void RedrawBelow(wxWindow* window)
{
    wxWindow* top = window != nullptr ? wxGetTopLevelParent(window) : nullptr;
    if (top != nullptr && top->IsShown())
        top->Refresh();
}

void SetMessageHook(MessageHook hook)
{
    Hook() = std::move(hook);
}

}  // namespace NsDlg

int MessageBoxCentered(wxWindow* owner, const wxString& text, const wxString& caption, long style)
{
    wxWindow* front = wxGetActiveWindow();
    if (front != nullptr)
        front = wxGetTopLevelParent(front);
    // The owner serves only when no window of the program is active.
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
        // The inner scope releases the lock before wx is called.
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
