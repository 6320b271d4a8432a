// The main frame's document input, driven through its drop targets and messages under a real display.
#include "tests/ui/frame_files_fixture.h"
#include "tests/ui/ui_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <wx/window.h>

#include "foundation/onl_sum_config.h"
#include "platform/wx/registry_profile.h"
#include "platform/wx/wx_text.h"
#include "platform/wx/window_message.h"
#include "shell/app_instance.h"
#include "shell/logic/command_line.h"
#include "res/command_ids.h"
#include "shell/logic/copy_data.h"
#include "platform/wx/dlg_file.h"
#include "shell/main_frame.h"
#include "shell/main_frame_drop.h"
#include "tests/ui/recording_frame.h"
#include "shell/logic/main_frame_drop_rules.h"
#include "shell/main_frame_windows.h"
#include "res/window_messages.h"
#include "platform/wx/command_menu.h"
#include "shell/ribbon_layout.h"
#include "shell/pane_group.h"
#include <algorithm>
#include <memory>
#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/ribbon/bar.h>

namespace {

using UiTest::RecordingFrame;

// Drives a live main frame with drops, relayed data, messages and menu commands, then checks what
// it asked to summarize. RecordingFrame keeps requests, messages, alerts and key questions in
// public members, and these are what the tests read. Dropped and posted input arrives only as the
// event loop runs, so such tests wait before they read. Input is also held until SetInputReady is
// called, which is why tests that expect a request call it first. The frame works on the fixture's
// own m_config and m_profile, so a test can change or inspect those objects directly.
class MainFrameInput : public UiTest::FrameFilesFixture {
protected:
    // The base SetUp comes first because the frame takes the addresses of the fixture's config and
    // profile. If CreateFrame fails, the assertion leaves SetUp with m_frame already set;
    // GoogleTest then skips the test body but still runs TearDown.
    void SetUp() override
    {
        FrameFilesFixture::SetUp();
        m_frame = new RecordingFrame(&m_config, &m_profile);
        ASSERT_TRUE(m_frame->CreateFrame());
        m_frame->Show();
    }
    // Closes whatever m_frame points to at the end, so a test that replaces the frame must store
    // the new one there.
    void TearDown() override { CloseFrameAndFiles(m_frame); }
    // The stream is a temporary that is destroyed at the end of its statement, so the text is
    // written and the file closed before the path is returned. The name is used as given; a test
    // that needs a file address escapes it itself.
    std::string MakeFile(const std::string& name)
    {
        std::ofstream(m_dir + "/" + name) << "Some text to summarize.";
        return m_dir + "/" + name;
    }
    // The window must carry a CDropTarget, as the cast does not check the type. For a window
    // without a drop target, such as the topic pane, the result is null.
    CDropTarget* Target(wxWindow* window) { return static_cast<CDropTarget*>(window->GetDropTarget()); }
    // Returns as soon as at least count requests are recorded, or false after five seconds. More
    // requests than count still pass, so tests that need an exact number flush the events and
    // compare the size afterwards.
    bool WaitForRequests(std::size_t count)
    {
        return UiTest::WaitFor([&] { return m_frame->requests.size() >= count; }, std::chrono::seconds(5));
    }

    // A plain pointer, since wxWidgets frees a top-level window through Destroy and not through
    // delete.
    RecordingFrame* m_frame = nullptr;
};

TEST_F(MainFrameInput, CreationWritesTheDefaultServerAndBuildsTheDockPlaces)
{
    std::string server;
    ASSERT_EQ(m_config.GetString("ServerAddress", server), 0);
    EXPECT_EQ(server, CMainFrame::kDefaultServerAddress);
    // Reads the file back from disk, which shows that creating the frame saved the default address
    // and did not only set it in memory.
    std::ifstream file(m_dir + "/quillet.cfg");
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("\"ServerAddress\":\"api.corvane.com\""), std::string::npos) << content;

