// The windows dialog over a host of three summary windows, the MDI tabs' art with the modified marker, and
// the Summary category built with the topic-group panel.
#include "tests/ui/ui_support.h"

#include "res/command_ids.h"
#include "shell/ribbon_elements.h"
#include "shell/ribbon_layout.h"
#include "shell/logic/save_all.h"
#include "shell/ribbon_windows_dialog.h"
#include "shell/visual_manager.h"
#include "tests/documents/doc_test_support.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/ribbon/bar.h>
#include <wx/spinbutt.h>

#include <algorithm>
#include <string>

namespace {

// Three child windows, each showing a real summary document, modified and savable; a summary's own question
// is answered Yes.
class FakeHost : public IWindowsDialogHost {
public:
    // The notices object is built from the summaries and the log, so both members must be declared
    // before it.
    explicit FakeHost(wxWindow* parent) : notices(summaries, log)
    {
        // Window, site and document with the same index belong together. The log lines use this
        // number, so "store:1" and "close:1" concern the same summary.
        for (int i = 0; i < 3; ++i) {
            windows.push_back(new wxWindow(parent, wxID_ANY));
            sites.push_back(std::make_unique<DocTest::LoggingSite>(i, false, log));
            summaries.push_back(DocTest::MakeModifiedDocument(i, sites.back().get()));
        }
        notices.answers.push_back(NsNotice::IDYES);
    }
    std::vector<wxWindow*> GetChildWindows() override { return windows; }
    // The number comes from the full list, so a window keeps its title after others have closed.
    wxString GetWindowTitle(wxWindow* w) override { return wxString::Format("Summary %d", Index(w)); }
    CDocSummary* GetSummaryDocument(wxWindow* w) override
    {
        const int index = Index(w);
        return index >= 0 ? summaries[static_cast<size_t>(index)].get() : nullptr;
    }
    void ActivateWindow(wxWindow* w) override { log.push_back("activate:" + std::to_string(Index(w))); }
    // Only takes the window out of the open list. The window itself and its document stay alive,
    // so a test can still examine the summary. The window must still be in the list, since erase
    // needs a valid position.
    void CloseWindow(wxWindow* w) override
    {
        log.push_back("close:" + std::to_string(Index(w)));
        windows.erase(std::find(windows.begin(), windows.end(), w));
    }
    void MinimizeWindow(wxWindow*) override {}
    void Arrange(int command) override { log.push_back("arrange:" + std::to_string(command)); }
    void ShowHelp() override {}
    // Logs which summary the question was about and gives the prepared answer. The prefix "ask:"
    // sets this question apart from the one a document asks by itself, which appears as "ask1:".
    int AskSaveToHistory(const std::wstring& title) override
    {
        log.push_back("ask:" + std::to_string(Index(title)));
        return answer;
    }

    // Searches the full list and not the open one, so the numbers do not shift when a window
    // closes. An unknown window gives -1, which also holds for every window until the fixture has
    // filled the list.
    int Index(wxWindow* w) const
    {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == w)
                return static_cast<int>(i);
        return -1;
    }
    // Finds a summary by its title, so the test documents need different titles. The first match
    // wins.
    int Index(const std::wstring& title) const
    {
        for (size_t i = 0; i < summaries.size(); ++i)
            if (summaries[i]->GetSummaryTitle() == title)
                return static_cast<int>(i);
        return -1;
    }

    // The windows still open, which is what the dialog sees. The next member keeps all of them
    // from the start.
    std::vector<wxWindow*> windows;
    std::vector<wxWindow*> all;
    std::vector<std::string> log;
    // Each document gets a raw pointer to its site. Members are destroyed in reverse order, so the
    // sites declared here outlive the documents.
    std::vector<std::unique_ptr<DocTest::LoggingSite>> sites;
    std::vector<std::unique_ptr<CDocSummary>> summaries;
    DocTest::LoggingNotices notices;
    int answer = SAVEALL_NO_TO_ALL;
};

class WindowsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Quillet windows");
        host = std::make_unique<FakeHost>(frame);
        // The copy is made before any dialog exists, while all three windows are still open. Index
        // depends on it for every title and log line.
        host->all = host->windows;
        frame->Show();
        ASSERT_TRUE(UiTest::WaitFor([&] { return frame->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        frame->Destroy();
        UiTest::Flush();
    }
    // Sends the button's event straight to the dialog, with no mouse involved. Its effects are
    // complete on return, unless the dialog defers them.
    void Click(wxDialog& dialog, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog.FindWindow(id));
        dialog.GetEventHandler()->ProcessEvent(click);
    }

    wxFrame* frame = nullptr;
    std::unique_ptr<FakeHost> host;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(WindowsDialogTest, ListsTheWindowsWithTheButtonsOfTheDialog)
{
    CBrmWindowsManagerDialog dialog(frame, *host);
    EXPECT_EQ(dialog.GetTitle(), "Windows");
    ASSERT_EQ(dialog.GetList()->GetCount(), 3u);
    EXPECT_EQ(dialog.GetList()->GetString(1), "Summary 1");
    const std::pair<int, const char*> buttons[] = {
        {16920, "&Activate"}, {16921, "&Save to History"}, {16922, "&Close Window(s)"}, {16927, "Select All"},
        {16926, "Cascade"}, {16924, "Tile &Horizontally"}, {16928, "Tile &Vertically"}, {16925, "&Minimize"},
        {wxID_HELP, "&Help"}};
    for (const auto& b : buttons) {
        wxWindow* button = dialog.FindWindow(b.first);
        ASSERT_NE(button, nullptr) << b.first;
        EXPECT_EQ(button->GetLabel(), b.second);
    }
    // Select All is enabled while the list has rows. The closing test checks that it is disabled
    // once the list is empty.
    EXPECT_TRUE(dialog.FindWindow(QCmd::IDC_WINDOWS_SELECT_ALL)->IsEnabled());
}

TEST_F(WindowsDialogTest, ActivateLeavesTheDialogOpen)
{
    CBrmWindowsManagerDialog dialog(frame, *host);
    dialog.Show();
    // Clears whatever selection the dialog opened with, so that only row 2 is activated.
    dialog.GetList()->DeselectAll();
    dialog.GetList()->SetSelection(2);
    Click(dialog, QCmd::IDC_WINDOWS_ACTIVATE);
    EXPECT_EQ(host->log, (Log{"activate:2"}));
    EXPECT_TRUE(dialog.IsShown());
    dialog.Hide();
}

TEST_F(WindowsDialogTest, NoToAllOnTheFirstClosesEverySelectedSummaryUnsaved)
{
    CBrmWindowsManagerDialog dialog(frame, *host);
    // All three summaries are modified, and the host answers No to All. The question for row 2
    // therefore settles rows 1 and 0 as well, and "ask:" appears only once in the log.
    Click(dialog, QCmd::IDC_WINDOWS_SELECT_ALL);
    Click(dialog, QCmd::IDC_WINDOWS_CLOSE);
    // Rows are visited from the last to the first; the question comes once, and no summary is stored.
    EXPECT_EQ(host->log, (Log{"ask:2", "close:2", "close:1", "close:0"}));
    // Each document must be marked as discarding its changes, including the two that were closed
    // without a question of their own.
    for (const auto& summary : host->summaries)
        EXPECT_TRUE(summary->IsDiscardingChanges());
    EXPECT_EQ(dialog.GetList()->GetCount(), 0u);
    EXPECT_FALSE(dialog.FindWindow(QCmd::IDC_WINDOWS_SELECT_ALL)->IsEnabled());
}

TEST_F(WindowsDialogTest, AnUnmodifiedSummaryClosesWithoutAQuestion)
{
    // Storing summary 1 leaves it unmodified. The log is cleared afterwards so that this
    // preparation does not count as an action of the dialog.
    ASSERT_TRUE(host->summaries[1]->SaveToHistory());
    host->log.clear();
    CBrmWindowsManagerDialog dialog(frame, *host);
    dialog.GetList()->SetSelection(0);
    dialog.GetList()->SetSelection(1);
    Click(dialog, QCmd::IDC_WINDOWS_CLOSE);
    // The modified one is asked about on its own (Yes stores it), then closes.
    EXPECT_EQ(host->log, (Log{"close:1", "ask1:0", "store:0", "close:0"}));
    EXPECT_EQ(dialog.GetList()->GetCount(), 1u);
}

// Saving visits the rows from first to last, whereas closing goes from last to first. No question
// is logged, and all three rows remain.
TEST_F(WindowsDialogTest, SaveToHistoryStoresTheSelectedSummariesAndKeepsTheirWindows)
{
    CBrmWindowsManagerDialog dialog(frame, *host);
    dialog.GetList()->DeselectAll();
    dialog.GetList()->SetSelection(0);
    dialog.GetList()->SetSelection(2);
    Click(dialog, QCmd::IDC_WINDOWS_SAVE);
    EXPECT_EQ(host->log, (Log{"store:0", "store:2"}));
    EXPECT_EQ(dialog.GetList()->GetCount(), 3u);
}

TEST(RibbonTabArt, AModifiedSummaryKeepsItsMarkerWhenItsLabelIsCut)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Quillet tabs", wxDefaultPosition, wxSize(800, 300));
    auto* book = new wxAuiNotebook(frame);
    wxWindow* modified = new wxWindow(book, wxID_ANY);
    wxWindow* plain = new wxWindow(book, wxID_ANY);
    book->AddPage(modified, "A summary of a very long document title that never fits in one tab");
    book->AddPage(plain, "Short");
    // The first argument tells the art which pages are modified, and 120 is the widest label it
    // may show. The notebook takes ownership of the art, so it is not deleted here.
    auto* art = new CBrmVisualManager([modified](wxWindow* page) { return page == modified; }, 120);
    book->SetArtProvider(art);
    frame->Show();
    ASSERT_TRUE(UiTest::WaitFor([&] { return frame->IsShownOnScreen(); }));

    // The bitmap is only there to give the memory DC something to measure text with, so its small
    // size does not matter.
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    wxAuiNotebookPage page;
    page.window = modified;
    page.caption = "A summary of a very long document title that never fits in one tab";
    const wxString shown = art->GetShownLabel(dc, page, true);
    // The marker must follow the ellipsis. If it were added before the label is cut, the cut would
    // remove it. The width checked next includes both.
    EXPECT_TRUE(shown.EndsWith("...*")) << shown;
    EXPECT_LE(dc.GetTextExtent(shown).x, 120);

    page.window = plain;
    page.caption = "Short";
    EXPECT_EQ(art->GetShownLabel(dc, page, false), "Short");
    page.window = modified;
    // A label that fits is not shortened, but it still gets the marker when its page is modified.
    EXPECT_EQ(art->GetShownLabel(dc, page, false), "Short*");
    dc.SelectObject(wxNullBitmap);
    frame->Destroy();
    UiTest::Flush();
}

