// The real program as a screen reader sees it: its accessibility tree, read over AT-SPI from outside the
// process, names and gives roles to the ribbon's drawn buttons, the summary windows' tabs and the four pane
// trees with their rows, and a button run through AT-SPI does what a click does. Nothing a user meets is
// unnamed; the tree rows tell their ticks (partly ticked ones as mixed), tick by their toggle action and tell
// the keyboard's moves; a change of window tells no name that stayed; the program's alerts are alerts.
#include <gtest/gtest.h>

#include <atspi/atspi.h>

#include <cstdlib>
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

// One event as a screen reader hears it.
struct Heard {
    std::string type;
    AtspiRole role;
    std::string name;
    int detail1;
};

void OnEvent(AtspiEvent* event, void* data)
{
    auto* heard = static_cast<std::vector<Heard>*>(data);
    AtspiRole role = ATSPI_ROLE_INVALID;
    std::string name;
    if (event->source != nullptr) {
        role = atspi_accessible_get_role(event->source, nullptr);
        name = Text(atspi_accessible_get_name(event->source, nullptr));
    }
    heard->push_back({event->type != nullptr ? event->type : "", role, name, event->detail1});
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

bool HasState(AtspiAccessible* object, AtspiStateType state)
{
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    const bool has = states != nullptr && atspi_state_set_contains(states, state);
    if (states != nullptr)
        g_object_unref(states);
    return has;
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

    // The program ends on SIGTERM, as a desktop's log-out ends it, with 0.
    void End(pid_t pid)
    {
        kill(pid, SIGTERM);
        EXPECT_EQ(WaitExit(pid), 0) << Log();
    }

    void TearDown() override
    {
        if (m_listener != nullptr) {
            for (const std::string& type : m_listened)
                atspi_event_listener_deregister(m_listener, type.c_str(), nullptr);
            g_object_unref(m_listener);
        }
        E2e::RunFolderTest::TearDown();
    }

    // Hears the events of these types from now on (into m_heard).
    void Listen(const std::vector<std::string>& types)
    {
        if (m_listener == nullptr)
            m_listener = atspi_event_listener_new(OnEvent, &m_heard, nullptr);
        for (const std::string& type : types) {
            GError* error = nullptr;
            EXPECT_TRUE(atspi_event_listener_register(m_listener, type.c_str(), &error))
                << type << ": " << (error != nullptr ? error->message : "");
            m_listened.push_back(type);
        }
    }
    // Lets the events that came be heard, then checks the condition.
    bool HeardSo(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(30))
    {
        return WaitFor([&] {
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
            return condition();
        }, limit);
    }
    bool HeardEvent(const std::string& type, AtspiRole role, const std::string& name, int detail1)
    {
        for (const Heard& heard : m_heard) {
            if (heard.type == type && heard.role == role && heard.name == name && heard.detail1 == detail1)
                return true;
        }
        return false;
    }

    // A document the program summarizes; its summary window's tab is there once the summary has come.
    pid_t StartWithSummary(const std::string& file = "report.txt", const std::string& words = "Marie Curie studied radium in Paris with Pierre Curie. The radium samples glowed in the shed. ")
    {
        std::string text;
        for (int i = 0; i < 20; ++i)
            text += words;
        std::ofstream(m_dir + "/" + file) << text;
        const pid_t pid = Start({file});
        const std::string stem = file.substr(0, file.find('.'));
        EXPECT_TRUE(WaitFor([&] { return HasTab(pid, stem); }, std::chrono::seconds(60))) << Log();
        return pid;
    }
    bool HasTab(pid_t pid, const std::string& part)
    {
        for (const Node& node : Read(pid)) {
            if (node.role == ATSPI_ROLE_PAGE_TAB && node.name.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    // Real keys through the display to the main window, as xdotool names them ("ctrl+s", "F6").
    void PressKeys(pid_t pid, const std::string& keys)
    {
        std::vector<unsigned long> windows;
        ASSERT_TRUE(WaitFor([&] { return (windows = E2e::WindowsOf(pid, "Quillet")).size() == 1; })) << Log();
        const std::string command =
            "xdotool windowfocus --sync " + std::to_string(windows[0]) + " key " + keys + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // The tree's row (a direct child of the tree) by its name; null when there is none.
    static AtspiAccessible* Row(AtspiAccessible* tree, const std::string& name)
    {
        const gint count = atspi_accessible_get_child_count(tree, nullptr);
        for (gint i = 0; i < count; ++i) {
            AtspiAccessible* child = atspi_accessible_get_child_at_index(tree, i, nullptr);
            if (child != nullptr && Text(atspi_accessible_get_name(child, nullptr)) == name)
                return child;
        }
        return nullptr;
    }

    std::string HeardText() const
    {
        std::string text;
        for (const Heard& heard : m_heard)
            text += heard.type + " " + std::to_string(heard.role) + " '" + heard.name + "' " + std::to_string(heard.detail1) + "\n";
        return text;
    }

    AtspiEventListener* m_listener = nullptr;
    std::vector<std::string> m_listened;
    std::vector<Heard> m_heard;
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
    End(pid);
}

// Nothing a user meets is unnamed: every element of an interactive role and everything the keyboard can stop
// on has a name; the status bar shows its panes' texts and the pane group's tab strip its tabs.
TEST_F(AssistiveTree, NothingAUserMeetsIsUnnamed)
{
    ASSERT_TRUE(StartService());
    const pid_t pid = StartWithSummary();
    const std::vector<Node> nodes = Read(pid);
    const std::set<AtspiRole> interactive = {
        ATSPI_ROLE_PUSH_BUTTON, ATSPI_ROLE_TOGGLE_BUTTON, ATSPI_ROLE_CHECK_BOX,  ATSPI_ROLE_RADIO_BUTTON,
        ATSPI_ROLE_PAGE_TAB,    ATSPI_ROLE_PAGE_TAB_LIST, ATSPI_ROLE_TREE,       ATSPI_ROLE_TREE_ITEM,
        ATSPI_ROLE_TEXT,        ATSPI_ROLE_ENTRY,         ATSPI_ROLE_SPIN_BUTTON, ATSPI_ROLE_COMBO_BOX,
        ATSPI_ROLE_MENU_ITEM,   ATSPI_ROLE_STATUS_BAR,    ATSPI_ROLE_TOOL_BAR,   ATSPI_ROLE_SCROLL_BAR,
        ATSPI_ROLE_SCROLL_PANE, ATSPI_ROLE_ALERT,
    };
    int unnamed = 0;
    for (const Node& node : nodes) {
        const bool met = interactive.count(node.role) > 0 ||
                         (HasState(node.object, ATSPI_STATE_FOCUSABLE) && HasState(node.object, ATSPI_STATE_SHOWING));
        if (met && node.name.empty()) {
            ++unnamed;
            ADD_FAILURE() << "unnamed " << Text(atspi_accessible_get_role_name(node.object, nullptr));
        }
    }
    EXPECT_EQ(unnamed, 0) << "of " << nodes.size();

    // The status bar's texts: the summary is editable and not kept yet.
    const Node* status = nullptr;
    for (const Node& node : nodes)
        status = node.role == ATSPI_ROLE_STATUS_BAR ? &node : status;
    ASSERT_NE(status, nullptr);
    std::set<std::string> texts;
    for (gint i = 0; i < atspi_accessible_get_child_count(status->object, nullptr); ++i) {
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(status->object, i, nullptr))
            texts.insert(Text(atspi_accessible_get_name(child, nullptr)));
    }
    EXPECT_EQ(texts.count("Editable"), 1u);
    EXPECT_EQ(texts.count("Not Saved in History"), 1u);

    // The pane group's tabs, by the panes' names.
    const Node* panes = FindNode(nodes, "Panes", ATSPI_ROLE_PAGE_TAB_LIST);
    ASSERT_NE(panes, nullptr);
    for (const char* pane : {"Topics", "Concept Tree", "Named Entity Tree", "History"})
        EXPECT_NE(Row(panes->object, pane), nullptr) << pane;
    End(pid);
}

// The rows of a pane's tree tell the keyboard's moves and the ticks: the focus comes to the row the keyboard is
// on, a selection is told, a tick too, and a group with some of its rows ticked is mixed, not ticked. A row's
// toggle action ticks it as Space does.
TEST_F(AssistiveTree, TreeRowsTellTheKeyboardTheirTicksAndTickByTheirToggle)
{
    ASSERT_TRUE(StartService());
    Listen({"object:state-changed:focused", "object:state-changed:selected", "object:state-changed:checked",
            "object:state-changed:indeterminate", "object:selection-changed"});
    const pid_t pid = StartWithSummary();
    // The page has its summary (and the keyboard); a screen reader reads the window.
    ASSERT_TRUE(WaitForLog("Page filled.")) << Log();
    std::vector<Node> nodes = Read(pid);
    const Node* topics = FindNode(nodes, "Topics", ATSPI_ROLE_TREE);
    ASSERT_NE(topics, nullptr);

    // F6 from the page: the keyboard comes to the Topics pane, on its first row.
    PressKeys(pid, "F6");
    EXPECT_TRUE(HeardSo([&] { return HeardEvent("object:state-changed:focused", ATSPI_ROLE_TREE_ITEM, "Economics", 1); }, std::chrono::seconds(5)))
        << Log() << HeardText();
    // Down twice selects Entertainment; Right opens it, Down goes to its first topic, Space ticks it.
    PressKeys(pid, "Down Down");
    EXPECT_TRUE(HeardSo([&] { return HeardEvent("object:state-changed:selected", ATSPI_ROLE_TREE_ITEM, "Entertainment", 1); }));
    EXPECT_TRUE(HeardSo([&] { return HeardEvent("object:selection-changed", ATSPI_ROLE_TREE, "Topics", 0); }));
    AtspiAccessible* group = Row(topics->object, "Entertainment");
    ASSERT_NE(group, nullptr);
    PressKeys(pid, "Right Down space");
    // The group is partly ticked: mixed, not ticked.
    ASSERT_TRUE(HeardSo([&] { return HeardEvent("object:state-changed:indeterminate", ATSPI_ROLE_TREE_ITEM, "Entertainment", 1); }, std::chrono::seconds(5)))
        << HeardText() << "group mixed " << HasState(group, ATSPI_STATE_INDETERMINATE) << " checked " << HasState(group, ATSPI_STATE_CHECKED) << " selected " << HasState(group, ATSPI_STATE_SELECTED);
    atspi_accessible_clear_cache(group);
    EXPECT_TRUE(HasState(group, ATSPI_STATE_INDETERMINATE));
    EXPECT_FALSE(HasState(group, ATSPI_STATE_CHECKED));

    // The next topic of the group ticks by its toggle action.
    const gint index = atspi_accessible_get_index_in_parent(group, nullptr);
    AtspiAccessible* second = atspi_accessible_get_child_at_index(topics->object, index + 2, nullptr);
    ASSERT_NE(second, nullptr);
    const std::string name = Text(atspi_accessible_get_name(second, nullptr));
    AtspiAction* action = atspi_accessible_get_action_iface(second);
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(atspi_action_get_n_actions(action, nullptr), 2);
    EXPECT_EQ(Text(atspi_action_get_action_name(action, 1, nullptr)), "toggle");
    EXPECT_FALSE(HasState(second, ATSPI_STATE_CHECKED));
    GError* error = nullptr;
    EXPECT_TRUE(atspi_action_do_action(action, 1, &error)) << (error != nullptr ? error->message : "");
    g_object_unref(action);
    EXPECT_TRUE(HeardSo([&] { return HeardEvent("object:state-changed:checked", ATSPI_ROLE_TREE_ITEM, name, 1); }))
        << name;
    atspi_accessible_clear_cache(second);
    EXPECT_TRUE(HasState(second, ATSPI_STATE_CHECKED));
    End(pid);
}

// Going to another summary window tells the screen reader what changed in the panes, and no name that stayed:
// the Topics rows keep theirs.
TEST_F(AssistiveTree, AnotherWindowTellsNoNameThatStayed)
{
    ASSERT_TRUE(StartService());
    Listen({"object:property-change:accessible-name", "object:state-changed:selected", "object:state-changed:checked",
            "object:state-changed:indeterminate"});
    const pid_t pid = StartWithSummary("first.txt");
    const char* others[] = {"second.txt", "third.txt", "fourth.txt"};
    const char* texts[] = {"The football league met the sports press in Rome. The match ended at night. ",
                           "Markets fell as the bank raised its rates. Investors sold their shares. ",
                           "The new vaccine was tested in a hospital. Doctors praised the medicine. "};
    for (int i = 0; i < 3; ++i) {
        std::string text;
        for (int n = 0; n < 20; ++n)
            text += texts[i];
        std::ofstream(m_dir + "/" + others[i]) << text;
        const pid_t second = Start({others[i]});
        EXPECT_EQ(WaitExit(second), 0);
        const std::string stem = std::string(others[i]).substr(0, std::string(others[i]).find('.'));
        ASSERT_TRUE(WaitFor([&] { return HasTab(pid, stem); }, std::chrono::seconds(60))) << Log();
    }
    // A screen reader reads the window, then the user goes to the next window.
    const std::vector<Node> nodes = Read(pid);
    ASSERT_NE(FindNode(nodes, "Topics", ATSPI_ROLE_TREE), nullptr);
    HeardSo([] { return false; }, std::chrono::seconds(0));
    m_heard.clear();
    PressKeys(pid, "ctrl+Tab");
    // The windows' tab row tells the newly chosen tab; everything the change made is told by then.
    ASSERT_TRUE(HeardSo([&] {
        for (const Heard& heard : m_heard) {
            if (heard.type == "object:state-changed:selected" && heard.role == ATSPI_ROLE_PAGE_TAB && heard.detail1 == 1)
                return true;
        }
        return false;
    })) << Log();
    int names = 0;
    int ticks = 0;
    for (const Heard& heard : m_heard) {
        if (heard.role != ATSPI_ROLE_TREE_ITEM)
            continue;
        names += heard.type == "object:property-change:accessible-name" ? 1 : 0;
        ticks += heard.type == "object:state-changed:checked" || heard.type == "object:state-changed:indeterminate" ? 1 : 0;
    }
    EXPECT_EQ(names, 0) << "name changes of tree rows whose names stayed";
    // The rows whose ticks changed with the other summary (its topics, its concepts) are told.
    EXPECT_GT(ticks, 0) << HeardText();
    End(pid);
}

// The program's alerts are announced as alerts: "Summary was saved to history" shows as an alert by its text.
TEST_F(AssistiveTree, TheProgramsAlertsAreAlerts)
{
    ASSERT_TRUE(StartService());
    Listen({"object:state-changed:showing"});
    const pid_t pid = StartWithSummary();
    Read(pid);
    PressKeys(pid, "ctrl+s");
    EXPECT_TRUE(HeardSo([&] {
        for (const Heard& heard : m_heard) {
            if (heard.role == ATSPI_ROLE_ALERT && heard.detail1 == 1 &&
                heard.name.find("Summary was saved to history") == 0)
                return true;
        }
        return false;
    })) << Log();
    bool found = false;
    for (const Node& node : Read(pid)) {
        if (node.role == ATSPI_ROLE_ALERT && node.name.find("Summary was saved to history") == 0)
            found = HasState(node.object, ATSPI_STATE_SHOWING);
    }
    EXPECT_TRUE(found);
    End(pid);
}

}  // namespace
