// The ribbon built in a plain frame: every command id of the layout with its text, tip and pictures, the
// boxes' settings and reports, the menus of the tab row and the application button, and the status bar.
#include "tests/ui/ui_support.h"
#include "tests/ui/ui_support.h"
#include "tests/ui/ui_input.h"

#include "platform/wx/window_message.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "shell/ribbon_elements.h"
#include "shell/ribbon_images.h"
#include "platform/wx/command_menu.h"
#include "shell/ribbon_layout.h"
#include "shell/status_bar_panes.h"
#include "shell/visual_manager.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filehistory.h>
#include <wx/imagpng.h>
#include <wx/frame.h>
#include <wx/generic/calctrlg.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cstdlib>
#include <set>

using NsRibbon::ElementInfo;
using NsRibbon::ElementKind;

namespace {

// One row of the expected layout. The first test compares each field with the ElementInfo that the
// layout returns for the id. Picture index 0 is a real picture, so an element without a picture of
// that size carries -1 instead of 0.
struct Expected {
    int id;
    ElementKind kind;
    const char* text;
    const char* tip;
    const char* description;
    int smallImage;
    int largeImage;
};

// Short aliases keep each table row narrow enough to read as a line. TabButton has no alias
// because only one row uses it.
const ElementKind B = ElementKind::Button;
const ElementKind C = ElementKind::CheckBox;
const ElementKind N = ElementKind::Number;
const ElementKind T = ElementKind::TextBox;
const ElementKind D = ElementKind::Date;
const ElementKind M = ElementKind::MenuItem;

// The layout's elements, one row per command id (a command on the application menu and in a category is
// described by the category's element).
const Expected kLayout[] = {
    // Application menu only.
    {280, M, "Server Address...", "", "", 35, 22},
    {282, M, "Credentials...", "", "", 34, 21},
    {57665, M, "Exit", "Exit (Ctrl+Q)", "Close Quillet", 13, -1},
    {32797, M, "Save to History", "Save to History (Ctrl+S)", "Save a summary to history", 3, 3},
    {57604, M, "Export to ...", "Export to", "Export a summary to the supported format", 4, 4},
    {57607, M, "Print...", "Print (Ctrl+P)", "Print a summary", 5, 5},
    // Summary.
    {32782, B, "File", "Summarize File (Ctrl+O)", "Select a file for summarization", 0, 0},
    {32783, B, "URL", "Summarize URL (Ctrl+U)", "Insert URL for summarization", 1, 1},
    {32781, B, "Clipboard", "Summarize Clipboard", "Summarize text from the Clipboard", 2, 2},
    {509, B, "Automatic Topic Recognition", "Automatic Topic Recognition", "Recognize summary topic automatically", 15, 15},
    {510, B, "Automatic Structure Recognition", "Automatic Recognition",
     "Recognize a document structure automatically", 15, 15},
    {2000, C, "General", "", "", -1, -1},
    {2001, C, "Patent", "", "", -1, -1},
    {2002, C, "Scientific", "", "", -1, -1},
    {2003, C, "News Article", "", "", -1, -1},
    {2004, C, "Fiction Book", "", "", -1, -1},
    {2005, C, "Review", "", "", -1, -1},
    {358, C, "Percent:", "", "", -1, -1},
    {356, N, "", "", "", -1, -1},
    {359, C, "Sentences:", "", "", -1, -1},
    {357, N, "", "", "", -1, -1},
    {32784, B, "Rearrange Summary", "Rearrange summary", "Rearrange summary in the new window", 9, 9},
    // Concepts.
    {363, B, "Alphabetic", "Alphabetic", "Sort concepts alphabetically in ascending/descending order", 23, -1},
    {364, B, "By Weight", "By Weight", "Sort concepts by weight in ascending/descending order", 28, -1},
    {32701, N, "", "", "", -1, -1},
    {361, B, "Update Tree", "Update Tree", "Update the length of Concept Tree", 10, 10},
    {362, B, "Rearrange Summary", "Rearrange Summary", "Rearrange a summary with new concept weight", 11, 11},
    // Named Entities.
    {169, B, "Alphabetic", "Alphabetic", "Sort Named Entities alphabetically in ascending/descending order", 23, -1},
    {170, B, "By Weight", "By Weight", "Sort Named Entities by weight in ascending/descending order", 28, -1},
    {171, N, "", "", "", -1, -1},
    {172, B, "Update Tree", "Update Tree", "Update the length of Named Entity Tree", 10, 10},
    {410, C, "Person", "Show personal names",
     "Show names of people including first, second, last, and nicknames from the source", -1, -1},
    {411, C, "Organization", "Show organizations",
     "Show names of organizations including abbreviations from the source", -1, -1},
    {412, C, "Location", "Show locations", "Show geographical names from the source", -1, -1},
    {414, C, "Position", "Show positions", "Show person's position from the source", -1, -1},
    {415, C, "Age", "Show age", "Show person's age from the source", -1, -1},
    {416, C, "Date", "Show dates", "Show exact dates from the source", -1, -1},
    {417, C, "Duration", "Show duration", "Show the period of time from the source", -1, -1},
    {418, C, "Nationality", "Show nationalities", "Show person's nationality from the source", -1, -1},
    {419, C, "Event", "Show events",
     "Show events (festivals, exhibitions, championships, parades, etc.) from the source", -1, -1},
    {173, B, "Rearrange Summary", "Rearrange Summary", "Rearrange a summary with new Named Entity weight", 11, 11},
    // History.
    {368, B, "Date", "Date", "Group by date", 29, -1},
    {369, B, "Type", "Type", "Group by type", 30, -1},
    {372, B, "Select All", "Select All", "Select all saved summaries", 31, -1},
    {373, B, "Clear All", "Clear All", "Clear selected summaries", 32, -1},
    {374, B, "Delete Selected", "Delete Selected", "Delete selected summaries from history", 33, -1},
    {370, C, "Concept:     ", "", "", -1, -1},
    {371, T, "", "", "", -1, -1},
    {460, C, "Named Entity:", "", "", -1, -1},
    {461, T, "", "", "", -1, -1},
    {32775, D, "From:", "", "", -1, -1},
    {32776, D, "     To:", "", "", -1, -1},
    {32785, B, "Search", "Search", "Search summaries from history using Filter", 12, 12},
    // View.
    {57643, B, "Undo", "Undo (Ctrl+Z)", "Go back to the previous action", 19, 19},
    {57644, B, "Redo", "Redo (Ctrl+Y)", "Reverse the action of Undo", 20, 20},
    {57637, B, "Paste", "Paste", "Insert content from the Clipboard", 8, 8},
    {57635, B, "Cut", "Cut", "Move the selection to the Clipboard", 21, -1},
    {57634, B, "Copy", "Copy", "Copy the selection to the Clipboard", 22, -1},
    {57642, B, "Select All", "Select All", "Select the entire summary", -1, -1},
    {32880, B, "Octopus Garden", "", "", -1, -1},
    {32882, B, "Mint & Citrus", "", "", -1, -1},
    {32881, B, "Safari", "", "", -1, -1},
    {32883, B, "Tropical Cocktail", "", "", -1, -1},
    {32884, B, "User Defined", "", "", -1, -1},
    {59393, C, "Status Bar", "StatusBar", "Show or hide the status bar", -1, -1},
    {138, C, "Concept Tree", "Concept Tree", "Show or hide the Concept Tree sidebar", -1, -1},
    {174, C, "Named Entity Tree", "Named Entity Tree", "Show or hide the Named Entity Tree sidebar", -1, -1},
    {139, C, "History", "History", "Show or hide the History sidebar", -1, -1},
    {57651, B, "Tile Horizontally", "Tile Horizontally", "Arrange summary windows from top to bottom", -1, -1},
    {57652, B, "Tile Vertically", "Tile Vertically", "Arrange summary windows from left to right", -1, -1},
    {57650, B, "Cascade", "Cascade", "Arrange summary windows so that they overlap", -1, -1},
    {32830, B, "Keep on Top", "Keep on Top (Ctrl+T)", "Keep the Quillet window on top of other applications", 16, 16},
    {124, B, "Summary Windows", "Summary Windows", "Manage summary windows", 7, 7},
    // Tab row.
    {32705, ElementKind::TabButton, "", "Help", "", 0, -1},
};

// A frame that holds the ribbon and records the commands and messages it receives, in order.
class RibbonFrame : public wxFrame {
public:
    // Builds the status bar, the ribbon and the handlers in one go. The menu and message handlers
    // do not skip their events, so whatever arrives here ends in the log and goes no further.
    RibbonFrame() : wxFrame(nullptr, wxID_ANY, "Quillet ribbon", wxDefaultPosition, wxSize(1200, 420))
    {
        // The status bar has to exist before its panes are added, because GetStatusBar returns
        // null until one is created.
        CreateStatusBar();
        NsStatusBar::AddPanes(GetStatusBar());
        wxRibbonBar* bar = layout.Build(this);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // With proportion 0 and wxEXPAND the ribbon takes the full width but only its own height.
        // The stretch spacer below takes up the rest of the client area.
        sizer->Add(bar, 0, wxEXPAND);
        sizer->AddStretchSpacer();
        SetSizer(sizer);
        // A command is logged by its id alone, so command 356 becomes "cmd:356".
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            log.push_back("cmd:" + std::to_string(event.GetId()));
        });
        // A message is logged as its number followed by its WParam, which for the edit notices is
        // the id of the box they come from.
        Bind(EVT_QUILLET_MESSAGE, [this](QuilletMessageEvent& event) {
            log.push_back("msg:" + std::to_string(event.GetMessage()) + ":" + std::to_string(event.GetWParam()));
        });
        // Answers the state queries that the tests rely on. The rearrange and percent commands
        // follow the two flags below. Summarize File is always disabled and the Aqua style always
        // checked, which the menu test looks for. Any other id is skipped, so this handler sets no
        // state for it.
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
            if (event.GetId() == QCmd::ID_SUMMARY_REARRANGE)
                event.Enable(rearrangeEnabled);
            else if (event.GetId() == QCmd::ID_SIZE_PERCENT)
                event.Check(percentChecked);
            else if (event.GetId() == QCmd::ID_SUMMARIZE_FILE)
                event.Enable(false);
            else if (event.GetId() == QCmd::ID_VIEW_APPLOOK_OFF_2007_AQUA)
                event.Check(true);
            else
                event.Skip();
        });
    }

    CRibbonLayout layout;
    // Both handlers append to this one list, so the order of a command relative to a message can
    // be checked. A test that compares the whole list has to clear it after an earlier step has
    // logged something.
    std::vector<std::string> log;
    // The flags start out opposite to each other, so the first update must produce one disabled
    // and one checked element, and flipping both tests the other direction.
    bool rearrangeEnabled = false;
    bool percentChecked = true;
};

