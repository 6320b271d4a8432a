// Editing a summary page as a user does, with real keys and clicks: the undo and redo keys, highlights that
// follow the user's edits (only the word an edit changes loses its highlight, and undo gives it back), keys
// that change no text leave the document unmarked, and the find bar.
#include "tests/ui/summary_window_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "model/named_entity_types.h"
#include "shell/dlg_save_all.h"
#include "shell/shell_notices.h"
#include "tests/ui/message_box_input.h"
#include "tests/ui/page_script.h"
#include "tests/ui/ui_input.h"
#include "views/find_bar.h"

namespace {

using UiTest::SummaryWindowTest;
using UiTest::WaitFor;

// Two sentences with the checked concepts "market" and "river" twice each.
const char kSentence1[] = "The market opened near the river and the market closed.";
const char kSentence2[] = "Traders left the river bank early.";

std::unique_ptr<CSummary> MarketSummary()
{
    const std::string reply = std::string("<summaryResult><structure>General</structure><topics/><items>") +
                              "<item><text>" + kSentence1 + "</text><weight>0.9</weight></item>" +
                              "<item><text>" + kSentence2 + "</text><weight>0.5</weight></item>" +
                              "</items><totalItemsCount>2</totalItemsCount><conceptTree><children>"
                              "<node><text>market</text><w>0.9</w><mp>true</mp></node>"
                              "<node><text>river</text><w>0.7</w><mp>true</mp></node>"
                              "</children></conceptTree><namedEntityTree><children/></namedEntityTree></summaryResult>";
    auto summary = std::make_unique<CSummary>();
    EXPECT_EQ(0, summary->Create(L"/tmp/market report.txt", SOURCE_FILE, 5, false));
    std::string error;
    EXPECT_EQ(0, summary->AttachXMLString(reply, error)) << error;
    return summary;
}

// The highlights of the summary section: each word with its offset in the section's text.
using Places = std::vector<std::pair<std::wstring, int>>;

Places SummaryHighlights(CViewSummary* view)
{
    Places places;
    for (const CHTMLLayout::HighlightInfo& hit : view->GetLayout().GetHighlights()) {
        if (hit.section == CHTMLLayout::SummaryId)
            places.emplace_back(hit.text, hit.start);
    }
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return places;
}

class SummaryEditing : public SummaryWindowTest {
protected:
    // The summary's text as the page shows it; the engine keeps two blanks in a row apart by making one of
    // them a no-break space, which counts as a blank here.
    std::wstring Text(CViewSummary* view)
    {
        std::wstring text;
        view->GetSummaryContent(text);
        std::replace(text.begin(), text.end(), L'\u00a0', L' ');
        return text;
    }
    bool WaitForText(CViewSummary* view, const std::wstring& text)
    {
        return WaitFor([&] { return Text(view) == text; });
    }
    // Clicks into the summary (the keyboard goes to the page), then puts the caret or selection where the
    // test needs it in the first line: from start to end (both offsets into the line's text).
    void Select(CViewSummary* view, int start, int end)
    {
        // The selection is set once the click's caret is there, or a late click would move it.
        ASSERT_TRUE(ClickIntoRow(view, kSummaryRow, 10));
        ASSERT_TRUE(UiTest::RunInPage(view->GetPage()->GetWebView(),
                                      wxString::Format("var n = document.getElementById('summaryDIV').firstChild;"
                                                       "var r = document.createRange(); r.setStart(n, %d); r.setEnd(n, %d);"
                                                       "var s = getSelection(); s.removeAllRanges(); s.addRange(r); 0",
                                                       start, end)));
    }
    static const wxColour kSummaryRow;
};

const wxColour SummaryEditing::kSummaryRow(0xEB, 0xF8, 0xFE);

std::wstring Wide(const char* text)
{
    return wxString::FromUTF8(text).ToStdWstring();
}

TEST_F(SummaryEditing, AnEditTakesOnlyTheHighlightOfTheWordItChangesAndTheUndoKeysGiveItBack)
{
    CViewSummary* view = Open(MarketSummary());
    ASSERT_NE(view, nullptr);
    const std::wstring filled = Wide(kSentence1) + L"\n" + Wide(kSentence2);
    ASSERT_EQ(Text(view), filled);
    const Places all = {{L"market", 4}, {L"river", 27}, {L"market", 41}, {L"river", 73}};
    ASSERT_EQ(SummaryHighlights(view), all);

    // A character typed inside the first "market": that word loses its highlight, the other three keep
    // theirs where they stand.
    Select(view, 7, 7);
    ASSERT_TRUE(UiInput::TypeText("X"));
    ASSERT_TRUE(WaitForText(view, L"The marXket" + filled.substr(10)));
    const Places edited = {{L"river", 28}, {L"market", 42}, {L"river", 74}};
    EXPECT_EQ(SummaryHighlights(view), edited);
    EXPECT_TRUE(view->GetDocument()->IsModified());

    // Ctrl+Z takes the character out again and the word's highlight comes back; Ctrl+Y and Ctrl+Shift+Z
    // redo the edit, and the highlight goes again.
    ASSERT_TRUE(UiInput::PressKey('z', wxMOD_CONTROL));
    ASSERT_TRUE(WaitForText(view, filled));
    EXPECT_EQ(SummaryHighlights(view), all);
    ASSERT_TRUE(UiInput::PressKey('y', wxMOD_CONTROL));
    ASSERT_TRUE(WaitForText(view, L"The marXket" + filled.substr(10)));
    EXPECT_EQ(SummaryHighlights(view), edited);
    ASSERT_TRUE(UiInput::PressKey('z', wxMOD_CONTROL));
    ASSERT_TRUE(WaitForText(view, filled));
    ASSERT_TRUE(UiInput::PressKey('z', wxMOD_CONTROL | wxMOD_SHIFT));
    ASSERT_TRUE(WaitForText(view, L"The marXket" + filled.substr(10)));
    EXPECT_EQ(SummaryHighlights(view), edited);
    ASSERT_TRUE(UiInput::PressKey('z', wxMOD_CONTROL));
    ASSERT_TRUE(WaitForText(view, filled));
    EXPECT_EQ(SummaryHighlights(view), all);

    // Words typed at the start of the line move every highlight along and take none.
    Select(view, 0, 0);
    ASSERT_TRUE(UiInput::TypeText("Hello "));
    ASSERT_TRUE(WaitForText(view, L"Hello " + filled));
    EXPECT_EQ(SummaryHighlights(view), (Places{{L"market", 10}, {L"river", 33}, {L"market", 47}, {L"river", 79}}));
    ASSERT_TRUE(UiInput::PressKey('z', wxMOD_CONTROL));
    ASSERT_TRUE(WaitForText(view, filled));
    EXPECT_EQ(SummaryHighlights(view), all);

    // A highlighted word deleted whole, or a letter typed right after one, takes its highlight; undo gives
    // it back.
    Select(view, 27, 32);
    ASSERT_TRUE(UiInput::PressKey(WXK_DELETE));
    ASSERT_TRUE(WaitForText(view, L"The market opened near the  and" + filled.substr(36)));
    EXPECT_EQ(SummaryHighlights(view), (Places{{L"market", 4}, {L"market", 36}, {L"river", 68}}));
    ASSERT_TRUE(UiInput::PressKey('z', wxMOD_CONTROL));
    ASSERT_TRUE(WaitForText(view, filled));
    EXPECT_EQ(SummaryHighlights(view), all);
    Select(view, 10, 10);
    ASSERT_TRUE(UiInput::TypeText("s"));
    ASSERT_TRUE(WaitForText(view, L"The markets" + filled.substr(10)));
    EXPECT_EQ(SummaryHighlights(view), (Places{{L"river", 28}, {L"market", 42}, {L"river", 74}}));
    ASSERT_TRUE(UiInput::PressKey('z', wxMOD_CONTROL));
    ASSERT_TRUE(WaitForText(view, filled));
    EXPECT_EQ(SummaryHighlights(view), all);
    // The page's caret is still in the summary after the undo keys.
    std::wstring caret;
    for (CHTMLLayout::cHtmlElement e = view->GetLayout().GetDocument().GetSelectedElement(true); e.IsValid();
         e = e.GetParent()) {
        if (e.GetId() == CHTMLLayout::SummaryId)
            caret = e.GetId();
    }
    EXPECT_EQ(caret, CHTMLLayout::SummaryId);
}

TEST_F(SummaryEditing, KeysThatChangeNoTextLeaveTheSummaryUnmarked)
{
    CViewSummary* view = Open(MarketSummary());
    ASSERT_NE(view, nullptr);
    CDocSummary* doc = view->GetDocument();
    ASSERT_TRUE(doc->SaveToHistory());
    ASSERT_FALSE(doc->IsModified());
    const std::wstring filled = Text(view);

    // Ctrl+F opens the find bar, Esc closes it; Ctrl+G with nothing to find again opens it too; the arrows
    // and Ctrl+C move and copy. None of them touches the text or marks the summary.
    Select(view, 4, 10);
    ASSERT_TRUE(UiInput::PressKey('c', wxMOD_CONTROL));
    ASSERT_TRUE(UiInput::PressKey('f', wxMOD_CONTROL));
    ASSERT_TRUE(WaitFor([&] { return view->GetFindBar() != nullptr && view->GetFindBar()->IsShown(); }));
    EXPECT_EQ(view->GetFindBar()->GetPhrase(), "market");
    ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(WaitFor([&] { return !view->GetFindBar()->IsShown(); }));
    view->GetFindBar()->SetPhrase(wxString());
    Select(view, 0, 0);
    ASSERT_TRUE(UiInput::PressKey('g', wxMOD_CONTROL));
    ASSERT_TRUE(WaitFor([&] { return view->GetFindBar()->IsShown(); }));
    ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(WaitFor([&] { return !view->GetFindBar()->IsShown(); }));
    Select(view, 0, 0);
    ASSERT_TRUE(UiInput::PressKey(WXK_RIGHT));
    ASSERT_TRUE(UiInput::PressKey(WXK_END, wxMOD_SHIFT));
    ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(PressHelpAndWait());
    EXPECT_EQ(Text(view), filled);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Tabs()->GetPageText(0), L"Summary of \"market report.txt\"");

