// Summary windows on the real web view: the page filled from a summary, edits marking the document,
// the colour schemes and the user template, undo after a fill, two windows side by side.
#include "tests/ui/summary_window_support.h"
#include "tests/ui/pointer_support.h"
#include "tests/ui/ui_input.h"
#include "shell/pane_group.h"

#include <gtest/gtest.h>

namespace {

using UiTest::SummaryWindowTest;

TEST_F(SummaryWindowTest, ASummaryFillsEverySectionOfItsPage)
{
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    CHTMLLayout& layout = view->GetLayout();
    CDocSummary* doc = view->GetDocument();

    const std::wstring link = layout.GetDocument().GetElementById(CHTMLLayout::LinkId).GetInnerHtml();
    EXPECT_NE(link.find(L"href=\"file:///C:/docs/report.txt\""), std::wstring::npos) << link;
    EXPECT_NE(link.find(L">report.txt</a>"), std::wstring::npos) << link;
    EXPECT_NE(link.find(L"Source: 20 sentences"), std::wstring::npos) << link;
    // The rows hold their labels and lists as text: "&" stays a character, the label's two blanks stay.
    EXPECT_EQ(SectionText(layout, CHTMLLayout::ConceptsId), L"Main Concepts: " + doc->GetConceptsString());
    EXPECT_EQ(SectionHtml(layout, CHTMLLayout::ConceptsId).rfind(L"Main Concepts:  ", 0), 0u);
    EXPECT_EQ(SectionText(layout, CHTMLLayout::NamedEntitiesId), L"Main Named Entities: " + doc->GetNamedEntitiesString());
    EXPECT_NE(SectionText(layout, CHTMLLayout::NamedEntitiesId).find(L"ACME & Co \U0001F680"), std::wstring::npos);
    // The summary page has no topics row.
    EXPECT_EQ(SectionText(layout, CHTMLLayout::TopicsId), L"<missing>");
    std::wstring text;
    ASSERT_TRUE(view->GetSummaryContent(text));
    EXPECT_EQ(text, doc->GetSummary()->GetSummaryText());
    EXPECT_NE(text.find(L"\n\n"), std::wstring::npos);

    // The window's tab carries the document's title, with the star of a summary not yet stored.
    ASSERT_EQ(Tabs()->GetPageCount(), 1u);
    EXPECT_EQ(Tabs()->GetPageText(0), L"Summary of \"report.txt\"*");
    EXPECT_TRUE(m_frame->IsTabDocumentModified(Tabs()->GetPage(0)));
}

const wxColour kConceptRow(0xE2, 0xF9, 0xB5);
const wxColour kSummaryRow(0xEB, 0xF8, 0xFE);

TEST_F(SummaryWindowTest, TypingInsideTheSummaryMarksTheDocumentAndTypingInTheConceptRowDoesNot)
{
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    CDocSummary* doc = view->GetDocument();
    ASSERT_TRUE(doc->SaveToHistory());
    ASSERT_FALSE(doc->IsModified());
    ASSERT_EQ(Tabs()->GetPageText(0), L"Summary of \"report.txt\"");

    // The concept row takes no text and marks nothing; neither does Esc inside the summary.
    const std::wstring concepts = SectionText(view->GetLayout(), CHTMLLayout::ConceptsId);
    ASSERT_TRUE(ClickIntoRow(view, kConceptRow, 6));
    ASSERT_TRUE(UiInput::TypeText("xyz"));
    ASSERT_TRUE(PressHelpAndWait());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(SectionText(view->GetLayout(), CHTMLLayout::ConceptsId), concepts);
    ASSERT_TRUE(ClickIntoRow(view, kSummaryRow, 10));
    ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(PressHelpAndWait());
    EXPECT_FALSE(doc->IsModified());

    // A word typed into the summary marks it, and the page's text carries it.
    ASSERT_TRUE(UiInput::PressKey(WXK_HOME));
    ASSERT_TRUE(UiInput::TypeText("Hello "));
    ASSERT_TRUE(PressHelpAndWait());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->IsEdited());
    EXPECT_EQ(Tabs()->GetPageText(0), L"Summary of \"report.txt\"*");
    std::wstring text;
    ASSERT_TRUE(view->GetSummaryContent(text));
    EXPECT_EQ(text, L"Hello " + doc->GetSummary()->GetSummaryText());
    // F1 in the page asked for help once each time.
    UiTest::Flush();
    EXPECT_EQ(m_helpCommands, 3);
}

