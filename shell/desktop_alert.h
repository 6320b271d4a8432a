// Desktop alerts: small pop-ups that slide in at the bottom right of their owner window, stack above the
// owner's other open alerts, and close themselves after a while or on a click.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "shell/logic/desktop_alert_table.h"
#include "shell/logic/save_all.h"  // g_bAppClosing: alerts show nothing while it is set

// Alert icon indexes.
enum DesktopAlertIcon { kAlertIconEnvelope = 0, kAlertIconWarning = 1, kAlertIconError = 2 };

struct CDesktopAlertInfo {
    wxBitmap icon;
    wxString text;
};

class CDesktopAlert : public wxFrame {
public:
    CDesktopAlert();
    ~CDesktopAlert() override;

    // Creates the alert window for the owner and places it; false when the window cannot be created.
    bool ShowAlert(wxWindow* owner, const CDesktopAlertInfo& info);

    void SetAutoCloseTime(int milliseconds) { m_autoCloseMs = milliseconds; }
    int GetAutoCloseTime() const { return m_autoCloseMs; }
    int GetSequenceId() const { return m_sequenceId; }
    wxWindow* GetOwner() const { return m_owner; }
    wxString GetText() const { return m_text; }
    // Where the alert comes to rest once it has slid in.
    wxPoint GetTargetPosition() const { return m_target; }
    // Closes the alert now (as its time running out does).
    void CloseAlert();

private:
    AlertPoint InsertInMap(const AlertRect& alertRect);
    void RemoveFromMap();
    void OnPaint(wxPaintEvent& event);
    void OnClick(wxMouseEvent& event);
    void OnCloseTimer(wxTimerEvent& event);
    void OnSlideTimer(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);

    int m_sequenceId;
    wxWindow* m_owner = nullptr;
    bool m_recorded = false;
    int m_autoCloseMs;
    wxString m_text;
    wxBitmap m_icon;
    wxPanel* m_panel = nullptr;
    wxStaticText* m_label = nullptr;
    wxPoint m_target;
    int m_slideStep = 0;
    wxTimer m_closeTimer;
    wxTimer m_slideTimer;
};

namespace NsGlobal {

// Shows the text in an alert of the owner with one of the three icons (an index of 3 or more shows the
// envelope); the alert stays factor x the alert life, 4000 ms (factor 0 or less: one alert life). Nothing while the program
// closes. Answers the alert, or null when none is shown.
CDesktopAlert* DesktopAlert(wxWindow* owner, const wxString& text, int icon = kAlertIconEnvelope, int timeFactor = 1);

// The three alert icons, loaded once on first use (32 x 32 each).
wxBitmap GetDesktopAlertIcon(int index);

}  // namespace NsGlobal
