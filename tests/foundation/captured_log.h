// Registers a log file in a temporary folder for the length of a test, so a test can read what was logged.
#pragma once

#include "foundation/log.h"
#include "tests/foundation/temp_folder.h"

#include <string>

namespace TestFiles {

class CapturedLog {
public:
    CapturedLog()
    {
        int err = 0;
        m_opened = m_file.Open(m_folder.File("quillet.log"), err) == 0;
        if (m_opened)
            SetLogFile(&m_file);
    }
    ~CapturedLog() { SetLogFile(nullptr); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    bool Opened() const { return m_opened; }
    std::string Text() const { return ReadFile(m_folder.File("quillet.log")); }
    // The lines' texts behind their time stamps, each ending in its line feed.
    std::string Messages() const
    {
        std::string out;
        const std::string text = Text();
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            end = end == std::string::npos ? text.size() : end + 1;
            const std::string line = text.substr(pos, end - pos);
            const std::size_t bar = line.find('|');
            out += bar == std::string::npos ? line : line.substr(bar);
            pos = end;
        }
        return out;
    }

private:
    TempFolder m_folder;
    CLogFile m_file;
    bool m_opened = false;
};

}  // namespace TestFiles
