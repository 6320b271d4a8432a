// Export, mail, print, zoom and the context menu of real summary and history windows: the HTML export
// after an edit, the text export through the dialog, the mailto: address handed to the mail program, the
// zoom level shared by the windows and applied again when one is activated, and the context menu from a
// real right click.
#include "tests/ui/file_dialog_driver.h"
#include "tests/ui/summary_window_support.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <regex>
#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include "platform/wx/browser.h"
#include "platform/wx/command_menu.h"
#include "tests/foundation/temp_folder.h"
#include "views/page_zoom.h"

namespace {

using UiInput::FileDialogDriver;
using UiTest::SummaryWindowTest;
using UiTest::WaitFor;

const wxColour kSummaryRow(0xEB, 0xF8, 0xFE);

class SummaryExportTest : public SummaryWindowTest {
protected:
    void TearDown() override
    {
        NsLink::SetMailLauncher(nullptr);
        CPageBridge::SetPrintRunner(nullptr);
        SummaryWindowTest::TearDown();
    }

    // Types the text at the start of the summary, with real keys, and waits until the page has it.
    void TypeAtStart(CViewSummary* view, const char* text)
    {
        ASSERT_TRUE(ClickIntoRow(view, kSummaryRow, 10));
        ASSERT_TRUE(UiInput::PressKey(WXK_HOME, wxMOD_CONTROL));
        ASSERT_TRUE(UiInput::TypeText(text));
        ASSERT_TRUE(PressHelpAndWait());
    }

    // The opening tag of the element with the id in the markup ("" when there is none).
    static std::string OpeningTag(const std::string& html, const std::string& id)
    {
        std::smatch match;
        if (!std::regex_search(html, match, std::regex("<[a-z]+ [^>]*id=\"" + id + "\"[^>]*>")))
            return std::string();
        return match.str();
    }

    // The entry's window may take its page's events until the test's frame is gone, so the fixture keeps the
    // entry until then.
    CHistoryFile* MakeEntry()
    {
        auto& entry = m_entries.emplace_back(std::make_unique<CHistoryFile>(4, L"report.txt", L"report.txt",
                                                    L"Source: 20 sentences | Summary: 5 sentences (25.0%)", nullptr, 0));
        entry->SetContent(L"Kept \u00fcber text.\nSecond line.", L"oil, prices.", L"");
        return entry.get();
    }

    static wxPoint PagePoint(CDocumentView* view)
    {
        return view->GetPage()->GetWebView()->GetScreenRect().GetPosition() + wxPoint(200, 320);
    }

