// The main frame's message map and commands: the request messages of the command line, a second start and
// the drops, and the summarize commands, handed to the summary controller; the frame's own commands.
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/notices.h"
#include "foundation/strings.h"
#include "platform/wx/command_menu.h"
#include "platform/wx/registry_profile.h"
#include "platform/wx/window_message.h"
#include "shell/app.h"
#include "res/command_ids.h"
#include "shell/logic/command_line.h"
#include "shell/main_frame.h"
#include "shell/logic/main_frame_drop_rules.h"
#include "shell/main_frame_windows.h"
#include "res/window_messages.h"
#include "platform/wx/wx_text.h"

void CMainFrame::OnMessage(QuilletMessageEvent& event)
{
    const bool on = event.GetLParam() != 0;
    switch (event.GetMessage()) {
    // The program messages that bring a source: it is typed here, once, and handed to the controller.
    case QMsg::WM_SUMMARIZEFILE:
        m_controller->GetRoads().OnSource(SummarySource::File(event.GetText().ToStdWstring()));
        event.SetResult(1);
        break;
    case QMsg::WM_SUMMARIZEURL:
        m_controller->GetRoads().OnSource(SummarySource::Address(event.GetText().ToStdWstring()));
        event.SetResult(1);
        break;
    case QMsg::WM_SUMMARIZECLIPBOARD:
        m_controller->GetRoads().OnSource(SummarySource::Clipboard());
        event.SetResult(1);
        break;
    case QMsg::WM_DROPDATA: {
        // The text carries the dropped bytes one to a character.
        const auto bytes = event.GetText().To8BitData();
        m_controller->GetRoads().OnSource(SummarySource::Dropped(std::string(bytes.data(), bytes.length()), on));
        break;
    }
    case QMsg::WM_COPYDATA:
        m_controller->GetRoads().OnSource(
            SummarySource::SecondStart(static_cast<int>(event.GetWParam()), event.GetText().ToStdWstring()));
        break;
    case QMsg::WM_ACTIVATEPANECATEGORY:
        event.SetResult(OnActivatePaneCategory(static_cast<int>(event.GetWParam()), on));
        break;
    case QMsg::WM_SERVERRELEASE:
        event.SetResult(OnServerRelease());
        break;
    case QMsg::WM_SHOWALERTTEXT:
        ShowAlert(event.GetText(), static_cast<int>(event.GetLParam()));
        event.SetResult(1);
        break;
    case QMsg::WM_HISTORYINIT:
        event.SetResult(OnHistoryInit(event.GetWParam() != 0));
        break;
    // What the panes report: concept or entity checks that differ from the service's (the category's
    // Rearrange command follows; the active summary highlights the checked words), and whether any history
    // entry is checked (Delete Selected).
    case QMsg::WM_CONCEPTCHECKSCHANGED:
    case QMsg::WM_NECHECKSCHANGED:
        event.SetResult(
            m_controller->GetCommands().OnChecksChanged(event.GetMessage() == QMsg::WM_NECHECKSCHANGED, on));
        break;
    // Another program wrote an entry into the history file: the controller takes it from there.
    case QMsg::WM_HISTORYRELOADITEM:
        event.SetResult(m_controller->GetHistory().ReloadHistoryItem(static_cast<int>(event.GetWParam())));
        break;
    case QMsg::WM_HISTORYCHECKEDCHANGED:
        m_ui.SetHistoryItemsChecked(on);
        event.SetResult(1);
        break;
    // The ribbon's number and text boxes (wParam: the box's command id).
    case QMsg::WM_RIBBONEDITFOCUS:
        event.SetResult(m_ui.OnRibbonEditFocus(static_cast<int>(event.GetWParam())));
        break;
    case QMsg::WM_RIBBONEDITENTER:
        if (const int command = NsFrameCommands::OnRibbonEditEnter(m_ui, static_cast<int>(event.GetWParam())))
            NsCommand::SendCommand(this, command, true);
        event.SetResult(1);
        break;
    // A message nothing in the program sends: a plain box shows that it arrived.
    case QMsg::WM_DEBUGBOX:
        NsGlobal::GetNotices().MessageBox(L"sdf", NsNotice::MB_OK);
        event.SetResult(1);
        break;
    default:
        event.Skip();
        break;
    }
}

void CMainFrame::OnCredentials()
{
    AskSessionKeyOver(this);
}

void CMainFrame::OnHelp()
{
    if (CQuilletApp* app = GetQuilletApp())
        app->OnHelp();
}

void CMainFrame::OnAppAbout()
{
    if (CQuilletApp* app = GetQuilletApp())
        app->OnAppAbout();
}

void CMainFrame::OnApplicationLook(int look)
{
    if (!SetThemeStyle(look))
        return;
    Refresh();
    if (m_profile != nullptr)
        m_profile->WriteProfileInt("Settings", "ApplicationLook", look);
}

void CMainFrame::OnSummaryWindows()
{
    CMainFrameWindowsHost host(this);
    CBrmWindowsManagerDialog dlg(this, host);
    dlg.ShowModal();
}

void CMainFrame::OnViewStatusBar()
{
    const wxStatusBar* status = GetStatusBar();
    NsWindowArrange::ShowStatusBar(this, status != nullptr && !status->IsShown());
}

void CMainFrame::OnArrangeWindows(int commandId)
{
    CMainFrameWindowsHost(this).Arrange(commandId);
}

void CMainFrame::OnAppExit()
{
    Close(false);
}

void CMainFrame::OnRecentFile(int index)
{
    if (m_profile != nullptr && static_cast<std::size_t>(index) < m_profile->GetRecentFileList().GetCount())
        m_controller->GetRoads().OpenRecentFile(
            m_profile->GetRecentFileList().GetHistoryFile(static_cast<std::size_t>(index)).ToStdWstring());
}

void CMainFrame::RunBusy(const std::function<void()>& work)
{
    wxBusyCursor wait;
    work();
}

void CMainFrame::OnServerAddress()
{
    if (m_config == nullptr)
        return;
    std::string current;
    m_config->GetString("ServerAddress", current);
    std::wstring address = NsGlobal::ToCString(current);
    if (AskServerAddress(address))
        m_config->SetString("ServerAddress", NsGlobal::ToStdString(address));
}
