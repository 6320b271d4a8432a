// The program's own ribbon elements: a number box and a text box whose inner edits report focus and Enter
// to the main frame, a date field that drops down a month calendar, and a check box drawn in a fixed colour.
// Each element carries its command id as its window id and reports its command to the top-level frame as a
// wxEVT_MENU command event with that id.
#pragma once

#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/panel.h>
#include <wx/eventfilter.h>
#include <wx/popupwin.h>
#include <wx/textctrl.h>

class wxButton;
class wxSpinButton;
class wxSpinEvent;
class wxStaticText;
class wxGenericCalendarCtrl;

#include "platform/wx/command_menu.h"  // NsCommand::SendCommand, NsCommand::WindowIdFor

namespace NsRibbon {

}  // namespace NsRibbon

// The inner edit of a text box: reports focus and Enter to the main frame.
class CMFCRibbonBrmRichEditCtrl2 : public wxTextCtrl {
public:
    CMFCRibbonBrmRichEditCtrl2(wxWindow* parent, int id, int width, long style = 0);

    int GetCommandId() const { return m_commandId; }

protected:
    void OnSetFocus(wxFocusEvent& event);
    void OnEnter(wxCommandEvent& event);

private:
    int m_commandId;
};

// The inner edit of a number box: also discards the keys a number never holds.
class CMFCRibbonBrmRichEditCtrl : public CMFCRibbonBrmRichEditCtrl2 {
public:
    CMFCRibbonBrmRichEditCtrl(wxWindow* parent, int id, int width);

private:
    void OnKeyDown(wxKeyEvent& event);
};

// A right-aligned number box with optional spin buttons and a text limit.
class CMFCRibbonBrmNumber : public wxPanel {
public:
    CMFCRibbonBrmNumber(wxWindow* parent, int id, int width);

    void EnableSpinButtons(int minimum, int maximum);
    void SetTextLimit(int limit);
    int GetTextLimit() const { return m_textLimit; }
    void FocusEdit();
    wxString GetEditText() const;
    void SetEditText(const wxString& text);
    bool HasSpinButtons() const { return m_spin != nullptr; }
    int GetSpinMin() const { return m_spinMin; }
    int GetSpinMax() const { return m_spinMax; }
    wxTextCtrl* GetEdit() const { return m_edit; }
    int GetCommandId() const { return m_commandId; }
    // One step of the spin buttons (delta +1 or -1): the value moves within the range and the box sends
    // its command. False when the box has no spin buttons or is disabled.
    bool StepBy(int delta);

private:
    void OnSpin(wxSpinEvent& event);

    int m_commandId;
    CMFCRibbonBrmRichEditCtrl* m_edit = nullptr;
    wxSpinButton* m_spin = nullptr;
    int m_textLimit = 0;
    int m_spinMin = 0;
    int m_spinMax = 0;
};

// A text box (the history filter's concept and named-entity texts).
class CMFCRibbonBrmEdit : public wxPanel {
public:
    CMFCRibbonBrmEdit(wxWindow* parent, int id, int width, const wxString& label = wxString());

    void FocusEdit();
    wxString GetEditText() const;
    void SetEditText(const wxString& text);
    wxTextCtrl* GetEdit() const { return m_edit; }
    int GetCommandId() const { return m_commandId; }

private:
    int m_commandId;
    CMFCRibbonBrmRichEditCtrl2* m_edit = nullptr;
};

// Told when the calendar's user picked a date.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void Notify() = 0;
};

// The month calendar that drops down under a date field. It goes away when the user picks a day, clicks
// anywhere else in the program, presses Escape or Tab, or turns to another program. It takes no hold of the
// mouse or the keyboard (a GTK grab would swallow, among others, the window manager's close request for the
// main window); while it shows, the keys that move in a calendar are passed on to it.
class CCalendarWnd : public wxPopupWindow, public wxEventFilter {
public:
    static constexpr int kCalendarId = 1212;

    CCalendarWnd(wxWindow* owner, Notifier* notifier);
    ~CCalendarWnd() override;

    // Shows the calendar with its top edge at point.y, centred horizontally on point.x (screen coordinates).
    void Show(const wxPoint& point);
    void Dismiss();
    bool SetDate(const wxDateTime& date);
    bool SetDateMax(const wxDateTime& date);
    wxGenericCalendarCtrl* GetCalendar() const { return m_calendar; }
    // True once after the calendar went away on a click on its own date field (that click must not open it
    // again).
    bool TakeClosedByOwnerClick();

    int FilterEvent(wxEvent& event) override;

private:
    void OnSelected(wxCalendarEvent& event);

    wxWindow* m_owner;
    wxGenericCalendarCtrl* m_calendar = nullptr;
    Notifier* m_notifier = nullptr;
    wxDateTime m_shownMonth;
    bool m_filtering = false;
    bool m_closedByOwnerClick = false;
    bool m_movingByKey = false;
};

// A date field: a label and a drop-down that shows the chosen date as "%d.%m.%Y" and opens a month calendar.
class CMFCRibbonBrmDateCtrl : public wxPanel, public Notifier {
public:
    CMFCRibbonBrmDateCtrl(wxWindow* parent, int id, int width, const wxString& label);
    ~CMFCRibbonBrmDateCtrl() override;

    void SetDate(const wxDateTime& date);
    void SetDateText(const wxDateTime& date);
    void SetDateMax(const wxDateTime& date);
    const wxDateTime& GetDate() const { return m_date; }
    wxString GetDateText() const;
    wxString GetLabelText() const;
    void EnableDropDown(bool enable) { m_dropDownEnabled = enable; }
    bool IsDropDownEnabled() const { return m_dropDownEnabled; }
    // Opens the calendar under the field (nothing while the drop-down is disabled).
    void DropDownList();
    CCalendarWnd* GetCalendarWnd();
    int GetCommandId() const { return m_commandId; }

    void Notify() override;

private:
    int m_commandId;
    wxStaticText* m_label = nullptr;
    wxButton* m_button = nullptr;
    CCalendarWnd* m_calendar = nullptr;
    wxDateTime m_date;
    wxDateTime m_dateMax;
    bool m_dropDownEnabled = true;
};

// A check box drawn in the colour RGB(160, 0, 50).
class CMFCRibbonBrmCheckBox : public wxCheckBox {
public:
    CMFCRibbonBrmCheckBox(wxWindow* parent, int id, const wxString& text);
};
