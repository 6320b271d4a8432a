// The program messages the main frame keeps back while it cannot take them: summarize requests and drops
// until the start-up has asked for the API key, and those and second starts while a request runs. They
// come out afterwards in the order they came.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

struct HeldMessage {
    unsigned message = 0;
    std::intptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::wstring text;
    std::vector<std::wstring> files;  // WM_DROPFILES
};

class CHeldRequests {
public:
    // Whether the message must wait now. Once one waits, every later message of the held kinds waits
    // behind it, so their order is kept.
    bool MustHold(unsigned message) const;
    void Hold(HeldMessage message);

    // The start-up has asked for the API key.
    void SetInputReady() { m_inputReady = true; }
    bool IsInputReady() const { return m_inputReady; }
    // A request's road, from its first question to its last message box; roads may nest.
    void BeginRequest() { ++m_requestDepth; }
    void EndRequest()
    {
        if (m_requestDepth > 0)
            --m_requestDepth;
    }
    bool IsRequestRunning() const { return m_requestDepth > 0; }

    // The oldest held message, when messages may be handled now; none while a request runs or before
    // the start-up is over.
    std::optional<HeldMessage> TakeNext();
    // Every held message, oldest first; the queue is left empty.
    std::vector<HeldMessage> TakeAll();
    std::size_t Count() const { return m_held.size(); }

private:
    std::deque<HeldMessage> m_held;
    bool m_inputReady = false;
    int m_requestDepth = 0;
};