    TestFiles::TempFolder m_exports;
    std::vector<std::unique_ptr<CHistoryFile>> m_entries;
};

TEST_F(SummaryExportTest, AnHtmlExportAfterAnEditHoldsTheEditWithoutHighlightsAndThePageStaysEditable)
{
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    CHTMLLayout& layout = view->GetLayout();
    const std::size_t highlights = layout.GetHighlights().size();
    ASSERT_GT(highlights, 0u);  // the checked concepts and entities are drawn
    TypeAtStart(view, "Zebra ");

    CHTMLLayout::cHtmlDocument& document = layout.GetDocument();
    const auto summaryEditable = document.GetElementById(CHTMLLayout::SummaryId).GetAttributeIfPresent(L"contenteditable");
    const auto rowEditable = document.GetElementById(CHTMLLayout::NamedEntitiesId).GetAttributeIfPresent(L"contenteditable");
    ASSERT_EQ(summaryEditable, std::optional<std::wstring>(L"true"));
    ASSERT_EQ(rowEditable, std::optional<std::wstring>(L"false"));  // the fill makes the row read-only

    FileDialogDriver driver({FileDialogDriver::Choose(m_exports.Path(), "page", 0), FileDialogDriver::Press(WXK_RETURN)});
    Command(QCmd::ID_FILE_EXPORT);
    ASSERT_EQ(driver.TimesShown(), 1);
    const std::string html = TestFiles::ReadFile(m_exports.File("page.html"));
    ASSERT_FALSE(html.empty());
    EXPECT_TRUE(m_notices.alerts.empty());

    // The edit is in the file; highlights never are; the exported sections are read-only.
    EXPECT_NE(html.find("Zebra The sun heats Z\xC3\xBCrich."), std::string::npos);
    EXPECT_NE(html.find("ACME &amp; Co"), std::string::npos);
    EXPECT_EQ(html.find("markWord"), std::string::npos);
    EXPECT_EQ(html.find("<font"), std::string::npos);
    EXPECT_EQ(html.find("contenteditable=\"true\""), std::string::npos) << html;
    EXPECT_NE(OpeningTag(html, "summaryDIV").find("contenteditable=\"false\""), std::string::npos) << html;

    // The page has exactly its own editability back, and its highlights.
    EXPECT_EQ(document.GetElementById(CHTMLLayout::SummaryId).GetAttributeIfPresent(L"contenteditable"), summaryEditable);
    EXPECT_EQ(document.GetElementById(CHTMLLayout::NamedEntitiesId).GetAttributeIfPresent(L"contenteditable"), rowEditable);
    EXPECT_EQ(layout.GetHighlights().size(), highlights);

    // A row without an editability of its own is given none, in the file or on the page.
    ASSERT_TRUE(document.GetElementById(CHTMLLayout::NamedEntitiesId).RemoveAttribute(L"contenteditable"));
    FileDialogDriver again({FileDialogDriver::Choose(m_exports.Path(), "again", 0), FileDialogDriver::Press(WXK_RETURN)});
    Command(QCmd::ID_FILE_EXPORT);
    const std::string second = TestFiles::ReadFile(m_exports.File("again.html"));
    const std::string neRow = OpeningTag(second, "namedEntitiesDIV");
    ASSERT_FALSE(neRow.empty()) << second;
    EXPECT_EQ(neRow.find("contenteditable"), std::string::npos) << neRow;
    EXPECT_FALSE(document.GetElementById(CHTMLLayout::NamedEntitiesId).GetAttributeIfPresent(L"contenteditable"));
    EXPECT_EQ(document.GetElementById(CHTMLLayout::SummaryId).GetAttributeIfPresent(L"contenteditable"), summaryEditable);

    // The user types on.
    TypeAtStart(view, "Yak ");
    std::wstring text;
    ASSERT_TRUE(view->GetSummaryContent(text));
    EXPECT_EQ(text.rfind(L"Yak Zebra The sun", 0), 0u);
}

TEST_F(SummaryExportTest, ATextExportThroughTheDialogWritesTheLayoutWithTheEditedText)
{
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    TypeAtStart(view, "Zebra ");
    FileDialogDriver driver({FileDialogDriver::Choose(m_exports.Path(), "notes", 1),
                             FileDialogDriver::Do([](CFileDialogExt* dlg) { UiInput::SaveScreenshot(dlg, "export_text_dialog"); }),
                             FileDialogDriver::Press(WXK_RETURN)});
    Command(QCmd::ID_FILE_EXPORT);
    const std::string text = TestFiles::ReadFile(m_exports.File("notes.txt"));
    EXPECT_EQ(text.substr(0, 120), std::string("General statistics:\nreport.txt\nSource: 20 sentences | Summary: 5 sentences "
                                               "(25.0%)\n\nConcepts:\nenergy, climate, Z\xC3\xBCrich, ocean.\n\nNamed Entities:\n")
                                       .substr(0, 120));
    EXPECT_NE(text.find("\n\nSummary:\nZebra The sun heats Z\xC3\xBCrich.\nEnergy & climate are linked.\n"),
              std::string::npos) << text;
    const std::string end = "Oceans absorb heat.\n\nGenerated by VRD Zaderudiri\xC2\xAE";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    EXPECT_TRUE(m_notices.alerts.empty());

    // The history window of the same text exports it as kept.
    auto entry = MakeEntry();
    m_host->HistoryDocOpen(entry);
    auto* history = dynamic_cast<CViewHistory*>(m_host->FindHistoryDoc(entry)->GetView());
    ASSERT_TRUE(WaitFor([&] { return history->IsPageFilled(); }));
    FileDialogDriver again({FileDialogDriver::Choose(m_exports.Path(), "kept", 1), FileDialogDriver::Press(WXK_RETURN)});
    Command(QCmd::ID_FILE_EXPORT);
    EXPECT_EQ(TestFiles::ReadFile(m_exports.File("kept.txt")),
              "General statistics:\nreport.txt\nSource: 20 sentences | Summary: 5 sentences (25.0%)\n\nConcepts:\n"
              "oil, prices.\n\nSummary:\nKept \xC3\xBC" "ber text.\nSecond line.\n\nGenerated by Quillet\xC2\xAE");
}

TEST_F(SummaryExportTest, MailGoesToTheMailProgramAsOneEncodedAddress)
{
    std::vector<std::string> mails;
    NsLink::SetMailLauncher([&](const std::string& address) {
        mails.push_back(address);
        return true;
    });
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    TypeAtStart(view, "Zebra & co? #1 ");
    wxUpdateUIEvent state(QCmd::ID_FILE_SEND_MAIL);
    m_frame->GetEventHandler()->ProcessEvent(state);
    EXPECT_TRUE(state.GetEnabled());
    Command(QCmd::ID_FILE_SEND_MAIL);
    ASSERT_EQ(mails.size(), 1u);
    const std::string head = "mailto:?subject=Summary%20of%20%22report.txt%22&body=General%20statistics%3A%0D%0A"
                             "report.txt%0D%0ASource%3A%2020%20sentences%20%7C%20Summary%3A%205%20sentences%20%2825.0%25%29";
    EXPECT_EQ(mails[0].substr(0, head.size()), head);
    EXPECT_NE(mails[0].find("Summary%3A%0D%0AZebra%20%26%20co%3F%20%231%20The%20sun%20heats%20Z%C3%BCrich."),
              std::string::npos) << mails[0];
    EXPECT_EQ(mails[0].find_first_of(" \n\r#?&", head.size()), std::string::npos);

    auto entry = MakeEntry();
    m_host->HistoryDocOpen(entry);
    auto* history = dynamic_cast<CViewHistory*>(m_host->FindHistoryDoc(entry)->GetView());
    ASSERT_TRUE(WaitFor([&] { return history->IsPageFilled(); }));
    Command(QCmd::ID_FILE_SEND_MAIL);
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[1].rfind("mailto:?subject=History%3A%20Summary%20of%20%22report.txt%22&body=General", 0), 0u);
    EXPECT_TRUE(m_notices.alerts.empty());