// Gives every test its own freshly built and shown frame, so that changed texts, pictures or box
// contents do not carry over to the next test.
class RibbonLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frame is created on the heap and never deleted directly, because wxWidgets deletes a
        // top-level window itself after Destroy.
        frame = new RibbonFrame;
        frame->Show();
        // A fatal failure here makes googletest skip the test body, so no test runs against a
        // frame that never appeared. TearDown still runs.
        ASSERT_TRUE(UiTest::WaitFor([&] { return frame->IsShownOnScreen(); }));
        frame->Layout();
        UiTest::Flush();
        // Anything logged while the frame was being shown and laid out is dropped, since several
        // tests compare the complete log or expect it to be empty.
        frame->log.clear();
    }
    void TearDown() override
    {
        // Destroy only schedules the deletion of a top-level window. Flushing afterwards lets
        // pending work finish before the next test creates its frame.
        frame->Destroy();
        UiTest::Flush();
    }

    RibbonFrame* frame = nullptr;
};

// Gives an id the same decimal form as the log lines, so that an expected line can be put together
// from constants.
std::string Id(int id)
{
    return std::to_string(id);
}

}  // namespace

// Checks the table in both directions: every row must be found in the layout with equal fields,
// and the layout must not hold an id that the table lacks. A new ribbon command therefore needs a
// row in kLayout.
TEST_F(RibbonLayoutTest, HoldsEveryCommandIdOfTheLayoutWithItsTextTipAndPictures)
{
    std::set<int> expectedIds;
    for (const Expected& e : kLayout) {
        expectedIds.insert(e.id);
        ElementInfo info;
        // Stops at the first missing id, because the comparisons below would otherwise read an
        // info that was not filled for this row.
        ASSERT_TRUE(frame->layout.GetElementInfo(e.id, info)) << "id " << e.id;
        EXPECT_EQ(info.kind, e.kind) << "id " << e.id;
        EXPECT_EQ(info.text, wxString(e.text)) << "id " << e.id;
        EXPECT_EQ(info.tip, wxString(e.tip)) << "id " << e.id;
        EXPECT_EQ(info.description, wxString(e.description)) << "id " << e.id;
        EXPECT_EQ(info.smallImage, e.smallImage) << "id " << e.id;
        EXPECT_EQ(info.largeImage, e.largeImage) << "id " << e.id;
    }
    const std::vector<int> ids = frame->layout.GetCommandIds();
    // Comparing sets ignores the order of the ids and any repetition. Only a missing or an extra
    // id makes this fail.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), expectedIds);
    // The named-entity types of index 3, 10 and 11 have no check box.
    for (int id : {413, 420, 421, 422})
        EXPECT_FALSE(frame->layout.HasCommand(id)) << id;
    // Boxes carry their command id as their window id, and so does their inner edit.
    for (int id : {356, 357, 32701, 171, 371, 461, 2000, 410}) {
        // FindWindow tests a window before it descends into its children. The outer box is
        // therefore found first, although its inner edit has the same id.
        wxWindow* window = frame->FindWindow(id);
        ASSERT_NE(window, nullptr) << id;
        EXPECT_EQ(window, frame->layout.FindElementWindow(id)) << id;
    }
    EXPECT_EQ(frame->layout.FindNumber(356)->GetEdit()->GetId(), 356);
}

