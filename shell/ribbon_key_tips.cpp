/*
 * Lets the keyboard drive the ribbon through an application-wide event filter that sees key
 * presses before the focused window does. FilterEvent sorts the events, OnKeyDown turns keys into
 * steps, and Show swaps in a level's targets and labels, after which PlaceLabels and
 * PlaceFocusRing put popups over the screen rectangles the layout reports. The labels run parallel
 * to the targets and the focus is an index into them or -1, so replacing the targets must reset
 * the focus as well. Running a button ends the tips first and defers the command, because this
 * object or the bar may be gone when the deferred call arrives.
 */
#include "shell/ribbon_key_tips.h"

#include <algorithm>
#include <set>

#include <wx/dcclient.h>
#include <wx/event.h>
#include <wx/popupwin.h>
#include <wx/ribbon/bar.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

using NsRibbon::ElementKind;
using NsRibbon::Target;

namespace NsRibbonKeyTips {

// A line break with nothing behind it does not count: "&Save\n" falls through to the ampersand
// search and still gives "S".
wxString KeyOf(const wxString& text)
{
    const int lineBreak = text.Find('\n');
    if (lineBreak != wxNOT_FOUND) {
        const wxString after = text.Mid(static_cast<size_t>(lineBreak) + 1);
        if (!after.empty())
            return after.Left(1).Upper();
    }
    // Comparing i + 1 with the length keeps the character after the ampersand readable and copes
    // with empty text, where length() - 1 would wrap round. A lone ampersand at the very end names
    // no key.
    for (size_t i = 0; i + 1 < text.length(); ++i) {
        if (text[i] != '&')
            continue;
        // A doubled ampersand is a shown "&", so both characters are passed over. "R&&D" gives no
        // key, while "A&&&B" gives "B".
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return wxString(text[i + 1]).Upper();
    }
    return wxString();
}

namespace {

// Expects upper case. Accented letters fail the test, so a target never gets a key outside plain A
// to Z and 0 to 9.
bool IsKeyCharacter(wxUniChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The order of the candidates is the order of preference. An empty result means that none of them
// is free, and AssignKeys then tries a wider set.
wxString FirstFree(const wxString& candidates, const std::set<wxString>& used)
{
    for (const wxUniChar c : candidates) {
        const wxString key = wxString(c).Upper();
        if (IsKeyCharacter(key[0]) && used.count(key) == 0)
            return key;
    }
    return wxString();
}

}  // namespace

// Earlier targets choose first: for "Save" and then "Send", the first takes S, and the second
// finds S used and takes E.
void AssignKeys(std::vector<Target>& targets)
{
    std::set<wxString> used;
    // Existing keys are collected before a new one is given out, so an early target cannot take
    // the key a later one already carries. "Find" before a target that holds F gets I.
    for (const Target& target : targets) {
        if (!target.keyTip.empty())
            used.insert(target.keyTip);
    }
    for (Target& target : targets) {
        if (!target.keyTip.empty())
            continue;
        // A word starts at a letter or digit that follows something else, so "Word count (all)"
        // yields "Wca".
        wxString initials;
        bool wordStart = true;
        for (const wxUniChar c : target.name) {
            const bool letter = wxIsalnum(c);
            if (letter && wordStart)
                initials += c;
            wordStart = !letter;
        }
        wxString key = FirstFree(initials, used);
        if (key.empty())
            key = FirstFree(target.name, used);
        // Nine digits and 26 letters are left to try here. When those are used up too, the key
        // stays empty and the target can be reached with the focus ring alone.
        if (key.empty())
            key = FirstFree("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", used);
        target.keyTip = key;
        if (!key.empty())
            used.insert(key);
    }
}

}  // namespace NsRibbonKeyTips

namespace {

// One key tip: the key in a small framed label, grey while its target is disabled.
class CKeyTipLabel : public wxPopupWindow {
public:
    CKeyTipLabel(wxWindow* parent, const wxString& key, bool enabled)
        : wxPopupWindow(parent, wxBORDER_NONE), m_key(key), m_enabled(enabled)
    {
        // OnPaint fills the whole label, so the system need not erase the background first, which
        // would flicker.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        // The bold font has to be set before the text is measured, or the label would be sized for
        // the thinner one.
        wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        font.SetWeight(wxFONTWEIGHT_BOLD);
        SetFont(font);
        const wxSize text = GetTextExtent(key);
        // A narrow letter still gets a square label: text of 6 by 15 pixels gives a width of
        // max(14, 19) = 19 and a height of 19.
        SetSize(std::max(text.x + 8, text.y + 4), text.y + 4);
        Bind(wxEVT_PAINT, &CKeyTipLabel::OnPaint, this);
    }

