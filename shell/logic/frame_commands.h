// The main frame's commands, one table: for each command (or run of command ids) what carries it out and
// what its ribbon element shows. The frame binds every row (shell/main_frame_ui_handlers.cpp) and answers
// each element's update through it (NsFrameCommands::Update). A new command of the frame is one new row here,
// with its handler and its update.
#pragma once

#include <cstddef>
#include <functional>

class CSummaryCommands;
class CSummaryRoads;
class MainFrameUI;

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

// What the View and History categories' commands do to the docking panes.
class IFramePanes {
public:
    virtual ~IFramePanes() = default;
    // Shows a hidden pane (forward in its group), hides a shown one.
    virtual void TogglePane(int paneId) = 0;
    // The history pane checks or unchecks every entry.
    virtual void CheckAllHistory(bool check) = 0;
    // The history pane deletes its checked entries after its own question; each deletion writes the history.
    virtual void DeleteCheckedHistory() = 0;
};

// What the elements' updates read of the frame around the ribbon.
class IFrameState {
public:
    virtual ~IFrameState() = default;
    // Whether the clipboard offered text when it was last asked.
    virtual bool IsClipboardTextAvailable() const = 0;
    // Whether the active window's summary counts as modified.
    virtual bool IsActiveDocumentModified() const = 0;
    virtual bool IsKeepOnTop() const = 0;
    // How many document windows are open.
    virtual int GetChildCount() const = 0;
    virtual bool IsStatusBarShown() const = 0;
    // The visual style in use (a theme command id).
    virtual int GetApplicationLook() const = 0;
    virtual bool IsPaneVisible(int paneId) const = 0;
};

// What an update sets on an element: its enable state and its check mark, each when asked.
struct UICommandState {
    bool setEnabled = false;
    bool enabled = true;
    bool setChecked = false;
    bool checked = false;

    void Enable(bool enable)
    {
        setEnabled = true;
        enabled = enable;
    }
    void Check(bool check)
    {
        setChecked = true;
        checked = check;
    }
};

// Whom a command's handler reaches.
struct FrameCommandTargets {
    MainFrameUI& ui;
    CSummaryRoads& roads;
    CSummaryCommands& commands;
    IFrameCommands& frame;
    IFramePanes& panes;
};

struct FrameCommand {
    int first;
    int last;
    // Carries the command out; nullptr where the active document window handles it.
    void (*run)(const FrameCommandTargets& targets, int commandId);
    // Sets the element's enable state and check mark from the ribbon state and the frame; false leaves the
    // element to others. nullptr: the element is always enabled.
    bool (*update)(MainFrameUI& ui, const IFrameState& frame, int commandId, UICommandState& state);
};

namespace NsFrameCommands {

// Every row; no command id stands in two.
const FrameCommand* Begin();
const FrameCommand* End();
// The row of the command id; nullptr when the frame has none.
const FrameCommand* Find(int commandId);
// Fills the state of an element by its row; false for a command id whose update no row answers.
bool Update(MainFrameUI& ui, const IFrameState& frame, int commandId, UICommandState& state);

// Enter in a ribbon box (WM_RIBBONEDITENTER, the box's command id): the size boxes update the attached
// summary, the length boxes apply their numbers to it, the history filter's boxes search at once when the
// filter changed. Answers the command the frame posts to itself for it; 0 for none.
int OnRibbonEditEnter(MainFrameUI& ui, int boxId);

}  // namespace NsFrameCommands
