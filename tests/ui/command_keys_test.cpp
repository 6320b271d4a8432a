// The program's keys, pressed for real through the display: each command's key works right after the main
// window shows (no click first, the window manager's focus alone) and with a summary page holding the focus,
// and the page keeps the keys that are its own.
#include "tests/ui/summary_window_support.h"
#include "tests/ui/page_script.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>

#include "platform/wx/command_menu.h"
#include "shell/app_help.h"
#include "shell/ribbon_layout.h"
#include "shell/logic/save_all.h"
#include "shell/pane_group.h"
#include "tests/documents/doc_test_support.h"
#include "views/find_bar.h"
#include "views/page_zoom.h"

namespace {

// A main frame whose file, address and exit questions are counted and answered "cancel".
class KeyFrame : public UiTest::RequestRecordingFrame {
public:
    KeyFrame(OnlSumConfig* config, CRegistryProfile* profile, const std::string& historyPath)
        : RequestRecordingFrame(config, profile, historyPath)
    {
    }
    bool AskFileToSummarize(std::wstring&) override
    {
        ++fileQuestions;
        return false;
    }
    bool AskURL(std::wstring&) override
    {
        ++addressQuestions;
        return false;
    }
    int AskSaveAll(const std::wstring&) override
    {
        ++exitQuestions;
        return SAVEALL_CANCEL;
    }

    int fileQuestions = 0;
    int addressQuestions = 0;
    int exitQuestions = 0;
};

enum class Focus { AtStart, InPage };

class KeysFixture;

struct KeyRow {
    const char* name;
    int key;
    int modifiers;
    bool document;  // a summary window is open (opened by the program, not by a click)
    // What the row needs before its key (may be null).
    std::function<void(KeysFixture&)> prepare;
    // Whether the key has done its work (waited for).
    std::function<bool(KeysFixture&)> done;
    // Pressed from inside a modal dialog the row opens, instead of on the main window (may be null).
    std::function<void(KeysFixture&, const KeyRow&)> pressInside;
};

struct KeyCase {
    const KeyRow* row;
    Focus focus;
};

class KeysFixture : public UiTest::FrameFilesFixture {
public:
    void SetUp() override
    {
        FrameFilesFixture::SetUp();
        ReleaseZoomAlgorithm();
        CPageBridge::SetPrintRunner([this](wxWebView*) { ++printed; });
        frame = new KeyFrame(&m_config, &m_profile, m_dir + "/quillet_history.bin");
        ASSERT_TRUE(frame->CreateFrame());
        frame->SetSize(wxSize(1100, 800));
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++helpCommands; }, QCmd::ID_HELP);
        frame->Show();
        ASSERT_TRUE(UiTest::WaitFor([&] { return frame->IsShownOnScreen(); }));
        documents = std::make_unique<UiTest::FrameDocuments>(frame);
    }
    void TearDown() override
    {
        help.reset();
        documents.reset();
        if (frame != nullptr)
            frame->GetController().GetEnding().SetCloseWithoutSaving();
        CloseFrameAndFiles(frame);
        CPageBridge::SetPrintRunner(nullptr);
        ReleaseZoomAlgorithm();
    }

    // A summary window, made by the program, its page filled.
    CViewSummary* OpenSummary()
    {
        CDocSummary* doc = documents->OpenSummary(SummaryFixture::MakeSummary());
        if (doc == nullptr)
            return nullptr;
        auto* view = dynamic_cast<CViewSummary*>(doc->GetView());
        if (view == nullptr || !UiTest::WaitFor([&] { return view->IsPageFilled(); }))
            return nullptr;
        summary = view;
        return view;
    }
    wxWebView* Page() const { return summary != nullptr ? summary->GetPage()->GetWebView() : nullptr; }
    float Zoom() const { return summary != nullptr ? summary->GetPage()->GetTextZoom() : 0.0f; }
    // Whether the keyboard focus is in the summary's page.
    bool FocusInPage() const
    {
        for (wxWindow* w = wxWindow::FindFocus(); w != nullptr; w = w->GetParent()) {
            if (w == Page())
                return true;
        }
        return false;
    }
    // A click into the page's text: from then on the page has the keys.
    bool ClickIntoPage()
    {
        wxWebView* web = Page();
        if (web == nullptr)
            return false;
        EXPECT_TRUE(UiInput::ClickAt(web, wxPoint(60, 60)));
        return UiTest::WaitFor([&] {
            wxString focused;
            return UiTest::RunInPage(web, "String(document.hasFocus())", &focused) && focused == "true";
        });
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
    }

    KeyFrame* frame = nullptr;
    std::unique_ptr<UiTest::FrameDocuments> documents;
    CViewSummary* summary = nullptr;
    DocTest::ScriptedNotices notices;
    std::unique_ptr<CAppHelp> help;
    int helpCommands = 0;
    int printed = 0;
    // What the row saw before its key.
    int before = 0;
    bool keptOnTop = false;
};