    EXPECT_EQ(m_frame->GetTitle(), "Quillet");
    const std::pair<int, const char*> panes[] = {{QPane::ID_PANE_TOPICS, "Topics"},
                                                  {QPane::ID_PANE_CONCEPTS, "Concept Tree"},
                                                  {QPane::ID_PANE_NAMED_ENTITIES, "Named Entity Tree"},
                                                  {QPane::ID_PANE_HISTORY, "History"}};
    // The panes are the tabs of one docked group, in this order.
    wxAuiNotebook* group = m_frame->GetPanes().GetNotebook();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(m_frame->GetAuiManager().GetPane(group).IsOk());
    // A fatal check, so that the loop below does not ask the notebook for pages it lacks.
    ASSERT_EQ(group->GetPageCount(), std::size(panes));
    for (std::size_t i = 0; i < std::size(panes); ++i) {
        wxWindow* pane = m_frame->GetPanes().GetPane(panes[i].first);
        ASSERT_NE(pane, nullptr) << panes[i].first;
        EXPECT_EQ(group->GetPage(i), pane);
        EXPECT_EQ(group->GetPageText(i), panes[i].second);
    }
    EXPECT_TRUE(m_frame->GetAuiManager().GetPane("ribbon").IsOk());
    // The frame and three panes take drops; the topic pane does not.
    EXPECT_NE(m_frame->GetDropTarget(), nullptr);
    EXPECT_NE(m_frame->GetPanes().GetPane(QPane::ID_PANE_HISTORY)->GetDropTarget(), nullptr);
    EXPECT_EQ(m_frame->GetPanes().GetPane(QPane::ID_PANE_TOPICS)->GetDropTarget(), nullptr);
}

TEST_F(MainFrameInput, ADroppedFileReachesTheRequestAndTheRecentList)
{
    m_frame->GetController().GetRoads().SetInputReady();
    const std::string path = MakeFile("dropped file.txt");
    // Entries of a URI list are percent-encoded and end with CR LF. Here "dropped%20file.txt" must
    // come out as "dropped file.txt", the name of the file made above.
    const std::string list = "file://" + m_dir + "/dropped%20file.txt\r\n";
    // Dropped on a pane and not on the frame, yet the request must be recorded by the frame.
    ASSERT_TRUE(Target(m_frame->GetPanes().GetPane(QPane::ID_PANE_CONCEPTS))->HandleDrop("text/uri-list", list.data(), list.size()));
    ASSERT_TRUE(WaitForRequests(1));
    EXPECT_EQ(m_frame->requests[0].first, SOURCE_FILE);
    EXPECT_EQ(m_frame->requests[0].second, NsWxText::FromUtf8(path));
    EXPECT_EQ(m_profile.GetRecentFileList().GetHistoryFile(0), NsWxText::FromUtf8(path));
    EXPECT_EQ(m_frame->keyQuestions, 0);  // a dropped file does not ask for the key
}

TEST_F(MainFrameInput, TwoDroppedFilesAskForOne)
{
    m_frame->GetController().GetRoads().SetInputReady();
    // Both files exist, so it is their number alone that gets the drop refused.
    const std::string list = "file://" + MakeFile("a.txt") + "\r\nfile://" + MakeFile("b.txt") + "\r\n";
    ASSERT_TRUE(Target(m_frame)->HandleDrop("text/uri-list", list.data(), list.size()));
    ASSERT_TRUE(UiTest::WaitFor([&] { return !m_frame->messages.empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(m_frame->messages[0], "Please select one file for summarization and try again.");
    EXPECT_TRUE(m_frame->requests.empty());
}

TEST_F(MainFrameInput, DroppedFolderOrMissingFileIsRefusedWithTheAlert)
{
    m_frame->GetController().GetRoads().SetInputReady();
    mkdir((m_dir + "/folder").c_str(), 0700);
    for (const std::string name : {"folder", "missing.txt"}) {
        const std::string list = "file://" + m_dir + "/" + name + "\r\n";
        // HandleDrop returns true even for these paths: it accepts the format, and the refusal
        // follows later as an alert.
        ASSERT_TRUE(Target(m_frame)->HandleDrop("text/uri-list", list.data(), list.size()));
    }
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->alerts.size() >= 2; }, std::chrono::seconds(5)));
    EXPECT_EQ(m_frame->alerts[0].first, 2);
    // Only the start of the alert is compared; whatever follows the first line is left open.
    EXPECT_TRUE(m_frame->alerts[0].second.StartsWith("File path is incorrect.\n"));
    EXPECT_TRUE(m_frame->requests.empty());
    // A refused path must not enter the recent files.
    EXPECT_EQ(m_profile.GetRecentFileList().GetCount(), 0u);
}

