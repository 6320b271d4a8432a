#include "shell/logic/summary_ending.h"

#include "foundation/errors.h"
#include "shell/logic/save_all.h"

namespace {
const char kAppFile[] = "Quillet";
}  // namespace

CSummaryEnding::CSummaryEnding(ISummaryEndingHost& host, ISummaryLoopHost& loop, ISummaryEndingSite& site)
    : m_host(host), m_loop(loop), m_site(site)
{
}

bool CSummaryEnding::SaveAllModified()
{
    if (m_closeWithoutSaving)
        return true;
    std::vector<CDocSummary*> modified;
    for (CDocSummary* doc : m_site.GetSummaryDocuments()) {
        if (doc->IsModified())
            modified.push_back(doc);
    }
    if (modified.empty())
        return true;
    m_host.BringToFront();
    SaveAllCaller caller;
    caller.ask = [this](const std::wstring& title) { return m_host.AskSaveAll(title); };
    caller.appClosing = &g_bAppClosing;
    caller.func = "CQuilletApp::SaveAllModified";
    caller.file = kAppFile;
    return DecideSaveAllModified(modified, caller);
}

bool CSummaryEnding::OnMainWindowClose(bool canVeto)
{
    if (m_ending)
        return true;
    // Inside a nested loop that is no road's (a page's call waiting for its answer) the close comes again
    // from the outermost loop: its questions would run inside that call.
    if (canVeto && !m_site.IsRoadRunning() && m_loop.IsNested()) {
        m_loop.RunWhenSafe([this] { m_host.CloseMainWindow(); });
        return false;
    }
    if (!canVeto) {
        // A close that cannot wait (the session ends) asks nothing.
        m_closeWithoutSaving = true;
        BeginEnding();
        return true;
    }
    if (m_site.IsRoadRunning()) {
        // A request runs: it stops now, and the exit questions follow once its road is over.
        m_closeAfterRoad = true;
        m_site.CancelRequest();
        return false;
    }
    if (!SaveAllModified())
        return false;
    BeginEnding();
    return true;
}

bool CSummaryEnding::CloseAfterRoad()
{
    if (!m_closeAfterRoad)
        return false;
    m_closeAfterRoad = false;
    m_loop.Post([this] { m_host.CloseMainWindow(); });
    return true;
}

void CSummaryEnding::Terminate()
{
    if (m_terminating)
        return;
    m_terminating = true;
    // No questions: unsaved summaries are not stored; what was written stays as it is, and the history file is
    // read no further.
    m_closeWithoutSaving = true;
    m_site.StopHistoryLoad();
    m_host.EndQuestions();
    BeginEnding();
}

void CSummaryEnding::BeginEnding()
{
    if (!m_ending) {
        m_ending = true;
        m_site.DropHeldRequests("The program is ending");  // nothing more starts
    }
    m_site.CancelRequest();
    m_loop.RunWhenSafe([this] { ContinueEnding(); });
}

void CSummaryEnding::ContinueEnding()
{
    if (!m_ending || m_mainWindowEnded || m_detached)
        return;
    if (m_site.IsRoadRunning() || m_host.IsQuestionOpen()) {
        // Not yet: the road or the question returns first.
        if (m_terminating)
            m_host.EndQuestions();
        m_loop.RunWhenSafe([this] { ContinueEnding(); });
        return;
    }
    if (m_site.CloseAllWindows()) {
        m_mainWindowEnded = true;
        m_host.EndMainWindow();
    }
    // Otherwise the last window's end carries the ending on.
}