    // A character typed does mark it.
    Select(view, 0, 0);
    ASSERT_TRUE(UiInput::TypeText("A"));
    ASSERT_TRUE(WaitForText(view, L"A" + filled));
    EXPECT_TRUE(WaitFor([&] { return doc->IsModified(); }));
}

// The page's selection: its text and where it starts in the page's text.
struct Selected {
    std::wstring text;
    int start = -1;
};

Selected PageSelection(CViewSummary* view)
{
    Selected selected;
    JsonValue info;
    if (view->GetPage()->Call("selection", JsonArray(), info))
        selected.text = NsPageValue::TextOf(NsPageValue::Member(info, "text"));
    JsonValue place;
    if (view->GetPage()->Call("findPlace", {JsonValue("market"), JsonValue(false)}, place))
        selected.start = NsPageValue::IntOf(NsPageValue::Member(place, "start"));
    return selected;
}

TEST_F(SummaryEditing, FindGoesFromMatchToMatchAndSaysPlainlyWhenThereIsNone)
{
    CViewSummary* view = Open(MarketSummary());
    ASSERT_NE(view, nullptr);
    CDocSummary* doc = view->GetDocument();
    ASSERT_TRUE(doc->SaveToHistory());
    ASSERT_TRUE(UiInput::Activate(m_frame));

    // Ctrl+F in the page opens the bar with the focus in its phrase box.
    Select(view, 0, 0);
    ASSERT_TRUE(UiInput::PressKey('f', wxMOD_CONTROL));
    ASSERT_TRUE(WaitFor([&] { return view->GetFindBar() != nullptr && view->GetFindBar()->IsShown(); }));
    CFindBar* bar = view->GetFindBar();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == bar->GetPhraseBox(); }));
    EXPECT_TRUE(bar->IsWrap());
    EXPECT_FALSE(bar->IsMatchCase());

    // "market" stands in the header (the file's name), the concept row and twice in the summary. The search
    // starts at the caret, in the summary: Enter finds its two, then goes on from the top.
    ASSERT_TRUE(UiInput::TypeText("market"));
    ASSERT_TRUE(WaitFor([&] { return bar->GetPhrase() == "market"; }));
    const auto findWith = [&](int key, int modifiers, const wxString& status) {
        return UiInput::PressKey(key, modifiers) && WaitFor([&] { return bar->GetStatusText() == status; }, std::chrono::seconds(5));
    };
    ASSERT_TRUE(findWith(WXK_RETURN, wxMOD_NONE, "Match 3 of 4.")) << bar->GetStatusText();
    const Selected third = PageSelection(view);
    EXPECT_EQ(third.text, L"market");
    ASSERT_TRUE(findWith(WXK_RETURN, wxMOD_NONE, "Match 4 of 4.")) << bar->GetStatusText();
    const Selected fourth = PageSelection(view);
    EXPECT_EQ(fourth.text, L"market");
    EXPECT_GT(fourth.start, third.start);
    UiInput::SaveScreenshot(m_frame, "find_bar");
    ASSERT_TRUE(findWith(WXK_F3, wxMOD_NONE, "Match 1 of 4. Searched on from the top.")) << bar->GetStatusText();
    // The Next button goes on, Shift+Enter goes back, and before the first match it goes on from the bottom.
    ASSERT_TRUE(UiInput::ClickCentre(bar->GetNextButton()));
    ASSERT_TRUE(WaitFor([&] { return bar->GetStatusText() == "Match 2 of 4."; })) << bar->GetStatusText();
    ASSERT_TRUE(findWith(WXK_RETURN, wxMOD_SHIFT, "Match 1 of 4.")) << bar->GetStatusText();
    ASSERT_TRUE(findWith(WXK_RETURN, wxMOD_SHIFT, "Match 4 of 4. Searched on from the bottom.")) << bar->GetStatusText();
    EXPECT_EQ(PageSelection(view).start, fourth.start);

    // Without wrapping, past the last match it says there is no more and the selection stays.
    ASSERT_TRUE(UiInput::ClickCentre(bar->GetWrapBox()));
    ASSERT_TRUE(WaitFor([&] { return !bar->IsWrap(); }));
    ASSERT_TRUE(findWith(WXK_RETURN, wxMOD_NONE, CFindBar::kNoMoreBelowText)) << bar->GetStatusText();
    EXPECT_EQ(PageSelection(view).start, fourth.start);
    ASSERT_TRUE(findWith(WXK_RETURN, wxMOD_SHIFT, "Match 3 of 4.")) << bar->GetStatusText();

    // A phrase that is nowhere; the case of a phrase counts when asked.
    ASSERT_TRUE(UiInput::ClickCentre(bar->GetPhraseBox()));
    ASSERT_TRUE(UiInput::PressKey('a', wxMOD_CONTROL));
    ASSERT_TRUE(UiInput::TypeText("nowhere"));
    ASSERT_TRUE(findWith(WXK_RETURN, wxMOD_NONE, "\"nowhere\" was not found.")) << bar->GetStatusText();
    ASSERT_TRUE(UiInput::PressKey('a', wxMOD_CONTROL));
    ASSERT_TRUE(UiInput::TypeText("Market"));
    ASSERT_TRUE(findWith(WXK_RETURN, wxMOD_NONE, "Match 4 of 4.")) << bar->GetStatusText();
    ASSERT_TRUE(UiInput::ClickCentre(bar->GetMatchCaseBox()));
    ASSERT_TRUE(WaitFor([&] { return bar->IsMatchCase(); }));
    ASSERT_TRUE(findWith(WXK_RETURN, wxMOD_NONE, "\"Market\" was not found.")) << bar->GetStatusText();

    // Esc closes the bar and gives the page the focus; nothing of it marked the summary.
    ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(WaitFor([&] { return !bar->IsShown(); }));
    UiInput::SaveScreenshot(m_frame, "find_bar_closed");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Text(view), Wide(kSentence1) + L"\n" + Wide(kSentence2));
}

