// The ribbon state's registration on a real frame: real clicks and keys on the ribbon reach the record, the
// record's update handlers set the ribbon's elements, and the history start sets the date fields.
#include "tests/ui/ui_support.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>

#include "foundation/onl_sum_config.h"
#include "platform/wx/registry_profile.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/ribbon_elements.h"
#include "shell/ribbon_layout.h"
#include "tests/foundation/temp_folder.h"

namespace {

void IgnoreWxAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) {}

// The button bar of a category that holds the button.
wxRibbonButtonBar* FindButtonBar(wxWindow* parent, int commandId)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* bar = wxDynamicCast(child, wxRibbonButtonBar)) {
            if (bar->GetItemById(commandId) != nullptr)
                return bar;
        }
        if (wxRibbonButtonBar* found = FindButtonBar(child, commandId))
            return found;
    }
    return nullptr;
}

class MainFrameUIRegistration : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldAssert = wxSetAssertHandler(IgnoreWxAssert);
        std::string err;
        ASSERT_EQ(m_config.Load(m_folder.File("quillet.cfg"), err), 0) << err;
        m_profile.Open(wxString::FromUTF8(m_folder.File("config").c_str()));
        m_frame = new CMainFrame(&m_config, &m_profile, m_folder.File("quillet_history.bin"));
        ASSERT_TRUE(m_frame->CreateFrame());
        m_frame->Show();
        m_frame->Raise();
        ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->IsShown() && m_frame->GetController().GetHistory().IsHistoryLoaded(); }));
        m_layout = m_frame->GetRibbonLayout();
        ASSERT_NE(m_layout, nullptr);
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->Destroy();
        UiTest::Flush();
        wxSetAssertHandler(m_oldAssert);
    }

    // Shows the category and gives the ribbon time to lay it out.
    void ShowCategory(NsRibbon::Category category)
    {
        m_layout->SetActiveCategory(category);
        m_frame->SendSizeEvent();
        UiTest::Flush();
    }

    // Clicks the middle of a ribbon button as a user does.
    void ClickButton(int commandId)
    {
        wxRibbonButtonBar* bar = FindButtonBar(m_layout->GetBar(), commandId);
        ASSERT_NE(bar, nullptr) << commandId;
        ASSERT_TRUE(UiTest::WaitFor([&] { return bar->IsShownOnScreen() && !bar->GetItemRect(commandId).IsEmpty(); }));
        const wxRect rect = bar->GetItemRect(commandId);
        ASSERT_TRUE(UiInput::ClickAt(bar, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2))) << commandId;
    }

    int SmallImage(int commandId) const
    {
        NsRibbon::ElementInfo info;
        EXPECT_TRUE(m_layout->GetElementInfo(commandId, info));
        return info.smallImage;
    }

    void SaveScreenshot(const std::string& name) { UiInput::SaveScreenshot(m_frame, name); }

    TestFiles::TempFolder m_folder;
    OnlSumConfig m_config;
    CRegistryProfile m_profile;
    CMainFrame* m_frame = nullptr;
    CRibbonLayout* m_layout = nullptr;
    wxAssertHandler_t m_oldAssert = nullptr;
};

TEST_F(MainFrameUIRegistration, ClickingTheSortButtonsReachesTheRecord)
{
    MainFrameUI& ui = m_frame->GetMainFrameUI();
    ShowCategory(NsRibbon::Category::Concepts);
    ASSERT_EQ(ui.GetSortMode(false), 2);

    ClickButton(QCmd::ID_CONCEPTS_SORT_ALPHA);
    ASSERT_TRUE(UiTest::WaitFor([&] { return ui.GetSortMode(false) == 0; }));
    EXPECT_EQ(SmallImage(QCmd::ID_CONCEPTS_SORT_ALPHA), 24);
    EXPECT_EQ(SmallImage(QCmd::ID_CONCEPTS_SORT_WEIGHT), 26);
    // The update handlers move the check mark to the Alphabetic button.
    EXPECT_TRUE(UiTest::WaitFor([&] {
        m_layout->UpdateCommandUI(m_frame);
        return m_layout->IsCommandChecked(QCmd::ID_CONCEPTS_SORT_ALPHA) &&
               !m_layout->IsCommandChecked(QCmd::ID_CONCEPTS_SORT_WEIGHT);
    }));

    ClickButton(QCmd::ID_CONCEPTS_SORT_ALPHA);
    ASSERT_TRUE(UiTest::WaitFor([&] { return ui.GetSortMode(false) == 1; }));
    EXPECT_EQ(SmallImage(QCmd::ID_CONCEPTS_SORT_ALPHA), 25);
    ClickButton(QCmd::ID_CONCEPTS_SORT_WEIGHT);
    ASSERT_TRUE(UiTest::WaitFor([&] { return ui.GetSortMode(false) == 3; }));
    EXPECT_EQ(SmallImage(QCmd::ID_CONCEPTS_SORT_WEIGHT), 28);
    // The Named Entities category's buttons have a mode of their own.
    EXPECT_EQ(ui.GetSortMode(true), 2);
    SaveScreenshot("main_frame_ui_concepts");
}

