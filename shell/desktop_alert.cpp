/*
 * Shows small alert windows that slide into place and close on a click, a timer or a close
 * request. NsGlobal::DesktopAlert picks the icon, creates the window object and calls ShowAlert,
 * which lays out the text, gets a place from the shared position table and starts the slide and
 * close timers. Click, close timer and close request all end in CloseAlert, which frees the place
 * and has wx destroy the window. The icons are loaded once for the process and freed by a wx
 * module.
 */
#include "shell/desktop_alert.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/module.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include "foundation/log.h"
#include "platform/wx/accessible.h"
#include "foundation/program_timings.h"
#include "res/resources.h"


namespace {

constexpr int kIconSize = 32;
constexpr int kIconCount = 3;
constexpr int kSlideSteps = 8;
constexpr int kSlideStepMs = 15;
constexpr int kAlertWidth = 300;
constexpr int kPadding = 10;
wxColour BackColour() { return wxColour(255, 255, 236); }
wxColour TextColour() { return wxColour(32, 32, 32); }
wxColour EdgeColour() { return wxColour(125, 125, 125); }

// Returns a reference to the pointer itself so that loading and freeing can set it; null means not
// loaded yet.
std::vector<wxBitmap>*& IconList()
{
    static std::vector<wxBitmap>* icons = nullptr;
    return icons;
}

// Loads the strip of three icons on a magenta background into the process-wide list.
void LoadIcons()
{
    if (IconList() != nullptr)
        return;
    // The list is stored even when the image is missing or unreadable, so loading is tried once
    // and GetDesktopAlertIcon can dereference the pointer.
    auto* icons = new std::vector<wxBitmap>();
    std::string bytes;
    if (QuilletRes::Find("images/alert_icons.png", bytes)) {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        wxLogNull quiet;
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        wxImage strip;
        if (strip.LoadFile(stream, wxBITMAP_TYPE_PNG) && strip.GetHeight() >= kIconSize) {
            strip.SetMaskColour(255, 0, 255);
            // Only icons lying wholly inside the strip are cut out: a strip 70 pixels wide gives
            // two, since 64 fits and 96 does not.
            for (int i = 0; i < kIconCount && (i + 1) * kIconSize <= strip.GetWidth(); ++i)
                icons->push_back(wxBitmap(strip.GetSubImage(wxRect(i * kIconSize, 0, kIconSize, kIconSize))));
        }
    }
    IconList() = icons;
}

// Frees the icon list when wx shuts down.
class CDesktopAlertModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        // Bitmaps in a plain static vector would outlive wx, so they go here.
        delete IconList();
        IconList() = nullptr;
    }

private:
    wxDECLARE_DYNAMIC_CLASS(CDesktopAlertModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(CDesktopAlertModule, wxModule);

// The text with each word that is wider than the room (a long web address has no space to wrap at) broken
// into lines that fit, measured in the window's font; the label's wrapping at spaces does the rest.
wxString BreakLongWords(const wxString& text, int room, const wxWindow* measurer)
{
    wxString result;
    wxString word;
    const auto flush = [&] {
        // Each pass cuts off the longest start that fits, but at least one character, so the loop
        // ends however small the room is. With characters 10 pixels wide and a room of 35,
        // "abcdefgh" becomes "abc", "def" and "gh".
        while (word.length() > 1 && measurer->GetTextExtent(word).x > room) {
            size_t fits = 1;
            while (fits + 1 < word.length() && measurer->GetTextExtent(word.Left(fits + 1)).x <= room)
                ++fits;
            result += word.Left(fits) + "\n";
            word = word.Mid(fits);
        }
        result += word;
        word.clear();
    };
    for (const wxUniChar c : text) {
        if (c == ' ' || c == '\n') {
            flush();
            result += c;
        } else {
            word += c;
        }
    }
    // The last word has no blank after it to trigger the flush.
    flush();
    return result;
}

AlertRect ScreenClientRect(wxWindow* window)
{
    const wxRect client = window->GetClientRect();
    const wxPoint origin = window->ClientToScreen(client.GetTopLeft());
    return AlertRect{origin.x, origin.y, client.width, client.height};
}

}  // namespace

