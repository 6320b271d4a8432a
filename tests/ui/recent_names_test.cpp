// A file whose name is no UTF-8 in the recent-file list: summarized once, listed in the application menu by
// the name the program shows everywhere, and chosen there, it is summarized again from its very bytes.
#include "tests/ui/request_frame_fixture.h"
#include "tests/ui/ui_input.h"

#include <gtk/gtk.h>

#include "foundation/strings.h"
#include "shell/ribbon_key_tips.h"
#include "shell/ribbon_layout.h"

namespace {

using namespace RequestUi;


// The text a label inside the widget shows (the first label found), as the toolkit holds it.
std::string ShownLabel(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget))
        return gtk_label_get_text(GTK_LABEL(widget));
    std::string text;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* at = children; at != nullptr && text.empty(); at = at->next)
            text = ShownLabel(GTK_WIDGET(at->data));
        g_list_free(children);
    }
    return text;
}

// The item of a menu on the screen whose label starts with the text; null when no shown menu has one.
GtkWidget* ShownMenuItem(const std::string& start)
{
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr && found == nullptr; w = w->next) {
        GtkWidget* menu = gtk_bin_get_child(GTK_BIN(w->data));
        if (!gtk_widget_get_mapped(GTK_WIDGET(w->data)) || menu == nullptr || !GTK_IS_MENU(menu))
            continue;
        GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
        for (GList* at = items; at != nullptr && found == nullptr; at = at->next) {
            GtkWidget* item = GTK_WIDGET(at->data);
            if (GTK_IS_MENU_ITEM(item) && gtk_widget_get_mapped(item) && ShownLabel(item).rfind(start, 0) == 0)
                found = item;
        }
        g_list_free(items);
    }
    g_list_free(windows);
    return found;
}

TEST_F(MainFrameRequest, ANameThatIsNoUtf8StaysInTheRecentListAndOpensItsOwnFile)
{
    // A Latin-1 name, and beside it the UTF-8 name it reads as: opening by the shown name would send the
    // other file.
    const std::string bytes = m_dir + "/r\xe9sum\xe9-MPL.txt";
    const std::string shown = m_dir + "/r\xef\xbf\xbdsum\xef\xbf\xbd-MPL.txt";
    const std::string content = "The file with the Latin-1 name. The service ranks its sentences. It is short.";
    std::ofstream(bytes) << content;
    std::ofstream(shown) << "The other file, whose name is the shown one. It must never be sent. Never.";

    m_frame->fileAnswer = wxString(NsGlobal::SystemNameToWide(bytes));
    wxCommandEvent command(wxEVT_MENU, QCmd::ID_SUMMARIZE_FILE);
    m_frame->GetEventHandler()->ProcessEvent(command);
    ASSERT_TRUE(Ended(bytes)) << m_log.Text();
    ASSERT_EQ(m_service.GetRequests().size(), 1u);
    EXPECT_EQ(m_service.GetRequests()[0].body, content);
    ASSERT_EQ(m_profile.GetRecentFileList().GetCount(), 1u);

    // The keys a user would press, each once, when what it acts on is on the screen: F10 for the ribbon's key
    // tips, F for the application menu, then Up until "Recent Documents" is lit (each Up once the one before
    // has moved the light), Right into its list, and Return on its first entry once that is lit.
    std::string label;
    bool chosen = false;
    bool right = false;
    int ups = 0;
    GtkWidget* litAtUp = nullptr;  // the item lit when the last Up went
    auto lit = [](GtkWidget* item) {
        return item != nullptr && (gtk_widget_get_state_flags(item) & GTK_STATE_FLAG_PRELIGHT) != 0;
    };
    auto litItem = [&](GtkWidget* recent) -> GtkWidget* {
        GtkWidget* menu = recent != nullptr ? gtk_widget_get_parent(recent) : nullptr;
        GtkWidget* found = nullptr;
        if (menu != nullptr && GTK_IS_MENU_SHELL(menu))
            found = gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(menu));
        return found;
    };
    // Menus still open at the time limit are closed with Escape, so that the test fails instead of waiting.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Each step takes one look at the screen and the keyboard and sends its key only where it is to go
    // (TryPressKey; else nothing is sent and the next turn looks again): the steps run from a timer, inside
    // the menu's own loop, and must not wait in place.
    wxTimer steps;
    steps.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (chosen)
            return;
        if (std::chrono::steady_clock::now() > deadline) {
            UiInput::TryPressKey(WXK_ESCAPE);
            return;
        }
        GtkWidget* recent = ShownMenuItem("Recent Documents");
        GtkWidget* entry = ShownMenuItem("1 ");
        if (lit(entry)) {
            label = ShownLabel(entry);
            UiInput::SaveScreenRect(wxRect(m_frame->GetScreenPosition(), wxSize(900, 400)), "recent_latin1_name");
            chosen = UiInput::TryPressKey(WXK_RETURN);
        } else if (lit(recent)) {
            if (!right)
                right = UiInput::TryPressKey(WXK_RIGHT);
        } else if (recent != nullptr && (ups == 0 || litItem(recent) != litAtUp)) {
            GtkWidget* now = litItem(recent);
            if (UiInput::TryPressKey(WXK_UP)) {
                ++ups;
                litAtUp = now;
            }
        }
    });
    UiInput::StderrCapture capture;
    ASSERT_TRUE(UiInput::Activate(m_frame.get()));
    CRibbonKeyTips* tips = m_frame->GetRibbonLayout()->GetKeyTips();
    ASSERT_TRUE(UiInput::PressKey(WXK_F10));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tips->GetLevel() == CRibbonKeyTips::Level::TabRow; }))
        << "the key tips did not show";
    steps.Start(50);
    // The application menu runs its own loop until it closes: the steps act inside it.
    ASSERT_TRUE(UiInput::PressKey('f'));
    ASSERT_TRUE(UiTest::WaitFor([&] { return chosen; }, std::chrono::seconds(40)))
        << "menu entry '" << label << "' not chosen (" << ups << " Up, Right " << (right ? "sent" : "not sent") << ")";
    steps.Stop();
    ASSERT_TRUE(UiTest::WaitFor(
                    [&] {
                        return m_service.GetRequests().size() >= 2 && m_frame &&
                               !m_frame->GetController().GetRoads().IsRequestRunning();
                    },
                    std::chrono::seconds(60)))
        << m_log.Text();
    const std::string complaints = capture.Stop();

    // The entry reads as every window shows the name; the toolkit got no ill-formed text for it.
    EXPECT_EQ(label, "1 " + shown);
    EXPECT_EQ(UiInput::StderrCapture::CountGtkComplaints(complaints), 0) << complaints;
    // The same file went to the service again, read by its own name.
    const auto requests = m_service.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].body, content);
    EXPECT_EQ(std::count(m_frame->events.begin(), m_frame->events.end(), "start " + bytes), 2) << m_log.Text();
    EXPECT_EQ(NsGlobal::ToStdString(NsWxText::ToWide(m_profile.GetRecentFileList().GetHistoryFile(0))), bytes);
}

}  // namespace
