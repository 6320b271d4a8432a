// The main window as a new user meets it, driven by real clicks and keys through the display: the ribbon's
// number boxes and their buttons, its folding, the styles, the History date boxes, the application menu and
// the close request.
#include "tests/ui/frame_files_fixture.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/aui/tabmdi.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/spinbutt.h>
#include <wx/timer.h>

#include "foundation/onl_sum_config.h"
#include "platform/wx/registry_profile.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/ribbon_elements.h"
#include "platform/wx/command_menu.h"
#include "shell/ribbon_layout.h"
#include "tests/panes/pane_fixture.h"
#include "tests/ui/frame_documents.h"
#include "tests/ui/recording_frame.h"

namespace {

// A main frame whose summarize road and questions stay quiet.
using QuietFrame = UiTest::RecordingFrame;

class MainWindowUser : public UiTest::FrameFilesFixture {
protected:
    void TearDown() override
    {
        if (m_frame != nullptr && m_summary)
            m_frame->GetMainFrameUI().Detach();
        CloseFrameAndFiles(m_frame);
    }
    // A summary bound to the ribbon, as an open summary window binds it: the commands that need one enable.
    void AttachSummary()
    {
        m_summary = PaneFixture::MakeSummary();
        m_summary->SetNETypeCheckState(m_frame->GetMainFrameUI().GetShownTypes());
        m_frame->GetMainFrameUI().AttachSummary(m_summary.get());
    }
    // The main frame as the program builds it, shown on the display.
    QuietFrame* Open()
    {
        m_frame = new QuietFrame(&m_config, &m_profile);
        if (!m_frame->CreateFrame())
            return nullptr;
        m_frame->Show();
        m_frame->GetController().GetRoads().SetInputReady();
        if (!UiTest::WaitFor([&] { return m_frame->IsShownOnScreen(); }))
            return nullptr;
        UiTest::Flush();
        return m_frame;
    }
    CRibbonLayout& Ribbon() { return *m_frame->GetRibbonLayout(); }

    QuietFrame* m_frame = nullptr;
    std::unique_ptr<CSummary> m_summary;
};

// The spin buttons beside a number box.
wxSpinButton* SpinOf(CMFCRibbonBrmNumber* box)
{
    for (wxWindow* child : box->GetChildren())
        if (auto* spin = dynamic_cast<wxSpinButton*>(child))
            return spin;
    return nullptr;
}

// Waits until the number box shows the text.
bool ShowsValue(CMFCRibbonBrmNumber* box, const wxString& value)
{
    return UiTest::WaitFor([&] { return box->GetEditText() == value; }, std::chrono::seconds(10));
}

struct SpinCase {
    int id;
    NsRibbon::Category category;
    const char* name;
};

const SpinCase kSpinBoxes[] = {
    {QCmd::ID_SIZE_PERCENT_VALUE, NsRibbon::Category::Summary, "SummaryPercent"},
    {QCmd::ID_SIZE_SENTENCES_VALUE, NsRibbon::Category::Summary, "SummarySentences"},
    {QCmd::ID_CONCEPTS_COUNT, NsRibbon::Category::Concepts, "ConceptsLength"},
    {QCmd::ID_NE_COUNT, NsRibbon::Category::NamedEntities, "NamedEntitiesLength"},
};

void PrintTo(const SpinCase& row, std::ostream* out)
{
    *out << row.name;
}

class NumberBoxButtons : public MainWindowUser, public ::testing::WithParamInterface<SpinCase> {};

// The buttons beside a number box step its value when clicked, repeat while held, and the Up and Down keys
// in the box step it too; each step reaches the frame as the box's command.
TEST_P(NumberBoxButtons, StepTheValueByClickHeldPressAndArrowKeys)
{
    ASSERT_NE(Open(), nullptr);
    const SpinCase& row = GetParam();
    // The length boxes work on the summary a window shows.
    if (row.category != NsRibbon::Category::Summary)
        AttachSummary();
    int commands = 0;
    m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        if (event.GetId() == row.id)
            ++commands;
        event.Skip();
    });
    Ribbon().SetActiveCategory(row.category);
    CMFCRibbonBrmNumber* box = Ribbon().FindNumber(row.id);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(UiTest::WaitFor([&] { return box->IsShownOnScreen() && box->IsEnabled(); }));
    wxSpinButton* spin = SpinOf(box);
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(box->GetEditText(), "10");

    // GTK draws the two buttons side by side: the decrease button on the left, the increase on the right.
    const wxSize size = spin->GetSize();
    const wxPoint up(size.x * 3 / 4, size.y / 2);
    const wxPoint down(size.x / 4, size.y / 2);
    EXPECT_TRUE(UiInput::ClickAt(spin, up));
    EXPECT_TRUE(ShowsValue(box, "11")) << box->GetEditText();
    EXPECT_TRUE(UiInput::ClickAt(spin, down));
    EXPECT_TRUE(UiInput::ClickAt(spin, down));
    EXPECT_TRUE(ShowsValue(box, "9")) << box->GetEditText();

    // Held down, the button repeats.
    ASSERT_TRUE(UiInput::PressAt(spin, up));
    UiTest::WaitFor([&] { return box->GetEditText() == "13"; }, std::chrono::seconds(10));
    UiInput::ReleaseButton();
    UiTest::Flush();
    EXPECT_GE(wxAtoi(box->GetEditText()), 13) << box->GetEditText();

    // The arrow keys in the box.
    box->SetEditText("10");
    ASSERT_TRUE(UiInput::Activate(m_frame));
    EXPECT_TRUE(UiInput::ClickCentre(box->GetEdit()));
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == box->GetEdit(); }));
    ASSERT_TRUE(UiInput::PressKey(WXK_UP));
    EXPECT_TRUE(ShowsValue(box, "11")) << box->GetEditText();
    ASSERT_TRUE(UiInput::PressKey(WXK_DOWN));
    ASSERT_TRUE(UiInput::PressKey(WXK_DOWN));
    EXPECT_TRUE(ShowsValue(box, "9")) << box->GetEditText();
    EXPECT_GE(commands, 6);
}

