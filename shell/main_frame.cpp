// The main frame's structure and creation.
#include "shell/main_frame.h"
#include "shell/main_frame_windows.h"

#include <wx/aui/auibook.h>
#include <wx/ribbon/bar.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include "foundation/errors.h"
#include "foundation/log.h"
#include "platform/wx/clipboard.h"
#include "platform/wx/clipboard_watch.h"
#include "platform/wx/command_keys.h"
#include "platform/wx/focus_keeper.h"
#include "platform/wx/window_message.h"
#include "shell/app.h"
#include "shell/dlg_progress.h"
#include "shell/request_runner.h"
#include "res/command_ids.h"
#include "shell/app_instance.h"
#include "shell/main_frame_drop.h"
#include "shell/main_frame_ui_handlers.h"
#include "shell/pane_group.h"
#include "res/window_messages.h"
#include "shell/ribbon_layout.h"
#include "shell/status_bar_panes.h"
#include "shell/visual_manager.h"
#include "documents/wx/child_frame.h"
#include "documents/wx/document_windows.h"
#include "platform/wx/registry_profile.h"
#include "platform/wx/safe_point.h"

CMainFrame* g_pMainFrame = nullptr;

namespace {
// How many turns of the safe-point runner (about 10 ms each) the pages get to answer before the frame goes.
constexpr int kPageAnswerTries = 300;
}  // namespace

const char* const CMainFrame::kDefaultServerAddress = "api.corvane.com";
const char* const CMainFrame::kHomePage = "https://www.corvane.com/";

CMainFrame::CMainFrame(OnlSumConfig* config, CRegistryProfile* profile, const std::string& historyPath)
    : m_config(config),
      m_profile(profile),
      m_ribbonAccess(std::make_unique<CRibbonAccess>(*this)),
      m_uiHost(std::make_unique<CMainFrameUIHost>(*this)),
      m_ui(m_uiHost.get(), m_ribbonAccess.get()),
      m_windows(std::make_unique<CDocumentWindows>(this, nullptr, this)),
      m_runner(std::make_unique<CRequestRunner>(
          this, [this] { m_controller->GetRoads().CancelRequest(); }, [this] { CloseMainWindow(); })),
      m_panes(std::make_unique<CPaneGroup>(this, m_aui)),
      m_controller(std::make_unique<CSummaryController>(
          SummaryHosts{*m_windows, *this, *this, *m_runner, *this, *m_panes, *this}, m_ui, config, historyPath))
{
    // The windows report to the controller's part that owns their documents.
    m_windows->SetOwner(&m_controller->GetWindows());
    g_pMainFrame = this;
}

