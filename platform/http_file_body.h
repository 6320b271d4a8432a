// A file sent as a request's body: opened once, its size taken then, and read piece by piece as the
// request goes out, so that a document of any size costs a buffer's worth of memory. A file whose size
// changes while it is sent stops the request: the size announced before the first byte went out would
// no longer be the size sent.
#pragma once

#include "platform/http_session.h"

#include <cstdint>
#include <string>

namespace NsHttp {

class HttpFileBody : public HttpBodySource {
public:
    HttpFileBody() = default;
    ~HttpFileBody() override;
    HttpFileBody(const HttpFileBody&) = delete;
    HttpFileBody& operator=(const HttpFileBody&) = delete;

    // Opens a regular file for reading (other programs may go on reading and writing it) and takes its
    // size. 0, or -1 when it cannot be opened or is not a regular file.
    int Open(const std::string& path);
    std::uint64_t GetSize() const { return m_size; }
    const std::string& GetPath() const { return m_path; }
    // What stopped the last reading (empty when nothing did).
    const std::string& GetProblem() const { return m_problem; }
    // True when the last reading stopped because the file's size changed.
    bool SizeChanged() const { return m_sizeChanged; }

    void Restart() override;
    long long Read(char* buffer, std::size_t size, std::string& problem) override;

private:
    long long Fail(const std::string& text, bool sizeChanged, std::string& problem);

    int m_fd = -1;
    std::string m_path;
    std::uint64_t m_size = 0;
    std::uint64_t m_pos = 0;
    std::string m_problem;
    bool m_sizeChanged = false;
};

}  // namespace NsHttp