// A step never leaves the box's range.
TEST_F(MainWindowUser, TheButtonsStopAtTheEndsOfTheRange)
{
    ASSERT_NE(Open(), nullptr);
    CMFCRibbonBrmNumber* box = Ribbon().FindNumber(QCmd::ID_SIZE_PERCENT_VALUE);
    ASSERT_TRUE(UiTest::WaitFor([&] { return box->IsShownOnScreen(); }));
    wxSpinButton* spin = SpinOf(box);
    ASSERT_NE(spin, nullptr);
    const wxSize size = spin->GetSize();
    const struct {
        const char* start;
        wxPoint at;
        const char* expected;
    } rows[] = {
        {"99", wxPoint(size.x * 3 / 4, size.y / 2), "99"},
        {"1", wxPoint(size.x / 4, size.y / 2), "1"},
    };
    for (const auto& row : rows) {
        box->SetEditText(row.start);
        EXPECT_TRUE(UiInput::ClickAt(spin, row.at));
        EXPECT_TRUE(ShowsValue(box, row.expected)) << row.start << " -> " << box->GetEditText();
    }
}

// The window whose tooltip starts with the text, among the ribbon's own windows (the tab row's buttons).
wxWindow* TabRowButton(wxRibbonBar* bar, const wxString& tip)
{
    for (wxWindow* child : bar->GetChildren())
        if (child->GetToolTipText().StartsWith(tip))
            return child;
    return nullptr;
}

// How far right of the button's left edge its label's first dark pixel lies, as the display shows it.
int LabelIndent(wxRibbonButtonBar* bar, int id)
{
    const wxImage shot = UiInput::Photograph(bar);
    const wxRect rect = bar->GetItemRect(id);
    for (int x = rect.x; x < rect.GetRight() && x < shot.GetWidth(); ++x)
        for (int y = rect.y; y < rect.GetBottom() && y < shot.GetHeight(); ++y)
            if (wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)).GetLuminance() < 0.35)
                return x - rect.x;
    return -1;
}