    // A mail program that cannot be started is told.
    NsLink::SetMailLauncher([&](const std::string&) { return false; });
    Command(QCmd::ID_FILE_SEND_MAIL);
    EXPECT_EQ(m_notices.alerts, std::vector<std::wstring>{L"The mail program could not be started."});
}

TEST_F(SummaryExportTest, PrintHandsTheActiveWindowsPageToTheEngine)
{
    std::vector<wxWebView*> printed;
    CPageBridge::SetPrintRunner([&](wxWebView* web) { printed.push_back(web); });
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    wxUpdateUIEvent state(QCmd::ID_FILE_PRINT);
    m_frame->GetEventHandler()->ProcessEvent(state);
    EXPECT_TRUE(state.GetEnabled());
    Command(QCmd::ID_FILE_PRINT);
    auto entry = MakeEntry();
    m_host->HistoryDocOpen(entry);
    auto* history = dynamic_cast<CViewHistory*>(m_host->FindHistoryDoc(entry)->GetView());
    ASSERT_TRUE(WaitFor([&] { return history->IsPageFilled(); }));
    Command(QCmd::ID_FILE_PRINT);
    EXPECT_EQ(printed, (std::vector<wxWebView*>{view->GetPage()->GetWebView(), history->GetPage()->GetWebView()}));
}

