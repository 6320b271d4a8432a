// Registers a logger that keeps its lines in memory while the capture lives.
#pragma once

#include <sstream>
#include <string>

#include "foundation/log.h"

class LogCapture : public CLogFile {
public:
    LogCapture()
    {
        m_log.SetSink(&m_tracing);
        SetLogFile(this);
    }
    ~LogCapture() override { SetLogFile(nullptr); }

    CLog* GetLog() override { return &m_log; }
    std::string Text() const { return m_stream.str(); }

private:
    std::ostringstream m_stream;
    CTracing m_tracing{&m_stream};
    CLog m_log;
};