// The find's current match, as the screen shows it in each visual style, has a colour far from every
// highlight colour any style paints (the rows of every style, concepts, named entities of every type).
TEST_F(SummaryEditing, TheCurrentMatchStandsApartFromEveryHighlightColour)
{
    CViewSummary* view = Open(MarketSummary());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(UiInput::Activate(m_frame));
    std::vector<wxColour> highlights = {wxColour("#1cccff"), wxColour("#1c77ff")};
    for (const int layout : {QCmd::ID_LAYOUT_OCTOPUS_GARDEN, QCmd::ID_LAYOUT_SAFARI, QCmd::ID_LAYOUT_MINT_CITRUS,
                             QCmd::ID_LAYOUT_TROPICAL_COCKTAIL}) {
        const NsSummaryLayout::ColorScheme& scheme = NsSummaryLayout::SchemeOfLayout(layout);
        for (const wchar_t* colour : {scheme.link, scheme.concepts, scheme.summary, scheme.namedEntities})
            highlights.emplace_back(wxString(colour));
    }
    for (int type = 0; type < NamedEntityTypeCount; ++type)
        highlights.emplace_back(wxString(NamedEntityHelper::GetTypeColor(NamedEntityHelper::GetTypeId(type))));
    // The other matches' mark: until the move is painted, the match the bar goes to still wears it.
    highlights.emplace_back("#ffff00");

    wxWebView* web = view->GetPage()->GetWebView();
    Select(view, 0, 0);
    ASSERT_TRUE(UiInput::PressKey('f', wxMOD_CONTROL));
    ASSERT_TRUE(WaitFor([&] { return view->GetFindBar() != nullptr && view->GetFindBar()->IsShown(); }));
    CFindBar* bar = view->GetFindBar();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == bar->GetPhraseBox(); }));
    ASSERT_TRUE(UiInput::TypeText("market"));
    ASSERT_TRUE(WaitFor([&] { return bar->GetPhrase() == "market"; }));
    for (const int layout : {QCmd::ID_LAYOUT_OCTOPUS_GARDEN, QCmd::ID_LAYOUT_SAFARI, QCmd::ID_LAYOUT_MINT_CITRUS,
                             QCmd::ID_LAYOUT_TROPICAL_COCKTAIL}) {
        SCOPED_TRACE(layout);
        Command(layout);
        ASSERT_TRUE(WaitShown(view));
        ASSERT_TRUE(UiInput::ClickCentre(bar->GetNextButton()));
        ASSERT_TRUE(WaitFor([&] { return bar->GetStatusText().StartsWith("Match "); })) << bar->GetStatusText();
        // The colour drawn most inside the match's box is its background.
        wxString box;
        ASSERT_TRUE(UiTest::RunInPage(web,
                                      "var r = getSelection().getRangeAt(0).getBoundingClientRect();"
                                      "[r.left, r.top, r.width, r.height].map(Math.round).join(' ')",
                                      &box));
        int left = 0, top = 0, width = 0, height = 0;
        ASSERT_EQ(std::sscanf(box.utf8_str(), "%d %d %d %d", &left, &top, &width, &height), 4) << box;
        ASSERT_GT(width, 4);
        wxColour drawn;
        ASSERT_TRUE(WaitFor([&] {
            const wxImage shot = UiTest::Capture(web);
            std::map<unsigned long, int> counts;
            for (int y = top + 1; y < top + height - 1 && y < shot.GetHeight(); ++y) {
                for (int x = left + 1; x < left + width - 1 && x < shot.GetWidth(); ++x)
                    ++counts[(shot.GetRed(x, y) << 16) | (shot.GetGreen(x, y) << 8) | shot.GetBlue(x, y)];
            }
            if (counts.empty())
                return false;
            const auto most = std::max_element(counts.begin(), counts.end(),
                                               [](const auto& a, const auto& b) { return a.second < b.second; });
            drawn = wxColour((most->first >> 16) & 0xFF, (most->first >> 8) & 0xFF, most->first & 0xFF);
            // Not a highlight's own colour: the match's colours are drawn.
            return std::none_of(highlights.begin(), highlights.end(), [&](const wxColour& c) { return c == drawn; }) &&
                   drawn != *wxWHITE;
        })) << drawn.GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
        auto distance = [](const wxColour& a, const wxColour& b) {
            return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) + std::abs(a.Blue() - b.Blue());
        };
        for (const wxColour& highlight : highlights) {
            EXPECT_GT(distance(drawn, highlight), 150) << drawn.GetAsString(wxC2S_HTML_SYNTAX).ToStdString()
                                                       << " against "
                                                       << highlight.GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
        }
        // Its edge: a line of one colour along the match's top and one along its bottom, a colour far from every
        // highlight's, from the match's own ground and from the page's white.
        const wxColour edge("#8833ff");
        for (const wxColour& other : highlights)
            EXPECT_GT(distance(edge, other), 150) << other.GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
        EXPECT_GT(distance(edge, drawn), 150);
        EXPECT_GT(distance(edge, *wxWHITE), 150);
        int topRun = 0, bottomRun = 0;
        ASSERT_TRUE(WaitFor([&] {
            const wxImage shot = UiTest::Capture(web);
            // The longest row of edge-coloured pixels in each half of the match's box, a few pixels beyond it.
            auto longestRun = [&](int from, int to) {
                int longest = 0;
                for (int y = std::max(from, 0); y < to && y < shot.GetHeight(); ++y) {
                    int run = 0;
                    for (int x = left; x < left + width && x < shot.GetWidth(); ++x) {
                        const wxColour pixel(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
                        run = distance(pixel, edge) < 60 ? run + 1 : 0;
                        longest = std::max(longest, run);
                    }
                }
                return longest;
            };
            topRun = longestRun(top - 3, top + height / 2);
            bottomRun = longestRun(top + height / 2, top + height + 4);
            return topRun > width * 3 / 4 && bottomRun > width * 3 / 4;
        })) << "edge runs " << topRun << " and " << bottomRun << " across a match " << width << " wide";
    }
    UiInput::SaveScreenshot(m_frame, "find_current_match");
}