TEST_F(SummaryExportTest, OneZoomLevelFollowsTheUserFromWindowToWindow)
{
    CViewSummary* first = Open();
    CViewSummary* second = Open(SummaryFixture::MakeSummary(true));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(m_frame->GetActiveChild(), second->GetParent());
    ASSERT_TRUE(UiInput::Activate(m_frame));
    EXPECT_EQ(first->GetPage()->GetTextZoom(), 1.0f);

    // Ctrl and the wheel rolled back, on the second window's page: one step up.
    ASSERT_TRUE(UiInput::WheelAt(second->GetPage()->GetWebView(), PagePoint(second), -1, true));
    ASSERT_TRUE(WaitFor([&] { return second->GetPage()->GetTextZoom() == CPageZoom::TextFactor(3); }));
    EXPECT_EQ(first->GetPage()->GetTextZoom(), 1.0f);
    UiInput::SaveScreenshot(m_frame, "zoomed_summary");

    // The first window takes the level when it is activated.
    Tabs()->SetSelection(0);
    ASSERT_TRUE(WaitFor([&] { return first->GetPage()->GetTextZoom() == CPageZoom::TextFactor(3); }));

    // A history window takes it when its page completes; rolled forward twice there, two steps down.
    auto entry = MakeEntry();
    m_host->HistoryDocOpen(entry);
    auto* history = dynamic_cast<CViewHistory*>(m_host->FindHistoryDoc(entry)->GetView());
    ASSERT_TRUE(WaitFor([&] { return history->IsPageFilled(); }));
    EXPECT_EQ(history->GetPage()->GetTextZoom(), CPageZoom::TextFactor(3));
    ASSERT_TRUE(UiInput::WheelAt(history->GetPage()->GetWebView(), PagePoint(history), 1, true));
    ASSERT_TRUE(WaitFor([&] { return history->GetPage()->GetTextZoom() == CPageZoom::TextFactor(2); }));
    ASSERT_TRUE(UiInput::WheelAt(history->GetPage()->GetWebView(), PagePoint(history), 1, true));
    ASSERT_TRUE(WaitFor([&] { return history->GetPage()->GetTextZoom() == CPageZoom::TextFactor(1); }));
    Tabs()->SetSelection(1);
    ASSERT_TRUE(WaitFor([&] { return second->GetPage()->GetTextZoom() == CPageZoom::TextFactor(1); }));
    EXPECT_EQ(first->GetPage()->GetTextZoom(), CPageZoom::TextFactor(3));
    Tabs()->SetSelection(0);
    ASSERT_TRUE(WaitFor([&] { return first->GetPage()->GetTextZoom() == CPageZoom::TextFactor(1); }));
}

// Cancels every file dialog before it shows.
class CancelFileDialogs : public wxModalDialogHook {
public:
    CancelFileDialogs() { Register(); }
    ~CancelFileDialogs() override { Unregister(); }
    int Enter(wxDialog* dialog) override { return dynamic_cast<wxFileDialog*>(dialog) != nullptr ? wxID_CANCEL : wxID_NONE; }
    void Exit(wxDialog*) override {}
};

// One item of a shown menu: its text (blank for a separator), its command, whether it is enabled, and how
// deep it sits.
struct SeenItem {
    std::string text;
    int command;
    bool enabled;
    int depth;
    bool operator==(const SeenItem& other) const
    {
        return text == other.text && command == other.command && enabled == other.enabled && depth == other.depth;
    }
};

void PrintTo(const SeenItem& item, std::ostream* out)
{
    *out << "{\"" << item.text << "\", " << item.command << (item.enabled ? ", on, " : ", off, ") << item.depth << "}";
}

void Describe(const CCommandMenu& menu, int depth, std::vector<SeenItem>& out)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) {
            out.push_back({"", -1, false, depth});
            continue;
        }
        out.push_back({item->GetItemLabelText().ToStdString(), menu.GetCommandId(item->GetId()), item->IsEnabled(), depth});
        if (auto* sub = dynamic_cast<CCommandMenu*>(item->GetSubMenu()))
            Describe(*sub, depth + 1, out);
    }
}