// Checks the pages, then the panels within each page, by position. The three tables are indexed by
// the same page number, so a new page or panel has to be added at the same place in each of them.
TEST_F(RibbonLayoutTest, CategoriesAndPanelsStandInOrder)
{
    wxRibbonBar* bar = frame->layout.GetBar();
    ASSERT_NE(bar, nullptr);
    const char* labels[] = {"Summary", "Concepts", "Named Entities", "History", "View"};
    // The count is asserted first because the loop below calls GetPage for the indexes 0 to 4.
    ASSERT_EQ(bar->GetPageCount(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar->GetPage(i)->GetLabel(), labels[i]);
        // The cast ties the values of the Category enum to the page order: value 0 must be the
        // Summary page and value 4 the View page.
        EXPECT_EQ(frame->layout.GetCategory(static_cast<NsRibbon::Category>(i)), bar->GetPage(i));
    }
    const std::vector<std::vector<const char*>> panels = {
        {"Summarize", "Document Structure & Summary Topic", "Length", "Update"},
        {"Sort", "Length", "Rearrange"},
        {"Sort", "Length", "Type", "Rearrange"},
        {"Group By", "Delete", "Filter"},
        {"Undo / Redo", "Clipboard", "Style", "Show / Hide", "Window"}};
    // Each panel's icon (shown when it collapses) is its picture of the panel list.
    const std::vector<std::vector<int>> icons = {
        {1, 2, 3, 4}, {5, 6, 7}, {5, 6, 6, 7}, {8, 9, 10}, {13, 14, 15, 16, 17}};
    // Compares two bitmaps by content, so a copy of a picture also counts as equal. The sizes are
    // compared first, which keeps std::equal from reading past the end of the second image. There
    // are three colour bytes and, where present, one alpha byte per pixel: a 16 by 16 picture has
    // 768 and 256 of them.
    auto samePicture = [](const wxBitmap& a, const wxBitmap& b) {
        const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
        return x.GetSize() == y.GetSize() && x.HasAlpha() == y.HasAlpha()
               && std::equal(x.GetData(), x.GetData() + x.GetWidth() * x.GetHeight() * 3, y.GetData())
               && (!x.HasAlpha()
                   || std::equal(x.GetAlpha(), x.GetAlpha() + x.GetWidth() * x.GetHeight(), y.GetAlpha()));
    };
    for (int i = 0; i < 5; ++i) {
        std::vector<wxString> shown;
        std::vector<wxRibbonPanel*> shownPanels;
        // A page may have children that are not panels. The cast keeps only the panels, in the
        // order of the child list, which is the order the tables expect.
        for (wxWindow* child : bar->GetPage(i)->GetChildren()) {
            if (auto* panel = dynamic_cast<wxRibbonPanel*>(child)) {
                shown.push_back(panel->GetLabel());
                shownPanels.push_back(panel);
            }
        }
        // With equal sizes the index p is valid for the shown panels as well as for both tables.
        ASSERT_EQ(shown.size(), panels[i].size()) << labels[i];
        for (size_t p = 0; p < shown.size(); ++p) {
            EXPECT_EQ(shown[p], panels[i][p]) << labels[i];
            EXPECT_TRUE(samePicture(shownPanels[p]->GetMinimisedIcon(), NsRibbonImages::Panel(icons[i][p])))
                << labels[i] << " / " << panels[i][p];
        }
    }
    // History is the fourth page, so reading it back cannot succeed merely because the first page
    // is active.
    frame->layout.SetActiveCategory(NsRibbon::Category::History);
    EXPECT_EQ(frame->layout.GetActiveCategory(), NsRibbon::Category::History);
}