TEST(RibbonTopicGroups, TheSecondBuilderPutsTheTopicGroupsInTheSummaryCategory)
{
    CRibbonLayout layout;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Quillet topics", wxDefaultPosition, wxSize(1200, 300));
    // The frame goes before the layout, however the test ends.
    std::unique_ptr<wxFrame, void (*)(wxFrame*)> closer(frame, [](wxFrame* f) {
        f->Destroy();
        UiTest::Flush();
    });
    CRibbonLayout::Options options;
    // This option selects the other form of the Summary category, with topic groups in place of
    // the document type boxes.
    options.topicGroupPanel = true;
    layout.Build(frame, options);
    frame->Show();
    ASSERT_TRUE(UiTest::WaitFor([&] { return frame->IsShownOnScreen(); }));

    NsRibbon::ElementInfo info;
    // The same command has another text here than in the default layout, because one button now
    // covers both structure and topic. That is why ID_AUTO_STRUCTURE must be absent further down.
    ASSERT_TRUE(layout.GetElementInfo(QCmd::ID_AUTO_TOPIC, info));
    EXPECT_EQ(info.text, "Automatic Recognition");
    EXPECT_EQ(info.description, "Recognize a document structure and summary topic automatically");
    const char* groups[] = {"Technology", "Environment", "Activities", "Automobile", "Culture",
                            "Food", "Health", "Science", "Sports", "Vehicle"};
    // The ten groups have consecutive ids, so group 9, "Vehicle", must be found under 2059.
    for (int g = 0; g < 10; ++g) {
        ASSERT_TRUE(layout.GetElementInfo(2050 + g, info)) << g;
        EXPECT_EQ(info.text, groups[g]);
    }
    EXPECT_FALSE(layout.HasCommand(QCmd::ID_AUTO_STRUCTURE));
    EXPECT_FALSE(layout.HasCommand(2000));
    EXPECT_TRUE(layout.HasCommand(QCmd::ID_SUMMARY_REARRANGE));

    // A spin step of a number box changes its text within the range and sends its command.
    std::vector<int> commands;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    CMFCRibbonBrmNumber* percent = layout.FindNumber(QCmd::ID_SIZE_PERCENT_VALUE);
    ASSERT_NE(percent, nullptr);
    // Starts at the upper end of the range 1 to 99, so the step up must leave 99 in place and the
    // step down must give 98.
    percent->SetEditText("99");
    wxSpinButton* spin = nullptr;
    // The spin button is looked up by its type among the direct children of the box.
    for (wxWindow* child : percent->GetChildren())
        if (auto* s = dynamic_cast<wxSpinButton*>(child))
            spin = s;
    ASSERT_NE(spin, nullptr);
    wxSpinEvent up(wxEVT_SPIN_UP, spin->GetId());
    up.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(percent->GetEditText(), "99");
    wxSpinEvent down(wxEVT_SPIN_DOWN, spin->GetId());
    down.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(down);
    EXPECT_EQ(percent->GetEditText(), "98");
    // Two steps were made, and at least two commands must arrive, although the first step left the
    // text at 99.
    ASSERT_TRUE(UiTest::WaitFor([&] { return commands.size() >= 2; }));
    EXPECT_EQ(commands[0], QCmd::ID_SIZE_PERCENT_VALUE);
}
