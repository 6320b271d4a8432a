// CRequestRunner: runs one exchange with the service on a worker thread while the program stays alive.
// Meanwhile a local event loop keeps every window painted (the progress dialog animates) and every
// top-level window but the one given (the progress dialog) is disabled, so the user can start nothing
// else; messages that arrive meanwhile are the caller's to hold. Only the user-interface thread uses the
// object; the worker sees nothing but the exchange's own data and the cancel flag.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class wxWindow;

class CRequestRunner {
public:
    // The exchange, run on the worker thread: 0 with the reply, or -1 with the text for the user. It must
    // stop soon once cancel is set.
    using Exchange = std::function<int(const std::atomic<bool>* cancel, std::string& reply, std::wstring& err)>;

    CRequestRunner();
    ~CRequestRunner();
    CRequestRunner(const CRequestRunner&) = delete;
    CRequestRunner& operator=(const CRequestRunner&) = delete;

    // Runs the exchange and returns its result, reply and text once it has ended. keepEnabled (may be
    // null) stays usable. A request never runs inside another: a second Run meanwhile fails at once.
    int Run(const Exchange& exchange, wxWindow* keepEnabled, std::string& reply, std::wstring& err);

    // Asks the running exchange to stop (the program is ending); Run then returns its failure.
    void Cancel() { m_cancel = true; }
    bool IsRunning() const { return m_running; }

private:
    struct State;
    std::atomic<bool> m_cancel{false};
    bool m_running = false;
};