TEST_F(RibbonLayoutTest, NumberBoxesHaveTheirRangesTextsAndLimits)
{
    // The text limit equals the number of digits of the largest value: 99 needs two characters and
    // 999 needs three. A limit of three on a box that ends at 99 would let 100 be typed.
    struct Box {
        int id;
        int spinMin;
        int spinMax;
        int limit;
    } boxes[] = {{356, 1, 99, 2}, {357, 1, 999, 3}, {32701, 1, 99, 2}, {171, 1, 99, 2}};
    for (const Box& b : boxes) {
        CMFCRibbonBrmNumber* number = frame->layout.FindNumber(b.id);
        ASSERT_NE(number, nullptr) << b.id;
        EXPECT_EQ(number->GetEditText(), "10") << b.id;
        EXPECT_TRUE(number->HasSpinButtons());
        EXPECT_EQ(number->GetSpinMin(), b.spinMin) << b.id;
        EXPECT_EQ(number->GetSpinMax(), b.spinMax) << b.id;
        EXPECT_EQ(number->GetTextLimit(), b.limit) << b.id;
        EXPECT_TRUE(number->GetEdit()->HasFlag(wxTE_RIGHT)) << b.id;
    }
    wxString text;
    // The value 250 has three digits and lies within 1 to 999, so box 357 can take it unchanged.
    // The two-digit boxes could not.
    EXPECT_TRUE(frame->layout.SetEditText(357, "250"));
    EXPECT_TRUE(frame->layout.GetEditText(357, text));
    EXPECT_EQ(text, "250");
    // 32784 is a button and has no edit, so the call reports failure instead of giving a text.
    EXPECT_FALSE(frame->layout.GetEditText(32784, text));
}

