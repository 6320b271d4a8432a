/*
 * Sends HTTP/1.0 GET and POST requests through libcurl and hands out the reply from memory. A
 * session holds the settings, a connection checks and keeps the address without any network
 * traffic, and a request does the work: Open builds the curl handle, AddHeaders extends its list,
 * and Send runs the whole transfer. During Send curl calls back into the request, which feeds the
 * body, collects the reply and watches for cancelling and stalls. ReceiveResponse,
 * QueryDataAvailable and ReadData only look at what Send stored, so they come after it.
 */
#include "platform/http_session.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace NsHttp {

const char* const kCancelledText = "the request was cancelled";

static_assert(kErrBadAddress == static_cast<std::uint32_t>(CURLE_URL_MALFORMAT), "the bad address code is curl's");

namespace {

constexpr std::size_t kMaxHeaderBytes = 1024u * 1024u;
constexpr std::size_t kReadChunk = 1024u * 1024u;

// Overwrites both fields, so a call without a detail also clears the text of an earlier failure.
void Fail(HttpError& err, CURLcode code, const std::string& detail = std::string())
{
    err.code = static_cast<std::uint32_t>(code);
    err.detail = detail;
}

bool IsHostNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

bool IsIPv6Char(char c)
{
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

std::size_t HeaderCallback(char* data, std::size_t size, std::size_t count, void* user)
{
    return static_cast<HttpRequest*>(user)->OnHeader(data, size * count);
}

std::size_t ReadCallback(char* data, std::size_t size, std::size_t count, void* user)
{
    return static_cast<HttpRequest*>(user)->OnReadBody(data, size * count);
}

// curl compares the returned count with size * count: a smaller one from OnBody ends the transfer
// with CURLE_WRITE_ERROR, which is how OnBody stops a reply it does not want to finish.
// HeaderCallback works the same way.
std::size_t BodyCallback(char* data, std::size_t size, std::size_t count, void* user)
{
    return static_cast<HttpRequest*>(user)->OnBody(data, size * count);
}

int ProgressCallback(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow)
{
    return static_cast<HttpRequest*>(user)->OnProgress(static_cast<long long>(dlnow), static_cast<long long>(ulnow));
}

// curl_easy_perform's transfer, with the progress callback (which watches the cancel flag and the stalls) run
// at least every kWatchMs: curl's own wait on a connection that sends nothing lasts up to a second.
constexpr int kWatchMs = 100;

// Drives the one handle through a multi handle of its own, since curl_multi_poll takes a wait
// limit and curl_easy_perform does not. Each round lets curl do what it can, collects the
// completion message, and waits only when the transfer is still going. When no multi handle can be
// had, the plain blocking call does the job, with slower reactions to a cancel.
CURLcode PerformWatched(CURL* easy)
{
    CURLM* multi = curl_multi_init();
    if (multi == nullptr)
        return curl_easy_perform(easy);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_multi_cleanup(multi);
        return curl_easy_perform(easy);
    }
    // Stays the answer when the multi interface itself fails before a completion message has come.
    CURLcode result = CURLE_FAILED_INIT;
    bool done = false;
    CURLMcode state = CURLM_OK;
    while (!done && state == CURLM_OK) {
        int running = 0;
        state = curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                // Copied out here because the message does not outlive curl_multi_remove_handle.
                result = message->data.result;
                done = true;
            }
        }
        if (!done && state == CURLM_OK)
            state = curl_multi_poll(multi, nullptr, 0, kWatchMs, nullptr);
    }
    // The easy handle is taken out before the multi handle goes; it remains valid, and Send still
    // asks it for the uploaded size.
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    return done ? result : CURLE_FAILED_INIT;
}