TEST_F(SummaryEditing, ThePagesMenuOpensTheFindBar)
{
    CViewSummary* view = Open(MarketSummary());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(UiInput::Activate(m_frame));
    // The menu's "Find..." (the sixth line) is chosen with the keys once the menu is open.
    bool opened = false;
    m_frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        if (opened || event.GetMenu() == nullptr || event.GetMenu()->GetParent() != nullptr)
            return;
        opened = true;
        m_frame->CallAfter([menu = event.GetMenu()] {
            // The open menu holds the keyboard: the keys go to it.
            if (!UiInput::WaitForMenuOnScreen(menu))
                return;
            for (int i = 0; i < 5; ++i)
                EXPECT_TRUE(UiInput::PressKey(WXK_DOWN));
            EXPECT_TRUE(UiInput::PressKey(WXK_RETURN));
        });
    });
    ASSERT_TRUE(UiInput::ClickOnScreen(RowPoint(view, kSummaryRow, 10), wxMOUSE_BTN_RIGHT));
    ASSERT_TRUE(WaitFor([&] { return view->GetFindBar() != nullptr && view->GetFindBar()->IsShown(); },
                        std::chrono::seconds(15)));
    EXPECT_TRUE(opened);
    // The bar sits above the page, which keeps the rest of the window.
    const wxRect bar = view->GetFindBar()->GetRect();
    const wxRect page = view->GetPage()->GetWebView()->GetRect();
    EXPECT_EQ(bar.GetTop(), 0);
    EXPECT_EQ(page.GetTop(), bar.GetBottom() + 1);
    EXPECT_EQ(page.GetBottom(), view->GetClientSize().y - 1);
    // Its Close button takes it away again and the page fills the window.
    ASSERT_TRUE(UiInput::ClickCentre(view->GetFindBar()->GetCloseButton()));
    ASSERT_TRUE(WaitFor([&] { return !view->GetFindBar()->IsShown(); }));
    EXPECT_EQ(view->GetPage()->GetWebView()->GetRect(), wxRect(view->GetClientSize()));
}