TEST_F(MainFrameInput, DroppedAddressesStartTheAddressRoadAndPlainTextIsRefused)
{
    m_frame->GetController().GetRoads().SetInputReady();
    const std::string netscape = "http://example.com/one\nExample";
    ASSERT_TRUE(Target(m_frame)->HandleDrop("_NETSCAPE_URL", netscape.data(), netscape.size()));
    const std::u16string moz = u"https://example.com/two\nTitle";
    // This format carries UTF-16 and HandleDrop takes a size in bytes, hence the doubling: 29 code
    // units make 58 bytes.
    ASSERT_TRUE(Target(m_frame)->HandleDrop("text/x-moz-url", moz.data(), moz.size() * 2));
    const std::string text = "just some words";
    ASSERT_TRUE(Target(m_frame)->HandleDrop("text/plain", text.data(), text.size()));
    // Three drops are made before the first wait, so the checks below also show that requests keep
    // the order of the drops.
    ASSERT_TRUE(WaitForRequests(3));
    EXPECT_EQ(m_frame->requests[0], std::make_pair(static_cast<int>(SOURCE_URL), wxString("http://example.com/one")));
    EXPECT_EQ(m_frame->requests[1], std::make_pair(static_cast<int>(SOURCE_URL), wxString("https://example.com/two")));
    // The plain text is recorded as a request too, and it is this one that ends in the "Unknown
    // summary type" message.
    EXPECT_EQ(m_frame->requests[2].first, SOURCE_CLIPBOARD_TEXT);
    ASSERT_EQ(m_frame->messages.size(), 1u);
    EXPECT_EQ(m_frame->messages[0], "Unknown summary type");
    // A format the target does not handle is refused at once by the return value.
    EXPECT_FALSE(Target(m_frame)->HandleDrop("image/png", text.data(), text.size()));
}

TEST_F(MainFrameInput, OversizedDropPostsNothing)
{
    m_frame->GetController().GetRoads().SetInputReady();
    const std::string big(kDropDataMaxBytes + 100, 'a');
    Target(m_frame)->HandleDrop("_NETSCAPE_URL", big.data(), big.size());
    // The small drop serves as a marker. Had the oversized one posted anything, its request would
    // come in as well and the count of one below would fail.
    const std::string small = "http://example.com/after";
    Target(m_frame)->HandleDrop("_NETSCAPE_URL", small.data(), small.size());
    ASSERT_TRUE(WaitForRequests(1));
    // WaitForRequests stops at the first request, so the remaining events are run before the exact
    // count is checked.
    UiTest::Flush();
    ASSERT_EQ(m_frame->requests.size(), 1u);
    EXPECT_EQ(m_frame->requests[0].second, "http://example.com/after");
}

TEST_F(MainFrameInput, ASecondStartsSourceArrivesThroughTheChannelRelay)
{
    m_frame->GetController().GetRoads().SetInputReady();
    // The call names no frame, so the request recorded by m_frame shows that the relay reaches the
    // open window by itself.
    RelayCopyData(EncodeCopyData(SOURCE_URL, L"http://example.com/second"));
    // Refused payloads only bring the window forward.
    RelayCopyData({4, 0, 0, 0, 'a', 0, 0, 0});
    RelayCopyData({});
    ASSERT_TRUE(WaitForRequests(1));
    // Lets anything the two refused payloads might have posted arrive before the count is checked.
    UiTest::Flush();
    ASSERT_EQ(m_frame->requests.size(), 1u);
    EXPECT_EQ(m_frame->requests[0], std::make_pair(static_cast<int>(SOURCE_URL), wxString("http://example.com/second")));
}