int ConnectedCallback(void* user, char*, char*, int, int)
{
    static_cast<HttpRequest*>(user)->OnConnected();
    return CURL_PREREQFUNC_OK;
}

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Splits the address into host and port: "[::1]:8080" gives "[::1]" and 8080, and "example" gives
// "example" and 80. The brackets stay in the host because HttpRequest::Open pastes it into a URL.
// host and port are written only on success, problem only on failure.
bool ParseServerAddress(const std::string& server, std::string& host, unsigned& port, std::string& problem)
{
    const std::string bad = "the server address must be a host name or an IP address with an optional port";
    for (unsigned char c : server) {
        if (c <= 0x20 || c >= 0x7F || c == '/' || c == '?' || c == '#' || c == '@' || c == '\\') {
            problem = bad;
            return false;
        }
    }
    std::string hostPart = server;
    std::string portPart;
    bool hasPort = false;
    if (!server.empty() && server[0] == '[') {
        std::size_t close = server.find(']');
        // A closing bracket at index 1 means "[]", an address with nothing in it.
        if (close == std::string::npos || close < 2) {
            problem = bad;
            return false;
        }
        for (std::size_t i = 1; i < close; ++i) {
            if (!IsIPv6Char(server[i])) {
                problem = bad;
                return false;
            }
        }
        hostPart = server.substr(0, close + 1);
        std::string rest = server.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':') {
                problem = bad;
                return false;
            }
            hasPort = true;
            portPart = rest.substr(1);
        }
    } else {
        // The first colon splits, so an IPv6 address without brackets cannot pass: "::1" leaves an
        // empty host, and "fe80::1" leaves the port text ":1", which fails the digit check.
        std::size_t colon = server.find(':');
        if (colon != std::string::npos) {
            hostPart = server.substr(0, colon);
            portPart = server.substr(colon + 1);
            hasPort = true;
        }
        if (hostPart.empty() || hostPart[0] == '-' || hostPart[0] == '.') {
            problem = bad;
            return false;
        }
        for (char c : hostPart) {
            if (!IsHostNameChar(c)) {
                problem = bad;
                return false;
            }
        }
    }
    unsigned value = 80;
    if (hasPort) {
        if (portPart.empty()) {
            problem = "there is no port number after its colon";
            return false;
        }
        // Five digits reach 99999 at most, so the sum below cannot overflow and the range check
        // after it sees the true value. Leading zeros count towards the length: "00080" is port
        // 80, "000080" is refused.
        if (portPart.size() > 5) {
            problem = "the server port must be a number from 1 to 65535";
            return false;
        }
        value = 0;
        for (char c : portPart) {
            if (c < '0' || c > '9') {
                problem = "the server port must be a number from 1 to 65535";
                return false;
            }
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value < 1 || value > 65535) {
            problem = "the server port must be a number from 1 to 65535";
            return false;
        }
    }
    host = hostPart;
    port = value;
    return true;
}

int HttpSession::Open(const std::string& userAgent, HttpError& err)
{
    InitCurlOnce();
    curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (info == nullptr || (info->features & CURL_VERSION_LARGEFILE) == 0) {
        Fail(err, CURLE_FAILED_INIT);
        return -1;
    }
    m_userAgent = userAgent;
    // Opening again puts the default time-outs back, so SetTimeouts has to follow Open.
    m_timeouts = HttpTimeouts();
    m_open = true;
    return 0;
}

int HttpSession::SetTimeouts(const HttpTimeouts& timeouts, HttpError& err)
{
    if (!m_open) {
        Fail(err, CURLE_FAILED_INIT, "the session is not open");
        return -1;
    }
    // All four values are checked before any is stored, so a refused call leaves the earlier
    // time-outs in force.
    if (timeouts.resolveMs <= 0 || timeouts.connectMs <= 0 || timeouts.sendMs <= 0 || timeouts.receiveMs <= 0) {
        Fail(err, CURLE_BAD_FUNCTION_ARGUMENT, "time-outs must be positive");
        return -1;
    }
    m_timeouts = timeouts;
    return 0;
}

void HttpSession::Close()
{
    m_open = false;
    m_userAgent.clear();
}

int HttpConnection::Connect(const HttpSession& session, const std::string& server, HttpError& err)
{
    if (!session.IsOpen()) {
        Fail(err, CURLE_FAILED_INIT, "the session is not open");
        return -1;
    }
    std::string host;
    unsigned port = 80;
    std::string problem;
    if (!ParseServerAddress(server, host, port, problem)) {
        Fail(err, CURLE_URL_MALFORMAT, problem);  // kErrBadAddress
        return -1;
    }
    m_host = host;
    m_port = port;
    m_userAgent = session.GetUserAgent();
    m_timeouts = session.GetTimeouts();
    m_cancel = session.GetCancelFlag();
    return 0;
}

// Owns the curl handle and its header list. The easy handle is cleaned up first because curl keeps
// only a pointer to the list given as CURLOPT_HTTPHEADER, so the list has to outlive the handle's
// use of it.
struct HttpRequest::Handles {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    ~Handles()
    {
        if (easy != nullptr)
            curl_easy_cleanup(easy);
        if (headers != nullptr)
            curl_slist_free_all(headers);
    }
};