TEST_F(SummaryExportTest, ARightClickInASummaryShowsTheProgramsMenuAndServerAddressAsksForTheServer)
{
    NsLink::SetMailLauncher([](const std::string&) { return true; });
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(UiInput::Activate(m_frame));
    const std::size_t idsBefore = CCommandMenu::GetIdsInUse();
    std::vector<SeenItem> seen;
    std::size_t idsWhileOpen = 0;
    const wxPoint click = RowPoint(view, kSummaryRow, 10);
    bool opened = false;
    wxMenu* shown = nullptr;
    // Should the keys never arrive, the menu is closed after a while so that the test ends.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&shown](wxTimerEvent&) {
        if (shown != nullptr && shown->m_menu != nullptr)
            gtk_menu_popdown(GTK_MENU(shown->m_menu));
    });
    guard.StartOnce(12000);
    m_frame->Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& event) {
        if (event.GetMenu() == shown)
            shown = nullptr;
        event.Skip();
    });
    std::vector<int> commands;
    m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        commands.push_back(event.GetId());
        event.Skip();
    });
    // A command other than the one aimed at would not get its dialog shown.
    CancelFileDialogs cancel;
    m_frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        wxMenu* menu = event.GetMenu();
        if (menu == nullptr)
            return;
        if (menu->GetParent() != nullptr)
            return;
        if (opened)
            return;
        opened = true;
        shown = menu;
        if (auto* commands = dynamic_cast<CCommandMenu*>(menu))
            Describe(*commands, 0, seen);
        idsWhileOpen = CCommandMenu::GetIdsInUse();
        m_frame->CallAfter([click, menu] {
            if (!UiInput::WaitForMenuOnScreen(menu))
                return;
            UiInput::SaveScreenRect(wxRect(click - wxPoint(60, 60), wxSize(520, 420)), "summary_context_menu");
            // Down to "Summary", into it, and once the sub-menu is on the screen, to its last item, "Server
            // Address". The open menu holds the keyboard: the keys go to it.
            for (int i = 0; i < 6; ++i)
                EXPECT_TRUE(UiInput::PressKey(WXK_DOWN));
            EXPECT_TRUE(UiInput::PressKey(WXK_RIGHT));
            for (const wxMenuItem* item : menu->GetMenuItems()) {
                if (item->GetSubMenu() != nullptr)
                    UiInput::WaitForMenuOnScreen(item->GetSubMenu());
            }
            UiInput::SaveScreenRect(wxRect(click - wxPoint(60, 60), wxSize(520, 420)), "summary_context_submenu");
            EXPECT_TRUE(UiInput::PressKey(WXK_END));
            EXPECT_TRUE(UiInput::PressKey(WXK_RETURN));
        });
    });
    ASSERT_TRUE(UiInput::ClickOnScreen(click, wxMOUSE_BTN_RIGHT));
    EXPECT_TRUE(WaitFor([&] { return m_frame->serverAddressQuestions > 0; }, std::chrono::seconds(15)));
    guard.Stop();
    EXPECT_EQ(m_frame->serverAddressQuestions, 1);
    EXPECT_EQ(commands, std::vector<int>{QCmd::ID_SERVER_ADDRESS_CONTEXT});

    const std::vector<SeenItem> expected = {
        {"Cut", QCmd::ID_EDIT_CUT, true, 0},
        {"Copy", QCmd::ID_EDIT_COPY, true, 0},
        {"Paste", QCmd::ID_EDIT_PASTE, true, 0},
        {"Select All", QCmd::ID_SUMMARY_SELECT_ALL, true, 0},
        {"", -1, false, 0},
        {"Find...", QCmd::ID_EDIT_FIND, true, 0},
        {"", -1, false, 0},
        {"Summary", -1, true, 0},
        // The summary is new and not yet kept: Save to History is on.
        {"Save to History", QCmd::ID_SAVE_TO_HISTORY, true, 1},
        {"", -1, false, 1},
        {"Export to...", QCmd::ID_FILE_EXPORT, true, 1},
        {"Print...", QCmd::ID_FILE_PRINT, true, 1},
        {"Send by e-mail...", QCmd::ID_FILE_SEND_MAIL, true, 1},
        {"Server Address", QCmd::ID_SERVER_ADDRESS_CONTEXT, true, 1},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(idsWhileOpen, idsBefore + 11);
    EXPECT_EQ(CCommandMenu::GetIdsInUse(), idsBefore);
}

TEST_F(SummaryExportTest, ARightClickInAHistoryWindowShowsNoMenu)
{
    auto entry = MakeEntry();
    m_host->HistoryDocOpen(entry);
    auto* history = dynamic_cast<CViewHistory*>(m_host->FindHistoryDoc(entry)->GetView());
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(WaitFor([&] { return history->IsPageFilled(); }));
    ASSERT_TRUE(UiInput::Activate(m_frame));
    int opened = 0;
    m_frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent&) { ++opened; });
    const std::size_t idsBefore = CCommandMenu::GetIdsInUse();
    ASSERT_TRUE(UiInput::ClickOnScreen(PagePoint(history), wxMOUSE_BTN_RIGHT));
    // F1 follows the right click through the page: once it is in, the right click has been handled.
    ASSERT_TRUE(PressHelpAndWait());
    UiTest::Flush();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(CCommandMenu::GetIdsInUse(), idsBefore);
    UiInput::SaveScreenshot(m_frame, "history_right_click");
}

}  // namespace
