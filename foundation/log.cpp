#include "foundation/log.h"

#include "platform/files.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

CTracing::CTracing() = default;
CTracing::CTracing(FILE* file) : m_file(file) {}
CTracing::CTracing(std::ostream* stream) : m_stream(stream) {}

void CTracing::Write(const std::string& text)
{
    if (m_stream != nullptr) {
        *m_stream << text;
    } else if (m_file != nullptr) {
        if (!text.empty())
            fwrite(text.data(), 1, text.size(), m_file);
        fflush(m_file);
    }
}

void CTracing::NewLine()
{
    Write("\n");
}

void CTracing::SetFile(FILE* file)
{
    m_file = file;
    m_stream = nullptr;
}

void CTracing::SetStream(std::ostream* stream)
{
    m_stream = stream;
    m_file = nullptr;
}

void CLog::SetSink(CTracing* sink)
{
    // Waits for a line being written, so a cleared sink is never used again.
    std::lock_guard<std::mutex> guard(m_lock);
    m_sink = sink;
}

void CLog::Info(const std::string& text) { WriteLine("|INFO| ", text); }
void CLog::Error(const std::string& text) { WriteLine("|ERROR| ", text); }
void CLog::Warn(const std::string& text) { WriteLine("|WARN| ", text); }

void CLog::WriteLine(const char* marker, const std::string& text)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_sink == nullptr)
        return;
    std::string line = GetTimeStamp();
    line += marker;
    line += text;
    m_sink->Write(line);
    m_sink->NewLine();
}

std::string CLog::FormatTimeStamp(std::int64_t utcSeconds)
{
    time_t t = static_cast<time_t>(utcSeconds);
    struct tm tmv {};
    if (gmtime_r(&t, &tmv) == nullptr)
        return std::string();
    char buf[256];
    snprintf(buf, sizeof buf, "%u.%u.%u/%u:%u:%u", static_cast<unsigned>(tmv.tm_mday),
             static_cast<unsigned>(tmv.tm_mon + 1), static_cast<unsigned>(tmv.tm_year + 1900),
             static_cast<unsigned>(tmv.tm_hour), static_cast<unsigned>(tmv.tm_min),
             static_cast<unsigned>(tmv.tm_sec));
    return buf;
}

std::string CLog::GetTimeStamp()
{
    return FormatTimeStamp(static_cast<std::int64_t>(time(nullptr)));
}

namespace {
std::atomic<CLogFile*> g_registered{nullptr};
}

CLogFile::CLogFile() = default;

CLogFile::~CLogFile()
{
    // A log call made after this file is gone must not reach it.
    CLogFile* self = this;
    g_registered.compare_exchange_strong(self, nullptr);
    if (m_file != nullptr)
        Close();
}

int CLogFile::Open(const std::string& path, int& err)
{
    if (m_file != nullptr) {
        // The logger lets go of its sink first: no line is half-way through the file being closed.
        m_log.SetSink(nullptr);
        m_tracing.SetFile(nullptr);
        fclose(m_file);
        m_file = nullptr;
    }

    struct stat st {};
    std::uint32_t size = 0;
    if (stat(path.c_str(), &st) == 0)
        size = st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<std::uint32_t>(st.st_size);

    // Appending, created 0600 when absent, close-on-exec, and no second writer.
    FILE* file = NsPlatform::OpenAppendStream(path, err);
    if (file == nullptr)
        return -1;
    if (size > m_sizeCap) {
        if (ftruncate(fileno(file), 0) != 0) {
            // The log stays usable: lines are appended to what is there.
        }
    }
    m_file = file;
    m_path = path;
    m_tracing.SetFile(m_file);
    m_log.SetSink(&m_tracing);
    return 0;
}

int CLogFile::Close()
{
    m_log.SetSink(nullptr);
    m_tracing.SetFile(nullptr);
    m_path.clear();
    if (m_file != nullptr) {
        fclose(m_file);
        m_file = nullptr;
    }
    return 0;
}

CLog* CLogFile::GetLog()
{
    return &m_log;
}

namespace {
CLogFile& DefaultLogFile()
{
    // Never opened and never destroyed, so its logger drops every line at any time of the run.
    static CLogFile* file = new CLogFile();
    return *file;
}
}  // namespace

CLog* GetLog()
{
    if (CLogFile* file = g_registered.load())
        return file->GetLog();
    return DefaultLogFile().GetLog();
}

void SetLogFile(CLogFile* file)
{
    g_registered = file;
}