CMainFrame::~CMainFrame()
{
    m_dayTimer.Stop();
    m_clipboardWatch.reset();
    m_runner->ShowProgress(false);
    SetCopyDataTarget(nullptr);
    // Document windows go before the tab control that holds them, and their documents with them; nothing
    // they report reaches the ribbon or the panes any more.
    m_controller->Detach();
    m_windows->DeleteAll();
    m_aui.UnInit();
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

bool CMainFrame::CreateFrame()
{
    // The window itself, maximised, with its tabbed document area.
    if (!Create(nullptr, wxID_ANY, wxString(g_strAppTitle), wxDefaultPosition, wxSize(1100, 760),
                wxDEFAULT_FRAME_STYLE | wxMAXIMIZE | wxFRAME_NO_WINDOW_MENU | wxCLIP_CHILDREN)) {
        return false;
    }
    m_aui.SetManagedWindow(this);
    // Document tabs at the top, at most 250 pixels wide, a modified summary marked.
    SetArtProvider(new CBrmVisualManager([this](wxWindow* page) { return IsTabDocumentModified(page); }));

    // The status bar and the ribbon.
    if (!CreateRibbonAndStatusBar())
        return false;

    // Documents as tabs at the top, swappable.
    m_aui.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("documents").CenterPane().PaneBorder(false));
    NsWindowArrange::KeepActiveTabInView(GetNotebook());

    // The docking panes, placed as they were at the last close.
    if (!CreateDockingWindows())
        return false;
    if (m_profile != nullptr)
        m_panes->RestoreLayout(*m_profile);

    // The history list is loaded once the frame runs.
    NsMessage::PostMessage(this, QMsg::WM_HISTORYINIT);

    // Drop targets on the frame and the panes.
    RegisterDropTargets();

    Bind(EVT_QUILLET_MESSAGE, &CMainFrame::OnMessage, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_RIBBONBAR_PAGE_CHANGED, &CMainFrame::OnChangeRibbonCategory, this);
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
    NsMainFrameUI::RegisterCommands(
        *this, FrameCommandTargets{m_ui, m_controller->GetRoads(), m_controller->GetCommands(), *this, *m_panes},
        *m_uiHost);

    // The keys of the program's key table (res/command_keys.h) that the frame catches, as menus and tips name
    // them, with their variants.
    SetAcceleratorTable(NsCommandKeys::FrameAcceleratorTable());
    // A key pressed while nothing in the window holds the focus (at the start, or once the focused window
    // has closed) first puts the focus into the active document, else into the pane shown (the history pane
    // first), and the keys above answer it from there.
    NsFocusKeeper::KeepKeys(this, [this]() -> wxWindow* {
        if (CChildFrame* child = GetActiveChildFrame(); child != nullptr && child->GetView() != nullptr)
            return child->GetView();
        for (int id : {QPane::ID_PANE_HISTORY, QPane::ID_PANE_TOPICS, QPane::ID_PANE_CONCEPTS,
                       QPane::ID_PANE_NAMED_ENTITIES}) {
            if (wxWindow* pane = m_panes->GetPane(id); pane != nullptr && pane->IsShownOnScreen())
                return pane;
        }
        return nullptr;
    });

    // The smallest size still shows the whole ribbon and the status bar.
    const wxSize ribbonSize = m_ribbon->GetBestSize();
    const int statusHeight = GetStatusBar() != nullptr ? GetStatusBar()->GetSize().GetHeight() : 0;
    m_minTrackSize = wxSize(std::max(ribbonSize.GetWidth() + 12, 400), ribbonSize.GetHeight() + statusHeight + 200);
    SetMinSize(m_minTrackSize);
    // Where the window stood at the last close, when that can be seen.
    RestoreWindowPlacement();
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { event.Skip(); TrackNormalPlacement(); });
    Bind(wxEVT_MOVE, [this](wxMoveEvent& event) { event.Skip(); TrackNormalPlacement(); });

    m_aui.Update();
    SetUpRibbonFolding();

    SetTitle(wxString(g_strAppTitle));

    // A configuration without a service host gets the default one.
    WriteDefaultServerAddress();

    SetCopyDataTarget(this);

    // The Summarize Clipboard command follows what the clipboard offers.
    m_clipboardWatch = std::make_unique<CClipboardWatch>();
    m_clipboardWatch->Start();
    return true;
}

bool CMainFrame::IsClipboardTextAvailable() const
{
    return m_clipboardWatch != nullptr && m_clipboardWatch->HasText();
}

bool CMainFrame::CreateRibbonAndStatusBar()
{
    wxStatusBar* status = CreateStatusBar(1);
    if (status == nullptr)
        return false;
    NsStatusBar::AddPanes(status);
    CRibbonLayout::Options options;
    if (m_profile != nullptr) {
        // The entries carry the recent-file command ids; the ribbon's menus translate them for wx.
        m_profile->GetRecentFileList().SetBaseId(QCmd::ID_FILE_MRU_FIRST);
        options.recentFiles = &m_profile->GetRecentFileList();
    }
    m_ribbonLayout = std::make_unique<CRibbonLayout>();
    m_ribbon = m_ribbonLayout->Build(this, options);
    if (m_ribbon == nullptr)
        return false;
    // The look the user chose last time.
    const int look = m_profile != nullptr ? m_profile->GetProfileInt("Settings", "ApplicationLook", NsVisual::kDefaultStyle)
                                          : NsVisual::kDefaultStyle;
    if (!SetThemeStyle(look))
        SetThemeStyle(NsVisual::kDefaultStyle);
    m_aui.AddPane(m_ribbon, wxAuiPaneInfo()
                                .Name("ribbon")
                                .Top()
                                .Layer(10)
                                .CaptionVisible(false)
                                .PaneBorder(false)
                                .Gripper(false)
                                .Floatable(false)
                                .Movable(false)
                                .CloseButton(false)
                                .Resizable(false)
                                .DockFixed(true)
                                .MinSize(m_ribbon->GetBestSize()));
    return true;
}