// Checks the order of the two reports after Enter: the frame first gets the box's ordinary command
// and then the message that names the same box. The second half checks the message sent when an
// edit receives the focus.
TEST_F(RibbonLayoutTest, EnterInANumberBoxSendsTheCommandThenTheNotice)
{
    CMFCRibbonBrmNumber* number = frame->layout.FindNumber(QCmd::ID_SIZE_PERCENT_VALUE);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, QCmd::ID_SIZE_PERCENT_VALUE);
    enter.SetEventObject(number->GetEdit());
    // The event goes straight to the handler of the inner edit, so the test needs neither a real
    // key press nor the keyboard focus.
    number->GetEdit()->GetEventHandler()->ProcessEvent(enter);
    // Waiting allows for reports that arrive through the event loop. The assertion also guards the
    // two indexed reads that follow.
    ASSERT_TRUE(UiTest::WaitFor([&] { return frame->log.size() >= 2; }));
    EXPECT_EQ(frame->log[0], "cmd:" + Id(356));
    EXPECT_EQ(frame->log[1], "msg:" + Id(QMsg::WM_RIBBONEDITENTER) + ":" + Id(356));

    frame->log.clear();
    CMFCRibbonBrmEdit* edit = frame->layout.FindEdit(QCmd::ID_HISTORY_CONCEPT_TEXT);
    ASSERT_NE(edit, nullptr);
    wxFocusEvent focus(wxEVT_SET_FOCUS, QCmd::ID_HISTORY_CONCEPT_TEXT);
    focus.SetEventObject(edit->GetEdit());
    edit->GetEdit()->GetEventHandler()->ProcessEvent(focus);
    // Any line of the log may match here, since only the arrival of the focus message matters and
    // not its place among other lines.
    ASSERT_TRUE(UiTest::WaitFor([&] {
        for (const auto& line : frame->log)
            if (line == "msg:" + Id(QMsg::WM_RIBBONEDITFOCUS) + ":" + Id(371))
                return true;
        return false;
    }));
}

TEST_F(RibbonLayoutTest, NumberBoxDiscardsLettersAndShiftedDigits)
{
    CMFCRibbonBrmNumber* number = frame->layout.FindNumber(QCmd::ID_CONCEPTS_COUNT);
    wxTextCtrl* edit = number->GetEdit();
    // Sends one key press to the inner edit and returns whether the handler skipped it. True means
    // that the key goes on to the text control, false that it was swallowed.
    auto keyDown = [&](int key, bool shift) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetShiftDown(shift);
        event.SetEventObject(edit);
        // A discarded key is neither handled further nor skipped to the control.
        edit->GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    };
    EXPECT_FALSE(keyDown('A', false));
    EXPECT_FALSE(keyDown(' ', false));
    EXPECT_FALSE(keyDown('-', false));
    // Shift+2 arrives with the same key code as a plain 2 but types another character, so the
    // filter has to look at the modifier as well as the code.
    EXPECT_FALSE(keyDown('2', true));
    EXPECT_TRUE(keyDown('2', false));
    // Digits on the numeric keypad have key codes of their own, so they must be let through
    // separately from '0' to '9'.
    EXPECT_TRUE(keyDown(WXK_NUMPAD4, false));
    // Backspace has to pass too, or a wrong digit could not be erased.
    EXPECT_TRUE(keyDown(WXK_BACK, false));
}

