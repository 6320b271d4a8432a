// The main frame's commands, one table: for each command (or run of command ids) what carries it out and
// what its ribbon element shows. The frame binds every row (shell/main_frame_ui_handlers.cpp); the ribbon
// record answers updates through it (MainFrameUI::UpdateCommandUI). A new command of the frame is one new
// row here, with its handler and its update.
#pragma once

#include <cstddef>
#include <functional>

class CSummaryCommands;
class CSummaryRoads;
class MainFrameUI;
struct UICommandState;

// What the frame itself does for a command: its dialogs, its windows and the program around it.
class IFrameCommands {
public:
    virtual ~IFrameCommands() = default;
    virtual void OnServerAddress() = 0;
    virtual void OnCredentials() = 0;
    virtual void OnKeepOnTop() = 0;
    virtual void OnHomePage() = 0;
    virtual void OnHelp() = 0;
    virtual void OnAppAbout() = 0;
    // A visual style (a theme command id), kept in the profile.
    virtual void OnApplicationLook(int look) = 0;
    virtual void OnSummaryWindows() = 0;
    virtual void OnAppExit() = 0;
    // The recent-file list's entry at the index (0 the latest).
    virtual void OnRecentFile(int index) = 0;
    virtual void OnFocusDocument() = 0;
    // Shows the status bar when hidden, hides it when shown.
    virtual void OnViewStatusBar() = 0;
    // Cascades or tiles the summary windows (a window command id).
    virtual void OnArrangeWindows(int commandId) = 0;
    // Runs the work with the wait cursor shown.
    virtual void RunBusy(const std::function<void()>& work) = 0;
};

// Whom a command's handler reaches.
struct FrameCommandTargets {
    MainFrameUI& ui;
    CSummaryRoads& roads;
    CSummaryCommands& commands;
    IFrameCommands& frame;
};

struct FrameCommand {
    int first;
    int last;
    // Carries the command out; nullptr where the active document window handles it.
    void (*run)(const FrameCommandTargets& targets, int commandId);
    // Sets the element's enable state and check mark; false leaves the element to others. nullptr: the
    // element is always enabled.
    bool (*update)(MainFrameUI& ui, int commandId, UICommandState& state);
};

namespace NsFrameCommands {

// Every row; no command id stands in two.
const FrameCommand* Begin();
const FrameCommand* End();
// The row of the command id; nullptr when the frame has none.
const FrameCommand* Find(int commandId);

}  // namespace NsFrameCommands
