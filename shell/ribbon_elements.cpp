/*
 * Builds the ribbon's input elements from ordinary controls and turns what the user does in them
 * into commands carrying the element's id. Enter in an edit, a step of a number box and a day
 * picked in the calendar each send one, after the element already holds the new value. Values set
 * by the program send none. The date field makes its popup calendar on first use; the calendar
 * watches the application's events while open and calls the field back when a day is picked.
 */
#include "shell/ribbon_elements.h"

#include "foundation/errors.h"
#include "platform/wx/window_message.h"
#include "res/window_messages.h"
#include "shell/logic/ribbon_number_rules.h"
#include "shell/ribbon_images.h"
#include "shell/ribbon_number_keys.h"
#include "platform/wx/wx_text.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/generic/calctrlg.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

namespace {

// Day and month have two digits, so day 5 of month 3 starts with 05.03. The date button is
// measured with a sample text of this shape: change both together.
const char kDateFormat[] = "%d.%m.%Y";

// The receiver of the elements' commands and messages: the top-level frame.
wxWindow* Frame(wxWindow* from)
{
    return from != nullptr ? wxGetTopLevelParent(from) : nullptr;
}

}  // namespace


// ---- inner edits ----

CMFCRibbonBrmRichEditCtrl2::CMFCRibbonBrmRichEditCtrl2(wxWindow* parent, int id, int width, long style)
    : wxTextCtrl(parent, NsCommand::WindowIdFor(id), wxString(), wxDefaultPosition, wxSize(width, -1),
                 style | wxTE_PROCESS_ENTER),
      m_commandId(id)
{
    // The Enter event below arrives because the constructor adds wxTE_PROCESS_ENTER to the style.
    Bind(wxEVT_SET_FOCUS, &CMFCRibbonBrmRichEditCtrl2::OnSetFocus, this);
    Bind(wxEVT_TEXT_ENTER, &CMFCRibbonBrmRichEditCtrl2::OnEnter, this);
}

void CMFCRibbonBrmRichEditCtrl2::OnSetFocus(wxFocusEvent& event)
{
    NsMessage::PostMessage(Frame(this), QMsg::WM_RIBBONEDITFOCUS, m_commandId, 0);
    // The control's own focus handling must still run, or the caret may not appear.
    event.Skip();
}

void CMFCRibbonBrmRichEditCtrl2::OnEnter(wxCommandEvent&)
{
    // The edit is the element's text, so committing it needs no copy; the command goes first, then the
    // notice, and the focus goes back to the frame.
    NsCommand::SendCommand(this, m_commandId, true);
    wxWindow* frame = Frame(this);
    NsMessage::PostMessage(frame, QMsg::WM_RIBBONEDITENTER, m_commandId, 0);
    if (frame != nullptr)
        frame->SetFocus();
}

CMFCRibbonBrmRichEditCtrl::CMFCRibbonBrmRichEditCtrl(wxWindow* parent, int id, int width)
    : CMFCRibbonBrmRichEditCtrl2(parent, id, width, wxTE_RIGHT)
{
    Bind(wxEVT_KEY_DOWN, &CMFCRibbonBrmRichEditCtrl::OnKeyDown, this);
}

void CMFCRibbonBrmRichEditCtrl::OnKeyDown(wxKeyEvent& event)
{
    // The arrow keys step a box that has spin buttons, as its buttons do.
    const int key = event.GetKeyCode();
    if (key == WXK_UP || key == WXK_DOWN || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_DOWN) {
        // Null when the edit stands in something other than a number box; the arrow keys are then
        // treated like other keys.
        auto* number = dynamic_cast<CMFCRibbonBrmNumber*>(GetParent());
        // A step taken uses up the key. StepBy refuses when there are no spin buttons or the box
        // is disabled, and the key then goes on to the test below.
        if (number != nullptr && number->StepBy(key == WXK_UP || key == WXK_NUMPAD_UP ? 1 : -1))
            return;
    }
    // Zero means the key has no virtual-key counterpart, and such a key is let through.
    const int virtualKey = NsRibbonNumber::VirtualKeyFromWxKey(event.GetKeyCode());
    if (IsEnabled() && virtualKey != 0 && NsRibbonNumber::IsKeyRefused(virtualKey, event.ShiftDown()))
        return;   // discarded: no character reaches the box
    // Skipping is what lets the key press become a character in the edit.
    event.Skip();
}

