/*
 * Shows the state of a running request and turns the user's wish to stop into one call of the
 * cancel handler. The constructor makes no window: Create must succeed first, as the later steps
 * write to the controls it makes. A busy message starts a chain of two one-shot timers that change
 * the text and then bring the processing text back. The Cancel button, Esc and the close request
 * all meet in CancelRequest, which does not close the dialog itself.
 */
#include "shell/dlg_progress.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include "foundation/log.h"
#include "foundation/program_timings.h"
#include "platform/wx/window_message.h"
#include "platform/wx/dlg_common.h"

const char* const CProgressDlg::kAnimationResource = "images/progress.gif";

namespace {

// Both timers report to OnTimer, which tells them apart by these ids.
constexpr int kBusyTimer = 1;
constexpr int kRetryTimer = 2;
constexpr int kCornerDiameter = 30;

}  // namespace

CProgressDlg::CProgressDlg(wxWindow* parent)
{
    NsGlobal::Trace(L"CProgressDlg::CProgressDlg");
    (void)parent;  // the window is made by Create
}

CProgressDlg::~CProgressDlg()
{
    NsGlobal::Trace(L"CProgressDlg::~CProgressDlg");
    // Repeats the clean-up of Destroy for a dialog that is deleted without it; stopping an idle
    // timer does nothing. The picture is null when Create was never run or failed.
    m_timer1.Stop();
    m_timer2.Stop();
    if (m_picture != nullptr)
        m_picture->UnLoad();
}

bool CProgressDlg::Create(wxWindow* parent)
{
    NsGlobal::Trace(L"CProgressDlg::Create");
    // SetShape needs wxFRAME_SHAPED from the start. Floating on the parent is asked for only when
    // there is one, since wxWidgets asserts on that style without a parent.
    if (!wxDialog::Create(parent, IDD, wxString(), wxDefaultPosition, wxDefaultSize,
                          wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_SHAPED | (parent != nullptr ? wxFRAME_FLOAT_ON_PARENT : 0)))
        return false;
    // Sizes and places are in dialog units, so the layout grows with the font. The picture ends at
    // 17 + 40 = 57 and the text column starts at 67, which leaves a gap of 10 units.
    SetClientSize(ConvertDialogToPixels(wxSize(134, 52)));
    m_text = new wxStaticText(this, IDC_TEXT, "Processing ...", ConvertDialogToPixels(wxPoint(67, 12)),
                              ConvertDialogToPixels(wxSize(60, 10)), wxST_NO_AUTORESIZE);
    // Under the text, level with the picture's foot.
    m_cancel = new wxButton(this, wxID_CANCEL, "Cancel", ConvertDialogToPixels(wxPoint(67, 26)),
                            ConvertDialogToPixels(wxSize(50, 14)));
    m_picture = new CPictureEx(this, IDC_PICTURE, ConvertDialogToPixels(wxPoint(17, 8)),
                               ConvertDialogToPixels(wxSize(40, 34)));
    m_timer1.SetOwner(this, kBusyTimer);
    m_timer2.SetOwner(this, kRetryTimer);
    Bind(wxEVT_TIMER, &CProgressDlg::OnTimer, this);
    Bind(wxEVT_PAINT, &CProgressDlg::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &CProgressDlg::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CProgressDlg::OnCloseWindow, this);
    Bind(EVT_QUILLET_MESSAGE, &CProgressDlg::OnMessage, this);
    // Enter reaches the dialog as this command and does not close it; Cancel asks the request to stop.
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CancelRequest(); }, wxID_CANCEL);
    OnInitDialog();
    return true;
}

void CProgressDlg::OnInitDialog()
{
    NsGlobal::Trace(L"CProgressDlg::OnInitDialog");
    // When the picture cannot be loaded, the dialog still opens, only without the animation.
    if (m_picture->Load(kAnimationResource, "GIF"))
        m_picture->Draw();
    const wxSize size = GetClientSize();
    wxGraphicsPath path = wxGraphicsRenderer::GetDefaultRenderer()->CreatePath();
    // The corner radius is 30 / 2 = 15, the same as in OnPaint; change both together, or the grey
    // outline will leave the window's edge.
    path.AddRoundedRectangle(0, 0, size.x, size.y, kCornerDiameter / 2.0);
    SetShape(path);
}

bool CProgressDlg::Destroy()
{
    NsGlobal::Trace(L"CProgressDlg::Destroy");
    m_timer1.Stop();
    m_timer2.Stop();
    if (m_picture != nullptr)
        m_picture->UnLoad();  // the animation ends before the window goes
    return wxDialog::Destroy();
}

wxString CProgressDlg::GetText() const
{
    return m_text != nullptr ? m_text->GetLabel() : wxString();
}

void CProgressDlg::OnBusy()
{
    NsGlobal::Trace(L"CProgressDlg::OnBusy");
    m_text->SetLabel("Zaderudiri is busy");
    // A further busy notice while this timer runs starts its wait afresh.
    m_timer1.StartOnce(GetProgramTimings().progressNoticeMs);
}

void CProgressDlg::OnMessage(QuilletMessageEvent& event)
{
    if (event.GetMessage() == QMsg::WM_PROGRESSBUSY)
        OnBusy();
    else
        event.Skip();
}

void CProgressDlg::OnTimer(wxTimerEvent& event)
{
    NsGlobal::Trace(L"CProgressDlg::OnTimer");
    // Each timer fires once, and the first starts the second with the same wait. With a wait of
    // 2000 ms, the text changes 2000 ms and 4000 ms after the busy notice.
    if (event.GetId() == kBusyTimer) {
        m_text->SetLabel("Please try again later");
        m_timer1.Stop();
        m_timer2.StartOnce(GetProgramTimings().progressNoticeMs);
    } else if (event.GetId() == kRetryTimer) {
        m_text->SetLabel("   Processing...");
        m_timer2.Stop();
    }
}

void CProgressDlg::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(wxPen(wxColour(125, 125, 125), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRoundedRectangle(0, 0, size.x, size.y, kCornerDiameter / 2.0);
}

void CProgressDlg::OnCharHook(wxKeyEvent& event)
{
    // The hook sees a key before the focused control does, so Enter cannot press a focused Cancel
    // button. Esc is used up here even without a handler, which keeps wxDialog from closing on it.
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE) {
        if (m_onCancel)
            CancelRequest();
        return;
    }
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        return;  // swallowed: the dialog stays
    event.Skip();
}

void CProgressDlg::OnCloseWindow(wxCloseEvent&)
{
    // A second close request after a cancel also ends in this branch and changes nothing, so the
    // dialog stays visible while the request winds down.
    if (m_onCancel) {
        // The request stops; the dialog goes with it.
        CancelRequest();
        return;
    }
    NsDlg::EndDialog(this, wxID_CANCEL);
}

void CProgressDlg::CancelRequest()
{
    if (m_cancelled || !m_onCancel)
        return;
    NsGlobal::Trace(L"CProgressDlg::CancelRequest");
    // Set before the handler runs: a handler that lets events through could otherwise be entered
    // again. The flag is never cleared, so one dialog object serves one request.
    m_cancelled = true;
    m_cancel->Disable();
    m_onCancel();
}
