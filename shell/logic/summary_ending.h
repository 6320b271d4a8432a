// CSummaryEnding: the exit questions and the end of the program. The main window's close asks whether the
// modified summaries are stored (unless the program closes without asking); a termination signal ends the
// program without questions. Either way a request that runs is cancelled first, nothing more starts, and the
// windows are closed only once no road is on the stack and no question is open (ContinueEnding); the main
// window goes after them.
//
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "shell/logic/summary_host.h"

// What the ending asks of the documents and the roads it ends.
class ISummaryEndingSite {
public:
    virtual ~ISummaryEndingSite() = default;
    // The open summary documents, in the order they were opened (closing ones left out).
    virtual std::vector<CDocSummary*> GetSummaryDocuments() const = 0;
    // A road runs (from its first question to its last message box).
    virtual bool IsRoadRunning() const = 0;
    // A request that runs stops soon.
    virtual void CancelRequest() = 0;
    // The held sources are dropped, each with a log line that gives the reason.
    virtual void DropHeldRequests(const std::string& reason) = 0;
    // Every window begins to close; true when none is left now.
    virtual bool CloseAllWindows() = 0;
    // A read of the history file that runs stops: nothing more is stored.
    virtual void StopHistoryLoad() = 0;
};

class CSummaryEnding {
public:
    // The hosts and the site outlive the ending.
    CSummaryEnding(ISummaryEndingHost& host, ISummaryLoopHost& loop, ISummaryEndingSite& site);
    CSummaryEnding(const CSummaryEnding&) = delete;
    CSummaryEnding& operator=(const CSummaryEnding&) = delete;

    // The main window's close. False keeps the program open: the user cancelled an exit question, or a
    // request runs (it is cancelled, and the exit questions follow once it has stopped). Otherwise the
    // windows close without further questions and the main window goes after them.
    bool OnMainWindowClose(bool canVeto);
    // The exit questions alone (the modified summaries stored or discarded as the user says); true when the
    // program may close.
    bool SaveAllModified();
    // From now on the program closes without asking (CloseWithoutSaving).
    void SetCloseWithoutSaving() { m_closeWithoutSaving = true; }
    // A termination signal: nothing more starts, a running request is cancelled, open questions end, and the
    // program ends without questions (unsaved summaries are not stored).
    void Terminate();
    // Carries an ending on once no road is on the stack and no question is open: closes the windows, and
    // when they are gone ends the main window. Nothing while the program does not end.
    void ContinueEnding();
    bool IsEnding() const { return m_ending; }
    bool IsTerminating() const { return m_terminating; }

    // Whether the main window's close came during the road that runs: the road shows no failure then.
    bool IsCloseAfterRoad() const { return m_closeAfterRoad; }
    // The last road is over: when the main window's close came during it, the close comes again now, with
    // the exit questions (true).
    bool CloseAfterRoad();
    // The frame goes: nothing more is carried on.
    void Detach() { m_detached = true; }

private:
    // The ending once a question or a road is over: retried at the next safe moment.
    void BeginEnding();

    ISummaryEndingHost& m_host;
    ISummaryLoopHost& m_loop;
    ISummaryEndingSite& m_site;
    bool m_closeAfterRoad = false;     // the main window's close came during a road: it comes again
    bool m_closeWithoutSaving = false;
    bool m_ending = false;             // the windows are closing and the main window goes after them
    bool m_terminating = false;        // ending without questions
    bool m_mainWindowEnded = false;
    bool m_detached = false;
};