HttpRequest::HttpRequest() = default;

HttpRequest::~HttpRequest()
{
    Close();
}

bool HttpRequest::IsOpen() const
{
    return m_handles != nullptr;
}

// Brings the request back to its state before Open; Open calls it first, and the destructor last.
// Clearing a string keeps its memory, so shrink_to_fit asks for a large reply's buffer to be given
// back.
void HttpRequest::Close()
{
    m_handles.reset();
    m_post = m_sent = m_connected = m_headersComplete = m_bodySkipped = m_tooLarge = m_cancelled = false;
    m_result = 0;
    m_status = 0;
    m_rawHeaders.clear();
    m_body.clear();
    m_body.shrink_to_fit();
    m_readPos = 0;
}

// Builds the handle in a local owner and moves it into m_handles only when every option has been
// accepted, so after a failure the request is closed and IsOpen answers false. The callbacks are
// given this as their user pointer: the object has to stay at its address while the handle is in
// use.
int HttpRequest::Open(const HttpConnection& connection, const std::string& verb, const std::string& path,
                      const std::string& version, HttpError& err)
{
    Close();
    if (verb != "GET" && verb != "POST") {
        Fail(err, CURLE_UNSUPPORTED_PROTOCOL, "only GET and POST requests are sent");
        return -1;
    }
    if (version != "HTTP/1.0") {
        Fail(err, CURLE_UNSUPPORTED_PROTOCOL, "only HTTP/1.0 is spoken");
        return -1;
    }
    if (connection.GetHost().empty()) {
        Fail(err, CURLE_FAILED_INIT, "the connection is not open");
        return -1;
    }
    if (path.empty() || path[0] != '/') {
        Fail(err, CURLE_URL_MALFORMAT, "the request path must begin with '/'");
        return -1;
    }
    for (unsigned char c : path) {
        // A space or line break would split the request line, and curl would cut the path at '#'
        // as the start of a fragment. Bytes outside ASCII have to come already percent-encoded.
        if (c <= 0x20 || c >= 0x7F || c == '#') {
            Fail(err, CURLE_URL_MALFORMAT, "the request path holds a character that cannot be sent");
            return -1;
        }
    }

    auto handles = std::make_unique<Handles>();
    handles->easy = curl_easy_init();
    if (handles->easy == nullptr) {
        Fail(err, CURLE_FAILED_INIT);
        return -1;
    }
    CURL* easy = handles->easy;
    const std::string url = "http://" + connection.GetHost() + ":" + std::to_string(connection.GetPort()) + path;
    const HttpTimeouts& t = connection.GetTimeouts();
    m_sendStallMs = t.sendMs;
    m_receiveStallMs = t.receiveMs;
    m_cancel = connection.GetCancelFlag();

    CURLcode rc = CURLE_OK;
    // Keeps the first error only: the later options are still set, but their results cannot hide
    // what went wrong first.
    auto set = [&rc](CURLcode r) {
        if (rc == CURLE_OK)
            rc = r;
    };
    set(curl_easy_setopt(easy, CURLOPT_URL, url.c_str()));
    set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http"));
    set(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http"));
    set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L));
    set(curl_easy_setopt(easy, CURLOPT_PROXY, ""));
    set(curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L));
    set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L));
    set(curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0)));
    set(curl_easy_setopt(easy, CURLOPT_USERAGENT, connection.GetUserAgent().c_str()));
    set(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(t.connectMs, t.resolveMs))));
    set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 0L));
    // Stalls are watched by the progress callback, to the millisecond.
    set(curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L));
    set(curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, ProgressCallback));
    set(curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this));
    set(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, HeaderCallback));
    set(curl_easy_setopt(easy, CURLOPT_HEADERDATA, this));
    set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, BodyCallback));
    set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, this));
    set(curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, ConnectedCallback));
    set(curl_easy_setopt(easy, CURLOPT_PREREQDATA, this));
    if (verb == "POST")
        set(curl_easy_setopt(easy, CURLOPT_POST, 1L));
    else
        set(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
    if (rc != CURLE_OK) {
        Fail(err, rc);
        return -1;
    }
    m_handles = std::move(handles);
    m_post = verb == "POST";
    return 0;
}