TEST_F(SummaryEditing, AHistoryWindowHasTheFindBarToo)
{
    CViewSummary* summary = Open(MarketSummary());
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(WaitFor([&] { return m_frame->GetController().GetHistory().IsHistoryLoaded(); }));
    ASSERT_TRUE(summary->GetDocument()->SaveToHistory());
    CHistoryFile* entry = summary->GetDocument()->GetHistoryEntry();
    m_frame->HistoryDocOpen(entry);
    auto* view = dynamic_cast<CViewHistory*>(m_host->FindHistoryDoc(entry)->GetView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitFor([&] { return view->IsPageFilled(); }));
    ASSERT_TRUE(UiInput::Activate(m_frame));
    wxWindow* web = view->GetPage()->GetWebView();
    ASSERT_TRUE(ClickAt(web->GetScreenPosition() + wxPoint(40, web->GetSize().y - 40)));
    ASSERT_TRUE(UiInput::PressKey('f', wxMOD_CONTROL));
    ASSERT_TRUE(WaitFor([&] { return view->GetFindBar() != nullptr && view->GetFindBar()->IsShown(); }));
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == view->GetFindBar()->GetPhraseBox(); }));
    ASSERT_TRUE(UiInput::TypeText("river"));
    ASSERT_TRUE(UiInput::PressKey(WXK_RETURN));
    // The history page has the same rows: the concept line and the summary's two rivers.
    EXPECT_TRUE(WaitFor([&] { return view->GetFindBar()->GetStatusText().StartsWith("Match "); }))
        << view->GetFindBar()->GetStatusText();
    EXPECT_TRUE(view->GetFindBar()->GetStatusText().EndsWith(" of 3.")) << view->GetFindBar()->GetStatusText();
}

