// A small synchronous HTTP session over libcurl, in the steps of a session/connection/request API:
// open a session, set its time-outs, connect to a server, open a request, add headers, send it,
// receive the response, query the raw headers, read the body, close.
//
// Every request is plain HTTP/1.0 (no TLS, no other scheme), never goes through a proxy (the
// environment's proxy variables are ignored), never follows a redirect and never writes curl's
// verbose output. A request's path is sent exactly as given, so the caller percent-encodes it.
//
// Each step that fails fills an HttpError: a libcurl result code, and for checks made by this layer
// itself a description of its own. No error text carries the request's path or query.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace NsHttp {

struct HttpError {
    std::uint32_t code = 0;  // a CURLcode
    std::string detail;      // this layer's own description; empty when the code says it all
};

// The code of a server address that ParseServerAddress refuses (curl's "URL malformed").
constexpr std::uint32_t kErrBadAddress = 3;

// Time-outs in milliseconds. Name resolution is part of connecting, so it is bounded by the connect
// time-out as well. Sending and receiving fail when no byte moves for that long; nothing limits the
// whole exchange.
struct HttpTimeouts {
    int resolveMs = 900000;
    int connectMs = 15000;
    int sendMs = 900000;
    int receiveMs = 900000;
};

// The failure text of an exchange stopped through its cancel flag.
extern const char* const kCancelledText;

// The largest reply body a request keeps in memory.
constexpr std::size_t kMaxReplyBytes = 256u * 1024u * 1024u;
// Of a refusal's body (a status outside 200 to 299, which carries the service's reason), at most this much is
// kept; the rest is not read.
constexpr std::size_t kMaxRefusalBytes = 64u * 1024u;

// Splits a server address: a host name, an IPv4 address or a bracketed IPv6 address, with an optional
// ":port" (80 when none is given). Anything else (a scheme, a path, "?", "#", "@", white space, an
// empty host, a port outside 1..65535) is refused: false with a description in problem.
bool ParseServerAddress(const std::string& server, std::string& host, unsigned& port, std::string& problem);

// A request's body, read piece by piece as it goes out, so that it never has to be held whole.
class HttpBodySource {
public:
    virtual ~HttpBodySource() = default;
    // Goes back to the first byte (each sending starts there).
    virtual void Restart() = 0;
    // Copies up to size next bytes into buffer and gives how many; 0 when there are no more. -1 when the
    // body cannot be given as announced, with a description in problem.
    virtual long long Read(char* buffer, std::size_t size, std::string& problem) = 0;
};

// A body held in memory (it must outlive the sending).
class HttpMemoryBody : public HttpBodySource {
public:
    HttpMemoryBody(const char* data, std::size_t size) : m_data(data), m_size(data != nullptr ? size : 0) {}
    void Restart() override { m_pos = 0; }
    long long Read(char* buffer, std::size_t size, std::string& problem) override;

private:
    const char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

class HttpSession {
public:
    HttpSession() = default;
    ~HttpSession() = default;
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    int Open(const std::string& userAgent, HttpError& err);
    // Each value must be positive.
    int SetTimeouts(const HttpTimeouts& timeouts, HttpError& err);
    void Close();

    bool IsOpen() const { return m_open; }
    const std::string& GetUserAgent() const { return m_userAgent; }
    const HttpTimeouts& GetTimeouts() const { return m_timeouts; }

    // A flag another thread may set to stop the exchanges of this session (null: none). A request checks
    // it before it connects and at every turn of its transfer (at least once a second), then fails with
    // kCancelledText. The flag must outlive the session's requests.
    void SetCancelFlag(const std::atomic<bool>* flag) { m_cancel = flag; }
    const std::atomic<bool>* GetCancelFlag() const { return m_cancel; }

private:
    bool m_open = false;
    std::string m_userAgent;
    HttpTimeouts m_timeouts;
    const std::atomic<bool>* m_cancel = nullptr;
};

// A server to send requests to. Connecting checks the address and takes the session's settings;
// no byte goes over the network before a request is sent.
class HttpConnection {
public:
    HttpConnection() = default;
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    int Connect(const HttpSession& session, const std::string& server, HttpError& err);