// Takes a block of lines ended by LF or CRLF and skips the empty ones: "A: 1\r\n\r\nB: 2" adds two
// headers. Lines are appended as they are read, so when a bad one stops the call, those before it
// stay in the list.
int HttpRequest::AddHeaders(const std::string& text, HttpError& err)
{
    if (!m_handles) {
        Fail(err, CURLE_FAILED_INIT, "the request is not open");
        return -1;
    }
    std::size_t start = 0;
    // When the last line has no line break, end is text.size() and start becomes one more than
    // that, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        start = end + 1;
        if (line.empty())
            continue;
        // A name with nothing after its colon passes too; curl reads such an entry as an order to
        // leave out its own header of that name, which is how Send uses "Expect:".
        bool clean = line.find(':') != std::string::npos && line[0] != ':';
        for (unsigned char c : line) {
            if ((c < 0x20 && c != '\t') || c == 0x7F)
                clean = false;
        }
        if (!clean) {
            Fail(err, CURLE_BAD_FUNCTION_ARGUMENT, "a header line is not a name and a value");
            return -1;
        }
        // curl copies the line and, when out of memory, returns null and leaves the old list as it
        // was. The result goes through next so that the list is not lost and Handles can still
        // free it.
        curl_slist* next = curl_slist_append(m_handles->headers, line.c_str());
        if (next == nullptr) {
            Fail(err, CURLE_OUT_OF_MEMORY);
            return -1;
        }
        m_handles->headers = next;
    }
    return 0;
}

long long HttpMemoryBody::Read(char* buffer, std::size_t size, std::string&)
{
    // At the end of the data n is 0, which tells the caller that nothing is left.
    const std::size_t n = std::min(size, m_size - m_pos);
    if (n > 0)
        std::copy(m_data + m_pos, m_data + m_pos + n, buffer);
    m_pos += n;
    return static_cast<long long>(n);
}

int HttpRequest::Send(const char* body, std::size_t size, HttpError& err)
{
    HttpMemoryBody source(body, size);
    return Send(source, size, err);
}

// Runs the transfer to its end and sorts the outcome. It returns 0 not only for a clean transfer
// but also when the request went out whole or the reply's headers arrived before an error;
// m_result keeps that error for ReceiveResponse and QueryDataAvailable to report.
int HttpRequest::Send(HttpBodySource& source, std::uint64_t size, HttpError& err)
{
    if (!m_handles) {
        Fail(err, CURLE_FAILED_INIT, "the request is not open");
        return -1;
    }
    CURL* easy = m_handles->easy;
    // HTTP/1.0 has no "100 Continue": make sure curl never waits for one.
    curl_slist* next = curl_slist_append(m_handles->headers, "Expect:");
    if (next == nullptr) {
        Fail(err, CURLE_OUT_OF_MEMORY);
        return -1;
    }
    m_handles->headers = next;
    CURLcode rc = curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_handles->headers);
    // A GET carries no body, whatever was passed in; with m_bodySize at 0, OnProgress applies the
    // receive limit to it.
    if (!m_post)
        size = 0;
    if (rc == CURLE_OK && m_post) {
        // The body is read as curl sends it: never copied whole.
        rc = curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
        if (rc == CURLE_OK)
            rc = curl_easy_setopt(easy, CURLOPT_READFUNCTION, ReadCallback);
        if (rc == CURLE_OK)
            rc = curl_easy_setopt(easy, CURLOPT_READDATA, this);
    }
    if (rc != CURLE_OK) {
        Fail(err, rc);
        return -1;
    }

    m_connected = m_headersComplete = m_bodySkipped = m_tooLarge = m_cancelled = false;
    m_rawHeaders.clear();
    m_body.clear();
    m_readPos = 0;
    m_stalled = false;
    m_bodySize = size;
    m_bodySent = 0;
    m_source = &source;
    m_sourceProblem.clear();
    source.Restart();
    // No real count is -1, so the first progress call registers as movement and starts the stall
    // clock afresh.
    m_lastDown = m_lastUp = -1;
    m_lastMove = std::chrono::steady_clock::now();
    if (IsCancelRequested()) {
        m_cancelled = true;
        m_result = static_cast<std::uint32_t>(CURLE_ABORTED_BY_CALLBACK);
        Fail(err, CURLE_ABORTED_BY_CALLBACK, kCancelledText);
        return -1;
    }
    rc = PerformWatched(easy);
    m_source = nullptr;
    if (!m_sourceProblem.empty()) {
        // The body could not go out as announced: whatever the server said, nothing was sent whole.
        m_result = static_cast<std::uint32_t>(CURLE_READ_ERROR);
        // Makes ReceiveResponse and the queries fail as well, even if the server's headers had
        // already come in.
        m_headersComplete = false;
        Fail(err, CURLE_READ_ERROR, m_sourceProblem);
        return -1;
    }
    if (rc == CURLE_WRITE_ERROR && m_bodySkipped)
        rc = CURLE_OK;  // stopped on purpose after the headers of a refusal
    // A cancel and a stall both end the transfer from a callback and give the same curl code;
    // m_stalled tells them apart.
    if (rc == CURLE_ABORTED_BY_CALLBACK && m_stalled)
        rc = CURLE_OPERATION_TIMEDOUT;
    m_result = static_cast<std::uint32_t>(rc);

    curl_off_t uploaded = 0;
    curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    // A GET counts as sent once connected. A POST of 1000 bytes needs 1000 uploaded as well; at
    // 999 it is not sent, and an error without complete headers then fails Send.
    m_sent = m_connected && (!m_post || static_cast<std::uint64_t>(uploaded) >= size);
    if (rc != CURLE_OK && !m_sent && !m_headersComplete) {
        FailWithResult(err);
        return -1;
    }
    return 0;
}

