// The summary controller's wiring: its parts made for the host, and the documents' and the ending's reports
// handed to the part they belong to.
#include "shell/logic/summary_controller.h"

#include "shell/logic/main_frame_ui.h"

CSummaryController::CSummaryController(const SummaryHosts& hosts, MainFrameUI& ui, OnlSumConfig* config,
                                       const std::string& historyPath)
    : m_ui(ui),
      m_end(hosts.ending, hosts.loop, *this),
      m_history(historyPath, hosts.panes, hosts.bars, m_windows, m_end),
      m_windows(hosts.windows, hosts.loop, hosts.panes, hosts.bars, ui, m_end),
      m_roads(hosts.requests, hosts.progress, hosts.loop, ui, config, m_windows, m_end, *this),
      m_commands(hosts.progress, hosts.loop, hosts.panes, ui, m_windows, m_end, m_roads)
{
}

CSummaryController::~CSummaryController()
{
    // The ribbon and the panes must not keep a summary that goes now.
    Detach();
    m_ui.Detach();
}

void CSummaryController::Detach()
{
    m_windows.Detach();
    m_history.Detach();
    m_end.Detach();
}

CHistoryFile* CSummaryController::AddToHistory(CSummary& summary, const std::wstring& text)
{
    return m_history.AddToHistory(summary, text);
}

bool CSummaryController::UpdateInHistory(const CHistoryFile& fresh)
{
    return m_history.UpdateInHistory(fresh);
}

void CSummaryController::OnSummaryModified()
{
    m_windows.OnSummaryModified();
}

std::vector<CDocSummary*> CSummaryController::GetSummaryDocuments() const
{
    return m_windows.GetSummaryDocuments();
}

bool CSummaryController::IsRoadRunning() const
{
    return m_roads.IsRoadRunning();
}

void CSummaryController::CancelRequest()
{
    m_roads.CancelRequest();
}

void CSummaryController::DropHeldRequests(const std::string& reason)
{
    m_roads.DropHeldRequests(reason);
}

void CSummaryController::StopHistoryLoad()
{
    m_history.StopLoadingHistory();
}

bool CSummaryController::CloseAllWindows()
{
    return m_windows.CloseAll();
}