// ---- number box ----

CMFCRibbonBrmNumber::CMFCRibbonBrmNumber(wxWindow* parent, int id, int width)
    : wxPanel(parent, NsCommand::WindowIdFor(id)), m_commandId(id)
{
    m_edit = new CMFCRibbonBrmRichEditCtrl(this, id, width);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_edit, 1, wxALIGN_CENTER_VERTICAL);
    SetSizer(sizer);
}

void CMFCRibbonBrmNumber::EnableSpinButtons(int minimum, int maximum)
{
    // May be called again to change the limits: the spin button is made once, and the next step
    // uses the new range.
    m_spinMin = minimum;
    m_spinMax = maximum;
    if (m_spin == nullptr) {
        m_spin = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
        m_spin->Bind(wxEVT_SPIN_UP, &CMFCRibbonBrmNumber::OnSpin, this);
        m_spin->Bind(wxEVT_SPIN_DOWN, &CMFCRibbonBrmNumber::OnSpin, this);
        GetSizer()->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL);
    }
    // The spin's own value only drives the arrows, from the middle of a range no user clicks to its end; the
    // step is taken from the box's text.
    m_spin->SetRange(-1000000, 1000000);
    m_spin->SetValue(0);
    GetSizer()->Layout();
}

void CMFCRibbonBrmNumber::OnSpin(wxSpinEvent& event)
{
    // Only the direction counts: the spin's own value is left where the click put it, since setting it back
    // reports a step of its own later on (the box's value would return to where it was).
    StepBy(event.GetEventType() == wxEVT_SPIN_UP ? 1 : -1);
}

bool CMFCRibbonBrmNumber::StepBy(int delta)
{
    // Both the arrow keys and the spin button come through here, so a box without spin buttons
    // cannot be stepped by either.
    if (m_spin == nullptr || !IsEnabled())
        return false;
    const int value = NsRibbonNumber::Step(NsWxText::ToWide(GetEditText()), delta, m_spinMin, m_spinMax);
    // The text is replaced before the command goes out, so its receiver reads the new value.
    // Setting the text reports nothing itself, so a step gives one command.
    SetEditText(wxString::Format("%d", value));
    NsCommand::SendCommand(this, m_commandId, true);
    return true;
}

void CMFCRibbonBrmNumber::SetTextLimit(int limit)
{
    if (limit == m_textLimit)
        return;
    m_textLimit = limit;
    // For a wxTextCtrl a maximum length of 0 means no limit, so a limit of -1 lifts it.
    m_edit->SetMaxLength(static_cast<unsigned long>(limit < 0 ? 0 : limit));
}

void CMFCRibbonBrmNumber::FocusEdit()
{
    m_edit->SetFocus();
}

wxString CMFCRibbonBrmNumber::GetEditText() const
{
    return m_edit->GetValue();
}

void CMFCRibbonBrmNumber::SetEditText(const wxString& text)
{
    // ChangeValue, unlike SetValue, sends no text event, so a value set by the program is not
    // taken for typing.
    m_edit->ChangeValue(text);
}

// ---- text box ----

CMFCRibbonBrmEdit::CMFCRibbonBrmEdit(wxWindow* parent, int id, int width, const wxString& label)
    : wxPanel(parent, NsCommand::WindowIdFor(id)), m_commandId(id)
{
    m_edit = new CMFCRibbonBrmRichEditCtrl2(this, id, width);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    if (!label.empty())
        sizer->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    sizer->Add(m_edit, 1, wxALIGN_CENTER_VERTICAL);
    SetSizer(sizer);
}

void CMFCRibbonBrmEdit::FocusEdit()
{
    // A disabled edit cannot take the focus, so it is enabled first, and stays so.
    m_edit->Enable();
    m_edit->SetFocus();
}

wxString CMFCRibbonBrmEdit::GetEditText() const
{
    return m_edit->GetValue();
}