// A result of 0 here means that curl reported no error, or that nothing was sent yet, and still
// there are no headers; it becomes CURLE_GOT_NOTHING so that a failure never carries the success
// code.
void HttpRequest::FailWithResult(HttpError& err) const
{
    const CURLcode code = m_result != 0 ? static_cast<CURLcode>(m_result) : CURLE_GOT_NOTHING;
    Fail(err, code, m_cancelled ? kCancelledText : "");
}

int HttpRequest::ReceiveResponse(HttpError& err)
{
    if (!m_handles) {
        Fail(err, CURLE_FAILED_INIT, "the request is not open");
        return -1;
    }
    if (!m_headersComplete) {
        if (m_tooLarge)
            Fail(err, CURLE_FILESIZE_EXCEEDED, "the reply's headers are too large");
        else
            FailWithResult(err);
        return -1;
    }
    return 0;
}

int HttpRequest::QueryRawHeaders(std::string& headers, HttpError& err) const
{
    if (!m_handles || !m_headersComplete) {
        Fail(err, CURLE_GOT_NOTHING);
        return -1;
    }
    headers = m_rawHeaders;
    return 0;
}

int HttpRequest::QueryDataAvailable(std::size_t& count, HttpError& err)
{
    if (!m_handles || !m_headersComplete) {
        Fail(err, CURLE_GOT_NOTHING);
        return -1;
    }
    // Stored bytes are offered before any error is reported, so a reply that broke off can be read
    // up to the break. A whole body of 2.5 MiB, read as offered, gives 1 MiB, 1 MiB, 0.5 MiB and
    // then 0 for the end.
    std::size_t remaining = m_body.size() - m_readPos;
    if (remaining > 0) {
        count = std::min(remaining, kReadChunk);
        return 0;
    }
    if (m_tooLarge) {
        Fail(err, CURLE_FILESIZE_EXCEEDED,
             "the reply is larger than " + std::to_string(kMaxReplyBytes) + " bytes");
        return -1;
    }
    // A refusal may come while the body still goes out, and the server close the connection after it: what
    // came of its reason is all there is.
    if (m_result != CURLE_OK && !IsRefusal()) {
        FailWithResult(err);
        return -1;
    }
    count = 0;
    return 0;
}

// Copies from the stored body and moves m_readPos on. A read of 0 bytes with result 0 does not
// tell a finished reply from a broken one; QueryDataAvailable does.
int HttpRequest::ReadData(char* buffer, std::size_t size, std::size_t& read, HttpError& err)
{
    read = 0;
    if (!m_handles || !m_headersComplete || (buffer == nullptr && size > 0)) {
        Fail(err, CURLE_READ_ERROR);
        return -1;
    }
    std::size_t n = std::min(size, m_body.size() - m_readPos);
    if (n > 0)
        std::copy(m_body.data() + m_readPos, m_body.data() + m_readPos + n, buffer);
    m_readPos += n;
    read = n;
    return 0;
}