wxHtmlHelpFrame* HelpFrame(CAppHelp& help)
{
    return help.GetController() != nullptr ? help.GetController()->GetFrame() : nullptr;
}

class CommandKeys : public KeysFixture, public ::testing::WithParamInterface<KeyCase> {};

const KeyRow kRows[] = {
    {"CtrlO_SummarizesAFile", 'O', wxMOD_CONTROL, false, [](KeysFixture& t) { t.before = t.frame->fileQuestions; },
     [](KeysFixture& t) { return t.frame->fileQuestions == t.before + 1; }, nullptr},
    {"CtrlO_SummarizesAFileOnceTheLastWindowHasClosed", 'O', wxMOD_CONTROL, true,
     [](KeysFixture& t) {
         // The window that held the focus goes: nothing in the main window holds it any more.
         t.frame->GetController().GetWindows().CloseWindowNow(*t.summary->GetDocument());
         t.summary = nullptr;
         ASSERT_TRUE(UiTest::WaitFor([&] { return t.frame->GetController().GetWindows().GetWindowCount() == 0; }));
         UiTest::Flush();
         t.before = t.frame->fileQuestions;
     },
     [](KeysFixture& t) { return t.frame->fileQuestions == t.before + 1; }, nullptr},
    {"CtrlN_SummarizesAFile", 'N', wxMOD_CONTROL, false, [](KeysFixture& t) { t.before = t.frame->fileQuestions; },
     [](KeysFixture& t) { return t.frame->fileQuestions == t.before + 1; }, nullptr},
    {"CtrlU_SummarizesAnAddress", 'U', wxMOD_CONTROL, false,
     [](KeysFixture& t) { t.before = t.frame->addressQuestions; },
     [](KeysFixture& t) { return t.frame->addressQuestions == t.before + 1; }, nullptr},
    {"CtrlT_KeepsOnTop", 'T', wxMOD_CONTROL, false, [](KeysFixture& t) { t.keptOnTop = t.frame->IsKeepOnTop(); },
     [](KeysFixture& t) { return t.frame->IsKeepOnTop() != t.keptOnTop; }, nullptr},
    {"Ctrl4_PutsTheFocusIntoTheDocument", '4', wxMOD_CONTROL, true,
     [](KeysFixture& t) {
         // The focus starts elsewhere: in the history pane's tree.
         if (wxWindow* pane = t.frame->GetPanes().GetPane(QPane::ID_PANE_HISTORY))
             pane->SetFocus();
     },
     [](KeysFixture& t) { return t.FocusInPage(); }, nullptr},
    {"F1_ShowsHelp", WXK_F1, wxMOD_NONE, false, [](KeysFixture& t) { t.before = t.helpCommands; },
     [](KeysFixture& t) { return t.helpCommands == t.before + 1; }, nullptr},
    {"CtrlW_ClosesTheActiveWindowAfterItsQuestion", 'W', wxMOD_CONTROL, true,
     [](KeysFixture& t) {
         t.notices.questions.clear();
         t.notices.answers = {NsNotice::IDNO};
     },
     [](KeysFixture& t) {
         return t.notices.questions.size() == 1 && t.frame->GetController().GetWindows().GetWindowCount() == 0;
     },
     nullptr},
    {"CtrlS_SavesToHistory", 'S', wxMOD_CONTROL, true, nullptr,
     [](KeysFixture& t) {
         return t.frame->GetController().GetHistory().GetHistoryList().GetCount() == 1 && !t.summary->GetDocument()->IsModified();
     },
     nullptr},
    {"CtrlP_Prints", 'P', wxMOD_CONTROL, true, [](KeysFixture& t) { t.before = t.printed; },
     [](KeysFixture& t) { return t.printed == t.before + 1; }, nullptr},
    {"CtrlQ_EndsTheProgramAfterTheExitQuestions", 'Q', wxMOD_CONTROL, true,
     [](KeysFixture& t) {
         t.before = t.frame->exitQuestions;
         t.notices.questions.clear();
     },
     // The question about the summary not yet kept comes (one summary: a message box, several: the save-all
     // dialog); cancelled, the program stays.
     [](KeysFixture& t) {
         return (t.frame->exitQuestions > t.before || !t.notices.questions.empty()) && t.frame->IsShown();
     },
     nullptr},
    {"CtrlPlus_ZoomsIn", '+', wxMOD_CONTROL, true, nullptr,
     [](KeysFixture& t) { return t.Zoom() == CPageZoom::TextFactor(3); }, nullptr},
    {"CtrlShiftEquals_ZoomsIn", '=', wxMOD_CONTROL | wxMOD_SHIFT, true, nullptr,
     [](KeysFixture& t) { return t.Zoom() == CPageZoom::TextFactor(3); }, nullptr},
    {"CtrlKeypadPlus_ZoomsIn", WXK_NUMPAD_ADD, wxMOD_CONTROL, true, nullptr,
     [](KeysFixture& t) { return t.Zoom() == CPageZoom::TextFactor(3); }, nullptr},
    {"CtrlMinus_ZoomsOut", '-', wxMOD_CONTROL, true, nullptr,
     [](KeysFixture& t) { return t.Zoom() == CPageZoom::TextFactor(1); }, nullptr},
    {"Ctrl0_GoesBackToThePagesOwnSize", '0', wxMOD_CONTROL, true,
     [](KeysFixture& t) {
         t.Command(QCmd::ID_VIEW_ZOOM_IN);
         t.Command(QCmd::ID_VIEW_ZOOM_IN);
         EXPECT_TRUE(UiTest::WaitFor([&] { return t.Zoom() == CPageZoom::TextFactor(4); }));
     },
     [](KeysFixture& t) { return t.Zoom() == 1.0f; }, nullptr},
    {"CtrlF_StaysThePagesFind", 'F', wxMOD_CONTROL, true, nullptr,
     [](KeysFixture& t) {
         CFindBar* bar = t.summary->GetFindBar();
         return bar != nullptr && bar->IsShown();
     },
     nullptr},
    {"Escape_ClosesTheHelpWindow", WXK_ESCAPE, wxMOD_NONE, false,
     [](KeysFixture& t) {
         t.help = std::make_unique<CAppHelp>();
         ASSERT_TRUE(t.help->ShowHelp());
         wxHtmlHelpFrame* window = HelpFrame(*t.help);
         ASSERT_NE(window, nullptr);
         ASSERT_TRUE(UiInput::Activate(window));
         UiInput::SaveScreenshot(window, "help_window_before_escape");
     },
     [](KeysFixture& t) {
         wxHtmlHelpFrame* window = HelpFrame(*t.help);
         return window == nullptr || !window->IsShown();
     },
     nullptr},
    {"Escape_ClosesTheWindowsDialog", WXK_ESCAPE, wxMOD_NONE, true, [](KeysFixture& t) { t.before = 0; },
     [](KeysFixture& t) { return t.before == 1; },
     [](KeysFixture& t, const KeyRow& row) {
         UiInput::ModalDriver driver([](wxDialog* d) { return d->GetTitle() == "Windows"; },
                                     [&](wxDialog* d) {
                                         // The dialog's first focus, whatever it is: the key goes there.
                                         EXPECT_TRUE(UiInput::Activate(d));
                                         EXPECT_TRUE(UiInput::PressKey(row.key, row.modifiers));
                                         t.before = UiTest::WaitFor([&] { return !d->IsShown(); }) ? 1 : 0;
                                     });
         t.Command(QCmd::ID_SUMMARY_WINDOWS);
         EXPECT_FALSE(driver.TimedOut());
     }},
};