    const wxString& GetKey() const { return m_key; }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        const wxSize size = GetClientSize();
        dc.SetPen(wxPen(wxColour(60, 60, 60)));
        dc.SetBrush(wxBrush(wxColour(250, 250, 236)));
        dc.DrawRectangle(0, 0, size.x, size.y);
        dc.SetFont(GetFont());
        dc.SetTextForeground(m_enabled ? wxColour(20, 20, 20) : wxColour(150, 150, 150));
        const wxSize text = dc.GetTextExtent(m_key);
        dc.DrawText(m_key, (size.x - text.x) / 2, (size.y - text.y) / 2);
    }

    wxString m_key;
    // Taken when the label is made. A target whose state changes while the tips show keeps its
    // colour until Show makes new labels, but Run asks the layout again.
    bool m_enabled;
};

// Both the thickness of the ring's sides and the distance the target's rectangle grows, so the
// ring stands just outside the target.
constexpr int kRingWidth = 2;

// Where a target's label stands: under the middle of the tab row's targets and of large buttons, at the left
// edge of the others, half over the element.
wxPoint LabelPosition(const Target& target, const wxRect& rect, const wxSize& label)
{
    const bool centred = target.kind == ElementKind::CategoryTab || target.kind == ElementKind::TabButton ||
                         target.kind == ElementKind::QuickAccess || rect.height >= 40;
    // For a target at (100, 10) of 60 by 24 and a label of 20 by 18, the centred place is (120,
    // 24), astride the bottom edge at 33. The other place is (102, 13).
    if (centred)
        return wxPoint(rect.x + (rect.width - label.x) / 2, rect.GetBottom() - label.y / 2);
    return wxPoint(rect.x + 2, rect.y + (rect.height - label.y) / 2);
}

}  // namespace

CRibbonKeyTips::CRibbonKeyTips(CRibbonLayout& layout)
    : m_layout(layout), m_bar(layout.GetBar()), m_alive(std::make_shared<bool>(true))
{
    if (m_bar != nullptr) {
        // The handler holds its own copy of the flag, so it can tell that this object is gone
        // before it touches a member.
        m_bar->Bind(wxEVT_DESTROY, [this, alive = m_alive](wxWindowDestroyEvent& event) {
            event.Skip();
            if (!*alive || event.GetEventObject() != m_bar)
                return;
            // The labels and the ring are the bar's children and go with it.
            m_labels.clear();
            std::fill(std::begin(m_ring), std::end(m_ring), nullptr);
            m_targets.clear();
            m_level = Level::Hidden;
            m_bar = nullptr;
        });
    }
    // wxWidgets keeps the bare pointer, so the destructor has to take the filter out again.
    wxEvtHandler::AddFilter(this);
}

CRibbonKeyTips::~CRibbonKeyTips()
{
    *m_alive = false;
    // The flag is cleared before this, so calls still waiting in the event queue do nothing. If
    // the bar went first, its destroy handler has already emptied the labels and the ring, and
    // nothing is destroyed twice.
    wxEvtHandler::RemoveFilter(this);
    ClearLabels();
    for (wxPopupWindow*& side : m_ring) {
        if (side != nullptr)
            side->Destroy();
        side = nullptr;
    }
}