// Small buttons without a picture (View: the Clipboard panel's Select All, the Style and Window panels'
// layouts and arrangements) show their label at the button's left, where a picture stands on the others.
TEST_F(MainWindowUser, ButtonsWithoutAPictureKeepNoRoomForOne)
{
    ASSERT_NE(Open(), nullptr);
    for (int id : {QCmd::ID_EDIT_SELECT_ALL, 32880, 32882, 32881, 32883, 32884, QCmd::ID_WINDOW_TILE_HORZ,
                   QCmd::ID_WINDOW_TILE_VERT, QCmd::ID_WINDOW_CASCADE}) {
        wxRibbonButtonBar* bar = UiInput::ShowButtonBar(Ribbon(), NsRibbon::Category::View, id);
        ASSERT_NE(bar, nullptr) << id;
        UiTest::Flush();
        const int indent = LabelIndent(bar, id);
        EXPECT_GE(indent, 0) << id;
        EXPECT_LE(indent, 6) << id;
    }
    Ribbon().SetActiveCategory(NsRibbon::Category::View);
    UiInput::SaveScreenshot(m_frame, "main_window_view");
}

// The boxes of the rows of a panel end in one line: Percent and Sentences, and the History filter's texts.
TEST_F(MainWindowUser, TheBoxesOfAPanelsRowsEndInOneLine)
{
    ASSERT_NE(Open(), nullptr);
    const struct {
        NsRibbon::Category category;
        int upper;
        int lower;
    } rows[] = {
        {NsRibbon::Category::Summary, QCmd::ID_SIZE_PERCENT_VALUE, QCmd::ID_SIZE_SENTENCES_VALUE},
        {NsRibbon::Category::History, QCmd::ID_HISTORY_CONCEPT_TEXT, QCmd::ID_HISTORY_NE_TEXT},
    };
    for (const auto& row : rows) {
        Ribbon().SetActiveCategory(row.category);
        wxWindow* upper = Ribbon().FindElementWindow(row.upper);
        wxWindow* lower = Ribbon().FindElementWindow(row.lower);
        ASSERT_TRUE(UiTest::WaitFor([&] { return upper->IsShownOnScreen() && lower->IsShownOnScreen(); }));
        UiTest::Flush();
        EXPECT_EQ(upper->GetScreenRect().GetRight(), lower->GetScreenRect().GetRight()) << row.upper;
        if (auto* percent = dynamic_cast<CMFCRibbonBrmNumber*>(upper)) {
            auto* sentences = dynamic_cast<CMFCRibbonBrmNumber*>(lower);
            EXPECT_EQ(SpinOf(percent)->GetScreenPosition().x, SpinOf(sentences)->GetScreenPosition().x);
        }
    }
}

// At the first start the Style menu's mark stands on the look the window is painted in; a look kept in the
// profile is marked likewise.
TEST_F(MainWindowUser, TheStyleMenuMarksTheLookInUse)
{
    const struct {
        int stored;  // 0: a fresh profile
        int expected;
        const char* name;
    } rows[] = {
        {0, QCmd::ID_VIEW_APPLOOK_OFF_2007_SILVER, "main_window_silver"},
        {QCmd::ID_VIEW_APPLOOK_OFF_2007_BLUE, QCmd::ID_VIEW_APPLOOK_OFF_2007_BLUE, "main_window_blue"},
        {QCmd::ID_VIEW_APPLOOK_OFF_2007_BLACK, QCmd::ID_VIEW_APPLOOK_OFF_2007_BLACK, "main_window_black"},
        {QCmd::ID_VIEW_APPLOOK_OFF_2007_AQUA, QCmd::ID_VIEW_APPLOOK_OFF_2007_AQUA, "main_window_aqua"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.stored != 0)
            m_profile.WriteProfileInt("Settings", "ApplicationLook", row.stored);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(m_frame->GetApplicationLook(), row.expected);
        std::unique_ptr<CCommandMenu> menu(CRibbonLayout::CreateStyleMenu(m_frame));
        for (wxMenuItem* item : menu->GetMenuItems())
            EXPECT_EQ(item->IsChecked(), menu->GetCommandId(item->GetId()) == row.expected) << item->GetItemLabel();
        UiInput::SaveScreenshot(m_frame, row.name);
        m_frame->Destroy();
        m_frame = nullptr;
        UiTest::Flush();
    }
}