void CMFCRibbonBrmEdit::SetEditText(const wxString& text)
{
    m_edit->ChangeValue(text);
}

// ---- calendar ----

CCalendarWnd::CCalendarWnd(wxWindow* owner, Notifier* notifier)
    : wxPopupWindow(owner, wxBORDER_SIMPLE), m_owner(owner), m_notifier(notifier)
{
    // The generic control handles wxEVT_CHAR itself, which FilterEvent relies on to move it by
    // keyboard.
    m_calendar = new wxGenericCalendarCtrl(this, kCalendarId, wxDateTime::Today(), wxPoint(0, 0),
                                           wxDefaultSize, wxCAL_MONDAY_FIRST | wxCAL_SHOW_HOLIDAYS);
    const wxSize size = m_calendar->GetBestSize();
    m_calendar->SetSize(size);
    SetClientSize(size);
    m_calendar->Bind(wxEVT_CALENDAR_SEL_CHANGED, &CCalendarWnd::OnSelected, this);
    m_calendar->Bind(wxEVT_CALENDAR_DOUBLECLICKED, &CCalendarWnd::OnSelected, this);
    // The month OnSelected compares with to tell a picked day from paging. Whatever moves the
    // calendar must keep it up to date.
    m_shownMonth = m_calendar->GetDate();
}

CCalendarWnd::~CCalendarWnd()
{
    // wxWidgets keeps a plain pointer to the filter, so it must be taken out before the object
    // goes.
    if (m_filtering)
        wxEvtHandler::RemoveFilter(this);
}

void CCalendarWnd::Show(const wxPoint& point)
{
    const wxSize size = m_calendar->GetBestSize();
    // The point is the middle of the popup's top edge: for x 500 and a calendar 200 wide, the left
    // edge is placed at 400.
    Position(wxPoint(point.x - size.x / 2, point.y), wxSize(0, 0));
    m_shownMonth = m_calendar->GetDate();
    m_closedByOwnerClick = false;
    wxPopupWindow::Show(true);
    // A filter may stand in the list only once, so showing an open calendar again must not add it
    // a second time.
    if (!m_filtering) {
        wxEvtHandler::AddFilter(this);
        m_filtering = true;
    }
}

void CCalendarWnd::Dismiss()
{
    // Can be called repeatedly. The filter goes even if the window is already hidden, so a closed
    // calendar takes no keys.
    if (m_filtering) {
        wxEvtHandler::RemoveFilter(this);
        m_filtering = false;
    }
    if (IsShown())
        Hide();
}

bool CCalendarWnd::TakeClosedByOwnerClick()
{
    // Reading clears the flag, so one click holds back one opening and the next click opens the
    // calendar again.
    const bool closed = m_closedByOwnerClick;
    m_closedByOwnerClick = false;
    return closed;
}

