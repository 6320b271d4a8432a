// Watches the termination signal's pipe from every event loop (the main loop, a dialog's, a request's) and
// calls the handler on the user-interface thread, never from the signal handler itself.
#pragma once

#include <functional>

#include <wx/evtloopsrc.h>

class CTerminationWatch : public wxEventLoopSourceHandler {
public:
    using Handler = std::function<void()>;

    CTerminationWatch() = default;
    ~CTerminationWatch() override;
    CTerminationWatch(const CTerminationWatch&) = delete;
    CTerminationWatch& operator=(const CTerminationWatch&) = delete;

    // Installs the SIGTERM handler and watches its pipe; false when either cannot be had (the signal then
    // keeps its default action).
    bool Start(Handler handler);
    // Stops watching; the signal stays caught, so that one coming while the program ends does nothing.
    void Stop();

    void OnReadWaiting() override;
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    Handler m_handler;
    wxEventLoopSource* m_source = nullptr;
    int m_fd = -1;
};