// Calls Notify directly in place of a click in the calendar. The field then compares the
// calendar's date with its own and sends a command only if they differ.
TEST_F(RibbonLayoutTest, DateFieldShowsItsDateAndReportsOnlyANewPick)
{
    CMFCRibbonBrmDateCtrl* from = frame->layout.FindDate(QCmd::ID_HISTORY_DATE_FROM);
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->GetLabelText(), "From:");
    const wxDateTime day(5, wxDateTime::Mar, 2024);
    from->SetDate(day);
    // The text is day, month and year with leading zeros. The fifth of March tells this order
    // apart from month first, which would give 03.05.2024.
    EXPECT_EQ(from->GetDateText(), "05.03.2024");

    // Picking the date already chosen sends nothing.
    from->GetCalendarWnd()->GetCalendar()->SetDate(day);
    from->Notify();
    // Flushing first gives a queued command the chance to arrive, so an empty log really means
    // that nothing was sent. It also shows that SetDate alone reports nothing.
    UiTest::Flush();
    EXPECT_TRUE(frame->log.empty());

    const wxDateTime next(9, wxDateTime::Mar, 2024);
    from->GetCalendarWnd()->GetCalendar()->SetDate(next);
    from->Notify();
    // There is no wait here: the command must have reached the frame by the time Notify returns.
    ASSERT_FALSE(frame->log.empty());
    EXPECT_EQ(frame->log.front(), "cmd:" + Id(32775));
    EXPECT_EQ(from->GetDateText(), "09.03.2024");

    // A field whose drop-down is disabled does not open its calendar.
    from->EnableDropDown(false);
    from->DropDownList();
    EXPECT_FALSE(from->GetCalendarWnd()->IsShown());
}

// Element state is not set directly but obtained from the frame's update handlers when
// UpdateCommandUI runs. Pictures and texts, in contrast, are replaced through the layout itself.
TEST_F(RibbonLayoutTest, ElementsFollowTheFramesUpdateHandlers)
{
    frame->layout.UpdateCommandUI(frame);
    EXPECT_FALSE(frame->layout.IsCommandEnabled(QCmd::ID_SUMMARY_REARRANGE));
    EXPECT_TRUE(frame->layout.IsCommandChecked(QCmd::ID_SIZE_PERCENT));
    // Flipping both flags shows that the update also enables and unchecks, and does not just
    // confirm the state found the first time.
    frame->rearrangeEnabled = true;
    frame->percentChecked = false;
    frame->layout.UpdateCommandUI(frame);
    EXPECT_TRUE(frame->layout.IsCommandEnabled(QCmd::ID_SUMMARY_REARRANGE));
    EXPECT_FALSE(frame->layout.IsCommandChecked(QCmd::ID_SIZE_PERCENT));

    // One call replaces both sizes: the table gives this button picture 15 small and large, and
    // afterwards both must be 14.
    EXPECT_TRUE(frame->layout.SetButtonImage(QCmd::ID_AUTO_STRUCTURE, 14));
    ElementInfo info;
    frame->layout.GetElementInfo(QCmd::ID_AUTO_STRUCTURE, info);
    EXPECT_EQ(info.smallImage, 14);
    EXPECT_EQ(info.largeImage, 14);
    EXPECT_TRUE(frame->layout.SetButtonText(QCmd::ID_SUMMARY_REARRANGE, "In Active Window"));
    frame->layout.GetElementInfo(QCmd::ID_SUMMARY_REARRANGE, info);
    EXPECT_EQ(info.text, "In Active Window");
    // No element of the layout has the id 999, so the call must report failure.
    EXPECT_FALSE(frame->layout.SetButtonImage(999, 1));
}

