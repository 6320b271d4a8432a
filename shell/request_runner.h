// CRequestRunner: runs one exchange with the service on a worker thread while the program stays alive.
// Meanwhile a local event loop keeps every window painted (the progress dialog animates) and every
// top-level window but the one given (the progress dialog) is disabled, so the user can start nothing
// else; messages that arrive meanwhile are the caller's to hold. Only the user-interface thread uses the
// object; the worker sees nothing but the exchange's own data and the cancel flag.
//
// For the summary controller it is the progress of a request (ISummaryProgressHost): the progress dialog over
// the main window, the wait cursor, and each request's exchange run from its job.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "shell/logic/summary_host.h"

class CProgressDlg;
class wxTopLevelWindow;
class wxWindow;

class CRequestRunner : public ISummaryProgressHost {
public:
    // The exchange, run on the worker thread: 0 with the reply, or -1 with the text for the user. It must
    // stop soon once cancel is set.
    using Exchange = std::function<int(const std::atomic<bool>* cancel, std::string& reply, std::wstring& err)>;

    // What a request's exchange does with its job: 0 with the reply, or -1 with the text for the user; it
    // stops soon once cancel is set (NsSummarize::RunExchange, the service's exchange, unless a test gives
    // its own).
    using JobExchange = std::function<int(const SummarizeJob& job, const std::atomic<bool>* cancel, std::string& reply,
                                          std::wstring& err)>;

    // owner: the main window, over which the progress dialog shows (null: none). cancelled: the dialog's
    // Cancel. closeRequested: the desktop's close of the owner while a request runs (the owner takes no
    // input then).
    CRequestRunner(wxTopLevelWindow* owner = nullptr, std::function<void()> cancelled = nullptr,
                   std::function<void()> closeRequested = nullptr);
    ~CRequestRunner() override;
    CRequestRunner(const CRequestRunner&) = delete;
    CRequestRunner& operator=(const CRequestRunner&) = delete;

    // Runs the exchange and returns its result, reply and text once it has ended. keepEnabled (may be
    // null) stays usable. A request never runs inside another: a second Run meanwhile fails at once.
    int Run(const Exchange& exchange, wxWindow* keepEnabled, std::string& reply, std::wstring& err);

    // Asks the running exchange to stop (the program is ending); Run then returns its failure.
    void Cancel() { m_cancel = true; }
    bool IsRunning() const { return m_running; }

    // ISummaryProgressHost: the progress dialog (one at a time), the wait cursor, and the job's exchange run
    // with the progress dialog the one window that stays usable.
    void ShowProgress(bool show) override;
    void ShowBusy(bool busy) override;
    int RunExchange(SummarizeJob&& job, std::string& reply, std::wstring& err) override;
    void CancelExchange() override { Cancel(); }

    CProgressDlg* GetProgressDlg() const { return m_progressDlg; }
    // The exchange each request runs from its job.
    void SetJobExchange(JobExchange exchange) { m_jobExchange = std::move(exchange); }

private:
    struct State;
    std::atomic<bool> m_cancel{false};
    bool m_running = false;
    wxTopLevelWindow* m_owner;
    std::function<void()> m_cancelled;
    std::function<void()> m_closeRequested;
    JobExchange m_jobExchange;
    CProgressDlg* m_progressDlg = nullptr;
};