// Rows that only make sense from the main window with nothing clicked: a dialog or a window of their own.
bool PageCaseToo(const KeyRow& row)
{
    return row.pressInside == nullptr && row.key != WXK_ESCAPE;
}

// The page's own keys (find) belong to the page: they are pressed there only.
bool PageKeyOnly(const KeyRow& row)
{
    return row.key == 'F' && row.modifiers == wxMOD_CONTROL;
}

std::vector<KeyCase> AllCases()
{
    std::vector<KeyCase> cases;
    for (const KeyRow& row : kRows) {
        if (!PageKeyOnly(row))
            cases.push_back({&row, Focus::AtStart});
        if (PageCaseToo(row))
            cases.push_back({&row, Focus::InPage});
    }
    return cases;
}

TEST_P(CommandKeys, TheKeyWorksWhereverTheFocusIs)
{
    const KeyRow& row = *GetParam().row;
    const bool inPage = GetParam().focus == Focus::InPage;
    // The window manager gives the main window the focus; nothing inside it has been clicked.
    ASSERT_TRUE(UiInput::Activate(frame));
    if (row.document || inPage) {
        ASSERT_NE(OpenSummary(), nullptr);
    }
    if (inPage) {
        ASSERT_TRUE(ClickIntoPage());
    }
    if (row.prepare)
        row.prepare(*this);
    if (::testing::Test::HasFatalFailure())
        return;
    if (row.pressInside) {
        row.pressInside(*this, row);
    } else {
        if (row.key != WXK_ESCAPE) {
            ASSERT_TRUE(UiInput::Activate(frame));
        }
        ASSERT_TRUE(UiInput::PressKey(row.key, row.modifiers)) << row.name;
    }
    EXPECT_TRUE(UiTest::WaitFor([&] { return row.done(*this); }, std::chrono::seconds(15))) << row.name;
}