TEST_F(SummaryWindowTest, PastingIntoTheSummaryMarksTheDocumentAndTheTextReadsBack)
{
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    CDocSummary* doc = view->GetDocument();
    ASSERT_TRUE(doc->SaveToHistory());
    const std::wstring filled = doc->GetSummary()->GetSummaryText();
    const std::wstring firstLine = filled.substr(0, filled.find(L'\n'));

    // The first line is selected and copied: that changes nothing.
    ASSERT_TRUE(ClickIntoRow(view, kSummaryRow, 10));
    ASSERT_TRUE(UiInput::PressKey(WXK_HOME));
    ASSERT_TRUE(UiInput::PressKey(WXK_END, wxMOD_SHIFT));
    ASSERT_TRUE(UiInput::PressKey('c', wxMOD_CONTROL));
    ASSERT_TRUE(PressHelpAndWait());
    EXPECT_FALSE(doc->IsModified());

    // Pasted at the start, it marks the document and the page's text carries it.
    ASSERT_TRUE(UiInput::PressKey(WXK_HOME));
    ASSERT_TRUE(UiInput::PressKey('v', wxMOD_CONTROL));
    ASSERT_TRUE(PressHelpAndWait());
    std::wstring text;
    ASSERT_TRUE(view->GetSummaryContent(text));
    EXPECT_EQ(text, firstLine + filled);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->IsEdited());

    // Storing keeps what the page shows.
    ASSERT_TRUE(doc->SaveToHistory());
    ASSERT_EQ(m_frame->GetController().GetHistory().GetHistoryList().GetCount(), 1u);
    EXPECT_EQ(m_frame->GetController().GetHistory().GetHistoryList().GetEntries()[0]->GetText(), text);
}

