// The main frame's message map and commands: the request messages of the command line, a second start and
// the drops, and the summarize commands, handed to the summary controller; the frame's own commands.
#include <wx/msgdlg.h>

#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/strings.h"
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

void CMainFrame::OnQuilletMessage(QuilletMessageEvent& event)
{
    switch (event.GetMessage()) {
    case QMsg::WM_SUMMARIZEFILE:
    case QMsg::WM_SUMMARIZECLIPBOARD:
    case QMsg::WM_SUMMARIZEURL:
    case QMsg::WM_DROPDATA:
    case QMsg::WM_COPYDATA: {
        HeldMessage message;
        message.message = event.GetMessage();
        message.wParam = event.GetWParam();
        message.lParam = event.GetLParam();
        message.text = event.GetText().ToStdWstring();
        m_controller->OnProgramMessage(std::move(message));
        if (event.GetMessage() != QMsg::WM_DROPDATA && event.GetMessage() != QMsg::WM_COPYDATA)
            event.SetResult(1);
        break;
    }
    case QMsg::WM_ACTIVATEPANECATEGORY:
        event.SetResult(OnActivatePaneCategory(static_cast<int>(event.GetWParam()), event.GetLParam() != 0));
        break;
    case QMsg::WM_SERVERRELEASE:
        event.SetResult(OnServerRelease());
        break;
    case QMsg::WM_SHOWALERTTEXT:
        ShowAlert(event.GetText(), static_cast<int>(event.GetLParam()));
        event.SetResult(1);
        break;
    case QMsg::WM_HISTORYINIT:
        event.SetResult(OnHistoryInit());
        break;
    default:
        event.Skip();  // the frame's other messages are handled where their parts live
        break;
    }
}

void CMainFrame::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case QCmd::ID_FILE_NEW:
    case QCmd::ID_SUMMARIZE_FILE:
        m_controller->OnSummarizeFile();
        break;
    case QCmd::ID_FILE_OPEN:
    case QCmd::ID_SUMMARIZE_URL:
        m_controller->OnSummarizeURLCommand();
        break;
    case QCmd::ID_SUMMARIZE_CLIPBOARD:
        m_controller->OnSummarizeClipboard();
        break;
    case QCmd::ID_SERVER_ADDRESS:
    case QCmd::ID_SERVER_ADDRESS_CONTEXT:
        OnServerAddress();
        break;
    case QCmd::ID_CREDENTIALS:
        AskSessionKeyOver(this);
        break;
    case QCmd::ID_KEEP_ON_TOP:
        OnKeepOnTop();
        break;
    case QCmd::ID_HOME_PAGE:
        OnHomePage();
        break;
    case QCmd::ID_HELP:
    case wxID_HELP:
        if (CQuilletApp* app = GetQuilletApp())
            app->OnHelp();
        break;
    case QCmd::ID_APP_ABOUT:
        if (CQuilletApp* app = GetQuilletApp())
            app->OnAppAbout();
        break;
    case QCmd::ID_VIEW_APPLOOK_OFF_2007_BLUE:
    case QCmd::ID_VIEW_APPLOOK_OFF_2007_BLACK:
    case QCmd::ID_VIEW_APPLOOK_OFF_2007_SILVER:
    case QCmd::ID_VIEW_APPLOOK_OFF_2007_AQUA:
        if (SetThemeStyle(event.GetId())) {
            Refresh();
            if (m_profile != nullptr)
                m_profile->WriteProfileInt("Settings", "ApplicationLook", event.GetId());
        }
        break;
    case QCmd::ID_SUMMARY_WINDOWS: {
        CMainFrameWindowsHost host(this);
        CBrmWindowsManagerDialog dlg(this, host);
        dlg.ShowModal();
        break;
    }
    case QCmd::ID_APP_EXIT:
        Close(false);
        break;
    default:
        if (event.GetId() >= QCmd::ID_FILE_MRU_FIRST && event.GetId() <= QCmd::ID_FILE_MRU_LAST && m_profile != nullptr) {
            const int index = event.GetId() - QCmd::ID_FILE_MRU_FIRST;
            if (static_cast<size_t>(index) < m_profile->GetRecentFileList().GetCount())
                OpenRecentFile(m_profile->GetRecentFileList().GetHistoryFile(static_cast<size_t>(index)));
            break;
        }
        event.Skip();
        break;
    }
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