// Pure white pixels: the page shows none (every row has its colour); a stale area shows them.
long WhitePixels(const wxImage& image)
{
    long white = 0;
    const unsigned char* data = image.GetData();
    for (long i = 0; image.IsOk() && i < static_cast<long>(image.GetWidth()) * image.GetHeight(); ++i)
        white += data[3 * i] == 255 && data[3 * i + 1] == 255 && data[3 * i + 2] == 255;
    return white;
}

// The window's question before it closes, as the program asks it in a message box of its own over the window:
// Esc in the box is Cancel. Where the box stood, the page shows again at once.
TEST_F(SummaryEditing, ThePageIsWholeAgainAfterTheCloseQuestionIsCancelled)
{
    CViewSummary* view = Open(MarketSummary());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(UiInput::Activate(m_frame));
    wxWindow* web = view->GetPage()->GetWebView();
    ASSERT_EQ(WhitePixels(UiInput::Photograph(web)), 0);
    CShellNotices shell([this]() -> wxWindow* { return m_frame; });
    NsGlobal::SetNotices(&shell);
    // The user answers once the box is on the screen.
    UiInput::MessageBoxDriver answer(UiInput::MessageBoxDriver::PressKey{WXK_ESCAPE});
    // The tab's close button, at the right end of its tab.
    wxAuiTabCtrl* tabs = nullptr;
    int index = 0;
    ASSERT_TRUE(Tabs()->FindTab(Tabs()->GetPage(0), &tabs, &index));
    const wxRect tab = tabs->GetPage(static_cast<size_t>(index)).rect;
    EXPECT_TRUE(UiInput::ClickAt(tabs, wxPoint(tab.GetRight() - 14, tab.GetTop() + tab.GetHeight() / 2)));
    EXPECT_TRUE(WaitFor([&] { return answer.Acted(); }, std::chrono::seconds(15)));
    WaitFor([&] { return !UiInput::IsMessageBoxShown(); });
    NsGlobal::SetNotices(&m_notices);
    ASSERT_TRUE(answer.Acted());
    ASSERT_EQ(Tabs()->GetPageCount(), 1u);
    EXPECT_EQ(m_notices.questions.size(), 0u);

    EXPECT_TRUE(WaitFor([&] { return WhitePixels(UiInput::Photograph(web)) == 0; }, std::chrono::seconds(3)));
    UiInput::SaveScreenRect(m_frame->GetScreenRect(), "after_close_question");
}

