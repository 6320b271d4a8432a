/*
 * Puts a row of search controls on a panel and turns clicks, keys and page key events into one
 * search call to the page script, whose numeric answer becomes the status line. Button clicks,
 * keys typed in the bar and find keys forwarded from the page all meet in FindNext, which reads
 * phrase and options from the controls, so no second copy of them can go stale. The page is
 * fetched through a callback for each operation and held only while it runs. Showing or hiding
 * must be followed by a size event to the parent, which does the actual placing.
 */
#include "views/find_bar.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include "foundation/json_value.h"
#include "views/page_bridge.h"

const wchar_t* const CFindBar::kNotFoundText = L"\"%s\" was not found.";
const wchar_t* const CFindBar::kMatchText = L"Match %d of %d.";
// This text and the next start with a space because they are appended to the match line.
const wchar_t* const CFindBar::kFromTopText = L" Searched on from the top.";
const wchar_t* const CFindBar::kFromBottomText = L" Searched on from the bottom.";
const wchar_t* const CFindBar::kNoMoreBelowText = L"No more matches below: the end of the page is reached.";
const wchar_t* const CFindBar::kNoMoreAboveText = L"No more matches above: the top of the page is reached.";

namespace {

// A selection of the page short enough to be a phrase: one line, a few words.
constexpr std::size_t kLongestPrefill = 100;

}  // namespace

