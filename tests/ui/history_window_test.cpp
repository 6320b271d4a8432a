// History windows on the real web view: a kept entry opens read-only in a window of its own.
#include "tests/ui/summary_window_support.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

namespace {

using UiTest::SummaryWindowTest;

class HistoryWindowTest : public SummaryWindowTest {
protected:
    // A kept entry as the history list holds it, with hostile text where outside text can reach.
    // The entry's window may take its page's events until the test's frame is gone, so the fixture keeps the
    // entry until then.
    CHistoryFile* MakeEntry()
    {
        auto& entry = m_entries.emplace_back(std::make_unique<CHistoryFile>(
            4, L"<b>report</b>.txt", L"<b>report</b>.txt", L"Source: 20 sentences | Summary: 5 sentences (25.0%)",
            nullptr, 0));
        entry->SetContent(L"Kept text <i>as typed</i>.\nSecond line.", L"oil, prices.", L"O'Neil\"); x(); //.");
        entry->SetTopics({"economy.energy", "world.europe"});
        return entry.get();
    }

    CViewHistory* ViewOf(CDocHistory* doc) { return doc != nullptr ? dynamic_cast<CViewHistory*>(doc->GetView()) : nullptr; }

    std::vector<std::unique_ptr<CHistoryFile>> m_entries;
};

TEST_F(HistoryWindowTest, AnEntryOpensReadOnlyInAWindowOfItsOwn)
{
    CViewSummary* summary = Open();
    ASSERT_NE(summary, nullptr);
    auto entry = MakeEntry();

    m_host->HistoryDocOpen(entry);
    CDocHistory* doc = m_host->FindHistoryDoc(entry);
    ASSERT_NE(doc, nullptr);
    CViewHistory* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(UiTest::WaitFor([&] { return view->IsPageFilled(); }));

    // Its own tab, active, titled after the entry, read-only.
    ASSERT_EQ(Tabs()->GetPageCount(), 2u);
    auto* child = dynamic_cast<CChildFrame*>(m_frame->GetActiveChild());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetHistoryDocument(), doc);
    EXPECT_TRUE(child->IsReadOnly());
    EXPECT_FALSE(child->IsDocumentModified());
    EXPECT_EQ(child->GetTitle(), L"History: Summary of \"<b>report</b>.txt\"");

    // Every row, the topics row included, as text; the fixed colours.
    CHTMLLayout& layout = view->GetLayout();
    EXPECT_EQ(SectionText(layout, CHTMLLayout::LinkId),
              L"<b>report</b>.txt\nSource: 20 sentences | Summary: 5 sentences (25.0%)");
    EXPECT_EQ(SectionText(layout, CHTMLLayout::ConceptsId), L"Main Concepts: oil, prices.");
    EXPECT_EQ(SectionText(layout, CHTMLLayout::NamedEntitiesId), L"Main Named Entities: O'Neil\"); x(); //.");
    EXPECT_EQ(SectionText(layout, CHTMLLayout::TopicsId), L"Topics: economy.energy, world.europe");
    EXPECT_EQ(SectionText(layout, CHTMLLayout::SummaryId), L"Kept text <i>as typed</i>.\nSecond line.");
    const wchar_t* colours[] = {L"#9999FF", L"#FEE7B6", L"#95BADF", L"#EAEAFF", L"#EBF8FE"};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(RowColour(layout, row), colours[row]) << row;

    UiInput::SaveScreenshot(m_frame, "history_window");

    // Typing into it changes nothing.
    wxWindow* web = view->GetPage()->GetWebView();
    ASSERT_TRUE(ClickAt(web->GetScreenPosition() + wxPoint(30, web->GetSize().y - 40)));
    ASSERT_TRUE(UiInput::TypeText("typed"));
    ASSERT_TRUE(PressHelpAndWait());
    EXPECT_EQ(SectionText(layout, CHTMLLayout::SummaryId), L"Kept text <i>as typed</i>.\nSecond line.");

