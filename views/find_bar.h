// The find bar of a page's window: a phrase, Next and Previous, Match case and Wrap around, and a line that
// says what the last search found. The search runs in the page script (its "find" operation), in one pass
// over the page's shown text: it marks every match, selects the one it moves to, brings it into view and
// answers where that match stands among all of them. Closing the bar takes the marks away and leaves the
// last match selected.
//
// Keys in the bar (wherever its focus is): Enter and F3 find the next match, Shift with either the previous
// one, Ctrl+G and Ctrl+Shift+G likewise, Esc closes the bar.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/panel.h>
#include <wx/string.h>

class CPageBridge;
class wxButton;
class wxCheckBox;
class wxKeyEvent;
class wxStaticText;
class wxTextCtrl;

class CFindBar : public wxPanel {
public:
    // The page is asked for at every search (a view makes its page anew for some loads). The bar starts
    // hidden; its owner places it and the page (owner's size event) whenever the bar shows or hides.
    CFindBar(wxWindow* parent, std::function<std::shared_ptr<CPageBridge>()> page);

    // Shows the bar with the focus in the phrase box, its text selected; a non-empty phrase replaces it.
    void Open(const wxString& phrase = wxString());
    // The same with the page's selection as the phrase, when it is a short one.
    void OpenWithSelection();
    // The page's find keys (PageEvent::EditKey): "find" opens the bar; "findNext" and "findPrevious" search
    // again with its phrase, or open it while it has none.
    static bool IsFindKey(const std::wstring& key);
    void OnFindKey(const std::wstring& key);
    // Hides the bar, ends the search (its marks go, the last match stays selected) and gives the page the
    // focus.
    void Close();

    enum class Outcome {
        NoPhrase,  // nothing to look for (or no page)
        Found,     // a match is selected
        NotFound,  // the phrase is nowhere in the page
        NoMore,    // without wrapping: no further match in that direction; the selection stays
    };
    // The next match after the selection (the one before it when backwards); what came of it is shown on
    // the bar too.
    Outcome FindNext(bool backwards);

    wxString GetPhrase() const;
    void SetPhrase(const wxString& phrase);
    bool IsMatchCase() const;
    void SetMatchCase(bool on);
    bool IsWrap() const;
    void SetWrap(bool on);
    // What the bar says about the last search ("" before the first).
    wxString GetStatusText() const;

    // The bar's controls (for the window tests, which click them).
    wxTextCtrl* GetPhraseBox() const { return m_phrase; }
    wxButton* GetNextButton() const { return m_next; }
    wxButton* GetPreviousButton() const { return m_previous; }
    wxCheckBox* GetMatchCaseBox() const { return m_matchCase; }
    wxCheckBox* GetWrapBox() const { return m_wrap; }
    wxButton* GetCloseButton() const { return m_close; }

    // The bar's texts.
    static const wchar_t* const kNotFoundText;     // "\"%s\" was not found."
    static const wchar_t* const kMatchText;        // "Match %d of %d."
    static const wchar_t* const kFromTopText;      // " Searched on from the top."
    static const wchar_t* const kFromBottomText;   // " Searched on from the bottom."
    static const wchar_t* const kNoMoreBelowText;  // "No more matches below: the end of the page is reached."
    static const wchar_t* const kNoMoreAboveText;  // "No more matches above: the top of the page is reached."

private:
    void ShowStatus(const wxString& text, bool problem);
    void OnCharHook(wxKeyEvent& event);

    std::function<std::shared_ptr<CPageBridge>()> m_page;
    wxTextCtrl* m_phrase = nullptr;
    wxButton* m_next = nullptr;
    wxButton* m_previous = nullptr;
    wxCheckBox* m_matchCase = nullptr;
    wxCheckBox* m_wrap = nullptr;
    wxStaticText* m_status = nullptr;
    wxButton* m_close = nullptr;
};