// The windows stay this class's to destroy. The pointers hold until the next Show or Hide.
std::vector<wxWindow*> CRibbonKeyTips::GetLabelWindows() const
{
    return std::vector<wxWindow*>(m_labels.begin(), m_labels.end());
}

// A dialog is a top-level window of its own, so keys typed in one do not reach the ribbon, even
// when the frame is its parent. A null object or one that is no window gives false.
bool CRibbonKeyTips::BelongsToFrame(wxObject* object) const
{
    auto* window = wxDynamicCast(object, wxWindow);
    return m_bar != nullptr && window != nullptr && wxGetTopLevelParent(window) == wxGetTopLevelParent(m_bar);
}

void CRibbonKeyTips::ShowTabRow()
{
    Show(Level::TabRow, m_layout.GetTabRowTargets());
}

void CRibbonKeyTips::ShowTabRowAtActiveCategory()
{
    // Show sets the focus to -1 and replaces the targets, so the search for the tab has to follow
    // it. Without a match there is simply no ring.
    ShowTabRow();
    const int category = static_cast<int>(m_layout.GetActiveCategory());
    for (size_t i = 0; i < m_targets.size(); ++i) {
        if (m_targets[i].kind == ElementKind::CategoryTab && m_targets[i].category == category)
            m_focus = static_cast<int>(i);
    }
    PlaceFocusRing();
}

void CRibbonKeyTips::ShowCategory(NsRibbon::Category category)
{
    // The page has to show before its labels are placed, since targets on a hidden page report an
    // empty rectangle and their labels would stay hidden.
    m_layout.ChooseCategory(category);
    Show(Level::Category, m_layout.GetCategoryTargets(category));
}

void CRibbonKeyTips::HideAndRestoreFocus()
{
    // Read before Hide, which resets the level.
    const bool shown = m_level != Level::Hidden;
    Hide();
    wxWindow* before = m_focusBefore.get();
    m_focusBefore = nullptr;
    // The focus goes back only if the bar still has it. If another window took it meanwhile, that
    // one keeps it. The weak reference turns null when the earlier window has been destroyed.
    if (shown && before != nullptr && wxWindow::FindFocus() == m_bar)
        before->SetFocus();
}

// Leaves the keyboard focus where it is, which suits a mouse click that settles the focus itself.
// HideAndRestoreFocus adds the way back.
void CRibbonKeyTips::Hide()
{
    m_level = Level::Hidden;
    m_targets.clear();
    m_focus = -1;
    ClearLabels();
    PlaceFocusRing();
}

void CRibbonKeyTips::ClearLabels()
{
    for (wxPopupWindow* label : m_labels)
        label->Destroy();
    m_labels.clear();
}

void CRibbonKeyTips::Show(Level level, std::vector<Target> targets)
{
    if (m_bar == nullptr)
        return;
    ClearLabels();
    // Remembered only on entering from hidden. Going from the tab row to a category finds the
    // focus on the bar, and storing that would lose the window to return to.
    if (m_level == Level::Hidden) {
        wxWindow* focus = wxWindow::FindFocus();
        m_focusBefore = focus != m_bar ? focus : nullptr;
        m_bar->SetFocus();
    }
    m_level = level;
    m_targets = std::move(targets);
    m_focus = -1;
    // The tab row is drawn, so its tabs stand where the art last drew them.
    m_bar->Update();
    // Targets that are off screen get a label too, so that label i belongs to target i.
    // PlaceLabels hides those.
    for (const Target& target : m_targets)
        m_labels.push_back(new CKeyTipLabel(m_bar, target.keyTip, m_layout.IsTargetEnabled(target)));
    PlaceLabels();
}

void CRibbonKeyTips::PlaceLabels()
{
    for (size_t i = 0; i < m_labels.size() && i < m_targets.size(); ++i) {
        const wxRect rect = m_layout.GetTargetScreenRect(m_targets[i]);
        if (rect.IsEmpty()) {
            m_labels[i]->Hide();
            continue;
        }
        m_labels[i]->Move(LabelPosition(m_targets[i], rect, m_labels[i]->GetSize()));
        m_labels[i]->Show();
    }
    PlaceFocusRing();
}