// The application menu opens without a complaint from GTK, and its items carry the ribbon's pictures.
TEST_F(MainWindowUser, TheApplicationMenuOpensQuietlyWithItsPictures)
{
    ASSERT_NE(Open(), nullptr);
    wxWindow* appButton = TabRowButton(Ribbon().GetBar(), "Quillet Menu");
    ASSERT_NE(appButton, nullptr);
    std::unique_ptr<CCommandMenu> menu(Ribbon().CreateApplicationMenu());
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (!item->IsSeparator() && !item->IsSubMenu()) {
            EXPECT_TRUE(item->GetBitmap().IsOk()) << item->GetItemLabel();
        }
    }

    // The menu opened by a click, and closed by Escape once it shows.
    wxTimer close;
    close.Bind(wxEVT_TIMER, [](wxTimerEvent&) { UiInput::TryPressKey(WXK_ESCAPE); });
    UiInput::StderrCapture capture;
    close.Start(700);
    EXPECT_TRUE(UiInput::ClickCentre(appButton));
    close.Stop();
    const std::string complaints = capture.Stop();
    EXPECT_EQ(UiInput::StderrCapture::CountGtkComplaints(complaints), 0) << complaints;
}

// The Windows dialog of View > Summary Windows closes by its Close button, by Escape and by the title bar's
// close button.
TEST_F(MainWindowUser, TheWindowsDialogClosesByButtonEscapeAndCloseRequest)
{
    ASSERT_NE(Open(), nullptr);
    // The dialog lists the document windows: there is one.
    UiTest::FrameDocuments documents(m_frame);
    ASSERT_NE(documents.OpenSummary(PaneFixture::MakeSummary()), nullptr);
    ASSERT_TRUE(UiTest::WaitFor([&] { return Ribbon().IsCommandEnabled(QCmd::ID_SUMMARY_WINDOWS); }));
    const struct {
        const char* how;
        std::function<void(wxDialog*)> close;
    } rows[] = {
        {"Close button", [](wxDialog* d) { EXPECT_TRUE(UiInput::ClickCentre(d->FindWindow(wxID_CANCEL))); }},
        {"Escape", [](wxDialog*) { EXPECT_TRUE(UiInput::PressKey(WXK_ESCAPE)); }},
        {"close request", [](wxDialog* d) { UiInput::RequestClose(d); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        bool closed = false;
        UiInput::ModalDriver driver([](wxDialog* d) { return d->GetTitle() == "Windows"; },
                                    [&](wxDialog* d) {
                                        ASSERT_NE(d->FindWindow(wxID_CANCEL), nullptr);
                                        UiInput::SaveScreenshot(d, "windows_dialog");
                                        row.close(d);
                                        closed = UiTest::WaitFor([&] { return !d->IsShown(); },
                                                                 std::chrono::seconds(10));
                                    });
        ASSERT_TRUE(UiInput::Activate(m_frame));
        ASSERT_TRUE(UiInput::ClickRibbonButton(Ribbon(), NsRibbon::Category::View, QCmd::ID_SUMMARY_WINDOWS));
        ASSERT_TRUE(UiTest::WaitFor([&] { return driver.Acted(); }));
        UiTest::WaitFor([&] { return closed || driver.TimedOut(); });
        EXPECT_TRUE(closed);
        EXPECT_FALSE(driver.TimedOut());
    }
}

// The History date boxes show a whole date beside an arrow that tells they drop down, and a click opens the
// calendar under the box.
TEST_F(MainWindowUser, TheDateBoxesShowTheWholeDateAndOpenTheCalendar)
{
    ASSERT_NE(Open(), nullptr);
    Ribbon().SetActiveCategory(NsRibbon::Category::History);
    // The history's first fill sets the date fields: the test's dates come after it.
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->GetController().GetHistory().IsHistoryLoaded(); }));
    for (int id : {QCmd::ID_HISTORY_DATE_FROM, QCmd::ID_HISTORY_DATE_TO}) {
        CMFCRibbonBrmDateCtrl* field = Ribbon().FindDate(id);
        ASSERT_NE(field, nullptr);
        field->SetDate(wxDateTime(10, wxDateTime::Dec, 2024));
        ASSERT_TRUE(UiTest::WaitFor([&] { return field->IsShownOnScreen(); }));
        UiTest::Flush();
        wxButton* button = nullptr;
        for (wxWindow* child : field->GetChildren())
            if (auto* found = dynamic_cast<wxButton*>(child))
                button = found;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetLabel(), "10.12.2024");
        // What GTK needs to show the date and the arrow fits in the button.
        EXPECT_LE(button->GetBestSize().x, button->GetSize().x) << id;
        EXPECT_TRUE(button->GetBitmap().IsOk()) << id;

        EXPECT_TRUE(UiInput::ClickCentre(button));
        CCalendarWnd* calendar = field->GetCalendarWnd();
        ASSERT_TRUE(UiTest::WaitFor([&] { return calendar->IsShownOnScreen(); })) << id;
        EXPECT_NEAR(calendar->GetScreenRect().y, field->GetScreenRect().GetBottom() + 1, 2);
        // A second click on the box closes it and opens nothing.
        EXPECT_TRUE(UiInput::ClickCentre(button));
        EXPECT_TRUE(UiTest::WaitFor([&] { return !calendar->IsShown(); })) << id;
        UiTest::Flush();
        EXPECT_FALSE(calendar->IsShown()) << id;
    }
    UiInput::SaveScreenshot(m_frame, "history_dates");
}