    // Opening it again brings the same window forward.
    Tabs()->SetSelection(0);
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->GetActiveChild() == Tabs()->GetPage(0); }));
    m_host->HistoryDocOpen(entry);
    EXPECT_EQ(Tabs()->GetPageCount(), 2u);
    EXPECT_EQ(m_frame->GetActiveChild(), child);
    EXPECT_EQ(m_host->GetSummaryDocuments().size(), 1u);

    // A new title retitles the window; the entry's window closes with it, asking nothing.
    entry->SetTitle(L"Energy notes");
    doc->TitleChange();
    EXPECT_EQ(child->GetTitle(), L"History: \"Energy notes\"");
    m_host->HistoryDocClose(entry);
    ASSERT_TRUE(UiTest::WaitFor([&] { return Tabs()->GetPageCount() == 1; }));
    EXPECT_EQ(m_host->FindHistoryDoc(entry), nullptr);
    EXPECT_TRUE(m_notices.questions.empty());
}

TEST_F(HistoryWindowTest, ActivationFollowsTheWindowInTheStatusBar)
{
    CViewSummary* summary = Open();
    ASSERT_NE(summary, nullptr);
    wxStatusBar* status = m_frame->GetStatusBar();
    ASSERT_TRUE(UiTest::WaitFor([&] { return status->GetStatusText(2) == "Not Saved in History"; }));
    EXPECT_EQ(status->GetStatusText(1), "Editable");

    auto entry = MakeEntry();
    m_host->HistoryDocOpen(entry);
    ASSERT_TRUE(UiTest::WaitFor([&] { return status->GetStatusText(2) == "History"; }));
    EXPECT_EQ(status->GetStatusText(1), "Read-only");

    Tabs()->SetSelection(0);
    ASSERT_TRUE(UiTest::WaitFor([&] { return status->GetStatusText(2) == "Not Saved in History"; }));
    // Storing the active summary shows at once.
    Command(QCmd::ID_SAVE_TO_HISTORY);
    ASSERT_TRUE(UiTest::WaitFor([&] { return status->GetStatusText(2) == "Saved in History"; }));
    EXPECT_EQ(Tabs()->GetPageText(0), L"Summary of \"report.txt\"");
    EXPECT_FALSE(m_frame->IsTabDocumentModified(Tabs()->GetPage(0)));
}

TEST_F(HistoryWindowTest, AStoredSummarysEntryFollowsItsOverwriteRenameAndDeletion)
{
    CViewSummary* summary = Open();
    ASSERT_NE(summary, nullptr);
    CDocSummary* doc = summary->GetDocument();
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->GetController().GetHistory().IsHistoryLoaded(); }));
    ASSERT_TRUE(doc->SaveToHistory());
    CHistoryFile* entry = doc->GetHistoryEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(m_frame->GetController().GetHistory().GetHistoryList().Contains(entry));

    m_frame->HistoryDocOpen(entry);
    CViewHistory* view = ViewOf(m_host->FindHistoryDoc(entry));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(UiTest::WaitFor([&] { return view->IsPageFilled(); }));
    auto* child = dynamic_cast<CChildFrame*>(m_frame->GetActiveChild());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(SectionText(view->GetLayout(), CHTMLLayout::SummaryId), doc->GetSummaryText());

    // Stored again after an edit: the open history window shows the new text.
    summary->GetLayout().GetDocument().GetElementById(CHTMLLayout::SummaryId).SetInnerText(L"Changed by hand.");
    doc->SetSummaryChanged();
    ASSERT_TRUE(doc->SaveToHistory());
    EXPECT_EQ(doc->GetHistoryEntry(), entry);
    ASSERT_TRUE(UiTest::WaitFor(
        [&] { return SectionText(view->GetLayout(), CHTMLLayout::SummaryId) == L"Changed by hand."; }));

    // Renamed in the history: the window takes the new title.
    ASSERT_TRUE(m_frame->HistoryDocRename(entry, L"Sun notes"));
    EXPECT_EQ(child->GetTitle(), L"History: \"Sun notes\"");

    // Deleted from the history: its window closes and the summary is no longer stored.
    ASSERT_TRUE(m_frame->HistoryDocDeleteOne(entry));
    ASSERT_TRUE(UiTest::WaitFor([&] { return Tabs()->GetPageCount() == 1; }));
    EXPECT_EQ(doc->GetHistoryEntry(), nullptr);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Tabs()->GetPageText(0), L"Summary of \"report.txt\"*");
    EXPECT_EQ(m_frame->GetController().GetHistory().GetHistoryList().GetCount(), 0u);
}

}  // namespace
