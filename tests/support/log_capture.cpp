/*
 * Gives a test its own process log by opening a file in a temporary folder and registering it,
 * reads that file afresh for every query, and on destruction unregisters the file before removing
 * it.
 */
#include "tests/support/log_capture.h"

#include "foundation/strings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace TestSupport {

LogCapture::LogCapture()
{
    // A writable array, because mkdtemp puts the folder's real name in place of the X's.
    char pattern[] = "/tmp/quillet-log-XXXXXX";
    const char* folder = mkdtemp(pattern);
    m_folder = folder != nullptr ? folder : "/tmp";
    m_path = m_folder + "/quillet.log";
    int err = 0;
    if (m_file.Open(m_path, err) == 0)
        SetLogFile(&m_file);
}

LogCapture::~LogCapture()
{
    SetLogFile(nullptr);
    m_file.Close();
    std::remove(m_path.c_str());
    // rmdir takes only an empty folder, so the log file has to be removed first.
    rmdir(m_folder.c_str());
}

std::string LogCapture::Text() const
{
    std::string text;
    NsGlobal::ReadFileToString(m_path, text);
    return text;
}

std::vector<std::string> LogCapture::Lines() const
{
    std::vector<std::string> lines;
    const std::string text = Text();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        const std::size_t bar = line.find('|');
        // Cuts at the first bar only, so bars in the message stay: "stamp|INFO| a|b" gives "INFO|
        // a|b". A line without a bar is kept whole.
        lines.push_back(bar == std::string::npos ? line : line.substr(bar + 1));
        start = end + 1;
    }
    return lines;
}

bool LogCapture::Has(const std::string& line) const
{
    const std::vector<std::string> lines = Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace TestSupport
