/*
 * Shows the open windows in a list and lets the user activate, save, close, arrange or minimize
 * them through the host interface. FillList copies the host's windows into m_windows and their
 * titles into the list box, and the handlers turn selected rows back into windows by index.
 * Closing splits the selection: windows without unsaved changes close at once, modified ones go
 * through DocumentsSave, and the list is then read afresh.
 */
#include "shell/ribbon_windows_dialog.h"

#include "foundation/errors.h"
#include "res/command_ids.h"
#include "shell/logic/save_all.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

#include <memory>

CBrmWindowsManagerDialog::CBrmWindowsManagerDialog(wxWindow* parent, IWindowsDialogHost& host, bool helpButton)
    : wxDialog(parent, QCmd::IDD_WINDOWS_DIALOG, "Windows"), m_host(host)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Select &window:"), 0, wxBOTTOM, 4);
    // wxLB_EXTENDED allows several rows to be selected, which GetSelections in Selected depends
    // on. The list is not sorted, as sorting would break the match between rows and m_windows.
    m_list = new wxListBox(this, QCmd::IDC_WINDOWS_LIST, wxDefaultPosition, wxSize(260, 220), 0, nullptr,
                           wxLB_EXTENDED);
    left->Add(m_list, 1, wxEXPAND);
    top->Add(left, 1, wxEXPAND | wxALL, 8);

    struct ButtonSpec {
        int id;
        const char* text;
    };
    // The array order is the order of the buttons from top to bottom.
    const ButtonSpec buttons[] = {
        {QCmd::IDC_WINDOWS_ACTIVATE, "&Activate"},      {QCmd::IDC_WINDOWS_SAVE, "&Save to History"},
        {QCmd::IDC_WINDOWS_CLOSE, "&Close Window(s)"},  {QCmd::IDC_WINDOWS_SELECT_ALL, "Select All"},
        {QCmd::IDC_WINDOWS_CASCADE, "Cascade"},         {QCmd::IDC_WINDOWS_TILE_HORZ, "Tile &Horizontally"},
        {QCmd::IDC_WINDOWS_TILE_VERT, "Tile &Vertically"}, {QCmd::IDC_WINDOWS_MINIMIZE, "&Minimize"},
        {wxID_HELP, "&Help"}};   // the help command's id (ID_HELP) is no valid window id
    auto* right = new wxBoxSizer(wxVERTICAL);
    for (const auto& spec : buttons) {
        if (spec.id == wxID_HELP && !helpButton)
            continue;
        auto* button = new wxButton(this, spec.id, spec.text);
        right->Add(button, 0, wxEXPAND | wxBOTTOM, 4);
    }
    // The way out: the button, Escape and the title bar's close button end the dialog.
    right->AddStretchSpacer();
    // wxDialog handles wxID_CANCEL itself, so no handler is bound for it below.
    right->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxEXPAND | wxTOP, 8);
    top->Add(right, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    // Makes Enter activate the selected window. The cast relies on this id belonging to a wxButton
    // created in the loop above.
    if (auto* activate = FindWindow(QCmd::IDC_WINDOWS_ACTIVATE))
        static_cast<wxButton*>(activate)->SetDefault();

    // Button events travel up to the parent, so they are bound on the dialog and told apart by id.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnActivate(); }, QCmd::IDC_WINDOWS_ACTIVATE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); }, QCmd::IDC_WINDOWS_SAVE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, QCmd::IDC_WINDOWS_CLOSE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectAll(); }, QCmd::IDC_WINDOWS_SELECT_ALL);
    // The arrange commands ignore the selection and leave the list as it is.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_host.Arrange(QCmd::ID_WINDOW_CASCADE); },
         QCmd::IDC_WINDOWS_CASCADE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_host.Arrange(QCmd::ID_WINDOW_TILE_HORZ); },
         QCmd::IDC_WINDOWS_TILE_HORZ);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_host.Arrange(QCmd::ID_WINDOW_TILE_VERT); },
         QCmd::IDC_WINDOWS_TILE_VERT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        for (wxWindow* window : Selected())
            m_host.MinimizeWindow(window);
    }, QCmd::IDC_WINDOWS_MINIMIZE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_host.ShowHelp(); }, wxID_HELP);
    // Selecting rows from code sends no wxEVT_LISTBOX, which is why FillList and OnSelectAll call
    // UpdateButtons themselves.
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    // A double click bypasses the Activate button and its disabled state, so OnActivate checks the
    // selection again.
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnActivate(); });

    // Comes last because it fills m_list and, through UpdateButtons, looks up buttons that must
    // exist by then.
    FillList();
}

// Keeps the rule that row i of the list shows m_windows[i]. Any earlier selection is lost, and the
// first row is selected if there is one.
void CBrmWindowsManagerDialog::FillList()
{
    m_windows = m_host.GetChildWindows();
    m_list->Clear();
    for (wxWindow* window : m_windows)
        m_list->Append(m_host.GetWindowTitle(window));
    if (!m_windows.empty())
        m_list->SetSelection(0);
    UpdateButtons();
}

// Returns a new vector in row order, so callers can loop over it while the windows themselves
// change.
std::vector<wxWindow*> CBrmWindowsManagerDialog::Selected() const
{
    wxArrayInt rows;
    m_list->GetSelections(rows);
    std::vector<wxWindow*> selected;
    for (int row : rows) {
        if (row >= 0 && static_cast<std::size_t>(row) < m_windows.size())
            selected.push_back(m_windows[static_cast<std::size_t>(row)]);
    }
    return selected;
}

