// The real program as a screen reader sees it: its accessibility tree, read over AT-SPI from outside the
// process, names and gives roles to the ribbon's drawn buttons, the summary windows' tabs and the four pane
// trees with their rows, and a button run through AT-SPI does what a click does.
#include <gtest/gtest.h>

#include <atspi/atspi.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"

namespace {

using E2e::WaitFor;

// One object of the tree as read: its name and role, and the object to act on.
struct Node {
    std::string name;
    AtspiRole role;
    AtspiAccessible* object;
};

std::string Text(gchar* text)
{
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

// Every object under the root, depth first (the web page's inside is left out: its own engine describes it).
void Walk(AtspiAccessible* object, std::vector<Node>& nodes, int depth = 0)
{
    if (depth > 40)
        return;
    const AtspiRole role = atspi_accessible_get_role(object, nullptr);
    nodes.push_back({Text(atspi_accessible_get_name(object, nullptr)), role, object});
    if (role == ATSPI_ROLE_DOCUMENT_WEB)
        return;
    const gint count = atspi_accessible_get_child_count(object, nullptr);
    for (gint i = 0; i < count && i < 2000; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, nullptr);
        if (child != nullptr)
            Walk(child, nodes, depth + 1);
    }
}

class AssistiveTree : public E2e::RunFolderTest {
protected:
    void SetUp() override
    {
        E2e::RunFolderTest::SetUp();
        // The program talks to the accessibility bus as it does on a desktop.
        m_environment.emplace_back("NO_AT_BRIDGE", "0");
        ASSERT_EQ(atspi_init() >= 0, true);
        atspi_set_timeout(5000, 15000);
    }

    // The program's application object on the desktop (null while it has not registered).
    AtspiAccessible* Application(pid_t pid)
    {
        AtspiAccessible* desktop = atspi_get_desktop(0);
        const gint count = atspi_accessible_get_child_count(desktop, nullptr);
        for (gint i = 0; i < count; ++i) {
            AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
            if (app != nullptr && atspi_accessible_get_process_id(app, nullptr) == static_cast<guint>(pid))
                return app;
        }
        return nullptr;
    }

    std::vector<Node> Read(pid_t pid)
    {
        std::vector<Node> nodes;
        if (AtspiAccessible* app = Application(pid)) {
            atspi_accessible_clear_cache(app);
            Walk(app, nodes);
        }
        return nodes;
    }

    static const Node* FindNode(const std::vector<Node>& nodes, const std::string& name, AtspiRole role)
    {
        for (const Node& node : nodes) {
            if (node.name == name && node.role == role)
                return &node;
        }
        return nullptr;
    }
};

TEST_F(AssistiveTree, NamesTheDrawnControlsByRoleAndRunsAButton)
{
    ASSERT_TRUE(StartService());
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "Marie Curie studied radium in Paris with Pierre Curie. The radium samples glowed in the shed. ";
    std::ofstream(m_dir + "/report.txt") << text;
    const pid_t pid = Start({"report.txt"});

    // The summary window's tab is there once the summary has come.
    std::vector<Node> nodes;
    ASSERT_TRUE(WaitFor([&] {
        nodes = Read(pid);
        for (const Node& node : nodes) {
            if (node.role == ATSPI_ROLE_PAGE_TAB && node.name.find("report") != std::string::npos)
                return true;
        }
        return false;
    }, std::chrono::seconds(60))) << Log();

    // The ribbon: drawn buttons, the category tabs and the tab row's buttons.
    struct Wanted {
        const char* name;
        AtspiRole role;
    };
    const Wanted wanted[] = {
        {"File", ATSPI_ROLE_PUSH_BUTTON},
        {"URL", ATSPI_ROLE_PUSH_BUTTON},
        {"Clipboard", ATSPI_ROLE_PUSH_BUTTON},
        {"Rearrange Summary", ATSPI_ROLE_PUSH_BUTTON},
        {"Summary Windows", ATSPI_ROLE_PUSH_BUTTON},
        {"Summary", ATSPI_ROLE_PAGE_TAB},
        {"Named Entities", ATSPI_ROLE_PAGE_TAB},
        {"View", ATSPI_ROLE_PAGE_TAB},
        {"Quillet Menu", ATSPI_ROLE_PUSH_BUTTON},
        {"Help", ATSPI_ROLE_PUSH_BUTTON},
        {"Concept Tree", ATSPI_ROLE_TREE},
        {"Named Entity Tree", ATSPI_ROLE_TREE},
        {"History", ATSPI_ROLE_TREE},
        {"Topics", ATSPI_ROLE_TREE},
    };
    for (const Wanted& w : wanted)
        EXPECT_NE(FindNode(nodes, w.name, w.role), nullptr) << w.name;

    // The trees of the summary hold its concepts and named entities as named tree items.
    std::map<std::string, int> rows;
    for (const Node& node : nodes) {
        if (node.role != ATSPI_ROLE_TREE)
            continue;
        const gint count = atspi_accessible_get_child_count(node.object, nullptr);
        for (gint i = 0; i < count; ++i) {
            AtspiAccessible* child = atspi_accessible_get_child_at_index(node.object, i, nullptr);
            if (child != nullptr && atspi_accessible_get_role(child, nullptr) == ATSPI_ROLE_TREE_ITEM &&
                !Text(atspi_accessible_get_name(child, nullptr)).empty())
                ++rows[node.name];
        }
    }
    EXPECT_GT(rows["Concept Tree"], 0);
    EXPECT_GT(rows["Named Entity Tree"], 0);

    // The drawn button has a place on the screen and a click.
    const Node* url = FindNode(nodes, "URL", ATSPI_ROLE_PUSH_BUTTON);
    ASSERT_NE(url, nullptr);
    AtspiComponent* component = atspi_accessible_get_component_iface(url->object);
    ASSERT_NE(component, nullptr);
    AtspiRect* rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr);
    ASSERT_NE(rect, nullptr);
    EXPECT_GT(rect->width, 0);
    EXPECT_GT(rect->height, 0);
    g_free(rect);
    g_object_unref(component);
    AtspiAction* action = atspi_accessible_get_action_iface(url->object);
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(atspi_action_get_n_actions(action, nullptr), 1);
    EXPECT_EQ(Text(atspi_action_get_action_name(action, 0, nullptr)), "click");
    GError* error = nullptr;
    EXPECT_TRUE(atspi_action_do_action(action, 0, &error)) << (error != nullptr ? error->message : "");
    g_object_unref(action);
    // The URL dialog opens, as on a click.
    EXPECT_TRUE(WaitFor([&] { return !E2e::WindowsOf(pid, "Summarize URL").empty(); }, std::chrono::seconds(20)))
        << Log();
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0) << Log();
}

}  // namespace