CDesktopAlert::CDesktopAlert() : m_sequenceId(NextAlertSequenceId()), m_autoCloseMs(GetProgramTimings().alertLifeMs)
{
    NsGlobal::Trace(L"CDesktopAlert::CDesktopAlert");
}

CDesktopAlert::~CDesktopAlert()
{
    NsGlobal::Trace(L"CDesktopAlert::~CDesktopAlert");
    m_closeTimer.Stop();
    m_slideTimer.Stop();
    // Covers a window destroyed without CloseAlert, for instance together with its owner.
    RemoveFromMap();
}

// Returns false only when the window cannot be created; the caller then still has to delete the
// object. The size must be settled before InsertInMap, which passes it to the position table.
bool CDesktopAlert::ShowAlert(wxWindow* owner, const CDesktopAlertInfo& info)
{
    NsGlobal::Trace(L"CDesktopAlert::ShowAlert");
    m_text = info.text;
    m_icon = info.icon;
    const long style = wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW | wxBORDER_NONE | wxSTAY_ON_TOP
                       | (owner != nullptr ? wxFRAME_FLOAT_ON_PARENT : 0);
    if (!Create(owner, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, style))
        return false;
    m_owner = owner;
    // Screen readers announce it as an alert, by its text, as it shows.
    NsAccessible::Describe(this, m_text, NsAccessible::Role::Alert);
    // A panel fills the frame and carries the icon, the text and the clicks.
    m_panel = new wxPanel(this, wxID_ANY);
    // wxAutoBufferedPaintDC in OnPaint requires this background style.
    m_panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_panel->SetBackgroundColour(BackColour());

    // The size follows the text, wrapped to the alert's width beside the icon.
    const int left = kPadding * 2 + kIconSize;
    // The text is shown as given: an "&" in it (a web address's query) marks no mnemonic.
    const int room = kAlertWidth - left - kPadding;
    // The text starts at 52 pixels and has 300 - 52 - 10 = 238 to wrap in. The label is created
    // empty because BreakLongWords needs it to measure in its font.
    m_label = new wxStaticText(m_panel, wxID_ANY, wxString(), wxPoint(left, kPadding));
    m_label->SetForegroundColour(TextColour());
    m_label->SetLabel(wxControl::EscapeMnemonics(BreakLongWords(m_text, room, m_label)));
    m_label->Wrap(room);
    // Mouse events do not pass from a child to its parent, so the label needs the click handler as
    // well as the panel.
    m_label->Bind(wxEVT_LEFT_UP, &CDesktopAlert::OnClick, this);
    const wxSize textSize = m_label->GetBestSize();
    m_label->SetSize(textSize);
    // The icon sets the least height: text 16 pixels high gives 32 + 20 = 52, text 60 high gives
    // 80.
    SetClientSize(kAlertWidth, std::max(kIconSize, textSize.y) + 2 * kPadding);

    const wxSize size = GetClientSize();
    AlertRect alertRect{0, 0, size.x, size.y};
    const wxPoint here = GetPosition();
    alertRect.left = here.x;
    alertRect.top = here.y;
    const AlertPoint point = InsertInMap(alertRect);
    m_target = wxPoint(point.x, point.y);

    m_panel->Bind(wxEVT_PAINT, &CDesktopAlert::OnPaint, this);
    m_panel->Bind(wxEVT_LEFT_UP, &CDesktopAlert::OnClick, this);
    Bind(wxEVT_CLOSE_WINDOW, &CDesktopAlert::OnClose, this);
    // Both timers send their events to this window; the ids 1 and 2 lead each to its own handler.
    m_closeTimer.SetOwner(this, 1);
    m_slideTimer.SetOwner(this, 2);
    Bind(wxEVT_TIMER, &CDesktopAlert::OnCloseTimer, this, 1);
    Bind(wxEVT_TIMER, &CDesktopAlert::OnSlideTimer, this, 2);

    // Slides up into its place from a little below it.
    m_slideStep = 0;
    Move(m_target.x, m_target.y + size.y / 2);
    // The alert must not take the keyboard focus from the window the user is typing in.
    ShowWithoutActivating();
    m_slideTimer.Start(kSlideStepMs);
    // With a time of zero or less the alert stays until it is clicked or closed.
    if (m_autoCloseMs > 0)
        m_closeTimer.StartOnce(m_autoCloseMs);
    return true;
}