CFindBar::CFindBar(wxWindow* parent, std::function<std::shared_ptr<CPageBridge>()> page)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      m_page(std::move(page))
{
    // Stays hidden until Open, so the parent's layout gives the whole area to the page meanwhile.
    Hide();
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Find:"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    // The controls are created in the order Tab visits them, so moving a creation line also
    // changes keyboard navigation.
    m_phrase = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(220, -1));
    row->Add(m_phrase, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_next = new wxButton(this, wxID_ANY, "Next");
    m_previous = new wxButton(this, wxID_ANY, "Previous");
    row->Add(m_next, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    row->Add(m_previous, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_matchCase = new wxCheckBox(this, wxID_ANY, "Match case");
    m_wrap = new wxCheckBox(this, wxID_ANY, "Wrap around");
    m_wrap->SetValue(true);
    row->Add(m_matchCase, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    row->Add(m_wrap, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    // Without auto-resizing, a long message can't widen the label; the sizer gives it whatever
    // width is left in the row.
    m_status = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    row->Add(m_status, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_close = new wxButton(this, wxID_ANY, "Close", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    row->Add(m_close, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxEXPAND | wxTOP | wxBOTTOM, 3);
    SetSizer(column);

    m_next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindNext(false); });
    m_previous->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindNext(true); });
    m_close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    // The char hook travels up from the focused child, so the bar sees a key before the text box
    // or a button acts on it.
    Bind(wxEVT_CHAR_HOOK, &CFindBar::OnCharHook, this);
}

void CFindBar::Open(const wxString& phrase)
{
    // A phrase of 100 characters is taken; one of 101, or one with a line break, leaves the
    // earlier phrase in the box.
    if (!phrase.empty() && phrase.length() <= kLongestPrefill && phrase.Find('\n') == wxNOT_FOUND)
        m_phrase->ChangeValue(phrase);
    if (!IsShown()) {
        Show();
        // The size event must come after Show, since the parent's layout makes room only for a bar
        // that is already shown.
        GetParent()->SendSizeEvent();
    }
    m_phrase->SetFocus();
    m_phrase->SelectAll();
}

void CFindBar::OpenWithSelection()
{
    // The callback can be empty or return null, for instance once the page has gone. The local
    // pointer keeps the page alive during the call.
    const std::shared_ptr<CPageBridge> page = m_page ? m_page() : nullptr;
    JsonValue selection;
    wxString phrase;
    if (page && page->Call("selection", JsonArray(), selection))
        phrase = wxString(NsPageValue::TextOf(NsPageValue::Member(selection, "text")));
    // Stripping comes first, so a selected word with a trailing line break still passes Open's
    // one-line test. A selection of blanks becomes empty and keeps the old phrase.
    Open(phrase.Strip(wxString::both));
}

bool CFindBar::IsFindKey(const std::wstring& key)
{
    return key == L"find" || key == L"findNext" || key == L"findPrevious";
}

void CFindBar::OnFindKey(const std::wstring& key)
{
    if (key == L"find" || GetPhrase().empty()) {
        OpenWithSelection();
        return;
    }
    // Opening with no argument keeps the phrase about to be searched, and makes the result
    // visible.
    if (!IsShown())
        Open();
    FindNext(key == L"findPrevious");
}

void CFindBar::Close()
{
    const std::shared_ptr<CPageBridge> page = m_page ? m_page() : nullptr;
    // Sent even if the bar is already hidden, so marks left in the page are cleared either way.
    if (page)
        page->Post("findEnd");
    if (IsShown()) {
        Hide();
        GetParent()->SendSizeEvent();
    }
    if (page && page->GetWebView() != nullptr)
        page->GetWebView()->SetFocus();
}

CFindBar::Outcome CFindBar::FindNext(bool backwards)
{
    const wxString phrase = m_phrase->GetValue();
    const std::shared_ptr<CPageBridge> page = m_page ? m_page() : nullptr;
    JsonValue result;
    // The tests run left to right, so the page is called only with a phrase and when ready. A
    // failed call or an answer that isn't an object also ends as NoPhrase, with the old status
    // wiped.
    if (phrase.empty() || !page || !page->IsReady() ||
        !page->Call("find",
                    {NsPageValue::Text(phrase.ToStdWstring()), JsonValue(m_matchCase->GetValue()),
                     JsonValue(m_wrap->GetValue()), JsonValue(backwards)},
                    result) ||
        result.GetKind() != JSON_OBJECT) {
        ShowStatus(wxString(), false);
        return Outcome::NoPhrase;
    }
    const int count = NsPageValue::IntOf(NsPageValue::Member(result, "count"));
    const int before = NsPageValue::IntOf(NsPageValue::Member(result, "before"));
    const int index = NsPageValue::IntOf(NsPageValue::Member(result, "index"));
    // Zero matches is tested before the index, because an index of 0 means "no further match" only
    // when the page does hold some.
    if (count == 0) {
        ShowStatus(wxString::Format(wxString(kNotFoundText), phrase), true);
        return Outcome::NotFound;
    }
    // No match further on, and no wrapping: the selection stays.
    if (index == 0) {
        ShowStatus(backwards ? kNoMoreAboveText : kNoMoreBelowText, true);
        return Outcome::NoMore;
    }
    wxString text = wxString::Format(wxString(kMatchText), index, count);
    // A forward search that lands on a lower number than it started from must have wrapped: from
    // match 5 of 5 to match 1 gives "Match 1 of 5. Searched on from the top." Backwards the
    // comparison is reversed. A sole match found again has equal numbers and gets no note, and
    // neither does a search where before is 0.
    if (before > 0 && !backwards && index < before)
        text += kFromTopText;
    else if (before > 0 && backwards && index > before)
        text += kFromBottomText;
    ShowStatus(text, false);
    return Outcome::Found;
}

wxString CFindBar::GetPhrase() const
{
    return m_phrase->GetValue();
}

void CFindBar::SetPhrase(const wxString& phrase)
{
    // ChangeValue sends no text event, and no search is started here.
    m_phrase->ChangeValue(phrase);
}

bool CFindBar::IsMatchCase() const
{
    return m_matchCase->GetValue();
}

void CFindBar::SetMatchCase(bool on)
{
    m_matchCase->SetValue(on);
}

bool CFindBar::IsWrap() const
{
    return m_wrap->GetValue();
}

void CFindBar::SetWrap(bool on)
{
    m_wrap->SetValue(on);
}

wxString CFindBar::GetStatusText() const
{
    return m_status->GetLabel();
}

void CFindBar::ShowStatus(const wxString& text, bool problem)
{
    // The colour is set on both paths, so a success after a failure loses the red.
    m_status->SetForegroundColour(problem ? wxColour(0xB0, 0x00, 0x20) : GetForegroundColour());
    m_status->SetLabel(text);
    // The tooltip carries the full message when the label is too narrow for it.
    m_status->SetToolTip(text);
    Layout();
}

void CFindBar::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Comparing the whole modifier set keeps combinations that include Alt out of the Ctrl
    // shortcuts.
    const bool ctrl = event.GetModifiers() == wxMOD_CONTROL || event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT);
    if (key == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
        Close();
    } else if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.ControlDown() && !event.AltDown()) {
        // Enter searches even while a button has the focus, Close included, because the event is
        // not passed on.
        FindNext(event.ShiftDown());
    } else if (key == WXK_F3 && !event.ControlDown() && !event.AltDown()) {
        FindNext(event.ShiftDown());
    } else if (ctrl && (key == 'G' || key == 'g')) {
        FindNext(event.ShiftDown());
    } else if (ctrl && !event.ShiftDown() && (key == 'F' || key == 'f')) {
        m_phrase->SetFocus();
        m_phrase->SelectAll();
    } else {
        // Keys not handled above must be skipped, or typing in the phrase box and moving with Tab
        // would stop working.
        event.Skip();
    }
}
