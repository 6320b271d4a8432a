// CProgressDlg: the modeless, borderless window with curved corners that the main frame shows while a
// request runs: a text, the animated picture and a Cancel button. Enter does not close it; the Cancel button,
// Esc and the desktop's close request (Alt+F4, the window manager's close) ask the request to stop, and the
// dialog stays until its request has ended.
#pragma once

#include <functional>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "panes/animated_picture.h"

class QuilletMessageEvent;

namespace QMsg {
// Received by the progress dialog: the service is busy.
constexpr unsigned WM_PROGRESSBUSY = 0x401;
}  // namespace QMsg

class CProgressDlg : public wxDialog {
public:
    enum { IDD = 141, IDC_TEXT = 1106, IDC_PICTURE = 1107 };
    static const char* const kAnimationResource;  // "images/progress.gif"

    explicit CProgressDlg(wxWindow* parent = nullptr);
    ~CProgressDlg() override;

    // Creates the window for the parent and starts the animation; false when the window cannot be made.
    bool Create(wxWindow* parent);
    bool Destroy() override;

    // What the user's cancel does: the request is asked to stop (once; the button is then off). Without a
    // handler, the desktop's close only hides the dialog and Esc does nothing.
    void SetCancelHandler(std::function<void()> handler) { m_onCancel = std::move(handler); }
    bool IsCancelled() const { return m_cancelled; }

    wxString GetText() const;
    CPictureEx* GetPicture() const { return m_picture; }

    // WM_PROGRESSBUSY: "Zaderudiri is busy", then 2 s later "Please try again later", then "   Processing...".
    void OnBusy();

private:
    void OnInitDialog();
    void OnMessage(QuilletMessageEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void CancelRequest();

    std::function<void()> m_onCancel;
    bool m_cancelled = false;
    wxStaticText* m_text = nullptr;
    wxButton* m_cancel = nullptr;
    CPictureEx* m_picture = nullptr;
    wxTimer m_timer1;
    wxTimer m_timer2;
};