AlertPoint CDesktopAlert::InsertInMap(const AlertRect& alertRect)
{
    NsGlobal::Trace(L"CDesktopAlert::InsertInMap");
    AlertRect ownerRect;
    if (m_owner != nullptr)
        ownerRect = ScreenClientRect(m_owner);
    // Without an owner the table gets a null rectangle instead of an unset one.
    const AlertPoint point = GetAlertPositionTable().InsertInMap(
        m_owner, m_sequenceId, m_owner != nullptr ? &ownerRect : nullptr, alertRect);
    m_recorded = true;
    return point;
}

void CDesktopAlert::RemoveFromMap()
{
    NsGlobal::Trace(L"CDesktopAlert::RemoveFromMap");
    // The flag makes a second call harmless, as when the destructor runs after CloseAlert.
    if (!m_recorded)
        return;
    m_recorded = false;
    GetAlertPositionTable().RemoveFromMap(m_owner, m_sequenceId);
}

// Destroy may delete the window only later, from the event loop, so the timers are stopped first;
// a late tick could otherwise move the alert or close it again.
void CDesktopAlert::CloseAlert()
{
    m_closeTimer.Stop();
    m_slideTimer.Stop();
    RemoveFromMap();  // its place is free from now on, even before the window is gone
    Destroy();
}

void CDesktopAlert::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(m_panel);
    dc.SetBackground(wxBrush(BackColour()));
    dc.Clear();
    dc.SetPen(wxPen(EdgeColour()));
    // The transparent brush leaves the cleared background as it is and draws only the edge.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(m_panel->GetClientRect());
    if (m_icon.IsOk())
        dc.DrawBitmap(m_icon, kPadding, kPadding, true);
}

void CDesktopAlert::OnClick(wxMouseEvent&)
{
    CloseAlert();
}

void CDesktopAlert::OnCloseTimer(wxTimerEvent&)
{
    CloseAlert();
}

void CDesktopAlert::OnSlideTimer(wxTimerEvent&)
{
    ++m_slideStep;
    // The offset shrinks from half the height to zero: at a height of 52 the alert starts 26
    // pixels low, is 22 low after the first step and in place after the eighth, about 120 ms in
    // all.
    const int offset = (GetClientSize().y / 2) * (kSlideSteps - m_slideStep) / kSlideSteps;
    Move(m_target.x, m_target.y + std::max(offset, 0));
    if (m_slideStep >= kSlideSteps)
        m_slideTimer.Stop();
}

void CDesktopAlert::OnClose(wxCloseEvent&)
{
    CloseAlert();
}

namespace NsGlobal {

wxBitmap GetDesktopAlertIcon(int index)
{
    LoadIcons();
    const std::vector<wxBitmap>& icons = *IconList();
    // OnPaint skips a bitmap that is not valid, so the alert then shows its text alone.
    if (icons.empty())
        return wxBitmap();
    if (index < 0 || index >= static_cast<int>(icons.size()))
        index = 0;
    return icons[static_cast<std::size_t>(index)];
}

// The alert destroys itself when it closes, so the returned pointer is good only until then. Null
// means the program is closing or the window could not be created.
CDesktopAlert* DesktopAlert(wxWindow* owner, const wxString& text, int icon, int timeFactor)
{
    NsGlobal::Trace(L"NsGlobal::DesktopAlert");
    if (g_bAppClosing)
        return nullptr;
    auto* alert = new CDesktopAlert();
    // A factor of 2 doubles the usual life; zero or less keeps the one the constructor set.
    if (timeFactor > 0)
        alert->SetAutoCloseTime(timeFactor * GetProgramTimings().alertLifeMs);
    CDesktopAlertInfo info;
    info.icon = GetDesktopAlertIcon(icon);
    info.text = text;
    if (!alert->ShowAlert(owner, info)) {
        delete alert;
        return nullptr;
    }
    return alert;
}

}  // namespace NsGlobal