// Sees the application's events before their targets do, while the calendar is open. Event_Skip
// lets an event go on as usual; Event_Processed ends it here.
int CCalendarWnd::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    wxWindow* target = wxDynamicCast(event.GetEventObject(), wxWindow);
    // An event that does not come from a window counts as outside.
    const bool inside = target != nullptr && (target == this || IsDescendant(target));
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN) {
        if (!inside) {
            // Remembers a click on the date field itself: the same click goes on to the button,
            // whose DropDownList would otherwise reopen the calendar just closed.
            m_closedByOwnerClick = target != nullptr && m_owner != nullptr
                                   && (target == m_owner || m_owner->IsDescendant(target));
            Dismiss();
        }
        return Event_Skip;
    }
    if (type == wxEVT_ACTIVATE && !static_cast<wxActivateEvent&>(event).GetActive()) {
        Dismiss();   // the user turned to another window
        return Event_Skip;
    }
    // Keys go to the window with the focus, which need not be the popup, so they are caught here
    // on their way. Keys already meant for the calendar are left to it.
    if ((type == wxEVT_KEY_DOWN || type == wxEVT_CHAR) && !inside) {
        const int key = static_cast<wxKeyEvent&>(event).GetKeyCode();
        if (key == WXK_ESCAPE || key == WXK_TAB) {
            if (type == wxEVT_KEY_DOWN)
                Dismiss();
            // Escape ends here, so it does nothing else in the focused window; Tab goes on, so the
            // focus can still move.
            return key == WXK_ESCAPE ? Event_Processed : Event_Skip;
        }
        // The calendar moves with the arrow and page keys (a move picks nothing) and takes a day with Enter.
        const int moves[] = {WXK_LEFT, WXK_RIGHT, WXK_UP,     WXK_DOWN,        WXK_PAGEUP, WXK_PAGEDOWN,
                             WXK_HOME, WXK_END,   WXK_RETURN, WXK_NUMPAD_ENTER};
        if (std::find(std::begin(moves), std::end(moves), key) == std::end(moves))
            return Event_Skip;
        // The move is made on the key press; a character event of the same key is swallowed
        // without moving again.
        if (type == wxEVT_KEY_DOWN) {
            wxKeyEvent passed(static_cast<wxKeyEvent&>(event));
            passed.SetEventType(wxEVT_CHAR);
            // ProcessEvent runs the copy through this filter again. With the calendar as its
            // object it counts as inside and gets through; otherwise it would be swallowed as a
            // character and never arrive.
            passed.SetEventObject(m_calendar);
            passed.SetId(m_calendar->GetId());
            // Holds only during the call below, which reports the change before it returns. Enter
            // is left out, since it takes the day.
            m_movingByKey = key != WXK_RETURN && key != WXK_NUMPAD_ENTER;
            m_calendar->GetEventHandler()->ProcessEvent(passed);
            m_movingByKey = false;
        }
        return Event_Processed;
    }
    return Event_Skip;
}

bool CCalendarWnd::SetDate(const wxDateTime& date)
{
    if (!date.IsValid())
        return false;
    const bool done = m_calendar->SetDate(date);
    // Read back from the control rather than taken from the argument, since a date outside the
    // range is refused and the old month stays.
    m_shownMonth = m_calendar->GetDate();
    return done;
}

bool CCalendarWnd::SetDateMax(const wxDateTime& date)
{
    // The invalid default date leaves the range open towards the past.
    return m_calendar->SetDateRange(wxDefaultDateTime, date);
}

void CCalendarWnd::OnSelected(wxCalendarEvent& event)
{
    const wxDateTime picked = event.GetDate();
    // A double click, or Enter, comes as the other event type and passes both tests, so it always
    // picks.
    if (event.GetEventType() == wxEVT_CALENDAR_SEL_CHANGED && m_movingByKey) {
        m_shownMonth = picked;
        return;
    }
    // Paging to another month also changes the selection; only a day picked in the month shown counts.
    if (event.GetEventType() == wxEVT_CALENDAR_SEL_CHANGED &&
        (picked.GetMonth() != m_shownMonth.GetMonth() || picked.GetYear() != m_shownMonth.GetYear())) {
        // With March shown, paging to April selects a day in April: that only moves the month on,
        // and a click on another April day then counts as a pick.
        m_shownMonth = picked;
        return;
    }
    // Closed before the notice, so the command it leads to runs with the popup hidden and the
    // event filter gone.
    Dismiss();
    if (m_notifier != nullptr)
        m_notifier->Notify();
}

// ---- date field ----

CMFCRibbonBrmDateCtrl::CMFCRibbonBrmDateCtrl(wxWindow* parent, int id, int width, const wxString& label)
    : wxPanel(parent, NsCommand::WindowIdFor(id)), m_commandId(id)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_label = new wxStaticText(this, wxID_ANY, label);
    sizer->Add(m_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    // The button shows the date beside a drop-down arrow, at least as wide as a date needs.
    m_button = new wxButton(this, wxID_ANY, "00.00.0000", wxDefaultPosition, wxDefaultSize, wxBU_LEFT);
    m_button->SetBitmap(NsRibbonImages::DropArrow());
    m_button->SetBitmapPosition(wxRIGHT);
    // Measured while the sample date is still the label. If a date needs 95, a width of 60 gives
    // 95 and a width of 120 stays 120.
    const wxSize fit = m_button->GetBestSize();
    m_button->SetMinSize(wxSize(std::max(width, fit.x), fit.y));
    m_button->SetSize(m_button->GetMinSize());
    m_button->SetLabel(wxString());
    m_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DropDownList(); });
    sizer->Add(m_button, 0, wxALIGN_CENTER_VERTICAL);
    SetSizer(sizer);
}