TEST_F(MainFrameInput, RequestsWaitUntilTheStartUpIsOver)
{
    const std::string path = MakeFile("startup.txt");
    NsMessage::PostTextMessage(m_frame, QMsg::WM_SUMMARIZEFILE, NsWxText::FromUtf8(path));
    NsMessage::PostTextMessage(m_frame, QMsg::WM_SUMMARIZEURL, "http://example.com/start");
    UiTest::Flush();
    // An empty event queue shows that both messages were delivered. The empty request list below
    // therefore means that the requests are held, not that they are still on their way.
    ASSERT_TRUE(UiTest::WaitFor([&] { return !wxTheApp->HasPendingEvents(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(m_frame->requests.empty());
    m_frame->GetController().GetRoads().SetInputReady();
    // Checked without a wait: SetInputReady must run the held requests before it returns, in the
    // order they were posted.
    ASSERT_EQ(m_frame->requests.size(), 2u);
    EXPECT_EQ(m_frame->requests[0].first, SOURCE_FILE);
    EXPECT_EQ(m_frame->requests[1].second, "http://example.com/start");
}

TEST_F(MainFrameInput, AGoneRecentFileLeavesTheList)
{
    m_frame->GetController().GetRoads().SetInputReady();
    const std::string kept = MakeFile("kept.txt");
    // This file is never created. The list puts the newest entry first, so after the next line
    // kept.txt has index 0 and gone.txt index 1, the entry that ID_FILE_MRU_FIRST + 1 picks.
    m_profile.AddToRecentFileList(NsWxText::FromUtf8(m_dir + "/gone.txt"));
    m_profile.AddToRecentFileList(NsWxText::FromUtf8(kept));
    wxCommandEvent second(wxEVT_MENU, QCmd::ID_FILE_MRU_FIRST + 1);
    m_frame->GetEventHandler()->ProcessEvent(second);
    ASSERT_EQ(m_frame->alerts.size(), 1u);
    EXPECT_EQ(m_profile.GetRecentFileList().GetCount(), 1u);
    // With gone.txt removed, kept.txt is still at index 0 and must open as usual.
    wxCommandEvent first(wxEVT_MENU, QCmd::ID_FILE_MRU_FIRST);
    m_frame->GetEventHandler()->ProcessEvent(first);
    ASSERT_TRUE(WaitForRequests(1));
    EXPECT_EQ(m_frame->requests[0].second, NsWxText::FromUtf8(kept));
}

// Answers the frame's file question with Cancel as it opens, noting what it would show.
class FileQuestionHook : public wxModalDialogHook {
public:
    // Called by wxWidgets before a modal dialog is shown. Returning wxID_NONE lets the dialog open
    // normally, which is the answer for dialogs of other types; another value becomes the result
    // of ShowModal and the dialog never appears.
    int Enter(wxDialog* dialog) override
    {
        auto* dlg = dynamic_cast<CFileDialogExt*>(dialog);
        if (dlg == nullptr)
            return wxID_NONE;
        seen = true;
        filter = dlg->GetWildcard();
        title = dlg->GetMessage();
        button = dlg->GetButtonText();
        return wxID_CANCEL;
    }
    // Tells a hook that was never called from one that met a dialog with empty texts.
    bool seen = false;
    wxString filter;
    wxString title;
    wxString button;
};

TEST_F(MainFrameInput, TheFileQuestionHasItsFilterTitleAndButton)
{
    FileQuestionHook seen;
    // Must come before the question, as a hook meets only dialogs opened while it is registered.
    seen.Register();
    std::wstring path;
    EXPECT_FALSE(m_frame->AskFileToSummarize(path));
    ASSERT_TRUE(seen.seen);
    // A wildcard alternates descriptions and patterns, separated by bars, with semicolons between
    // the patterns of one entry. The pdf pattern occurs in the first entry only.
    EXPECT_EQ(seen.filter,
              "All Supported Files (doc, ppt, rtf, txt, html, mht, mhtml, chm, msg, xml, pdf)|*.doc;*.docx;*.ppt;*.rtf;"
              "*.txt;*.html;*.htm;*.mht;*.mhtml;*.chm;*.msg;*.xml;*.pdf|MS Word Document (*.doc, *.docx)|*.doc;*.docx|"
              "MS PowerPoint (*.ppt)|*.ppt|Rich text files (*.rtf)|*.rtf|Text files (*.txt)|*.txt|HTML files (*.html, "
              "*.mht)|*.html;*.htm;*.mht;*.mhtml|Compiled html help (*.chm)|*.chm|Microsoft Exchange mail document "
              "(*.msg)|*.msg|Extensible Markup Language (*.xml)|*.xml");
    EXPECT_EQ(seen.title, "Summarize File");
    EXPECT_EQ(seen.button, "Summarize");
    seen.Unregister();
    EXPECT_TRUE(m_frame->requests.empty());
}

TEST_F(MainFrameInput, KeepOnTopFlips)
{
    // The same event is processed twice; the frame's own state and the window style must change
    // together each time.
    wxCommandEvent command(wxEVT_MENU, QCmd::ID_KEEP_ON_TOP);
    m_frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_TRUE(m_frame->IsKeepOnTop());
    EXPECT_TRUE(m_frame->HasFlag(wxSTAY_ON_TOP));
    m_frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_FALSE(m_frame->IsKeepOnTop());
    EXPECT_FALSE(m_frame->HasFlag(wxSTAY_ON_TOP));
}

TEST_F(MainFrameInput, SummarizeCommandsAskForAMissingKeyFirst)
{
    m_frame->GetController().GetRoads().SetInputReady();
    wxCommandEvent command(wxEVT_MENU, QCmd::ID_SUMMARIZE_CLIPBOARD);
    m_frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_EQ(m_frame->keyQuestions, 1);
    // Unlike a dropped file, a summarize command without a session key stops at the key question.
    EXPECT_TRUE(m_frame->requests.empty());  // the question was cancelled

    // The frame holds a pointer to this config, so the key counts from the next command on without
    // the frame being told.
    m_config.SetString("sessionkey", "key");
    m_frame->GetEventHandler()->ProcessEvent(command);
    // Still one: with a key present the second command asks nothing and goes straight to its
    // request.
    EXPECT_EQ(m_frame->keyQuestions, 1);
    ASSERT_EQ(m_frame->requests.size(), 1u);
    EXPECT_EQ(m_frame->requests[0].first, SOURCE_CLIPBOARD);
}

}  // namespace

namespace {

// Answers the credentials question with fixed values in place of a dialog and counts how often it
// is put.
class CredentialFrame : public RecordingFrame {
public:
    using RecordingFrame::RecordingFrame;
    bool AskUserCredentials(std::string& userName, std::string& password) override
    {
        ++asked;
        userName = "reader";
        password = "secret";
        return true;
    }
    int asked = 0;
};

TEST_F(MainFrameInput, TheRibbonOffersEveryInputCommand)
{
    ASSERT_NE(m_frame->GetRibbonLayout(), nullptr);
    for (int id : {QCmd::ID_SUMMARIZE_FILE, QCmd::ID_SUMMARIZE_URL, QCmd::ID_SUMMARIZE_CLIPBOARD, QCmd::ID_SERVER_ADDRESS,
                   QCmd::ID_CREDENTIALS, QCmd::ID_KEEP_ON_TOP, QCmd::ID_HELP_BUTTON})
        EXPECT_TRUE(m_frame->GetRibbonLayout()->HasCommand(id)) << id;
    // Help, the home page and About sit on the Help button's menu.
    std::unique_ptr<CCommandMenu> help(CRibbonLayout::CreateHelpMenu());
    // Menu items have ids of their own, so each is translated by GetCommandId before the commands
    // are looked up.
    std::vector<int> commands;
    for (wxMenuItem* item : help->GetMenuItems())
        commands.push_back(help->GetCommandId(item->GetId()));
    for (int id : {QCmd::ID_HELP, QCmd::ID_HOME_PAGE, QCmd::ID_APP_ABOUT})
        EXPECT_NE(std::find(commands.begin(), commands.end(), id), commands.end()) << id;
}

TEST_F(MainFrameInput, APaneActivatesItsCategoryUnlessTheRibbonIsMinimised)
{
    CRibbonLayout* ribbon = m_frame->GetRibbonLayout();
    // The last argument decides what happens when the ribbon is minimised: 0 leaves the category
    // alone, 1 activates it anyway. The result is 1 when a category was activated and 0 when not.
    EXPECT_EQ(NsMessage::SendMessage(m_frame, QMsg::WM_ACTIVATEPANECATEGORY, QPane::ID_PANE_CONCEPTS, 0), 1);
    EXPECT_EQ(ribbon->GetActiveCategory(), NsRibbon::Category::Concepts);
    EXPECT_EQ(NsMessage::SendMessage(m_frame, QMsg::WM_ACTIVATEPANECATEGORY, QPane::ID_PANE_HISTORY, 0), 1);
    EXPECT_EQ(ribbon->GetActiveCategory(), NsRibbon::Category::History);

    // Hiding the panels minimises the ribbon. The next call must then return 0 and leave History
    // active, while the one with 1 switches to NamedEntities.
    ribbon->GetBar()->ShowPanels(false);
    EXPECT_EQ(NsMessage::SendMessage(m_frame, QMsg::WM_ACTIVATEPANECATEGORY, QPane::ID_PANE_NAMED_ENTITIES, 0), 0);
    EXPECT_EQ(ribbon->GetActiveCategory(), NsRibbon::Category::History);
    EXPECT_EQ(NsMessage::SendMessage(m_frame, QMsg::WM_ACTIVATEPANECATEGORY, QPane::ID_PANE_NAMED_ENTITIES, 1), 1);
    EXPECT_EQ(ribbon->GetActiveCategory(), NsRibbon::Category::NamedEntities);
    // 999 is no pane's id; an unknown pane falls back to the Summary category.
    EXPECT_EQ(NsMessage::SendMessage(m_frame, QMsg::WM_ACTIVATEPANECATEGORY, 999, 1), 1);
    EXPECT_EQ(ribbon->GetActiveCategory(), NsRibbon::Category::Summary);

    EXPECT_EQ(CMainFrame::PaneOfCategory(static_cast<int>(NsRibbon::Category::Concepts)), QPane::ID_PANE_CONCEPTS);
    EXPECT_EQ(CMainFrame::PaneOfCategory(static_cast<int>(NsRibbon::Category::Summary)), QPane::ID_PANE_TOPICS);
}

TEST_F(MainFrameInput, MissingCredentialsAreAskedForAndStored)
{
    // Destroy may put off the deletion of the frame until the event loop runs, so the flush makes
    // sure the fixture's frame is gone before another one uses the same config and profile.
    m_frame->Destroy();
    UiTest::Flush();
    auto* frame = new CredentialFrame(&m_config, &m_profile);
    // Keeps the replacement where TearDown will close it.
    m_frame = frame;
    ASSERT_TRUE(frame->CreateFrame());
    std::string user;
    std::string password;
    ASSERT_TRUE(frame->GetUserCredentials(user, password));
    EXPECT_EQ(frame->asked, 1);
    // The second call must be served from what the first one stored, so the count of questions
    // stays at one.
    ASSERT_TRUE(frame->GetUserCredentials(user, password));
    EXPECT_EQ(frame->asked, 1);
    EXPECT_EQ(user, "reader");
    EXPECT_EQ(password, "secret");
    std::ifstream file(m_dir + "/quillet.cfg");
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content.find("secret"), std::string::npos) << "the password is stored protected";
}

}  // namespace

namespace {

TEST_F(MainFrameInput, TheWindowsDialogSeesAndActivatesTheDocumentWindows)
{
    // Each child adds itself to the frame as a page and belongs to it, so the test deletes
    // neither. They are listed in order of creation, which makes windows[0] the first summary.
    auto* first = new wxAuiMDIChildFrame(m_frame, wxID_ANY, "First summary");
    auto* second = new wxAuiMDIChildFrame(m_frame, wxID_ANY, "Second summary");
    UiTest::Flush();
    CMainFrameWindowsHost host(m_frame);
    const std::vector<wxWindow*> windows = host.GetChildWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(host.GetWindowTitle(windows[0]), "First summary");
    // The child created last is the active one by default, so activating the first is a real
    // change of page.
    host.ActivateWindow(first);
    EXPECT_EQ(m_frame->GetNotebook()->GetCurrentPage(), first);
    host.CloseWindow(second);
    UiTest::Flush();
    // A closed child is not removed at once, so the list is polled until one window remains.
    EXPECT_TRUE(UiTest::WaitFor([&] { return host.GetChildWindows().size() == 1; }));
}

}  // namespace

namespace {

// A message no part of the program sends: its box tells that it arrived, and the sender gets 1.
TEST_F(MainFrameInput, TheDebugBoxMessageShowsItsBox)
{
    // Sent and not posted, so the handler has finished when the call returns and the box can be
    // checked without waiting.
    EXPECT_EQ(NsMessage::SendMessage(m_frame, QMsg::WM_DEBUGBOX), 1);
    EXPECT_EQ(m_frame->messages, std::vector<wxString>{"sdf"});
}

}  // namespace
