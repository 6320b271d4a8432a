// CSummaryController: the owner of the summary and history documents' parts, wired to one another and to the
// main frame: the open documents and their windows' life cycle (CSummaryWindows), the history documents
// (CSummaryHistory), the roads by which a document becomes a summary window (CSummaryRoads), the commands on
// the active summary (CSummaryCommands) and the exit questions with the end of the program (CSummaryEnding).
// Whoever needs a part asks the controller for it. The documents report their stores and their modified
// state to the controller (ISummaryDocumentSite), which hands them to the part they belong to; the ending
// reaches the documents and the roads through it (ISummaryEndingSite).
//
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "documents/doc_summary.h"
#include "shell/logic/summary_commands.h"
#include "shell/logic/summary_ending.h"
#include "shell/logic/summary_history.h"
#include "shell/logic/summary_host.h"
#include "shell/logic/summary_roads.h"
#include "shell/logic/summary_windows.h"

class MainFrameUI;
class OnlSumConfig;

class CSummaryController : public ISummaryDocumentSite, public ISummaryEndingSite {
public:
    // The hosts, the ribbon state and the configuration outlive the controller.
    CSummaryController(const SummaryHosts& hosts, MainFrameUI& ui, OnlSumConfig* config,
                       const std::string& historyPath);
    ~CSummaryController() override;
    CSummaryController(const CSummaryController&) = delete;
    CSummaryController& operator=(const CSummaryController&) = delete;

    CSummaryRoads& GetRoads() { return m_roads; }
    CSummaryCommands& GetCommands() { return m_commands; }
    CSummaryWindows& GetWindows() { return m_windows; }
    const CSummaryWindows& GetWindows() const { return m_windows; }
    CSummaryHistory& GetHistory() { return m_history; }
    CSummaryEnding& GetEnding() { return m_end; }

    // The frame goes: windows that are destroyed from now on only take their documents with them, and
    // nothing more is shown or carried on.
    void Detach();

    // ISummaryDocumentSite: a store goes to the history, the modified state to the windows.
    CHistoryFile* AddToHistory(CSummary& summary, const std::wstring& text) override;
    bool UpdateInHistory(const CHistoryFile& fresh) override;
    void OnSummaryModified() override;

private:
    // ISummaryEndingSite: the windows' documents and closes, the roads' request and held sources.
    std::vector<CDocSummary*> GetSummaryDocuments() const override;
    bool IsRoadRunning() const override;
    void CancelRequest() override;
    void DropHeldRequests(const std::string& reason) override;
    bool CloseAllWindows() override;
    void StopHistoryLoad() override;

    MainFrameUI& m_ui;
    CSummaryEnding m_end;
    // The history list outlives the windows' documents, which may keep its entries.
    CSummaryHistory m_history;
    CSummaryWindows m_windows;
    CSummaryRoads m_roads;
    // The commands run their requests as the roads' and open their new summaries there.
    CSummaryCommands m_commands;
};
