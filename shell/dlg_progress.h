// CProgressDlg: the modeless, borderless window with curved corners that the main frame shows while a
// request runs: a text and the animated picture. Enter and Esc do not close it.
#pragma once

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

    wxStaticText* m_text = nullptr;
    CPictureEx* m_picture = nullptr;
    wxTimer m_timer1;
    wxTimer m_timer2;
};