// The title bar's close button is heard while the calendar of a History date box is open.
TEST_F(MainWindowUser, ACloseRequestIsHeardWhileTheCalendarIsOpen)
{
    ASSERT_NE(Open(), nullptr);
    int closeRequests = 0;
    m_frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        ++closeRequests;
        event.Veto();   // the test's frame stays for the fixture to end
    });
    Ribbon().SetActiveCategory(NsRibbon::Category::History);
    CMFCRibbonBrmDateCtrl* field = Ribbon().FindDate(QCmd::ID_HISTORY_DATE_FROM);
    ASSERT_TRUE(UiTest::WaitFor([&] { return field->IsShownOnScreen(); }));
    wxWindow* button = nullptr;
    for (wxWindow* child : field->GetChildren())
        if (dynamic_cast<wxButton*>(child) != nullptr)
            button = child;
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(UiInput::ClickCentre(button));
    ASSERT_TRUE(UiTest::WaitFor([&] { return field->GetCalendarWnd()->IsShownOnScreen(); }));
    UiInput::SaveScreenshot(m_frame, "history_calendar");
    UiInput::SaveScreenshot(field->GetCalendarWnd(), "history_calendar_popup");

    UiInput::RequestClose(m_frame);
    EXPECT_TRUE(UiTest::WaitFor([&] { return closeRequests > 0; }, std::chrono::seconds(10)));
}

// Escape closes the calendar; the arrow keys and Enter pick a day in it.
TEST_F(MainWindowUser, TheCalendarTakesItsKeysWhileOpen)
{
    ASSERT_NE(Open(), nullptr);
    std::vector<int> commands;
    m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        commands.push_back(event.GetId());
        event.Skip();
    });
    Ribbon().SetActiveCategory(NsRibbon::Category::History);
    // The history's first fill sets the date fields: the test's date comes after it.
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->GetController().GetHistory().IsHistoryLoaded(); }));
    CMFCRibbonBrmDateCtrl* field = Ribbon().FindDate(QCmd::ID_HISTORY_DATE_TO);
    field->SetDate(wxDateTime(10, wxDateTime::Dec, 2024));
    ASSERT_TRUE(UiTest::WaitFor([&] { return field->IsShownOnScreen(); }));
    ASSERT_TRUE(UiInput::Activate(m_frame));
    field->DropDownList();
    ASSERT_TRUE(UiTest::WaitFor([&] { return field->GetCalendarWnd()->IsShownOnScreen(); }));
    ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !field->GetCalendarWnd()->IsShown(); }));

    field->DropDownList();
    ASSERT_TRUE(UiTest::WaitFor([&] { return field->GetCalendarWnd()->IsShownOnScreen(); }));
    ASSERT_TRUE(UiInput::PressKey(WXK_RIGHT));
    ASSERT_TRUE(UiInput::PressKey(WXK_RETURN));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !field->GetCalendarWnd()->IsShown(); }));
    EXPECT_EQ(field->GetDateText(), "11.12.2024");
    EXPECT_NE(std::find(commands.begin(), commands.end(), QCmd::ID_HISTORY_DATE_TO), commands.end());
}