TEST_F(RibbonLayoutTest, MenusOfTheApplicationButtonAndTheTabRow)
{
    // The caller owns the created menu, because it is not attached to a menu bar or window that
    // would delete it.
    std::unique_ptr<CCommandMenu> app(frame->layout.CreateApplicationMenu());
    std::vector<std::pair<int, wxString>> items;
    // A menu item's own wx id is not its command id, so GetCommandId translates it. Separators are
    // left out, which means their places in this menu are not checked.
    for (wxMenuItem* item : app->GetMenuItems()) {
        if (!item->IsSeparator())
            items.emplace_back(app->GetCommandId(item->GetId()), item->GetItemLabel());
    }
    // The labels include the mnemonic and, after the tab, the shortcut, so they can differ from
    // the ribbon texts: "Exit" there is "E&xit" here. Recent Documents opens a submenu and has no
    // command, hence the -1.
    const std::vector<std::pair<int, wxString>> expectedApp = {
        {32782, "Summarize File\tCtrl+O"}, {32783, "Summarize URL\tCtrl+U"}, {32781, "Summarize Clipboard"},
        {280, "Server Address..."}, {282, "Credentials..."}, {32797, "Save to History\tCtrl+S"},
        {57604, "Export to ..."}, {57607, "Print...\tCtrl+P"}, {-1, "Recent Documents"}, {57665, "E&xit\tCtrl+Q"}};
    EXPECT_EQ(items, expectedApp);
    // The items the frame disables come disabled.
    EXPECT_FALSE(app->FindItemByPosition(0)->IsEnabled());

    // The style menu takes the frame so that its items can get their check marks from the frame's
    // update handler.
    std::unique_ptr<CCommandMenu> style(CRibbonLayout::CreateStyleMenu(frame));
    ASSERT_EQ(style->GetMenuItemCount(), 4u);
    const char* styles[] = {"&Blue style", "B&lack style", "&Silver style", "&Aqua style"};
    for (int i = 0; i < 4; ++i) {
        wxMenuItem* item = style->FindItemByPosition(static_cast<size_t>(i));
        // The four style commands are consecutive, so position 3 must carry 32924, the Aqua style
        // that the frame reports as checked.
        EXPECT_EQ(style->GetCommandId(item->GetId()), 32921 + i);
        EXPECT_EQ(item->GetItemLabel(), styles[i]);
    }
    EXPECT_TRUE(style->FindItemByPosition(3)->IsChecked());
    std::unique_ptr<CCommandMenu> help(CRibbonLayout::CreateHelpMenu());
    // The count includes separators: three commands and two separators make five. A separator
    // appears in the table as -1 with an empty label.
    ASSERT_EQ(help->GetMenuItemCount(), 5u);
    const std::pair<int, const char*> helpItems[] = {
        {QCmd::ID_HELP, "&Help\tF1"}, {-1, ""}, {QCmd::ID_HOME_PAGE, "Learn more about &Corvane..."}, {-1, ""},
        {QCmd::ID_APP_ABOUT, "&About..."}};
    for (size_t i = 0; i < 5; ++i) {
        wxMenuItem* item = help->FindItemByPosition(i);
        EXPECT_EQ(help->GetCommandId(item->GetId()), helpItems[i].first);
        EXPECT_EQ(item->GetItemLabel(), helpItems[i].second);
    }
    // A chosen item reaches the frame with its command id.
    wxCommandEvent chosen(wxEVT_MENU, help->FindItemByPosition(4)->GetId());
    chosen.SetEventObject(help.get());
    // A menu that was never popped up has no window to pass its events to. Setting the invoking
    // window gives it the path to the frame, and it is cleared again once the event has been
    // handled.
    help->SetInvokingWindow(frame);
    help->ProcessEvent(chosen);
    help->SetInvokingWindow(nullptr);
    EXPECT_EQ(frame->log, (std::vector<std::string>{"cmd:57664"}));
    frame->log.clear();

    // The quick-access toolbar's buttons send their commands.
    for (int id : {32797, 57604, 57607}) {
        wxWindow* button = frame->layout.FindElementWindow(id);
        ASSERT_NE(button, nullptr) << id;
        // The buttons act on the release of the mouse button, so no press has to be sent first.
        // The whole log is compared without waiting, so the commands must arrive at once and in
        // click order.
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(up);
    }
    EXPECT_EQ(frame->log, (std::vector<std::string>{"cmd:32797", "cmd:57604", "cmd:57607"}));
}

TEST(RibbonRecentFiles, TheApplicationMenuListsThemWithTheirCommands)
{
    wxFileHistory files(10, QCmd::ID_FILE_MRU_FIRST);
    // A file history puts the newest entry first, so the file added second ends up at position 0
    // of the menu.
    files.AddFileToHistory("/tmp/first.txt");
    files.AddFileToHistory("/tmp/R&D notes.txt");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Quillet recent");
    std::vector<int> commands;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    {
        // The inner block limits the life of the layout. The frame is destroyed and flushed before
        // the block ends, so the layout is still there while the frame's windows go. The file
        // history is declared outside because the options only hold a pointer to it.
        CRibbonLayout layout;
        CRibbonLayout::Options options;
        options.recentFiles = &files;
        layout.Build(frame, options);
        std::unique_ptr<CCommandMenu> app(layout.CreateApplicationMenu());
        wxMenuItem* recentItem = nullptr;
        for (wxMenuItem* item : app->GetMenuItems())
            if (item->GetItemLabel() == "Recent Documents")
                recentItem = item;
        ASSERT_NE(recentItem, nullptr);
        auto* recent = dynamic_cast<CCommandMenu*>(recentItem->GetSubMenu());
        ASSERT_NE(recent, nullptr);
        ASSERT_EQ(recent->GetMenuItemCount(), 2u);
        // The entry starts with its number as the mnemonic. The ampersand of the file name is
        // doubled, since a single one would be taken for another mnemonic and vanish from the
        // label.
        EXPECT_EQ(recent->FindItemByPosition(0)->GetItemLabel(), "&1 /tmp/R&&D notes.txt");
        const wxMenuItem* second = recent->FindItemByPosition(1);
        // Command ids count up from ID_FILE_MRU_FIRST by position, so the older file at position 1
        // has the first id plus 1.
        EXPECT_EQ(recent->GetCommandId(second->GetId()), QCmd::ID_FILE_MRU_FIRST + 1);
        wxCommandEvent chosen(wxEVT_MENU, second->GetId());
        // The invoking window is set on the outer menu while the event is sent to the submenu, so
        // the command has to climb through the parent menu to reach the frame.
        app->SetInvokingWindow(frame);
        recent->ProcessEvent(chosen);
        app->SetInvokingWindow(nullptr);
        EXPECT_EQ(commands, (std::vector<int>{QCmd::ID_FILE_MRU_FIRST + 1}));
        frame->Destroy();
        UiTest::Flush();
    }
}