TEST_F(SummaryWindowTest, UndoAfterAFillDoesNotUndoTheFill)
{
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    CDocSummary* doc = view->GetDocument();
    const std::wstring filled = doc->GetSummary()->GetSummaryText();
    ASSERT_TRUE(ClickIntoRow(view, kSummaryRow, 10));
    ASSERT_TRUE(UiInput::PressKey(WXK_HOME));
    ASSERT_TRUE(UiInput::TypeText("Typed "));
    ASSERT_TRUE(PressHelpAndWait());
    std::wstring text;
    ASSERT_TRUE(view->GetSummaryContent(text));
    ASSERT_EQ(text, L"Typed " + filled);

    // The summary is filled again (as after an update in place); the user's undo keys reach nothing
    // before it.
    doc->RefreshSummary();
    ASSERT_TRUE(UiTest::WaitFor([&] { return view->GetSummaryContent(text) && text == filled; }));
    ASSERT_TRUE(ClickIntoRow(view, kSummaryRow, 10));
    ASSERT_TRUE(UiInput::PressKey('z', wxMOD_CONTROL));
    ASSERT_TRUE(UiInput::PressKey('z', wxMOD_CONTROL));
    ASSERT_TRUE(PressHelpAndWait());
    ASSERT_TRUE(view->GetSummaryContent(text));
    EXPECT_EQ(text, filled);
    // The Undo command does not reach before the fill either, and counts as an edit.
    ASSERT_TRUE(doc->SaveToHistory());
    Command(QCmd::ID_EDIT_UNDO);
    ASSERT_TRUE(PressHelpAndWait());
    ASSERT_TRUE(view->GetSummaryContent(text));
    EXPECT_EQ(text, filled);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(SummaryWindowTest, TwoSummaryWindowsLiveSideBySideAndEachClosesCleanly)
{
    CViewSummary* first = Open();
    ASSERT_NE(first, nullptr);
    auto second_summary = std::make_unique<CSummary>();
    ASSERT_EQ(0, second_summary->Create(L"http://example.com/caf%C3%A9%20menu", SOURCE_URL, 5, false));
    std::string error;
    ASSERT_EQ(0, second_summary->AttachXMLString(SummaryFixture::LoadReply(), error)) << error;
    CViewSummary* second = Open(std::move(second_summary));
    ASSERT_NE(second, nullptr);

    // Two tabs, each its own page and document; the later one is active.
    ASSERT_EQ(Tabs()->GetPageCount(), 2u);
    EXPECT_EQ(m_frame->GetChildCount(), 2);
    EXPECT_EQ(Tabs()->GetPageText(1), L"Summary of \"http://example.com/caf\u00e9 menu\"*");
    EXPECT_EQ(m_frame->GetActiveChild(), Tabs()->GetPage(1));
    EXPECT_NE(first->GetPage(), second->GetPage());
    const std::wstring link = second->GetLayout().GetDocument().GetElementById(CHTMLLayout::LinkId).GetInnerHtml();
    EXPECT_NE(link.find(L"href=\"http://example.com/caf%C3%A9%20menu\""), std::wstring::npos) << link;
    std::vector<CDocSummary*> docs = m_host->GetSummaryDocuments();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0], first->GetDocument());
    EXPECT_EQ(docs[1], second->GetDocument());
    // An edit in one marks only that one.
    first->GetDocument()->SetSummaryChanged();
    ASSERT_TRUE(docs[0]->SaveToHistory());
    EXPECT_FALSE(m_frame->IsTabDocumentModified(Tabs()->GetPage(0)));
    EXPECT_TRUE(m_frame->IsTabDocumentModified(Tabs()->GetPage(1)));

    // Closing asks only about the modified one: Cancel keeps it, a store that fails keeps it, No lets it go.
    wxWindow* secondWindow = Tabs()->GetPage(1);
    m_notices.answers = {NsNotice::IDCANCEL};
    EXPECT_FALSE(secondWindow->Close());
    EXPECT_EQ(Tabs()->GetPageCount(), 2u);
    BreakHistoryFolder();
    m_notices.answers = {NsNotice::IDYES};
    EXPECT_FALSE(secondWindow->Close());
    EXPECT_EQ(Tabs()->GetPageCount(), 2u);
    EXPECT_TRUE(second->GetDocument()->IsModified());
    MendHistoryFolder();
    m_notices.answers = {NsNotice::IDNO};
    secondWindow->Close();
    ASSERT_TRUE(UiTest::WaitFor([&] { return Tabs()->GetPageCount() == 1 && m_frame->GetChildCount() == 1; }));
    // Three close questions, and the history's own word on the store that failed.
    ASSERT_EQ(m_notices.questions.size(), 4u);
    EXPECT_EQ(m_notices.questions[2].rfind(L"Cannot open/create to history: ", 0), 0u);
    EXPECT_EQ(m_host->GetSummaryDocuments().size(), 1u);
    EXPECT_EQ(m_frame->GetActiveChild(), Tabs()->GetPage(0));
    // The first is still whole.
    std::wstring text;
    ASSERT_TRUE(first->GetSummaryContent(text));
    EXPECT_EQ(text, first->GetDocument()->GetSummaryText());

    // The stored one closes without a question; the frame is back to no document.
    Tabs()->GetPage(0)->Close();
    ASSERT_TRUE(UiTest::WaitFor([&] { return Tabs()->GetPageCount() == 0 && m_frame->GetChildCount() == 0; }));
    EXPECT_EQ(m_notices.questions.size(), 4u);
    EXPECT_TRUE(m_host->GetSummaryDocuments().empty());
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(1), "");
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(2), "");
}

