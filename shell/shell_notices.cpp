/*
 * Carries notices between the program's own NsNotice terms and wx. A MessageBox call turns its
 * style into wx flags, shows the box over the owner the source names at that moment, and turns the
 * wx answer back; NoticeStyleOf and WxAnswerOf do the same mapping in the other direction. Install
 * registers one notices object by address together with the summary's prompt, and Remove undoes
 * both.
 */
#include "shell/shell_notices.h"

#include <wx/defs.h>

#include "model/summary.h"
#include "platform/wx/wx_text.h"
#include "shell/app.h"
#include "shell/desktop_alert.h"
#include "platform/wx/dlg_common.h"
#include "shell/main_frame.h"

CShellNotices::CShellNotices() : CShellNotices([]() -> wxWindow* { return g_pMainFrame; }) {}

CShellNotices::CShellNotices(OwnerSource owner) : m_owner(std::move(owner)) {}

void CShellNotices::Alert(const std::wstring& text, int icon, int timeFactor)
{
    NsGlobal::DesktopAlert(m_owner ? m_owner() : nullptr, NsWxText::FromWide(text), icon, timeFactor);
}

int CShellNotices::MessageBox(const std::wstring& text, unsigned style, const std::wstring& caption)
{
    const wxString title = caption.empty() ? wxString(g_strAppTitle) : NsWxText::FromWide(caption);
    const int result = NsDlg::ShowMessage(m_owner ? m_owner() : nullptr, NsWxText::FromWide(text), title,
                                          NsShellNotices::WxStyleOf(style));
    return NsShellNotices::NoticeAnswerOf(result);
}

namespace NsShellNotices {

long WxStyleOf(unsigned style)
{
    long wx = 0;
    // The low four bits hold one button set and the next four one icon. Both are compared as whole
    // values, not bit by bit, so an unknown set falls back to a plain OK and an unknown icon to
    // none.
    const unsigned buttons = style & 0xF;
    switch (buttons) {
    case NsNotice::MB_OKCANCEL:
        wx = wxOK | wxCANCEL;
        break;
    case NsNotice::MB_YESNO:
        wx = wxYES_NO;
        break;
    case NsNotice::MB_YESNOCANCEL:
        wx = wxYES_NO | wxCANCEL;
        break;
    default:
        wx = wxOK;
        break;
    }
    switch (style & 0xF0) {
    case NsNotice::MB_ICONERROR:
        wx |= wxICON_ERROR;
        break;
    case NsNotice::MB_ICONQUESTION:
        wx |= wxICON_QUESTION;
        break;
    case NsNotice::MB_ICONWARNING:
        wx |= wxICON_WARNING;
        break;
    case NsNotice::MB_ICONINFORMATION:
        wx |= wxICON_INFORMATION;
        break;
    default:
        break;
    }
    // The second button is No in a yes/no box and Cancel in an OK/Cancel box. A box with OK alone
    // has no second button, so the flag is dropped there.
    if ((style & NsNotice::MB_DEFBUTTON2) != 0) {
        if (buttons == NsNotice::MB_YESNO || buttons == NsNotice::MB_YESNOCANCEL)
            wx |= wxNO_DEFAULT;
        else if (buttons == NsNotice::MB_OKCANCEL)
            wx |= wxCANCEL_DEFAULT;
    }
    return wx;
}

unsigned NoticeStyleOf(long wxStyle)
{
    unsigned style = NsNotice::MB_OK;
    // wxYES_NO is wxYES and wxNO together, so either flag alone already counts as a yes/no box.
    const bool yesNo = (wxStyle & wxYES_NO) != 0;
    const bool cancel = (wxStyle & wxCANCEL) != 0;
    if (yesNo)
        style = cancel ? NsNotice::MB_YESNOCANCEL : NsNotice::MB_YESNO;
    else if (cancel)
        style = NsNotice::MB_OKCANCEL;
    // A notice has room for one icon. When several wx icon flags are set, the first match wins:
    // error, then warning, question and information.
    if ((wxStyle & wxICON_ERROR) != 0)
        style |= NsNotice::MB_ICONERROR;
    else if ((wxStyle & wxICON_WARNING) != 0)
        style |= NsNotice::MB_ICONWARNING;
    else if ((wxStyle & wxICON_QUESTION) != 0)
        style |= NsNotice::MB_ICONQUESTION;
    else if ((wxStyle & wxICON_INFORMATION) != 0)
        style |= NsNotice::MB_ICONINFORMATION;
    if ((yesNo && (wxStyle & wxNO_DEFAULT) != 0) || (!yesNo && cancel && (wxStyle & wxCANCEL_DEFAULT) != 0))
        style |= NsNotice::MB_DEFBUTTON2;
    return style;
}

int NoticeAnswerOf(int wxResult)
{
    // Takes both forms of a wx answer, the window ids and the style flags. A result that is none
    // of the listed ones, such as wxID_OK, counts as OK.
    switch (wxResult) {
    case wxID_YES:
    case wxYES:
        return NsNotice::IDYES;
    case wxID_NO:
    case wxNO:
        return NsNotice::IDNO;
    case wxID_CANCEL:
    case wxCANCEL:
        return NsNotice::IDCANCEL;
    default:
        return NsNotice::IDOK;
    }
}

int WxAnswerOf(int answer)
{
    switch (answer) {
    case NsNotice::IDYES:
        return wxID_YES;
    case NsNotice::IDNO:
        return wxID_NO;
    case NsNotice::IDCANCEL:
        return wxID_CANCEL;
    default:
        return wxID_OK;
    }
}

void Install(INotices& notices)
{
    NsGlobal::SetNotices(&notices);
    CSummary::SetProceedPrompt([](const std::wstring& text, const std::wstring& caption) {
        const unsigned style = NsNotice::MB_YESNO | NsNotice::MB_ICONWARNING | NsNotice::MB_DEFBUTTON2;
        // Nothing but a Yes lets the summary proceed. No is the default button, so a careless
        // Enter declines.
        return NsGlobal::GetNotices().MessageBox(text, style, caption) == NsNotice::IDYES;
    });
}

void Remove()
{
    CSummary::SetProceedPrompt(nullptr);
    NsGlobal::SetNotices(nullptr);
}

}  // namespace NsShellNotices
