// The process logger: time-stamped lines at three levels into one log file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <string>

// The line sink: writes text either to a stream or to a C file (flushed at every write).
class CTracing {
public:
    CTracing();
    explicit CTracing(FILE* file);
    explicit CTracing(std::ostream* stream);

    virtual void Write(const std::string& text);
    virtual void NewLine();
    virtual void SetFile(FILE* file);
    virtual void SetStream(std::ostream* stream);

private:
    std::ostream* m_stream = nullptr;
    FILE* m_file = nullptr;
};

// One line is written whole: the worker thread of a request and the user-interface thread may both log,
// and their lines never mix.
class CLog {
public:
    CLog() = default;
    virtual ~CLog() = default;

    virtual void SetSink(CTracing* sink);
    virtual void Info(const std::string& text);
    virtual void Error(const std::string& text);
    virtual void Warn(const std::string& text);

    // "day.month.year/hour:minute:second" of the current UTC time, without padding.
    static std::string GetTimeStamp();
    // The same format for a given UTC time (seconds since the epoch).
    static std::string FormatTimeStamp(std::int64_t utcSeconds);

private:
    void WriteLine(const char* marker, const std::string& text);
    std::mutex m_lock;  // guards the sink and each line's two writes
    CTracing* m_sink = nullptr;
};

// Owns one log file, its sink and its logger.
class CLogFile {
public:
    CLogFile();
    virtual ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // 0 on success; -1 with errno in err. A file over the size cap is emptied first.
    virtual int Open(const std::string& path, int& err);
    virtual int Close();
    virtual CLog* GetLog();

    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
    FILE* m_file = nullptr;
    CLog m_log;
    CTracing m_tracing;
    std::uint32_t m_sizeCap = 1024;
};

// The process logger: the registered log file's, or one that drops every line.
CLog* GetLog();
// Registers the log file whose logger GetLog returns; null goes back to the silent logger. Both may be
// called from any thread; a registered file must outlive every thread that logs.
void SetLogFile(CLogFile* file);

namespace NsGlobal {
// Entry trace of a traced method ("Class::Method called"); the text never leaves the process.
inline void Trace(const wchar_t* /*method*/) {}
}  // namespace NsGlobal