void CRibbonKeyTips::StepBack()
{
    if (m_level == Level::Category) {
        // Back to the tab row, its ring on the category that was open.
        const int category = static_cast<int>(m_layout.GetActiveCategory());
        // Show rebuilds the targets and clears the focus, so the tab is looked up afterwards.
        ShowTabRow();
        for (size_t i = 0; i < m_targets.size(); ++i) {
            if (m_targets[i].kind == ElementKind::CategoryTab && m_targets[i].category == category)
                m_focus = static_cast<int>(i);
        }
        PlaceFocusRing();
        return;
    }
    HideAndRestoreFocus();
}

// The step is 1 or -1. Adding the count before the remainder keeps the index from going negative:
// with five targets, 0 and a step of -1 give (0 - 1 + 5) % 5 = 4.
void CRibbonKeyTips::MoveFocus(int step)
{
    const int count = static_cast<int>(m_targets.size());
    if (count == 0)
        return;
    int index = m_focus;
    // At most one round, so the loop ends when no target is enabled and on screen, and the ring
    // stays as it was. Without a ring, the first try is the end target itself.
    for (int tried = 0; tried < count; ++tried) {
        if (index < 0)
            index = step > 0 ? 0 : count - 1;
        else
            index = (index + step + count) % count;
        if (m_layout.IsTargetEnabled(m_targets[static_cast<size_t>(index)]) &&
            !m_layout.GetTargetScreenRect(m_targets[static_cast<size_t>(index)]).IsEmpty()) {
            m_focus = index;
            break;
        }
    }
    PlaceFocusRing();
}

void CRibbonKeyTips::TabFocus(bool forward)
{
    if (m_leave) {
        // The next target the ring can stand on, in the Tab's direction; none left: out of the ribbon.
        const int count = static_cast<int>(m_targets.size());
        const int step = forward ? 1 : -1;
        bool found = false;
        // Unlike MoveFocus this does not wrap. Without a ring it starts at the first target, or at
        // the last for Shift+Tab. With no targets the loop does not run and the keyboard is handed
        // on.
        for (int index = m_focus < 0 ? (forward ? 0 : count - 1) : m_focus + step; index >= 0 && index < count;
             index += step) {
            const Target& target = m_targets[static_cast<size_t>(index)];
            if (m_layout.IsTargetEnabled(target) && !m_layout.GetTargetScreenRect(target).IsEmpty()) {
                m_focus = index;
                found = true;
                break;
            }
        }
        if (!found) {
            Hide();
            // The handler decides where the keyboard goes, so the remembered window is dropped
            // rather than given the focus.
            m_focusBefore = nullptr;
            // A copy, so the function being run stays alive even if it sets a new handler.
            const auto leave = m_leave;
            leave(forward);
            return;
        }
        PlaceFocusRing();
        return;
    }
    MoveFocus(forward ? 1 : -1);
}

void CRibbonKeyTips::PlaceFocusRing()
{
    if (m_focus < 0 || static_cast<size_t>(m_focus) >= m_targets.size() || m_bar == nullptr) {
        // Gone rather than hidden: a hidden side placed anew shows up where it stood before.
        for (wxPopupWindow*& side : m_ring) {
            if (side != nullptr)
                side->Destroy();
            side = nullptr;
        }
        return;
    }
    // A target at (100, 10) of 60 by 24 grows to (98, 8) of 64 by 28. The lower side then covers
    // rows 34 and 35, just below the target's last row, 33.
    const wxRect rect = m_layout.GetTargetScreenRect(m_targets[static_cast<size_t>(m_focus)]).Inflate(kRingWidth);
    const wxRect sides[4] = {
        wxRect(rect.x, rect.y, rect.width, kRingWidth),
        wxRect(rect.x, rect.GetBottom() - kRingWidth + 1, rect.width, kRingWidth),
        wxRect(rect.x, rect.y, kRingWidth, rect.height),
        wxRect(rect.GetRight() - kRingWidth + 1, rect.y, kRingWidth, rect.height),
    };
    // Four thin popups rather than one large one leave the target itself uncovered. They are made
    // on first use and moved from then on.
    for (int i = 0; i < 4; ++i) {
        if (m_ring[i] == nullptr) {
            m_ring[i] = new wxPopupWindow(m_bar, wxBORDER_NONE);
            m_ring[i]->SetBackgroundColour(wxColour(20, 80, 200));
        }
        m_ring[i]->SetSize(sides[i]);
        m_ring[i]->Show();
        m_ring[i]->Refresh();
    }
}