// curl goes on when this returns 0 and aborts on anything else. A change in either count resets
// the idle time, as do the other callbacks through m_lastMove.
int HttpRequest::OnProgress(long long down, long long up)
{
    if (IsCancelRequested()) {
        m_cancelled = true;
        return 1;
    }
    const auto now = std::chrono::steady_clock::now();
    if (down != m_lastDown || up != m_lastUp) {
        m_lastDown = down;
        m_lastUp = up;
        m_lastMove = now;
        return 0;
    }
    if (!m_connected)
        return 0;  // connecting has its own time-out
    // Picks which limit applies: for a POST of 5000 bytes, 3000 uploaded means the send limit, and
    // 5000 means waiting for the server under the receive limit.
    const bool sending = m_post && up < static_cast<long long>(m_bodySize);
    const long long idle = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_lastMove).count();
    if (idle >= (sending ? m_sendStallMs : m_receiveStallMs)) {
        m_stalled = true;
        return 1;
    }
    return 0;
}

void HttpRequest::OnConnected()
{
    m_connected = true;
    // The time spent on connecting must not count as idle time of the transfer.
    m_lastMove = std::chrono::steady_clock::now();
}

// curl hands over one header line at a time, and the blank line closes the block. Only then is the
// status taken and m_headersComplete set, so a connection lost among the headers leaves the reply
// incomplete.
std::size_t HttpRequest::OnHeader(const char* data, std::size_t size)
{
    m_lastMove = std::chrono::steady_clock::now();
    std::string line(data, size);
    if (line.compare(0, 5, "HTTP/") == 0)
        m_rawHeaders.clear();  // a new header block (after an interim "1xx" one)
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (line.empty()) {
        long status = 0;
        curl_easy_getinfo(m_handles->easy, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 100 && status < 200)
            return size;  // an interim reply: the real one follows
        m_status = status;
        m_headersComplete = true;
        return size;
    }
    // The 2 stands for the CRLF added below, which gives every stored line the same ending
    // whatever the server used.
    if (m_rawHeaders.size() + line.size() + 2 > kMaxHeaderBytes) {
        m_tooLarge = true;
        return 0;
    }
    m_rawHeaders += line;
    m_rawHeaders += "\r\n";
    return size;
}

std::size_t HttpRequest::OnReadBody(char* buffer, std::size_t size)
{
    m_lastMove = std::chrono::steady_clock::now();
    if (IsCancelRequested()) {
        m_cancelled = true;
        return CURL_READFUNC_ABORT;
    }
    const std::uint64_t left = m_bodySize - m_bodySent;
    if (left == 0 || m_source == nullptr)
        return 0;
    if (size > left)
        size = static_cast<std::size_t>(left);
    std::string problem;
    const long long n = m_source->Read(buffer, size, problem);
    // A count above size would mean that the source reported more than the buffer holds, so it is
    // treated like a failed read.
    if (n < 0 || static_cast<unsigned long long>(n) > size) {
        m_sourceProblem = problem.empty() ? "the request's body could not be read" : problem;
        return CURL_READFUNC_ABORT;
    }
    // Passing 0 on would tell curl that the body is over, short of the length already announced.
    // The regular end is caught above, where left is 0.
    if (n == 0) {
        m_sourceProblem = "the request's body ended after " + std::to_string(m_bodySent) + " of the " +
                          std::to_string(m_bodySize) + " bytes announced";
        return CURL_READFUNC_ABORT;
    }
    m_bodySent += static_cast<std::uint64_t>(n);
    return static_cast<std::size_t>(n);
}

std::size_t HttpRequest::OnBody(const char* data, std::size_t size)
{
    m_lastMove = std::chrono::steady_clock::now();
    if (IsRefusal() && m_body.size() + size > kMaxRefusalBytes) {
        // Enough of a refusal's reason: the rest is not read.
        m_body.append(data, kMaxRefusalBytes - m_body.size());
        m_bodySkipped = true;
        return 0;
    }
    // The piece that would pass the limit is dropped whole. What was stored before it can still be
    // read, and QueryDataAvailable reports the excess after that.
    if (m_body.size() + size > kMaxReplyBytes) {
        m_tooLarge = true;
        return 0;
    }
    m_body.append(data, size);
    return size;
}

}  // namespace NsHttp
