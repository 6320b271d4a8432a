#include "shell/request_runner.h"

#include <thread>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "foundation/errors.h"
#include "platform/wx/close_request_watch.h"
#include "shell/dlg_progress.h"

// What the worker hands back, and the loop that waits for it. The worker writes the result before it
// sets done; the user-interface thread reads it after it has seen done.
struct CRequestRunner::State {
    std::atomic<bool> done{false};
    int result = -1;
    std::string reply;
    std::wstring err;
    wxEventLoopBase* loop = nullptr;  // user-interface thread only; null once the loop has ended

    // Ends the waiting loop once the exchange is over. Only the innermost loop may be ended: while a
    // nested loop runs, the next check does it.
    void ExitIfDone()
    {
        if (done && loop != nullptr && wxEventLoopBase::GetActive() == loop)
            loop->ScheduleExit();
    }
};

namespace {

// Checks now and then whether the exchange is over, in case its own wake-up came while another loop ran.
class CDoneCheck : public wxTimer {
public:
    explicit CDoneCheck(std::function<void()> check) : m_check(std::move(check)) {}
    void Notify() override { m_check(); }

private:
    std::function<void()> m_check;
};

constexpr int kCheckMs = 50;

}  // namespace

CRequestRunner::CRequestRunner(wxTopLevelWindow* owner, std::function<void()> cancelled,
                               std::function<void()> closeRequested)
    : m_owner(owner),
      m_cancelled(std::move(cancelled)),
      m_closeRequested(std::move(closeRequested)),
      m_jobExchange(NsSummarize::RunExchange)
{
}

CRequestRunner::~CRequestRunner()
{
    NsGlobal::Assert(!m_running, __LINE__, "CRequestRunner::~CRequestRunner", "request_runner");
    if (m_progressDlg != nullptr)
        m_progressDlg->Destroy();
}

void CRequestRunner::ShowProgress(bool show)
{
    if (show) {
        if (m_progressDlg != nullptr) {
            NsGlobal::Assert(false, __LINE__, "CMainFrame::ProgressDlgShow", "MainFrm");
            return;
        }
        auto* dlg = new CProgressDlg(nullptr);
        if (!dlg->Create(m_owner)) {
            dlg->Destroy();
            return;
        }
        // Its Cancel button, Esc and the desktop's close stop the request; the road then ends as cancelled.
        dlg->SetCancelHandler([this] {
            if (m_cancelled)
                m_cancelled();
        });
        m_progressDlg = dlg;
        m_progressDlg->CentreOnParent();
        m_progressDlg->Show();
        m_progressDlg->Update();
        return;
    }
    if (m_progressDlg == nullptr)
        return;
    m_progressDlg->Hide();
    m_progressDlg->Destroy();
    m_progressDlg = nullptr;
}

void CRequestRunner::ShowBusy(bool busy)
{
    if (busy)
        wxBeginBusyCursor();
    else
        wxEndBusyCursor();
}

int CRequestRunner::RunExchange(SummarizeJob&& job, std::string& reply, std::wstring& err)
{
    // The worker gets the job, moved (the document is not copied), and nothing else of the program.
    auto shared = std::make_shared<const SummarizeJob>(std::move(job));
    // The owner takes no input meanwhile, but the desktop's close still reaches it: the request stops and
    // the exit questions follow once it has.
    CCloseRequestWatch closeWatch(m_owner, [this] {
        if (m_closeRequested)
            m_closeRequested();
    });
    return Run(
        [shared, exchange = m_jobExchange](const std::atomic<bool>* cancel, std::string& out, std::wstring& text) {
            return exchange(*shared, cancel, out, text);
        },
        m_progressDlg, reply, err);
}

int CRequestRunner::Run(const Exchange& exchange, wxWindow* keepEnabled, std::string& reply, std::wstring& err)
{
    if (m_running) {
        NsGlobal::Assert(false, __LINE__, "CRequestRunner::Run", "request_runner");
        err = L"Another request is running: try again when it is done.";
        return -1;
    }
    m_running = true;
    m_cancel = false;
    auto state = std::make_shared<State>();
    {
        wxWindowDisabler disabler(keepEnabled);
        wxGUIEventLoop loop;
        state->loop = &loop;
        CDoneCheck check([state] { state->ExitIfDone(); });
        check.Start(kCheckMs);

        const std::atomic<bool>* cancel = &m_cancel;
        std::thread worker([state, exchange, cancel] {
            std::string workerReply;
            std::wstring workerErr;
            int result = -1;
            try {
                result = exchange(cancel, workerReply, workerErr);
            } catch (...) {
                // Nothing may leave the worker: the request fails instead.
                result = -1;
                workerErr = L"The request failed unexpectedly: try again.";
            }
            state->result = result;
            state->reply.swap(workerReply);
            state->err.swap(workerErr);
            state->done = true;
            if (wxTheApp != nullptr)
                wxTheApp->CallAfter([state] { state->ExitIfDone(); });
        });
        loop.Run();
        state->loop = nullptr;
        check.Stop();
        worker.join();
    }
    m_running = false;
    reply.swap(state->reply);
    err.swap(state->err);
    return state->result;
}
