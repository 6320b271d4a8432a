#include "platform/wx/termination_watch.h"

#include <csignal>

#include <wx/evtloop.h>

#include "platform/termination_signal.h"

CTerminationWatch::~CTerminationWatch()
{
    Stop();
}

bool CTerminationWatch::Start(Handler handler)
{
    Stop();
    // The loops run from now on: a call that waits when the signal comes ends instead of waiting on.
    m_fd = NsPlatform::WatchTerminationSignal(SIGTERM, false);
    if (m_fd < 0)
        return false;
    m_source = wxEventLoopBase::AddSourceForFD(m_fd, this, wxEVENT_SOURCE_INPUT);
    if (m_source == nullptr) {
        NsPlatform::StopWatchingTerminationSignal();
        m_fd = -1;
        return false;
    }
    m_handler = std::move(handler);
    return true;
}

void CTerminationWatch::Stop()
{
    if (m_source != nullptr) {
        delete m_source;  // removes it from the loops
        m_source = nullptr;
    }
    // The signal stays caught: one that comes while the program ends changes nothing (its byte waits on the
    // pipe, which nothing reads any more).
    m_fd = -1;
    m_handler = nullptr;
}

void CTerminationWatch::OnReadWaiting()
{
    // Several signals before the loop turned count as one.
    if (NsPlatform::DrainTerminationPipe(m_fd) > 0 && m_handler)
        m_handler();
}
