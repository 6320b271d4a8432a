/*
 * Asks about one summary and answers with the id of the button that ended the dialog. The
 * constructor builds the controls with an empty question; SetDocumentTitle then fills it in and
 * sizes the dialog again, so it belongs before ShowModal. Clicks and keys both end in EndWith.
 */
#include "shell/dlg_save_all.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "platform/wx/wx_text.h"
#include "platform/wx/dlg_common.h"

namespace {

// The ids and texts are matched by index, and their order is the order on screen, so change both
// arrays together. OnCharHook also searches the ids for the focused button.
constexpr int kButtonIds[] = {CSaveAllDialog::ID_YES, CSaveAllDialog::ID_YESTOALL, CSaveAllDialog::ID_NO,
                              CSaveAllDialog::ID_NOTOALL, CSaveAllDialog::ID_CANCEL};
constexpr const char* kButtonTexts[] = {"Yes", "Yes to All", "No", "No to All", "Cancel"};

}  // namespace

CSaveAllDialog::CSaveAllDialog(wxWindow* parent) : wxDialog(parent, IDD, NsDlg::ProgramTitle())
{
    auto* icon = new wxStaticBitmap(this, IDC_ICON, wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX));
    auto* texts = new wxBoxSizer(wxVERTICAL);
    m_heading = new wxStaticText(this, wxID_ANY, "Few summaries were changed or not saved to History.");
    texts->Add(m_heading, 0, wxBOTTOM, 6);
    m_text = new wxStaticText(this, IDC_QUESTION, wxString());
    texts->Add(m_text, 0, wxEXPAND);

    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    upper->Add(icon, 0, wxRIGHT, 10);
    upper->Add(texts, 1, wxEXPAND);

    auto* buttons = m_buttons = new wxBoxSizer(wxHORIZONTAL);
    for (std::size_t i = 0; i < sizeof(kButtonIds) / sizeof(kButtonIds[0]); ++i) {
        auto* button = new wxButton(this, kButtonIds[i], kButtonTexts[i]);
        buttons->Add(button, 0, wxLEFT, i == 0 ? 0 : 5);
        // The lambda outlives the loop, so it takes its own copy of the id.
        const int id = kButtonIds[i];
        button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { EndWith(id); });
    }
    FindWindow(ID_YES)->SetFocus();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(upper, 1, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);
    // Must follow SetSizer, because Relayout works through the dialog's sizer.
    Relayout();
    Bind(wxEVT_CHAR_HOOK, &CSaveAllDialog::OnCharHook, this);
}

void CSaveAllDialog::SetDocumentTitle(const wxString& title)
{
    m_question = wxString("Save %1 to History?");
    // Replace, unlike a format call, leaves a percent sign within the title alone.
    m_question.Replace("%1", title);
    m_text->SetLabel(wxControl::EscapeMnemonics(m_question));   // a title's "&" is text, no mnemonic
    Relayout();
}

void CSaveAllDialog::Relayout()
{
    // The question wraps at the width the buttons give the dialog; a long one makes the dialog taller.
    const int iconWidth = FindWindow(IDC_ICON)->GetBestSize().x + 10;
    // The icon's width includes its 10 pixel gap. With buttons 460 wide and an icon of 32, the
    // question gets 460 - 42 = 418, unless the heading is wider.
    const int width = std::max(m_buttons->GetMinSize().x - iconWidth, m_heading->GetBestSize().x);
    // Wrap puts line breaks into the label itself, so each layout starts again from the unbroken
    // question.
    m_text->SetLabel(wxControl::EscapeMnemonics(m_question));
    m_text->Wrap(width);
    GetSizer()->SetSizeHints(this);
    Fit();
}

void CSaveAllDialog::EndWith(int id)
{
    NsDlg::EndDialog(this, id);
}

void CSaveAllDialog::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE || (key == WXK_CANCEL && event.ControlDown())) {
        EndWith(ID_CANCEL);
        return;
    }
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        // Enter presses the focused button, and means Yes when the focus is elsewhere. The parent
        // test keeps out a control of another window that happens to have the same id.
        wxWindow* focus = FindFocus();
        for (int id : kButtonIds) {
            if (focus != nullptr && focus->GetId() == id && focus->GetParent() == this) {
                EndWith(id);
                return;
            }
        }
        EndWith(ID_YES);
        return;
    }
    event.Skip();
}

int AskSaveAllQuestion(wxWindow* parent, const std::wstring& title)
{
    CSaveAllDialog dialog(parent);
    dialog.SetDocumentTitle(NsWxText::FromWide(title));
    const int answer = dialog.ShowModal();
    NsDlg::RedrawBelow(parent);
    return answer;
}
