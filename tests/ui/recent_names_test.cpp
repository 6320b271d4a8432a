// A file whose name is no UTF-8 in the recent-file list: summarized once, listed in the application menu by
// the name the program shows everywhere, and chosen there with the mouse, it is summarized again from its
// very bytes.
#include "tests/ui/request_frame_fixture.h"
#include "tests/ui/ui_input.h"

#include <gtk/gtk.h>

#include <wx/ribbon/bar.h>

#include "foundation/strings.h"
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

// The middle of a menu item on the screen.
wxPoint ScreenCentre(GtkWidget* item)
{
    GtkAllocation box;
    gtk_widget_get_allocation(item, &box);
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(item), &x, &y);
    return wxPoint(x + box.x + box.width / 2, y + box.y + box.height / 2);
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

    wxWindow* appButton = nullptr;
    for (wxWindow* child : m_frame->GetRibbonLayout()->GetBar()->GetChildren())
        if (child->GetToolTipText().StartsWith("Quillet Menu"))
            appButton = child;
    ASSERT_NE(appButton, nullptr);

    // Once the menu shows: the pointer rests on "Recent Documents", whose list opens beside it, and its first
    // entry is clicked.
    std::string label;
    bool clicked = false;
    wxTimer steps;
    steps.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxUIActionSimulator user;
        if (label.empty()) {
            GtkWidget* entry = ShownMenuItem("1 ");
            if (entry != nullptr) {
                label = ShownLabel(entry);
                user.MouseMove(ScreenCentre(entry));
            } else if (GtkWidget* recent = ShownMenuItem("Recent Documents")) {
                user.MouseMove(ScreenCentre(recent));
            }
        } else if (!clicked) {
            GtkWidget* entry = ShownMenuItem("1 ");
            if (entry != nullptr && (gtk_widget_get_state_flags(entry) & GTK_STATE_FLAG_PRELIGHT) != 0) {
                UiInput::SaveScreenRect(wxRect(m_frame->GetScreenPosition(), wxSize(900, 400)), "recent_latin1_name");
                user.MouseClick();
                clicked = true;
            }
        }
    });
    UiInput::StderrCapture capture;
    steps.Start(150);
    UiInput::ClickCentre(appButton);
    ASSERT_TRUE(UiTest::WaitFor([&] { return clicked; }, std::chrono::seconds(20))) << "menu entry '" << label << "'";
    steps.Stop();
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_service.GetRequests().size() >= 2 && m_frame && !m_frame->IsRequestRunning(); },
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
