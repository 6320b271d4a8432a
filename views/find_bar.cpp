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
const wchar_t* const CFindBar::kMatchesText = L"%d matches.";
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
    Hide();
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Find:"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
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
    Bind(wxEVT_CHAR_HOOK, &CFindBar::OnCharHook, this);
}

void CFindBar::Open(const wxString& phrase)
{
    if (!phrase.empty() && phrase.length() <= kLongestPrefill && phrase.Find('\n') == wxNOT_FOUND)
        m_phrase->ChangeValue(phrase);
    if (!IsShown()) {
        Show();
        GetParent()->SendSizeEvent();
    }
    m_phrase->SetFocus();
    m_phrase->SelectAll();
}

void CFindBar::OpenWithSelection()
{
    const std::shared_ptr<CPageBridge> page = m_page ? m_page() : nullptr;
    JsonValue selection;
    wxString phrase;
    if (page && page->Call("selection", JsonArray(), selection))
        phrase = wxString(NsPageValue::TextOf(NsPageValue::Member(selection, "text")));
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
    if (!IsShown())
        Open();
    FindNext(key == L"findPrevious");
}

void CFindBar::Close()
{
    const std::shared_ptr<CPageBridge> page = m_page ? m_page() : nullptr;
    if (page)
        EndSearch(*page);
    if (IsShown()) {
        Hide();
        GetParent()->SendSizeEvent();
    }
    if (page && page->GetWebView() != nullptr)
        page->GetWebView()->SetFocus();
}

void CFindBar::EndSearch(CPageBridge& page)
{
    if (m_searching && m_enginePage.lock().get() == &page)
        ForgetPhrase(page);
}

void CFindBar::ForgetPhrase(CPageBridge& page)
{
    m_searching = false;
    if (m_enginePhrase.empty())
        return;
    // The engine's end of a search (an empty phrase) would also drop the page's selection; the same phrase
    // in the other case, only counted, ends the search as well and leaves the selection alone.
    m_engineCase = !m_engineCase;
    page.Find(m_enginePhrase, m_engineCase ? wxWEBVIEW_FIND_MATCH_CASE : 0);
}

bool CFindBar::ReadPlace(CPageBridge& page, const wxString& phrase, bool matchCase, Place& place) const
{
    JsonValue result;
    if (!page.Call("findPlace", {NsPageValue::Text(phrase.ToStdWstring()), JsonValue(matchCase)}, result) ||
        result.GetKind() != JSON_OBJECT)
        return false;
    place.index = NsPageValue::IntOf(NsPageValue::Member(result, "index"));
    place.count = NsPageValue::IntOf(NsPageValue::Member(result, "count"));
    place.start = NsPageValue::IntOf(NsPageValue::Member(result, "start"));
    return true;
}

CFindBar::Outcome CFindBar::FindNext(bool backwards)
{
    const wxString phrase = m_phrase->GetValue();
    const std::shared_ptr<CPageBridge> page = m_page ? m_page() : nullptr;
    if (phrase.empty() || !page || !page->IsReady()) {
        ShowStatus(wxString(), false);
        return Outcome::NoPhrase;
    }
    const bool matchCase = m_matchCase->GetValue();
    const bool wrap = m_wrap->GetValue();
    if (m_enginePage.lock() != page) {
        // Another page: its find remembers nothing yet.
        m_enginePage = page;
        m_enginePhrase.clear();
        m_searching = false;
    }
    // The engine keeps the options a search started with: other options need a new search, which the page's
    // find starts for a phrase or a match case other than the last it was given.
    const bool samePhrase = m_enginePhrase == phrase && m_engineCase == matchCase;
    const bool newSearch = !m_searching || m_searchingWrap != wrap || !samePhrase;
    if (newSearch && samePhrase)
        ForgetPhrase(*page);

    // Where the selection stands now, kept to be put back should the engine find nothing further.
    Place before;
    ReadPlace(*page, phrase, matchCase, before);
    JsonValue kept;
    page->Call("keepSelection", JsonArray(), kept);
    int flags = wxWEBVIEW_FIND_HIGHLIGHT_RESULT;
    if (matchCase)
        flags |= wxWEBVIEW_FIND_MATCH_CASE;
    if (wrap)
        flags |= wxWEBVIEW_FIND_WRAP;
    if (backwards)
        flags |= wxWEBVIEW_FIND_BACKWARDS;
    const long result = page->Find(phrase, flags);
    m_enginePhrase = phrase;
    m_engineCase = matchCase;
    m_searchingWrap = wrap;
    m_searching = true;

    Place after;
    const bool placed = ReadPlace(*page, phrase, matchCase, after);
    if ((newSearch && result == 0) || (placed && after.count == 0)) {
        ShowStatus(wxString::Format(wxString(kNotFoundText), phrase), true);
        return Outcome::NotFound;
    }
    // The same search again moves from match to match; without wrapping, a selection that stays (or that
    // the engine let go of, finding nothing) had nowhere to go.
    const bool moved = after.index > 0 && (after.start != before.start || before.index == 0);
    if (!wrap && (after.index == 0 || (!newSearch && !moved))) {
        if (NsPageValue::BoolOf(kept))
            page->Post("restoreSelection");
        ShowStatus(backwards ? kNoMoreAboveText : kNoMoreBelowText, true);
        return Outcome::NoMore;
    }
    wxString text;
    if (after.index > 0)
        text = wxString::Format(wxString(kMatchText), after.index, after.count);
    else
        text = wxString::Format(wxString(kMatchesText), after.count);
    if (before.index > 0 && after.index > 0 && !backwards && after.index < before.index)
        text += kFromTopText;
    else if (before.index > 0 && after.index > 0 && backwards && after.index > before.index)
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
    m_status->SetForegroundColour(problem ? wxColour(0xB0, 0x00, 0x20) : GetForegroundColour());
    m_status->SetLabel(text);
    m_status->SetToolTip(text);
    Layout();
}

void CFindBar::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool ctrl = event.GetModifiers() == wxMOD_CONTROL || event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT);
    if (key == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
        Close();
    } else if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.ControlDown() && !event.AltDown()) {
        FindNext(event.ShiftDown());
    } else if (key == WXK_F3 && !event.ControlDown() && !event.AltDown()) {
        FindNext(event.ShiftDown());
    } else if (ctrl && (key == 'G' || key == 'g')) {
        FindNext(event.ShiftDown());
    } else if (ctrl && !event.ShiftDown() && (key == 'F' || key == 'f')) {
        m_phrase->SetFocus();
        m_phrase->SelectAll();
    } else {
        event.Skip();
    }
}