CMFCRibbonBrmDateCtrl::~CMFCRibbonBrmDateCtrl()
{
    // The calendar holds pointers to this field as owner and notifier, so it must not outlive it.
    if (m_calendar != nullptr)
        m_calendar->Destroy();
}

CCalendarWnd* CMFCRibbonBrmDateCtrl::GetCalendarWnd()
{
    if (m_calendar == nullptr) {
        m_calendar = new CCalendarWnd(this, this);
        // The limit goes in before the date, so the date is checked against the range in force.
        if (m_dateMax.IsValid())
            m_calendar->SetDateMax(m_dateMax);
        if (m_date.IsValid())
            m_calendar->SetDate(m_date);
    }
    return m_calendar;
}

void CMFCRibbonBrmDateCtrl::SetDate(const wxDateTime& date)
{
    // The calendar is made when it first opens, and takes the date then: a date set before costs no window.
    const bool done = m_calendar != nullptr ? m_calendar->SetDate(date) : date.IsValid();
    if (!done)
        NsGlobal::Assert(false, __LINE__, "CCalendarWnd::SetDate", "MFCRibbonBrmDateCtrl");
    SetDateText(date);
}

void CMFCRibbonBrmDateCtrl::SetDateText(const wxDateTime& date)
{
    // Takes an invalid date too: the field is then empty and its button blank.
    m_date = date;
    m_button->SetLabel(GetDateText());
}

wxString CMFCRibbonBrmDateCtrl::GetDateText() const
{
    return m_date.IsValid() ? m_date.Format(kDateFormat) : wxString();
}

wxString CMFCRibbonBrmDateCtrl::GetLabelText() const
{
    return m_label->GetLabel();
}

void CMFCRibbonBrmDateCtrl::SetDateMax(const wxDateTime& date)
{
    // Kept even without a calendar: GetCalendarWnd applies it when it makes one.
    m_dateMax = date;
    if (m_calendar != nullptr && !m_calendar->SetDateMax(date))
        NsGlobal::Assert(false, __LINE__, "CCalendarWnd::SetDateMax", "MFCRibbonBrmDateCtrl");
}

void CMFCRibbonBrmDateCtrl::DropDownList()
{
    if (!m_dropDownEnabled || !IsEnabled())
        return;
    CCalendarWnd* calendar = GetCalendarWnd();
    if (calendar->TakeClosedByOwnerClick())
        return;   // the click that opened nothing closed the calendar
    // Arrow keys may have moved the calendar's selection before it was closed without a pick, so
    // it is put back to the field's date.
    if (m_date.IsValid())
        calendar->SetDate(m_date);
    const wxRect rect = GetScreenRect();
    // The middle of the field's lower edge, which Show centres the calendar on: a field at 100, 50
    // of size 80 by 24 gives 140, 74.
    calendar->Show(wxPoint(rect.x + rect.width / 2, rect.y + rect.height));
}

void CMFCRibbonBrmDateCtrl::Notify()
{
    const wxDateTime picked = GetCalendarWnd()->GetCalendar()->GetDate();
    // Picking the day the field already shows sends no command. An empty field accepts any valid
    // day.
    if (!picked.IsValid() || (m_date.IsValid() && picked.IsSameDate(m_date)))
        return;
    // Stored first, so the command's receiver reads the new date from the field.
    SetDateText(picked);
    NsCommand::SendCommand(this, m_commandId, false);
}

// ---- check box ----

CMFCRibbonBrmCheckBox::CMFCRibbonBrmCheckBox(wxWindow* parent, int id, const wxString& text)
    : wxCheckBox(parent, NsCommand::WindowIdFor(id), text)
{
    // A fixed dark red, which does not follow the system's colours.
    SetForegroundColour(wxColour(160, 0, 50));
}
