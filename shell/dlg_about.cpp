#include "shell/dlg_about.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>

#include "foundation/strings.h"
#include "shell/dlg_common.h"
#include "platform/wx/wx_text.h"

const char* const CDlgAbout::kHomePage = "https://www.corvane.com/";

namespace {

// The 55 x 55 picture of the box: a rounded blue square with the program's initial.
wxBitmap MakeLogo()
{
    wxBitmap bitmap(55, 55);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(wxColour(22, 72, 140), 2));
    dc.SetBrush(wxBrush(wxColour(42, 110, 200)));
    dc.DrawRoundedRectangle(3, 3, 49, 49, 9);
    wxFont font(wxFontInfo(26).Bold().Family(wxFONTFAMILY_SWISS));
    dc.SetFont(font);
    dc.SetTextForeground(*wxWHITE);
    const wxSize extent = dc.GetTextExtent("Q");
    dc.DrawText("Q", (55 - extent.x) / 2, (55 - extent.y) / 2);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

}  // namespace

wxString CDlgAbout::VersionText()
{
    return wxString::Format("%s v%s", NsDlg::ProgramTitle(), NsWxText::FromUtf8(GetVersionString()));
}

CDlgAbout::CDlgAbout(wxWindow* parent) : wxDialog(parent, IDD, NsDlg::ProgramTitle())
{
    m_version = VersionText();
    auto* text = new wxBoxSizer(wxVERTICAL);
    text->Add(new wxStaticText(this, IDC_VERSION, m_version), 0, wxBOTTOM, 4);
    text->Add(new wxStaticText(this, wxID_ANY, "Document summaries by Brambleton"), 0, wxBOTTOM, 8);
    text->Add(new wxStaticText(this, wxID_ANY, "Read more about Corvane at"), 0, wxBOTTOM, 2);
    m_link = new CMyHyperLink(this, IDC_HOMEPAGE, kHomePage);
    m_link->SetURL(kHomePage);
    m_link->EnableTooltip(true);
    m_link->SetTooltipText("Go to Corvane home page");
    text->Add(m_link, 0, wxBOTTOM, 8);
    text->Add(new wxStaticText(this, wxID_ANY, NsWxText::FromUtf8("powered by Corvane\xE2\x84\xA2")));

    auto* frame = new wxStaticBoxSizer(wxHORIZONTAL, this);
    frame->Add(new wxStaticBitmap(frame->GetStaticBox(), IDB_LOGO, MakeLogo()), 0, wxALL, 5);
    frame->Add(text, 1, wxALL | wxEXPAND, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(frame, 1, wxEXPAND | wxALL, 7);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    top->Add(ok, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizerAndFit(top);
}
