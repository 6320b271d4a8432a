/*
 * Builds the About box in one constructor: a framed row with the logo on the left and the texts
 * and home page link on the right, above an OK button. The version line comes from a static
 * function, so it can be had without opening the dialog, and the constructor keeps a copy for the
 * getter.
 */
#include "shell/dlg_about.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>

#include "foundation/strings.h"
#include "platform/wx/dlg_common.h"
#include "platform/wx/wx_text.h"
#include "shell/ribbon_images.h"

const char* const CDlgAbout::kHomePage = "https://www.corvane.com/";

wxString CDlgAbout::VersionText()
{
    return wxString::Format("%s v%s", NsDlg::ProgramTitle(), NsWxText::FromUtf8(GetVersionString()));
}

CDlgAbout::CDlgAbout(wxWindow* parent) : wxDialog(parent, IDD, NsDlg::ProgramTitle())
{
    m_version = VersionText();
    // Everything inside the frame is the frame's child: the frame lays its children out within its border.
    auto* frame = new wxStaticBoxSizer(wxHORIZONTAL, this);
    wxWindow* box = frame->GetStaticBox();
    auto* text = new wxBoxSizer(wxVERTICAL);
    text->Add(new wxStaticText(box, IDC_VERSION, m_version), 0, wxBOTTOM, 4);
    text->Add(new wxStaticText(box, wxID_ANY, "Document summaries by Brambleton"), 0, wxBOTTOM, 8);
    text->Add(new wxStaticText(box, wxID_ANY, "Read more about Corvane at"), 0, wxBOTTOM, 2);
    m_link = new CMyHyperLink(box, IDC_HOMEPAGE, kHomePage);
    m_link->SetURL(kHomePage);
    m_link->EnableTooltip(true);
    m_link->SetTooltipText("Go to Corvane home page");
    text->Add(m_link, 0, wxBOTTOM, 8);
    // The escaped bytes are the trade mark sign in UTF-8, so the text goes through the UTF-8
    // conversion rather than as a plain literal.
    text->Add(new wxStaticText(box, wxID_ANY, NsWxText::FromUtf8("powered by Corvane\xE2\x84\xA2")));

    // The picture on the dialog's own ground, not on a square of its own.
    frame->Add(new wxStaticBitmap(box, IDB_LOGO, NsRibbonImages::ProgramLogo(55)), 0, wxALL, 5);
    frame->Add(text, 1, wxALL | wxEXPAND, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(frame, 1, wxEXPAND | wxALL, 7);
    // No handler is bound for this button: wxDialog itself ends the dialog on wxID_OK.
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    top->Add(ok, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizerAndFit(top);
}
