// The pages' web views of the program's own backend: every summary and history page in one page process,
// each page with its own script handler; a window that goes while its page still owes an answer; find in a
// page; and the end of the shared page process, after which every page is loaded and filled again and no
// kept summary is lost.
#include "tests/ui/page_harness.h"
#include "tests/ui/page_script.h"
#include "tests/ui/summary_window_support.h"

#include <set>
#include <signal.h>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "documents/history_file.h"
#include "tests/support/process_list.h"
#include "views/find_bar.h"
#include "views/webkit_view.h"

namespace {

using UiTest::SummaryWindowTest;
using UiTest::WaitFor;

// The page processes this process has started (WebKit names them so).
std::set<pid_t> PageProcesses()
{
    std::set<pid_t> found;
    for (const ProcessList::Entry& entry : ProcessList::All()) {
        if (entry.parent == getpid() && entry.name.find("WebKitWebProces") != std::string::npos && entry.state != "Z")
            found.insert(entry.pid);
    }
    return found;
}

TEST_F(SummaryWindowTest, SummaryAndHistoryWindowsShareOnePageProcessEachWithItsOwnPageScript)
{
    CViewSummary* first = Open();
    ASSERT_NE(first, nullptr);
    CViewSummary* second = Open();
    ASSERT_NE(second, nullptr);
    CViewSummary* third = Open();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(dynamic_cast<CWebKitView*>(first->GetPage()->GetWebView()) != nullptr, true);

    // Three pages, one page process.
    EXPECT_EQ(PageProcesses().size(), 1u);

    // Each page's script talks to its own view only: an edit reported by the second page marks the second
    // document alone.
    for (CViewSummary* view : {first, second, third})
        ASSERT_TRUE(view->GetDocument()->SaveToHistory());
    ASSERT_TRUE(UiTest::RunInPage(second->GetPage()->GetWebView(),
                                  "window.webkit.messageHandlers.quillet.postMessage("
                                  "JSON.stringify({type: 'edit', cause: 'input', key: 0}))"));
    ASSERT_TRUE(WaitFor([&] { return second->GetDocument()->IsModified(); }));
    EXPECT_FALSE(first->GetDocument()->IsModified());
    EXPECT_FALSE(third->GetDocument()->IsModified());
}

TEST_F(SummaryWindowTest, WhenThePageProcessEndsEveryPageIsFilledAgainAndNoKeptSummaryIsLost)
{
    CViewSummary* kept = Open();
    ASSERT_NE(kept, nullptr);
    CViewSummary* other = Open();
    ASSERT_NE(other, nullptr);
    CViewSummary* typed = Open();
    ASSERT_NE(typed, nullptr);
    ASSERT_TRUE(kept->GetDocument()->SaveToHistory());
    ASSERT_TRUE(typed->GetDocument()->SaveToHistory());
    std::wstring keptText;
    ASSERT_TRUE(kept->GetSummaryContent(keptText));

    // The user types into the summary of a window that is not the last opened, and it is the current tab.
    Tabs()->SetSelection(Tabs()->GetPageIndex(typed->GetParent()));
    ASSERT_TRUE(WaitShown(typed));
    wxWebView* web = typed->GetPage()->GetWebView();
    ASSERT_TRUE(UiTest::RunInPage(web, "getSelection().removeAllRanges(); 0"));
    const wxColour summaryRow(wxString(NsSummaryLayout::SchemeOfLayout(typed->GetCurrentLayout()).summary));
    ASSERT_TRUE(ClickIntoRow(typed, summaryRow, 10));
    ASSERT_TRUE(WaitFor([&] {
        wxString ranges;
        return UiTest::RunInPage(web, "String(getSelection().rangeCount)", &ranges) && ranges == "1";
    }));
    ASSERT_TRUE(UiTest::RunInPage(web, "var r = document.createRange();"
                                       "r.setStart(document.getElementById('summaryDIV').firstChild, 0);"
                                       "var s = getSelection(); s.removeAllRanges(); s.addRange(r); 0"));
    const std::wstring filledText = typed->GetDocument()->GetSummaryText();
    ASSERT_TRUE(UiInput::TypeText("Typed "));
    // The page's edits reach the document as they are made.
    ASSERT_TRUE(WaitFor([&] { return typed->GetDocument()->GetSummaryText().rfind(L"Typed ", 0) == 0; }));
    EXPECT_EQ(typed->GetDocument()->GetSummaryText(), L"Typed " + filledText);
    EXPECT_TRUE(typed->GetDocument()->IsModified());
    const int current = Tabs()->GetSelection();

    const std::set<pid_t> before = PageProcesses();
    ASSERT_EQ(before.size(), 1u);
    const unsigned keptReloads = kept->GetPage()->GetReloadCount();
    const unsigned otherReloads = other->GetPage()->GetReloadCount();
    const unsigned typedReloads = typed->GetPage()->GetReloadCount();
    kill(*before.begin(), SIGKILL);

    // Every page comes back filled from its document, in a new page process.
    ASSERT_TRUE(WaitFor([&] {
        return kept->GetPage()->GetReloadCount() > keptReloads && other->GetPage()->GetReloadCount() > otherReloads &&
               typed->GetPage()->GetReloadCount() > typedReloads && kept->IsPageFilled() &&
               other->IsPageFilled() && typed->IsPageFilled();
    }, std::chrono::seconds(30)));
    // What the user typed is on the page again, the window stays modified and the current tab current; a
    // store keeps the typed text.
    std::wstring shown;
    ASSERT_TRUE(typed->GetSummaryContent(shown));
    EXPECT_EQ(shown, L"Typed " + filledText);
    EXPECT_TRUE(typed->GetDocument()->IsModified());
    EXPECT_EQ(Tabs()->GetSelection(), current);
    ASSERT_TRUE(typed->GetDocument()->SaveToHistory());
    ASSERT_NE(typed->GetDocument()->GetHistoryEntry(), nullptr);
    EXPECT_EQ(typed->GetDocument()->GetHistoryEntry()->GetText(), L"Typed " + filledText);
    std::wstring text;
    ASSERT_TRUE(kept->GetSummaryContent(text));
    EXPECT_EQ(text, keptText);
    ASSERT_TRUE(other->GetSummaryContent(text));
    EXPECT_EQ(text, other->GetDocument()->GetSummaryText());
    EXPECT_FALSE(kept->GetDocument()->IsModified());
    const std::set<pid_t> after = PageProcesses();
    EXPECT_EQ(after.size(), 1u);
    EXPECT_EQ(after.count(*before.begin()), 0u);

    // The pages work as before: a third window opens beside them.
    EXPECT_NE(Open(), nullptr);
    EXPECT_EQ(PageProcesses().size(), 1u);
    EXPECT_EQ(Tabs()->GetPageCount(), 4u);
}

TEST(PageProcess, AWindowGoesWhileItsPageStillOwesAnAnswer)
{
    {
        UiTest::PageHarness harness;
        ASSERT_TRUE(harness.Load());
        // A script that answers late; the window goes before it does.
        harness.page->GetWebView()->RunScriptAsync(
            "(function () { var end = Date.now() + 300; while (Date.now() < end) {} return 1; })()");
    }
    // The late answer finds no view; the engine goes on serving new pages.
    UiTest::Flush();
    UiTest::PageHarness next;
    ASSERT_TRUE(next.Load());
    JsonValue result;
    EXPECT_TRUE(next.page->Call("failures", {}, result));
}

TEST(PageProcess, FindCountsTheMatchesOfAPage)
{
    UiTest::PageHarness harness;
    ASSERT_TRUE(harness.Load());
    harness.layout.SetSummaryText(L"Wind turbines spin.\nThe wind rises; wind again.");
    harness.page->Flush();
    JsonValue result;
    ASSERT_TRUE(harness.page->Call("failures", {}, result));
    EXPECT_EQ(harness.page->GetWebView()->Find("wind"), 3);
    EXPECT_EQ(harness.page->GetWebView()->Find("no such word at all"), 0);
    EXPECT_EQ(harness.page->GetWebView()->Find(""), wxNOT_FOUND);
}

TEST(PageProcess, TheFindBarCountsEveryMatchOfALargePageExactly)
{
    UiTest::PageHarness harness;
    ASSERT_TRUE(harness.Load());
    // 5,000 sentences: "wind" in lower case in every third, in capitals in every seventh, and inside "windy"
    // in every eleventh; a sentence may hold several.
    std::wstring text;
    int lower = 0;
    int any = 0;
    for (int s = 0; s < 5000; ++s) {
        text += L"Sentence " + std::to_wstring(s) + L" is calm";
        if (s % 3 == 0) {
            text += L", the wind turns";
            ++lower;
        }
        if (s % 7 == 0) {
            text += L", WIND again";
            ++any;
        }
        if (s % 11 == 0) {
            text += L", a windy day";
            ++lower;
        }
        text += L".\n";
    }
    any += lower;
    harness.layout.SetSummaryText(text);
    harness.page->Flush();
    auto* bar = new CFindBar(harness.frame, [&harness] { return harness.page; });
    const struct {
        bool matchCase;
        int count;
    } rows[] = {{false, any}, {true, lower}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.matchCase);
        ASSERT_TRUE(UiTest::RunInPage(harness.page->GetWebView(), "getSelection().removeAllRanges(); 0"));
        bar->SetMatchCase(row.matchCase);
        bar->SetPhrase("wind");
        EXPECT_EQ(bar->FindNext(false), CFindBar::Outcome::Found);
        EXPECT_EQ(bar->GetStatusText(), wxString::Format(wxString(CFindBar::kMatchText), 1, row.count));
        EXPECT_EQ(bar->FindNext(false), CFindBar::Outcome::Found);
        EXPECT_EQ(bar->GetStatusText(), wxString::Format(wxString(CFindBar::kMatchText), 2, row.count));
        bar->Close();
    }
}

}  // namespace