void CRibbonKeyTips::Run(size_t index)
{
    if (index >= m_targets.size())
        return;
    // A copy, because ending the tips empties m_targets and the deferred call needs the target
    // later.
    const Target target = m_targets[index];
    // The bell sounds and the tips stay up, so another key can be tried.
    if (!m_layout.IsTargetEnabled(target)) {
        wxBell();
        return;
    }
    if (target.kind == ElementKind::CategoryTab) {
        ShowCategory(static_cast<NsRibbon::Category>(target.category));
        return;
    }
    HideAndRestoreFocus();
    // After the key's own handling has ended, so that a menu or dialog the target opens starts from a settled
    // state.
    m_bar->CallAfter([this, target, alive = m_alive] {
        // The flag is tested first: m_bar may be read only while this object exists.
        if (*alive && m_bar != nullptr)
            m_layout.RunTarget(target);
    });
}

// Event_Processed swallows the key, and Event_Skip lets it go on to the window with the focus.
int CRibbonKeyTips::OnKeyDown(wxKeyEvent& event)
{

    const int code = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (m_level == Level::Hidden) {
        // Alt alone shows the tips when it is released with no other key pressed meanwhile; Alt with a key
        // goes on to the window with the focus as it is.
        m_altAlone = code == WXK_ALT && (modifiers & ~wxMOD_ALT) == 0;
        if (code == WXK_F10 && modifiers == wxMOD_NONE) {
            ShowTabRow();
            return Event_Processed;
        }
        return Event_Skip;
    }
    // While the tips show, Alt pressed and released alone ends them when FilterEvent sees the
    // release.
    m_altAlone = code == WXK_ALT;
    // Modifier keys are swallowed here, or the Shift of a Shift+Tab would reach the end of this
    // method and sound the bell.
    if (code == WXK_ALT || code == WXK_SHIFT || code == WXK_CONTROL || code == WXK_WINDOWS_LEFT ||
        code == WXK_WINDOWS_RIGHT)
        return Event_Processed;
    // Shift is not in this list, because Shift+Tab belongs to the tips.
    if ((modifiers & (wxMOD_CONTROL | wxMOD_ALT | wxMOD_META)) != 0) {
        // A shortcut ends the key tips and does what it does.
        HideAndRestoreFocus();
        return Event_Skip;
    }
    // Worked out before the switch, since opening a category replaces the targets and sets m_focus
    // to -1.
    const bool onCategoryTab = m_focus >= 0 && m_targets[static_cast<size_t>(m_focus)].kind ==
                                                   ElementKind::CategoryTab;
    switch (code) {
    case WXK_ESCAPE:
        StepBack();
        return Event_Processed;
    case WXK_F10:
        HideAndRestoreFocus();
        return Event_Processed;
    case WXK_TAB:
        TabFocus(!event.ShiftDown());
        return Event_Processed;
    case WXK_DOWN:
        // Down on a tab opens its category. The new level starts without a ring, so MoveFocus(1)
        // puts it on the first usable element.
        if (m_level == Level::TabRow && onCategoryTab) {
            ShowCategory(static_cast<NsRibbon::Category>(m_targets[static_cast<size_t>(m_focus)].category));
            MoveFocus(1);
            return Event_Processed;
        }
        MoveFocus(1);
        return Event_Processed;
    case WXK_RIGHT:
        MoveFocus(1);
        return Event_Processed;
    case WXK_LEFT:
    case WXK_UP:
        MoveFocus(-1);
        return Event_Processed;
    case WXK_SPACE:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (m_focus >= 0) {
            const bool category = onCategoryTab;
            Run(static_cast<size_t>(m_focus));
            if (category)
                MoveFocus(1);
        }
        return Event_Processed;
    default:
        break;
    }
    // Some key events carry no character, and the key code then stands in if it is ASCII. Codes
    // such as those of the arrow keys lie above that range in wxWidgets and are kept out.
    wxChar typed = event.GetUnicodeKey();
    if (typed == WXK_NONE && code > 0 && code < 128)
        typed = static_cast<wxChar>(code);
    const wxString key = wxString(typed).Upper();
    for (size_t i = 0; i < m_targets.size(); ++i) {
        // Targets may be left without a key, so an empty string must not count as a match.
        if (!key.empty() && m_targets[i].keyTip == key) {
            Run(i);
            return Event_Processed;
        }
    }
    wxBell();
    return Event_Processed;
}