TEST_F(SummaryWindowTest, ThePanesTabsChangingLeaveTheDocumentTabsAlone)
{
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(Open(), nullptr);
    Tabs()->SetSelection(0);
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->GetActiveChild() == Tabs()->GetPage(0); }));
    // Each pane taking the focus brings its own tab forward in the panes' tab control.
    for (int id : {QPane::ID_PANE_HISTORY, QPane::ID_PANE_CONCEPTS, QPane::ID_PANE_NAMED_ENTITIES}) {
        wxWindow* pane = m_frame->GetPanes().GetPane(id);
        ASSERT_NE(pane, nullptr) << id;
        pane->SetFocus();
        UiTest::Flush();
        EXPECT_EQ(Tabs()->GetSelection(), 0) << id;
        EXPECT_EQ(m_frame->GetActiveChild(), Tabs()->GetPage(0)) << id;
    }
    EXPECT_EQ(Tabs()->GetPageCount(), 2u);
}

TEST_F(SummaryWindowTest, CtrlFourPutsTheFocusIntoTheDocument)
{
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    wxWindow* web = view->GetPage()->GetWebView();
    const auto focusInPage = [web] {
        for (wxWindow* window = wxWindow::FindFocus(); window != nullptr; window = window->GetParent()) {
            if (window == web)
                return true;
        }
        return false;
    };
    // The focus goes elsewhere in the frame first: the history pane.
    wxWindow* pane = m_frame->GetPanes().GetPane(QPane::ID_PANE_HISTORY);
    ASSERT_NE(pane, nullptr);
    pane->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return !focusInPage(); }));

    wxUIActionSimulator pointer;
    ASSERT_TRUE(UiTest::MoveTo(pointer, pane->GetScreenPosition() + wxPoint(20, 20)));
    ASSERT_TRUE(UiInput::PressKey('4', wxMOD_CONTROL));
    EXPECT_TRUE(UiTest::WaitFor(focusInPage));
}

TEST_F(SummaryWindowTest, AWindowClosedRightAfterAFillGoesQuietly)
{
    for (int round = 0; round < 3; ++round) {
        CViewSummary* view = Open();
        ASSERT_NE(view, nullptr);
        // The fill and its highlights are on their way to the page when the window goes.
        view->GetDocument()->RefreshSummary();
        view->GetDocument()->SetDiscardChanges();
        Tabs()->GetPage(0)->Close();
        // Answers to what was sent arrive while the frame takes the window down; none may reach it.
        ASSERT_TRUE(UiTest::WaitFor([&] { return Tabs()->GetPageCount() == 0 && m_frame->GetChildCount() == 0; }));
    }
}

TEST_F(SummaryWindowTest, AFilledSummaryWindowShowsItsHighlights)
{
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    // The checked concept "Zürich" and the checked entity "Marie Curie" are drawn where they stand.
    bool concept = false;
    bool entity = false;
    for (const CHTMLLayout::HighlightInfo& hit : view->GetLayout().GetHighlights()) {
        if (hit.section == CHTMLLayout::SummaryId && hit.text == L"Z\u00fcrich")
            concept = hit.background == L"#1cccff";
        if (hit.section == CHTMLLayout::SummaryId && hit.text == L"Marie Curie")
            entity = hit.underline && hit.textColor == NamedEntityHelper::GetTypeColor(L"NE-person");
    }
    EXPECT_TRUE(concept);
    EXPECT_TRUE(entity);
    // On the screen, the concept row carries the concept's highlight colour under its word, once the page
    // has painted it.
    int highlighted = 0;
    const auto paintedHighlight = [&] {
        const wxImage shot = UiTest::Capture(view->GetPage()->GetWebView());
        const UiTest::Band row = UiTest::FindBand(shot, 3, kConceptRow);
        highlighted = 0;
        for (int y = row.top; row.Found() && y <= row.bottom; ++y) {
            for (int x = 0; x < shot.GetWidth(); ++x)
                highlighted += shot.GetRed(x, y) == 0x1c && shot.GetGreen(x, y) == 0xcc && shot.GetBlue(x, y) == 0xff;
        }
        return highlighted > 50;
    };
    EXPECT_TRUE(UiTest::WaitFor(paintedHighlight)) << highlighted;
    UiInput::SaveScreenshot(m_frame, "summary_window");
}

}  // namespace