// With two changed summaries the exit asks in the program's own dialog; cancelled with its Cancel button,
// the page below shows again at once.
TEST_F(SummaryEditing, ThePageIsWholeAgainAfterTheExitQuestionIsCancelled)
{
    ASSERT_NE(Open(MarketSummary()), nullptr);
    CViewSummary* view = Open(MarketSummary());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(UiInput::Activate(m_frame));
    wxWindow* web = view->GetPage()->GetWebView();
    ASSERT_EQ(WhitePixels(UiInput::Photograph(web)), 0);
    UiInput::ModalDriver driver([](wxDialog* dialog) { return dynamic_cast<CSaveAllDialog*>(dialog) != nullptr; },
                                [](wxDialog* dialog) {
                                    ASSERT_TRUE(UiInput::ClickCentre(dialog->FindWindow(CSaveAllDialog::ID_CANCEL)));
                                });
    UiInput::RequestClose(m_frame);
    ASSERT_TRUE(WaitFor([&] { return driver.Acted(); }, std::chrono::seconds(15)));
    ASSERT_TRUE(WaitFor([&] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (dynamic_cast<CSaveAllDialog*>(window) != nullptr && window->IsShown())
                return false;
        }
        return true;
    }));
    EXPECT_FALSE(driver.TimedOut());
    ASSERT_TRUE(m_frame->IsShown());
    EXPECT_EQ(Tabs()->GetPageCount(), 2u);
    EXPECT_TRUE(WaitFor([&] { return WhitePixels(UiInput::Photograph(web)) == 0; }, std::chrono::seconds(3)));
}

}  // namespace