// The ribbon's arrow folds it to its tab row and the window below moves up; folded, a click on a tab opens
// the category over the window, which stays where it is; the pin keeps the ribbon open again.
TEST_F(MainWindowUser, TheRibbonFoldsToItsTabsAndOpensOverTheWindow)
{
    ASSERT_NE(Open(), nullptr);
    wxRibbonBar* bar = Ribbon().GetBar();
    wxWindow* documents = m_frame->GetClientWindow();
    const int fullHeight = bar->GetSize().y;
    const int documentsTop = documents->GetScreenPosition().y;
    const auto clickArrow = [&] {
        const wxRect arrow = bar->GetArtProvider()->GetBarToggleButtonArea(wxRect(bar->GetSize()));
        EXPECT_TRUE(UiInput::ClickAt(bar, wxPoint(arrow.x + arrow.width / 2, arrow.y + arrow.height / 2)));
    };

    clickArrow();
    ASSERT_TRUE(UiTest::WaitFor([&] { return bar->GetSize().y < fullHeight / 2; })) << bar->GetSize().y;
    const int tabRow = bar->GetSize().y;
    EXPECT_TRUE(UiTest::WaitFor([&] { return documents->GetScreenPosition().y < documentsTop; }));
    const int foldedDocumentsTop = documents->GetScreenPosition().y;
    EXPECT_LE(foldedDocumentsTop, bar->GetScreenRect().GetBottom() + 8);
    UiInput::SaveScreenshot(m_frame, "folded_ribbon");

    // A click on a tab: the category lies over the window.
    wxWindow* lastLeftButton = nullptr;
    for (wxWindow* child : bar->GetChildren())
        if (child->GetPosition().y < tabRow && child->GetPosition().x < bar->GetSize().x / 2
            && (lastLeftButton == nullptr || child->GetPosition().x > lastLeftButton->GetPosition().x))
            lastLeftButton = child;
    ASSERT_NE(lastLeftButton, nullptr);
    EXPECT_TRUE(UiInput::ClickAt(bar, wxPoint(lastLeftButton->GetRect().GetRight() + 20, tabRow / 2)));
    ASSERT_TRUE(UiTest::WaitFor([&] { return bar->GetSize().y >= fullHeight; })) << bar->GetSize().y;
    UiTest::Flush();
    EXPECT_EQ(bar->GetDisplayMode(), wxRIBBON_BAR_EXPANDED);
    EXPECT_EQ(documents->GetScreenPosition().y, foldedDocumentsTop) << "the window below does not move";
    EXPECT_TRUE(bar->GetScreenRect().Intersects(documents->GetScreenRect()));
    UiInput::SaveScreenshot(m_frame, "folded_ribbon_opened");

    // The pin keeps it open; the window below moves down again.
    clickArrow();
    EXPECT_TRUE(UiTest::WaitFor([&] { return bar->GetDisplayMode() == wxRIBBON_BAR_PINNED; }));
    EXPECT_TRUE(UiTest::WaitFor([&] { return documents->GetScreenPosition().y == documentsTop; }))
        << documents->GetScreenPosition().y << " " << documentsTop;
    EXPECT_EQ(bar->GetSize().y, fullHeight);
}

INSTANTIATE_TEST_SUITE_P(EveryBox, NumberBoxButtons, ::testing::ValuesIn(kSpinBoxes),
                         [](const ::testing::TestParamInfo<SpinCase>& info) { return std::string(info.param.name); });

}  // namespace
