// The main frame's side of its ribbon state (MainFrameUI): the ribbon reached through the frame's ribbon
// layout, the frame and its panes as the record asks for them, and the binding of the frame's command table
// (shell/logic/frame_commands.h) on the frame, per command id and per id range.
#pragma once

#include "shell/logic/frame_commands.h"
#include "shell/logic/main_frame_ui.h"

class CMainFrame;
class CMFCRibbonBrmDateCtrl;
class CRibbonLayout;

// The frame's ribbon, by command id; every call answers false (or nothing) until the ribbon is built.
class CRibbonAccess : public IRibbonAccess {
public:
    explicit CRibbonAccess(CMainFrame& frame) : m_frame(frame) {}

    bool HasElement(int commandId) const override;
    bool GetEditText(int commandId, std::wstring& text) const override;
    bool SetEditText(int commandId, const std::wstring& text) override;
    bool SetButtonImage(int commandId, int imageIndex) override;
    bool SetButtonText(int commandId, const std::wstring& text) override;
    bool EnableElement(int commandId, bool enable) override;
    bool FocusBox(int commandId) override;
    int GetFocusedCommandId() const override;
    bool GetDate(int commandId, DATE& date) const override;
    bool SetDate(int commandId, DATE date) override;
    bool SetDateMax(int commandId, DATE date) override;
    bool EnableCalendar(int commandId, bool enable) override;
    int GetActiveCategory() const override;
    void Repaint() override;

private:
    CRibbonLayout* Layout() const;
    CMFCRibbonBrmDateCtrl* DateField(int commandId) const;

    CMainFrame& m_frame;
};

// The frame and its panes as the ribbon state asks for them, and the frame's state as the elements' updates
// read it.
class CMainFrameUIHost : public IMainFrameUIHost, public IFrameState {
public:
    explicit CMainFrameUIHost(CMainFrame& frame) : m_frame(frame) {}

    // IMainFrameUIHost
    void ClearTopics() override;
    void SelectTopic(int index, bool check) override;
    void SelectTopicGroup(int group, bool check) override;
    void PostTopicsAttached() override;
    void SetConceptSortMode(int mode) override;
    void SetNESortMode(int mode) override;
    void SetHistoryMode(int mode, const CHistoryFilter& filter, bool reportNone) override;
    void PostAlertText(const std::wstring& text, int icon) override;
    void PostCommand(int commandId) override;
    void ReleaseFocus() override;

    // IFrameState
    bool IsClipboardTextAvailable() const override;
    bool IsActiveDocumentModified() const override;
    bool IsKeepOnTop() const override;
    int GetChildCount() const override;
    bool IsStatusBarShown() const override;
    int GetApplicationLook() const override;
    bool IsPaneVisible(int paneId) const override;

private:
    CMainFrame& m_frame;
};

namespace NsMainFrameUI {

// Binds every row of the frame's command table on the frame: its handler (wxEVT_MENU) and its update
// (wxEVT_UPDATE_UI, read from the ribbon state and the frame's state), each over the row's ids.
void RegisterCommands(CMainFrame& frame, const FrameCommandTargets& targets, const IFrameState& state);

}  // namespace NsMainFrameUI
