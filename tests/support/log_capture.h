// Captures the process log of a test: a log file of its own in a fresh temporary folder, registered as
// the process log while the object lives.
#pragma once

#include "foundation/log.h"

#include <string>
#include <vector>

namespace TestSupport {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The whole file as written.
    std::string Text() const;
    // Each line without its time stamp: "INFO| text", "ERROR| text", "WARN| text". A line whose text
    // holds line feeds comes back as several lines.
    std::vector<std::string> Lines() const;
    // True when one of Lines() equals line.
    bool Has(const std::string& line) const;

private:
    std::string m_folder;
    std::string m_path;
    CLogFile m_file;
};

}  // namespace TestSupport
