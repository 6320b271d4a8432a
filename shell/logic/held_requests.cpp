#include "shell/logic/held_requests.h"

#include "res/window_messages.h"

namespace {

// Sources of a summary: they wait for the API key and for a running request.
bool IsSourceMessage(unsigned message)
{
    return message == QMsg::WM_SUMMARIZEFILE || message == QMsg::WM_SUMMARIZEURL ||
           message == QMsg::WM_SUMMARIZECLIPBOARD || message == QMsg::WM_DROPDATA || message == QMsg::WM_DROPFILES;
}

}  // namespace

bool CHeldRequests::MustHold(unsigned message) const
{
    if (message == QMsg::WM_COPYDATA) {
        // A second start brings the window forward at once while the start-up asks for the key (what it
        // brings then waits as a source); during a request, or behind held messages, it waits in turn.
        return IsRequestRunning() || (m_inputReady && !m_held.empty());
    }
    if (!IsSourceMessage(message))
        return false;
    return !m_inputReady || IsRequestRunning() || !m_held.empty();
}

void CHeldRequests::Hold(HeldMessage message)
{
    m_held.push_back(std::move(message));
}

std::optional<HeldMessage> CHeldRequests::TakeNext()
{
    if (!m_inputReady || IsRequestRunning() || m_held.empty())
        return std::nullopt;
    HeldMessage next = std::move(m_held.front());
    m_held.pop_front();
    return next;
}

std::vector<HeldMessage> CHeldRequests::TakeAll()
{
    std::vector<HeldMessage> all(std::make_move_iterator(m_held.begin()), std::make_move_iterator(m_held.end()));
    m_held.clear();
    return all;
}