TEST_F(MainFrameUIRegistration, ClickingASizeBoxChoosesItsKindAndEnterCorrectsIt)
{
    MainFrameUI& ui = m_frame->GetMainFrameUI();
    ShowCategory(NsRibbon::Category::Summary);
    ASSERT_EQ(ui.GetSizeKind(), QCmd::ID_SIZE_PERCENT);
    CMFCRibbonBrmNumber* sentences = m_layout->FindNumber(QCmd::ID_SIZE_SENTENCES_VALUE);
    ASSERT_NE(sentences, nullptr);
    ASSERT_TRUE(UiTest::WaitFor([&] { return sentences->GetEdit()->IsShownOnScreen(); }));

    ASSERT_TRUE(UiInput::ClickCentre(sentences->GetEdit()));
    ASSERT_TRUE(UiTest::WaitFor([&] { return ui.GetSizeKind() == QCmd::ID_SIZE_SENTENCES; }));
    EXPECT_EQ(m_layout->GetFocusedCommandId(), QCmd::ID_SIZE_SENTENCES_VALUE);

    // The focused box holds "0" after the user's typing; the size read from it is corrected in place.
    sentences->SetEditText("0");
    EXPECT_EQ(ui.GetSummarySize(), 1);
    EXPECT_EQ(sentences->GetEditText(), "1");
    SaveScreenshot("main_frame_ui_summary");
}

TEST_F(MainFrameUIRegistration, UpdateHandlersSetTheRibbonAndTheHistoryStartSetsTheDates)
{
    m_layout->UpdateCommandUI(m_frame);
    // No summary window: its commands are off; automatic structure leaves no document type checked.
    EXPECT_FALSE(m_layout->IsCommandEnabled(QCmd::ID_SUMMARY_REARRANGE));
    EXPECT_FALSE(m_layout->IsCommandEnabled(QCmd::ID_CONCEPTS_UPDATE_TREE));
    EXPECT_FALSE(m_layout->IsCommandEnabled(QCmd::ID_HISTORY_SEARCH));
    EXPECT_TRUE(m_layout->IsCommandChecked(QCmd::ID_SIZE_PERCENT));
    EXPECT_FALSE(m_layout->IsCommandChecked(QCmd::ID_DOC_STRUCTURE_FIRST));
    EXPECT_TRUE(m_layout->IsCommandEnabled(QCmd::ID_DOC_STRUCTURE_FIRST + 5));

    // Choosing "Review" (a command as the ribbon sends it) checks it alone and turns automatic recognition off.
    wxCommandEvent review(wxEVT_MENU, QCmd::ID_DOC_STRUCTURE_FIRST + 5);
    m_frame->GetEventHandler()->ProcessEvent(review);
    m_layout->UpdateCommandUI(m_frame);
    EXPECT_TRUE(m_layout->IsCommandChecked(QCmd::ID_DOC_STRUCTURE_FIRST + 5));
    EXPECT_FALSE(m_layout->IsCommandChecked(QCmd::ID_DOC_STRUCTURE_FIRST + 3));
    EXPECT_FALSE(m_frame->GetMainFrameUI().IsAutoStructure());
    EXPECT_EQ(SmallImage(QCmd::ID_AUTO_STRUCTURE), MainFrameUI::kImageOff);

    // The history start gave the date fields the range from the start of the week three weeks back to today.
    CMFCRibbonBrmDateCtrl* from = m_layout->FindDate(QCmd::ID_HISTORY_DATE_FROM);
    CMFCRibbonBrmDateCtrl* to = m_layout->FindDate(QCmd::ID_HISTORY_DATE_TO);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    const wxDateTime today = wxDateTime::Today();
    EXPECT_TRUE(to->GetDate().IsSameDate(today));
    EXPECT_EQ(to->GetDate().GetHour(), 23);
    const wxDateTime start = from->GetDate();
    EXPECT_EQ(start.GetWeekDay(), wxDateTime::Mon);
    const int daysBack = static_cast<int>(std::lround((today - start).GetHours() / 24.0));
    EXPECT_GE(daysBack, 21);
    EXPECT_LT(daysBack, 28);
    ShowCategory(NsRibbon::Category::History);
    SaveScreenshot("main_frame_ui_history");
}

}  // namespace