INSTANTIATE_TEST_SUITE_P(EveryKey, CommandKeys, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.row->name) +
                                    (info.param.focus == Focus::InPage ? "_InPage" : "_AtStart");
                         });

}  // namespace

namespace {

using CommandKeysShown = KeysFixture;

// The application menu names each command's key at the item's right, the ribbon's tips name it after the
// command's name; the menu as the user opens it is photographed.
TEST_F(CommandKeysShown, MenusAndTipsNameTheKeys)
{
    const std::pair<int, const char*> keys[] = {
        {QCmd::ID_SUMMARIZE_FILE, "Ctrl+O"}, {QCmd::ID_SUMMARIZE_URL, "Ctrl+U"}, {QCmd::ID_SAVE_TO_HISTORY, "Ctrl+S"},
        {QCmd::ID_FILE_PRINT, "Ctrl+P"},     {QCmd::ID_APP_EXIT, "Ctrl+Q"},
    };
    CRibbonLayout& ribbon = *frame->GetRibbonLayout();
    std::unique_ptr<CCommandMenu> menu(ribbon.CreateApplicationMenu());
    for (const auto& [id, key] : keys) {
        SCOPED_TRACE(key);
        bool found = false;
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (menu->GetCommandId(item->GetId()) == id) {
                found = true;
                EXPECT_EQ(item->GetItemLabel().AfterFirst('\t'), key) << item->GetItemLabel();
            }
        }
        EXPECT_TRUE(found);
        NsRibbon::ElementInfo info;
        if (id != QCmd::ID_APP_EXIT && ribbon.GetElementInfo(id, info)) {
            EXPECT_TRUE(info.tip.EndsWith(wxString(" (") + key + ")")) << info.tip;
        }
    }
    NsRibbon::ElementInfo summarize;
    ASSERT_TRUE(ribbon.GetElementInfo(QCmd::ID_SUMMARIZE_FILE, summarize));
    EXPECT_EQ(summarize.tip, "Summarize File (Ctrl+O)");

    // The menu opened by a click on the application button, photographed, closed by Escape.
    ASSERT_TRUE(UiInput::Activate(frame));
    wxWindow* appButton = nullptr;
    for (wxWindow* child : ribbon.GetBar()->GetChildren()) {
        if (child->GetToolTipText().StartsWith("Quillet Menu"))
            appButton = child;
    }
    ASSERT_NE(appButton, nullptr);
    bool photographed = false;
    auto onOpen = [&](wxMenuEvent& event) {
        event.Skip();
        if (photographed || event.GetMenu() == nullptr || event.GetMenu()->GetParent() != nullptr)
            return;
        photographed = true;
        wxMenu* open = event.GetMenu();
        const wxPoint at = appButton->GetScreenPosition();
        frame->CallAfter([open, at] {
            if (!UiInput::WaitForMenuOnScreen(open))
                return;
            UiInput::SaveScreenRect(wxRect(at, wxSize(420, 420)), "application_menu_keys");
            EXPECT_TRUE(UiInput::PressKey(WXK_ESCAPE));  // the open menu holds the keyboard
        });
    };
    frame->Bind(wxEVT_MENU_OPEN, onOpen);
    EXPECT_TRUE(UiInput::ClickCentre(appButton));
    frame->Unbind(wxEVT_MENU_OPEN, onOpen);
    EXPECT_TRUE(photographed);
}

}  // namespace
