// CDlgAbout: the About box: the program's title and version, the maker's line and a link to the
// Corvane home page.
#pragma once

#include <wx/dialog.h>
#include <wx/stattext.h>

#include "panes/hyperlink.h"

class CDlgAbout : public wxDialog {
public:
    enum { IDD = 130, IDC_VERSION = 1037, IDC_HOMEPAGE = 1035, IDB_LOGO = 314 };
    static const char* const kHomePage;  // the maker's home page

    explicit CDlgAbout(wxWindow* parent = nullptr);

    // "Quillet v5.1.7.45": the title and the version.
    static wxString VersionText();
    wxString GetVersionText() const { return m_version; }
    CMyHyperLink* GetLink() const { return m_link; }

private:
    CMyHyperLink* m_link = nullptr;
    wxString m_version;
};