    const std::string& GetHost() const { return m_host; }
    unsigned GetPort() const { return m_port; }
    const std::string& GetUserAgent() const { return m_userAgent; }
    const HttpTimeouts& GetTimeouts() const { return m_timeouts; }
    const std::atomic<bool>* GetCancelFlag() const { return m_cancel; }

private:
    std::string m_host;  // as it goes into a URL (an IPv6 address keeps its brackets)
    unsigned m_port = 80;
    std::string m_userAgent;
    HttpTimeouts m_timeouts;
    const std::atomic<bool>* m_cancel = nullptr;
};

// One exchange. The whole transfer happens in Send; the later steps report what it brought.
class HttpRequest {
public:
    HttpRequest();
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // verb "GET" or "POST"; version "HTTP/1.0" (the only one spoken); path begins with "/" and holds
    // no blank or control character.
    int Open(const HttpConnection& connection, const std::string& verb, const std::string& path,
             const std::string& version, HttpError& err);
    // Header lines separated by "\n" or "\r\n". A header given here replaces curl's own of that name.
    int AddHeaders(const std::string& text, HttpError& err);
    // Connects, sends the request with the body as is and takes in the reply. Fails when the
    // connection or the sending fails; a failure after the request went out is reported by the
    // receiving steps.
    int Send(const char* body, std::size_t size, HttpError& err);
    // The same with a body read from source as it goes out: exactly size bytes, announced before the
    // first one is sent. A source that ends early, has more or cannot be read stops the exchange before
    // its body is complete, and Send fails with the source's description.
    int Send(HttpBodySource& source, std::uint64_t size, HttpError& err);
    // Fails when no complete header block came back.
    int ReceiveResponse(HttpError& err);
    // Whether the connection to the server was made (false after a Send that could not reach it).
    bool WasConnected() const { return m_connected; }
    // The status line and the header lines, each ended by CRLF.
    int QueryRawHeaders(std::string& headers, HttpError& err) const;
    // The reply's HTTP status.
    long GetStatus() const { return m_status; }
    // How many body bytes can be read now; 0 at the end. Fails when the body broke off (for a refusal, what
    // came of its body is read and then the end is given).
    int QueryDataAvailable(std::size_t& count, HttpError& err);
    int ReadData(char* buffer, std::size_t size, std::size_t& read, HttpError& err);
    void Close();

    bool IsOpen() const;

    // Transfer callbacks (libcurl's C interface); not for callers.
    std::size_t OnHeader(const char* data, std::size_t size);
    std::size_t OnBody(const char* data, std::size_t size);
    std::size_t OnReadBody(char* buffer, std::size_t size);
    void OnConnected();
    // 0 to go on, 1 to stop a stalled or cancelled transfer.
    int OnProgress(long long down, long long up);

private:
    bool IsCancelRequested() const { return m_cancel != nullptr && m_cancel->load(); }
    bool IsRefusal() const { return m_headersComplete && (m_status < 200 || m_status > 299); }
    // The failure of the finished transfer (its result code, and the cancel text when it was cancelled).
    void FailWithResult(HttpError& err) const;

    struct Handles;
    std::unique_ptr<Handles> m_handles;
    bool m_post = false;
    bool m_sent = false;
    bool m_connected = false;
    bool m_headersComplete = false;
    bool m_bodySkipped = false;
    bool m_tooLarge = false;
    std::uint32_t m_result = 0;
    long m_status = 0;
    std::string m_rawHeaders;
    std::string m_body;
    std::size_t m_readPos = 0;
    int m_sendStallMs = 900000;
    int m_receiveStallMs = 900000;
    bool m_stalled = false;
    const std::atomic<bool>* m_cancel = nullptr;
    bool m_cancelled = false;
    std::uint64_t m_bodySize = 0;
    std::uint64_t m_bodySent = 0;
    HttpBodySource* m_source = nullptr;
    std::string m_sourceProblem;
    long long m_lastDown = -1;
    long long m_lastUp = -1;
    std::chrono::steady_clock::time_point m_lastMove;
};

}  // namespace NsHttp