// With no row selected, Save, Close, Minimize and Activate are disabled; with one they are
// enabled; with three, Activate alone is disabled because it needs a single target.
void CBrmWindowsManagerDialog::UpdateButtons()
{
    const std::size_t count = Selected().size();
    const int anySelected[] = {QCmd::IDC_WINDOWS_SAVE, QCmd::IDC_WINDOWS_CLOSE, QCmd::IDC_WINDOWS_MINIMIZE};
    for (int id : anySelected) {
        if (wxWindow* button = FindWindow(id))
            button->Enable(count > 0);
    }
    if (wxWindow* button = FindWindow(QCmd::IDC_WINDOWS_ACTIVATE))
        button->Enable(count == 1);
    if (wxWindow* button = FindWindow(QCmd::IDC_WINDOWS_SELECT_ALL))
        button->Enable(!m_windows.empty());
}

void CBrmWindowsManagerDialog::OnActivate()
{
    const std::vector<wxWindow*> selected = Selected();
    if (selected.size() != 1 || selected.front() == nullptr)
        return;
    wxWindow* frame = GetParent();
    {
        // Freezes the parent while the windows switch. The pointer makes the lock optional, since
        // a dialog without a parent has nothing to freeze.
        std::unique_ptr<wxWindowUpdateLocker> noRedraw(frame != nullptr ? new wxWindowUpdateLocker(frame) : nullptr);
        m_host.ActivateWindow(selected.front());
    }
    // Must stay outside the block above: the frame has to be thawed before the repaint is
    // requested.
    if (frame != nullptr)
        frame->Refresh();
}

// Saves without asking and without testing IsModified, so an unchanged summary is stored as well.
// Windows that have no summary document are skipped.
void CBrmWindowsManagerDialog::OnSave()
{
    for (wxWindow* window : Selected()) {
        if (CDocSummary* document = m_host.GetSummaryDocument(window))
            document->SaveToHistory();
    }
}

void CBrmWindowsManagerDialog::OnSelectAll()
{
    // In a multiple-selection list SetSelection adds a row to those already selected, so the loop
    // ends with every row selected.
    for (unsigned row = 0; row < m_list->GetCount(); ++row)
        m_list->SetSelection(static_cast<int>(row));
    UpdateButtons();
}

// Modified windows are collected first and decided together after the loop. The walk runs from the
// bottom up, so with rows 0 and 2 modified, the window of row 2 is handed on first.
void CBrmWindowsManagerDialog::OnClose()
{
    if (m_list->GetCount() == 0)
        return;
    std::vector<wxWindow*> modified;
    {
        // The list stays frozen through the questions asked by DocumentsSave and is released
        // before FillList rebuilds it.
        wxWindowUpdateLocker noRedraw(m_list);
        for (int row = static_cast<int>(m_list->GetCount()) - 1; row >= 0; --row) {
            // The rows remain in place while windows close, so each index still matches m_windows
            // until FillList replaces both.
            if (!m_list->IsSelected(row) || static_cast<std::size_t>(row) >= m_windows.size())
                continue;
            wxWindow* window = m_windows[static_cast<std::size_t>(row)];
            if (window == nullptr) {
                NsGlobal::Assert(false, __LINE__, "CBrmWindowsManagerDialog::OnClose", "BrmWindowsManagerDialog");
                continue;
            }
            CDocSummary* document = m_host.GetSummaryDocument(window);
            if (document != nullptr && document->IsModified())
                modified.push_back(window);
            else
                m_host.CloseWindow(window);
        }
        if (!modified.empty())
            DocumentsSave(modified);
    }
    // Asking the host again, instead of removing rows one by one, keeps the windows that stayed
    // open in the list.
    FillList();
}

void CBrmWindowsManagerDialog::DocumentsSave(const std::vector<wxWindow*>& windows)
{
    if (windows.empty()) {
        NsGlobal::Assert(false, __LINE__, "CBrmWindowsManagerDialog::DocumentsSave", "BrmWindowsManagerDialog");
        return;
    }
    // The two vectors are filled in step: documents[i] is shown in summaryWindows[i].
    std::vector<wxWindow*> summaryWindows;
    std::vector<CDocSummary*> documents;
    for (wxWindow* window : windows) {
        if (CDocSummary* document = m_host.GetSummaryDocument(window)) {
            summaryWindows.push_back(window);
            documents.push_back(document);
        } else {
            m_host.CloseWindow(window);  // nothing of it can be saved
        }
    }
    SaveAllCaller caller;
    caller.ask = [this](const std::wstring& title) { return m_host.AskSaveToHistory(title); };
    // Each window goes as soon as its summary is stored or discarded; one that could not be stored stays.
    caller.decided = [this, &summaryWindows, &documents](CDocSummary* document) {
        // Runs through the whole list without stopping at the first match, so if two windows show
        // the same document, both are closed.
        for (std::size_t i = 0; i < documents.size(); ++i) {
            if (documents[i] == document)
                m_host.CloseWindow(summaryWindows[i]);
        }
    };
    caller.func = "CBrmWindowsManagerDialog::DocumentsSave";
    caller.file = "BrmWindowsManagerDialog";
    // The callbacks refer to the local vectors and to this dialog, so caller must not be kept or
    // used after this method returns.
    DecideSaveAllModified(documents, caller);
}