TEST_F(RibbonLayoutTest, StatusBarPanesAndVisualStyles)
{
    wxStatusBar* status = frame->GetStatusBar();
    // Field 0 is the plain message field. The read-only pane is field 1 and the history pane field
    // 2, as the texts below confirm.
    ASSERT_EQ(status->GetFieldsCount(), 3);
    EXPECT_EQ(NsStatusBar::GetPaneText(status, QCmd::ID_STATUS_READ_ONLY), "");
    EXPECT_TRUE(NsStatusBar::SetPaneText(status, QCmd::ID_STATUS_READ_ONLY, "Read-only"));
    EXPECT_TRUE(NsStatusBar::SetPaneText(status, QCmd::ID_STATUS_HISTORY, "Not Saved in History"));
    EXPECT_EQ(status->GetStatusText(1), "Read-only");
    EXPECT_EQ(status->GetStatusText(2), "Not Saved in History");
    // An id that has no pane is refused and changes nothing that the test could read back.
    EXPECT_FALSE(NsStatusBar::SetPaneText(status, 116, "x"));
    // The history pane has the longer text and must be the wider one.
    EXPECT_GT(status->GetStatusWidth(2), status->GetStatusWidth(1));

    // Every id from 32921 to 32924 must have colours and be applicable. 32925, the first one past
    // them, must be refused.
    for (int style = 32921; style <= 32924; ++style) {
        NsVisual::StyleColours colours;
        ASSERT_TRUE(NsVisual::GetStyleColours(style, colours));
        EXPECT_TRUE(NsVisual::ApplyVisualStyle(style, frame->layout.GetBar(), status));
        UiTest::Flush();
    }
    EXPECT_FALSE(NsVisual::ApplyVisualStyle(32925, frame->layout.GetBar()));
    // Puts the default style back, so the screenshot at the end does not show the last style of
    // the loop.
    NsVisual::ApplyVisualStyle(NsVisual::kDefaultStyle, frame->layout.GetBar(), status);

    // Every picture of the four lists is drawn at its size and is not blank.
    auto notBlank = [](const wxBitmap& bitmap) {
        const wxImage image = bitmap.ConvertToImage();
        // A picture without an alpha channel has no transparent pixels, so it counts as drawn.
        // With an alpha channel, one pixel that is not fully transparent is enough.
        if (!image.HasAlpha())
            return true;
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
            if (image.GetAlpha()[i] != 0)
                return true;
        return false;
    };
    // The loops run up to the counts of the picture lists, so a picture added to a list is checked
    // without a change here.
    for (int i = 0; i < NsRibbonImages::kSmallCount; ++i) {
        EXPECT_EQ(NsRibbonImages::Small(i).GetSize(), wxSize(16, 16));
        EXPECT_TRUE(notBlank(NsRibbonImages::Small(i))) << "small " << i;
    }
    for (int i = 0; i < NsRibbonImages::kLargeCount; ++i) {
        EXPECT_EQ(NsRibbonImages::Large(i).GetSize(), wxSize(32, 32));
        EXPECT_TRUE(notBlank(NsRibbonImages::Large(i))) << "large " << i;
    }
    for (int i = 0; i < NsRibbonImages::kPanelCount; ++i)
        EXPECT_TRUE(notBlank(NsRibbonImages::Panel(i))) << "panel " << i;
    EXPECT_EQ(NsRibbonImages::AppButton().GetSize(), wxSize(24, 24));

    // A look at the whole frame, for the developer.
    UiInput::SaveScreenshot(frame, "ribbon_layout");
}