// Called for the whole application's events, so the event type and the frame are checked before
// anything is done. Event_Skip leaves the event to its normal handling.
int CRibbonKeyTips::FilterEvent(wxEvent& event)
{
    if (m_bar == nullptr)
        return Event_Skip;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_KEY_DOWN) {
        if (!BelongsToFrame(event.GetEventObject())) {
            m_altAlone = false;
            return Event_Skip;
        }
        return OnKeyDown(static_cast<wxKeyEvent&>(event));
    }
    if (type == wxEVT_KEY_UP) {
        const auto& key = static_cast<wxKeyEvent&>(event);
        // While the tips show, key releases are swallowed like their presses, so the focused
        // window does not get half a keystroke.
        if (key.GetKeyCode() != WXK_ALT || !m_altAlone || !BelongsToFrame(event.GetEventObject()))
            return m_level == Level::Hidden ? Event_Skip : Event_Processed;
        m_altAlone = false;
        if (m_level == Level::Hidden)
            ShowTabRow();
        else
            HideAndRestoreFocus();
        return Event_Processed;
    }
    // The click or wheel turn still reaches its window. The tips just go, without moving the focus
    // back.
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN ||
        type == wxEVT_MOUSEWHEEL) {
        m_altAlone = false;
        if (m_level != Level::Hidden)
            Hide();
        return Event_Skip;
    }
    if (type == wxEVT_KILL_FOCUS || type == wxEVT_CLOSE_WINDOW) {
        // Alt that went to a window manager's key (Alt+Tab, Alt+F4) takes the focus away or asks the window
        // to close before it is released: no tips then.
        m_altAlone = false;
        // Losing the focus does not end the tips, since showing them moves the focus to the bar. A
        // request to close does.
        if (type == wxEVT_CLOSE_WINDOW && m_level != Level::Hidden)
            Hide();
        return Event_Skip;
    }
    // What follows concerns the frame itself, so the same events from its children are passed
    // over.
    if (m_level == Level::Hidden || event.GetEventObject() != wxGetTopLevelParent(m_bar))
        return Event_Skip;
    if (type == wxEVT_ACTIVATE && !static_cast<wxActivateEvent&>(event).GetActive()) {
        HideAndRestoreFocus();
    } else if (type == wxEVT_SIZE || type == wxEVT_MOVE) {
        // The frame lays itself out again (also when another category shows): the labels follow their
        // targets once it has.
        m_bar->CallAfter([this, alive = m_alive] {
            // The tips may have ended by the time this runs. PlaceLabels then finds no labels and
            // no focus and shows nothing.
            if (*alive && m_bar != nullptr)
                PlaceLabels();
        });
    }
    return Event_Skip;
}