bool CMainFrame::SetThemeStyle(int styleId)
{
    if (!NsVisual::ApplyVisualStyle(styleId, m_ribbon, GetStatusBar())) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::SetThemeStyle", "MainFrm");
        return false;
    }
    m_applicationLook = styleId;
    return true;
}

void CMainFrame::RegisterDropTargets()
{
    // The frame (a drop anywhere on it that no pane of its own takes) and the concept, named-entity and
    // history panes; a drop over a pane's tree reaches its pane's target (the tree is no drop site).
    wxWindow* targets[] = {this, m_panes->GetPane(QPane::ID_PANE_CONCEPTS),
                           m_panes->GetPane(QPane::ID_PANE_NAMED_ENTITIES), m_panes->GetPane(QPane::ID_PANE_HISTORY)};
    for (wxWindow* window : targets) {
        if (window == nullptr)
            continue;
        auto* target = new CDropTarget(this);
        window->SetDropTarget(target);
        m_dropTargets.push_back(target);
    }
}

void CMainFrame::WriteDefaultServerAddress()
{
    if (m_config == nullptr)
        return;
    std::string address;
    if (m_config->GetString("ServerAddress", address) != 0 || address.empty())
        m_config->SetString("ServerAddress", kDefaultServerAddress);
}

void CMainFrame::BringToFront()
{
    if (IsIconized())
        Iconize(false);
    if (!IsShown())
        Show(true);
    Raise();
    m_attention.Request();
}

void CMainFrame::OnKeepOnTop()
{
    m_keepOnTop = !m_keepOnTop;
    long style = GetWindowStyleFlag();
    style = m_keepOnTop ? (style | wxSTAY_ON_TOP) : (style & ~static_cast<long>(wxSTAY_ON_TOP));
    SetWindowStyleFlag(style);
}

bool CMainFrame::Destroy()
{
    // A nested loop (a page's call, a question, a request) may have code of a document window below it on
    // the stack: the frame goes from the outermost loop, once every document window may go
    // (IChildView::CanGoNow; the pages' web views do not hold it up).
    if (m_destroying)
        return true;
    m_destroying = true;
    m_controller->Detach();
    // Out of sight at once: the program is ending, and the focus coming back from a question or the tab row
    // taken apart would otherwise lay out and paint the frame on the way.
    Hide();
    DestroyWhenSafe(0);
    return true;
}

void CMainFrame::DestroyWhenSafe(int tries)
{
    wxWeakRef<CMainFrame> weak(this);
    NsSafePoint::RunWhenSafe([weak, tries] {
        CMainFrame* frame = weak.get();
        if (frame == nullptr)
            return;
        // The document windows' pages get a moment to answer what was sent to them.
        for (CChildFrame* child : frame->m_windows->GetChildFrames())
            child->BeginClose();
        if (!frame->m_windows->CanDeleteAll() && tries < kPageAnswerTries) {
            frame->DestroyWhenSafe(tries + 1);
            return;
        }
        frame->Hide();
        frame->m_windows->DeleteAll();
        frame->wxAuiMDIParentFrame::Destroy();
    });
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // The controller runs the exit questions (a request that runs is cancelled first and the questions
    // follow once it has stopped); the windows close after them and the frame goes last (EndMainWindow).
    if (!m_controller->GetEnding().OnMainWindowClose(event.CanVeto()) && event.CanVeto())
        event.Veto();
}

void CMainFrame::EndMainWindow()
{
    if (CQuilletApp* app = GetQuilletApp())
        app->CloseHelp();
    SaveWorkspace();
    Destroy();
}

void CMainFrame::CloseMainWindow()
{
    Close(false);
}
