/*
 * A small HTTP server on the loopback address that plays the summary service for tests, answering
 * properly or misbehaving on request. One thread accepts connections and gives each its own
 * thread, which reads one request, records it, picks the answer for the current mode, writes it
 * and ends the connection. The test's thread sets modes, pages and limits and reads the recorded
 * requests; m_mutex guards that shared state, and two condition variables announce recorded
 * requests and released replies. Waiting loops look at m_stopping again and again, so that Stop
 * can join the threads.
 */
#include "tests/support/stand_in_service.h"

#include "foundation/strings.h"

#include "tests/support/stand_in_summary.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace StandIn {

namespace {

const std::size_t kMaxHeaderBytes = 64 * 1024;
const std::size_t kMaxConnections = 32;
// The length of one wait on a socket, and so how long such a wait can go on before its loop looks
// at m_stopping again.
const int kTickMs = 50;
const int kIdleLimitMs = 30000;
// Ten minutes, the bound for a hanging answer and also for a reply held back by HoldReplies.
const int kHangLimitMs = 10 * 60 * 1000;
const int kDrainLimitMs = 2000;    // a closing connection's longest silence
const int kLingerLimitMs = 30000;  // and its longest drain

std::string LowerAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string Trim(const std::string& text)
{
    const std::size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos)
        return std::string();
    const std::size_t b = text.find_last_not_of(" \t");
    return text.substr(a, b - a + 1);
}

// A whole number of at most 9 digits with an optional '-'.
bool ReadInt(const std::string& text, int& value)
{
    // Skips the sign. An empty text and a lone "-" both leave i at the end and are refused. Nine
    // digits reach 999999999 at most, so v cannot overflow an int. On failure value keeps what it
    // had.
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    if (i == text.size() || text.size() - i > 9)
        return false;
    int v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
    }
    value = text[0] == '-' ? -v : v;
    return true;
}

// A count of at most 15 digits.
bool ReadCount(const std::string& text, std::uint64_t& value)
{
    // With at most 15 digits, all checked, stoull can neither throw nor overflow 64 bits.
    if (text.empty() || text.size() > 15 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoull(text);
    return true;
}

// Splits at & and = before decoding, so that an encoded separator inside a value does not cut it.
// "/x?a=b=c&d" gives a with "b=c" and d with an empty value; empty parts, as in "&&", are skipped.
// The pairs keep their order, and Query returns the first match.
std::vector<std::pair<std::string, std::string>> QueryPairs(const std::string& target)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    const std::size_t q = target.find('?');
    if (q == std::string::npos)
        return pairs;
    std::size_t start = q + 1;
    while (start <= target.size()) {
        std::size_t end = target.find('&', start);
        if (end == std::string::npos)
            end = target.size();
        const std::string part = target.substr(start, end - start);
        if (!part.empty()) {
            const std::size_t eq = part.find('=');
            pairs.emplace_back(NsGlobal::PercentDecode(part.substr(0, eq)),
                               eq == std::string::npos ? std::string() : NsGlobal::PercentDecode(part.substr(eq + 1)));
        }
        start = end + 1;
    }
    return pairs;
}

// The message goes in unescaped, so it must not contain markup characters.
std::string ErrorBody(const std::string& message)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<error><message>" + message + "</message></error>\n";
}

// Announces that the connection closes, since each connection serves one request. The length is
// passed separately from the body so that a caller can announce more than it sends.
std::string HeaderBlock(int status, const std::string& reason, const std::string& contentType, std::size_t length)
{
    return "HTTP/1.0 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

// Waits up to kTickMs for the socket; 1 ready, 0 not yet, -1 broken.
int WaitFor(int fd, short events)
{
    pollfd p{fd, events, 0};
    const int r = poll(&p, 1, kTickMs);
    // A signal that interrupts poll counts as "not yet", and the caller's loop simply tries again.
    if (r < 0)
        return errno == EINTR ? 0 : -1;
    if (r == 0)
        return 0;
    // A hang-up alone is not an error here: it counts as ready, so that bytes still queued can be
    // read before recv reports the end.
    if ((p.revents & (POLLERR | POLLNVAL)) != 0)
        return -1;
    return 1;
}

// WaitFor, counting the time the peer stays silent: -1 once it has been silent too long.
int WaitWithIdleLimit(int fd, short events, int& idleMs)
{
    const int ready = WaitFor(fd, events);
    if (ready < 0)
        return -1;
    if (ready == 0) {
        idleMs += kTickMs;
        return idleMs >= kIdleLimitMs ? -1 : 0;
    }
    idleMs = 0;
    return 1;
}

}  // namespace

// Takes the hash so far and returns the new one, so a body can be hashed piece by piece: "a" and
// then "b" gives the same as "ab" at once. The cast to unsigned char keeps bytes of 0x80 and above
// from being sign-extended into the upper bits.
std::uint64_t HashBytes(const char* data, std::size_t size, std::uint64_t hash)
{
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Ignores the case of the name and returns the first match. An absent header and an empty one both
// give an empty text; HeaderCount tells them apart and also shows duplicates.
std::string RecordedRequest::Header(const std::string& name) const
{
    const std::string wanted = LowerAscii(name);
    for (const auto& h : headers) {
        if (LowerAscii(h.first) == wanted)
            return h.second;
    }
    return std::string();
}

int RecordedRequest::HeaderCount(const std::string& name) const
{
    const std::string wanted = LowerAscii(name);
    int count = 0;
    for (const auto& h : headers) {
        if (LowerAscii(h.first) == wanted)
            ++count;
    }
    return count;
}

std::string RecordedRequest::Path() const
{
    return target.substr(0, target.find('?'));
}

std::string RecordedRequest::Query(const std::string& name) const
{
    for (const auto& p : QueryPairs(target)) {
        if (p.first == name)
            return p.second;
    }
    return std::string();
}

bool RecordedRequest::HasQuery(const std::string& name) const
{
    for (const auto& p : QueryPairs(target)) {
        if (p.first == name)
            return true;
    }
    return false;
}

Service::Service() = default;

Service::~Service()
{
    Stop();
}

// Returns 0 on success, or -1 with the reason in err. With port 0 the system picks a free port,
// which getsockname then reports for GetServerAddress.
int Service::Start(std::uint16_t port, std::string& err)
{
    if (m_listenFd >= 0) {
        err = "the service is already running";
        return -1;
    }
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        err = std::string("socket: ") + strerror(errno);
        return -1;
    }
    const int one = 1;
    // Lets a fixed port be bound again while old connections of an earlier run still linger on it.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0) {
        err = std::string("cannot listen on 127.0.0.1:") + std::to_string(port) + ": " + strerror(errno);
        close(fd);
        return -1;
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_listenFd = fd;
    // Must be cleared before the thread starts: after an earlier Stop it is still true, and
    // AcceptLoop would return at once.
    m_stopping = false;
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    return 0;
}

// Does nothing when the service is not running, so the destructor may call it after an explicit
// Stop. The recorded requests stay readable afterwards.
void Service::Stop()
{
    if (m_listenFd < 0)
        return;
    {
        // Set under the lock so that a connection waiting in a held reply cannot check its
        // condition, miss the change and then sleep through the wake-up that follows.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_released.notify_all();
    // The accept thread goes first: once it has ended, nothing else touches m_connections or the
    // listening socket, and both can be cleared away from here.
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    ReapConnections(true);
    close(m_listenFd);
    m_listenFd = -1;
}

std::string Service::GetServerAddress() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

std::vector<RecordedRequest> Service::GetRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::size_t Service::GetRequestCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

void Service::ClearRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

// Counts everything recorded since the last ClearRequests, not just what arrives during the call,
// so it returns at once when enough is already there. False means the time ran out.
bool Service::WaitForRequests(std::size_t count, int limitMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_recorded.wait_for(lock, std::chrono::milliseconds(limitMs), [&] { return m_requests.size() >= count; });
}

void Service::SetPage(const std::string& address, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pages[address] = text;
}

void Service::SetRequiredApiKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requiredKey = key;
}

// A mode stays in force for all later requests until another one is set. A request takes its mode
// at the moment it is recorded, so a change afterwards does not reach it.
void Service::AnswerNormally()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = Mode::Normal;
}

void Service::AnswerWithStatus(int status, const std::string& reason, const std::string& body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = Mode::Status;
    m_given = Answer{status, reason, "text/xml; charset=utf-8", body};
}

void Service::AnswerWithBody(const std::string& body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = Mode::Body;
    m_given = Answer{200, "OK", "text/plain", body};
}

void Service::AnswerWithInvalidCharRefs()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = Mode::InvalidCharRefs;
}

void Service::AnswerSlowly(std::size_t pieceBytes, int pauseMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = Mode::Slow;
    // At least one byte, because the sending loop advances by this amount and would never end with
    // zero.
    m_pieceBytes = pieceBytes == 0 ? 1 : pieceBytes;
    m_pauseMs = pauseMs < 0 ? 0 : pauseMs;
}

void Service::AnswerWithHugeBody(std::uint64_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = Mode::Huge;
    m_hugeBytes = bytes;
}

// Above bytes a request is refused with 413. Of an accepted body only the first kept bytes are
// stored, while its size and hash cover all of it.
void Service::SetBodyLimit(std::uint64_t bytes, std::size_t kept)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bodyLimit = bytes;
    m_keptBody = kept;
}

void Service::AnswerHang()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = Mode::Hang;
}

// Works alongside the answer mode: requests are still read and recorded, and only their replies
// wait, until ReleaseReplies, Stop or the time limit.
void Service::HoldReplies()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holding = true;
}

void Service::ReleaseReplies()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holding = false;
    }
    m_released.notify_all();
}

void Service::AnswerEarlyClose()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = Mode::EarlyClose;
}

void Service::CloseWithoutAnswer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = Mode::CloseWithoutAnswer;
}

// Takes no lock, so it may run only on the accept thread, or in Stop after that thread has been
// joined. With all set it also waits for connections still at work, which therefore need
// m_stopping to be true.
void Service::ReapConnections(bool all)
{
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if (all || (*it)->done) {
            if ((*it)->thread.joinable())
                (*it)->thread.join();
            it = m_connections.erase(it);
        } else {
            ++it;
        }
    }
}

void Service::AcceptLoop()
{
    while (!m_stopping) {
        ReapConnections(false);
        if (WaitFor(m_listenFd, POLLIN) <= 0)
            continue;
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Beyond 32 connections a new one is closed without an answer and without being recorded.
        if (m_connections.size() >= kMaxConnections) {
            close(fd);
            continue;
        }
        auto connection = std::make_unique<Connection>();
        // The thread keeps this pointer to the heap object, which stays where it is when
        // m_connections moves its owning pointers about.
        Connection* c = connection.get();
        c->thread = std::thread([this, fd, c] {
            Serve(fd);
            close(fd);
            // Set last, after the socket is closed, so that joining a connection marked done
            // hardly waits.
            c->done = true;
        });
        m_connections.push_back(std::move(connection));
    }
}

// True with a whole request, or with a refusal to send (refusal.status set); false to drop the connection.
bool Service::ReadRequest(int fd, RecordedRequest& request, Answer& refusal)
{
    std::uint64_t bodyLimit;
    std::size_t keptLimit;
    {
        // Copied once, so that a SetBodyLimit during the read does not change the rules for this
        // request.
        std::lock_guard<std::mutex> lock(m_mutex);
        bodyLimit = m_bodyLimit;
        keptLimit = m_keptBody;
    }
    std::string data;
    bool haveHead = false;
    std::uint64_t bodyLength = 0;
    std::size_t kept = 0;
    int idleMs = 0;
    char buffer[65536];
    refusal.status = 0;
    request.bodyHash = kHashStart;
    // The body's bytes as they come: counted and hashed, kept up to kept bytes.
    auto takeBody = [&](const char* bytes, std::size_t size) {
        // Cuts off bytes beyond the announced length, which also keeps the subtraction from going
        // below zero. With a length of 10 and kept at 4, body ends with 4 bytes while bodySize and
        // bodyHash cover all 10.
        size = static_cast<std::size_t>(std::min<std::uint64_t>(size, bodyLength - request.bodySize));
        request.bodyHash = HashBytes(bytes, size, request.bodyHash);
        request.bodySize += size;
        if (request.body.size() < kept)
            request.body.append(bytes, std::min(size, kept - request.body.size()));
    };
    while (!m_stopping) {
        if (haveHead && request.bodySize >= bodyLength)
            break;
        const int ready = WaitWithIdleLimit(fd, POLLIN, idleMs);
        if (ready < 0)
            return false;
        if (ready == 0)
            continue;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        if (haveHead) {
            takeBody(buffer, static_cast<std::size_t>(n));
            continue;
        }
        data.append(buffer, static_cast<std::size_t>(n));
        const std::size_t headerEnd = data.find("\r\n\r\n");
        // Until the blank line is found, everything received counts as header. Afterwards only the
        // part before it does, so body bytes that came in the same read do not trip the limit.
        if ((headerEnd == std::string::npos ? data.size() : headerEnd) > kMaxHeaderBytes) {
            refusal = Answer{431, "Request Header Fields Too Large", "text/xml; charset=utf-8",
                             ErrorBody("request headers too large")};
            return true;
        }
        if (headerEnd == std::string::npos)
            continue;
        haveHead = true;
        const std::string head = data.substr(0, headerEnd);
        std::size_t lineEnd = head.find("\r\n");
        request.requestLine = head.substr(0, lineEnd);
        const std::size_t s1 = request.requestLine.find(' ');
        // Starts after the first blank, and stays npos when there was none, so one test below
        // catches both cases. In "GET /x HTTP/1.0" the blanks are at 3 and 6, which leaves "/x" as
        // the target.
        const std::size_t s2 = s1 == std::string::npos ? s1 : request.requestLine.find(' ', s1 + 1);
        if (s2 == std::string::npos) {
            refusal = Answer{400, "Bad Request", "text/xml; charset=utf-8", ErrorBody("bad request line")};
            return true;
        }
        request.method = request.requestLine.substr(0, s1);
        request.target = request.requestLine.substr(s1 + 1, s2 - s1 - 1);
        request.version = request.requestLine.substr(s2 + 1);
        // lineEnd stands on the line break before the next header line, and is npos from the start
        // when the request has none. Lines without a colon are skipped.
        while (lineEnd != std::string::npos) {
            const std::size_t next = head.find("\r\n", lineEnd + 2);
            const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos
                                                                                         : next - lineEnd - 2);
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos)
                request.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
            lineEnd = next;
        }
        const std::string length = request.Header("Content-Length");
        std::uint64_t value = 0;
        if (!length.empty() && !ReadCount(length, value)) {
            refusal = Answer{400, "Bad Request", "text/xml; charset=utf-8", ErrorBody("bad Content-Length")};
            return true;
        }
        if (length.empty() && request.method == "POST") {
            refusal = Answer{411, "Length Required", "text/xml; charset=utf-8", ErrorBody("Content-Length missing")};
            return true;
        }
        // Refused on the announced length alone, before the rest of the body is read. What the
        // client goes on sending is dropped in the drain at the end of Serve.
        if (value > bodyLimit) {
            refusal = Answer{413, "Payload Too Large", "text/xml; charset=utf-8", ErrorBody("request too large")};
            return true;
        }
        bodyLength = value;
        kept = static_cast<std::size_t>(std::min<std::uint64_t>(value, keptLimit));
        request.body.reserve(kept);
        // The last read may have brought the start of the body along; it begins 4 bytes after
        // headerEnd, behind the blank line. bodyLength and kept have to be set by now, as takeBody
        // relies on both.
        takeBody(data.data() + headerEnd + 4, data.size() - headerEnd - 4);
        data.clear();
    }
    return haveHead && request.bodySize >= bodyLength;
}

bool Service::WriteAll(int fd, const std::string& data)
{
    std::size_t sent = 0;
    int idleMs = 0;
    while (sent < data.size() && !m_stopping) {
        const int ready = WaitWithIdleLimit(fd, POLLOUT, idleMs);
        if (ready < 0)
            return false;
        if (ready == 0)
            continue;
        // send may take only part of the data, hence the running count. MSG_NOSIGNAL turns a
        // closed peer into an error result instead of a SIGPIPE that would end the test process.
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return sent == data.size();
}

// The checks run in a fixed order and the first failure decides: key, path, method, options, then
// content. A wrong key therefore gives 401 even for an unknown path.
Service::Answer Service::BuildAnswer(const RecordedRequest& request)
{
    const std::string xml = "text/xml; charset=utf-8";
    auto refuse = [&](int status, const char* reason, const std::string& message) {
        return Answer{status, reason, xml, ErrorBody(message)};
    };
    std::string requiredKey;
    std::string page;
    // Kept apart from the text, so that a page set to an empty text is still used instead of the
    // built-in one.
    bool havePage = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        requiredKey = m_requiredKey;
        auto it = m_pages.find(request.Query("url"));
        if (it != m_pages.end()) {
            page = it->second;
            havePage = true;
        }
    }
    if (!requiredKey.empty() && request.Query("apikey") != requiredKey)
        return refuse(401, "Unauthorized", "Unknown API key");

    const std::string path = request.Path();
    const bool isUrl = path == "/summarize";
    const bool isFile = path == "/summarizeFileContent";
    const bool isText = path == "/summarizeText";
    if (!isUrl && !isFile && !isText)
        return refuse(404, "Not Found", "no such resource");
    if (request.method != (isUrl ? "GET" : "POST"))
        return refuse(405, "Method Not Allowed", "wrong method");

    SummaryRequest options;
    // Text requests skip these parameters and keep the defaults of SummaryRequest. For the other
    // two summaryRestriction is required, while a topic count from 0 to 100 and the JSON options
    // are checked only when present.
    if (!isText) {
        if (!ReadInt(request.Query("summaryRestriction"), options.restriction))
            return refuse(400, "Bad Request", "summaryRestriction missing or not a number");
        options.percent = request.Query("usePercentRestriction") == "true";
        if (request.HasQuery("ReturnedTopicsCount") &&
            (!ReadInt(request.Query("ReturnedTopicsCount"), options.topicsCount) || options.topicsCount < 0 ||
             options.topicsCount > 100))
            return refuse(400, "Bad Request", "ReturnedTopicsCount is not a count");
        if (request.HasQuery("options") && !ParseRequestOptions(request.Query("options"), options))
            return refuse(400, "Bad Request", "options is not valid JSON");
    }

    std::string text;
    if (isUrl) {
        const std::string address = request.Query("url");
        if (address.empty())
            return refuse(400, "Bad Request", "url missing");
        text = havePage ? page : BuiltInText();
    } else {
        // Compared with the number of bytes received, not with body.size(), which is smaller when
        // SetBodyLimit keeps only a part. The summary below is built from the kept part.
        if (isFile && request.Query("fileSize") != std::to_string(request.bodySize))
            return refuse(400, "Bad Request", "fileSize does not match the content");
        text = request.body;
    }
    return Answer{200, "OK", xml, BuildSummaryResult(text, options)};
}

void Service::Serve(int fd)
{
    RecordedRequest request;
    Answer refusal;
    if (!ReadRequest(fd, request, refusal))
        return;
    Mode mode;
    Answer given;
    std::size_t pieceBytes;
    int pauseMs;
    std::uint64_t hugeBytes;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Refused requests are recorded too, with as much as had been read: one with oversized
        // headers has an empty request line, one refused for its length has its headers but no
        // body.
        m_requests.push_back(request);
        mode = m_mode;
        given = m_given;
        pieceBytes = m_pieceBytes;
        pauseMs = m_pauseMs;
        if (m_onRecorded)
            m_onRecorded(request);
        hugeBytes = m_hugeBytes;
        if (m_holding) {
            // Announced before the wait as well: a test that waits for the request before it
            // releases the reply would otherwise not be woken while the reply is held.
            m_recorded.notify_all();
            m_released.wait_for(lock, std::chrono::milliseconds(kHangLimitMs), [this] { return !m_holding || m_stopping; });
        }
    }
    m_recorded.notify_all();

    Answer answer;
    if (refusal.status != 0) {
        answer = refusal;
        // A refusal is sent as it is, even when the service is set to hang or to close without an
        // answer.
        mode = Mode::Normal;
    } else if (mode == Mode::Status || mode == Mode::Body) {
        answer = given;
    } else {
        answer = BuildAnswer(request);
    }

    switch (mode) {
    case Mode::Hang:
        for (int waited = 0; waited < kHangLimitMs && !m_stopping; waited += kTickMs) {
            // Bytes the client still sends are read one at a time and dropped; a closed or broken
            // connection ends the wait. Unlike the hook for recorded requests, the one called here
            // runs without m_mutex.
            const int ready = WaitFor(fd, POLLIN);
            char c;
            if (ready < 0 || (ready > 0 && recv(fd, &c, 1, 0) <= 0)) {
                // The client gave up.
                ++m_givenUp;
                if (m_onGiveUp)
                    m_onGiveUp();
                break;
            }
        }
        return;
    case Mode::CloseWithoutAnswer:
        return;
    case Mode::EarlyClose: {
        // Announces the whole length but sends half the body, 50 bytes of 101, so the client sees
        // the connection end too soon.
        const std::string head = HeaderBlock(answer.status, answer.reason, answer.contentType, answer.body.size());
        WriteAll(fd, head + answer.body.substr(0, answer.body.size() / 2));
        return;
    }
    case Mode::Slow: {
        if (!WriteAll(fd, HeaderBlock(answer.status, answer.reason, answer.contentType, answer.body.size())))
            return;
        // A body of 10 bytes in pieces of 4 goes out as 4, 4 and 2. The pause is slept in steps of
        // 5 ms so that Stop does not have to wait for a long one.
        for (std::size_t at = 0; at < answer.body.size() && !m_stopping; at += pieceBytes) {
            if (!WriteAll(fd, answer.body.substr(at, pieceBytes)))
                return;
            for (int waited = 0; waited < pauseMs && !m_stopping; waited += 5)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        break;
    }
    case Mode::Huge: {
        // One piece of markup sent again and again: the size is announced, the body is never held.
        std::string piece;
        // The 13 characters repeat until the piece holds 65546 bytes. A size of 100000 is then
        // sent as one whole piece and one cut to 34454.
        while (piece.size() < 64u * 1024u)
            piece += "<p>filler</p>";
        if (!WriteAll(fd, HeaderBlock(200, "OK", "text/xml; charset=utf-8", hugeBytes)))
            return;
        for (std::uint64_t sent = 0; sent < hugeBytes && !m_stopping; sent += piece.size()) {
            const std::uint64_t left = hugeBytes - sent;
            if (!WriteAll(fd, left < piece.size() ? piece.substr(0, static_cast<std::size_t>(left)) : piece))
                return;  // the client stopped reading
        }
        break;
    }
    case Mode::InvalidCharRefs: {
        const std::size_t at = answer.body.find("<text>");
        // Puts a reference to U+FFFF, which XML 1.0 does not allow, right after the 6 characters
        // of the first <text>. The header is built afterwards so that its length includes the
        // addition. An error answer goes out unchanged.
        if (answer.status == 200 && at != std::string::npos)
            answer.body.insert(at + 6, "&#xFFFF;");
        WriteAll(fd, HeaderBlock(answer.status, answer.reason, answer.contentType, answer.body.size()) + answer.body);
        break;
    }
    default:
        WriteAll(fd, HeaderBlock(answer.status, answer.reason, answer.contentType, answer.body.size()) + answer.body);
        break;
    }
    // Let the client read the whole answer before the connection goes: no reset over unread input. What the
    // client still sends (a body refused before it was read) is read and dropped until the client closes, it
    // sends nothing for a while, or the linger's whole time is up, as a web server's lingering close does.
    shutdown(fd, SHUT_WR);
    std::vector<char> drain(64 * 1024);
    const auto lingerEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLingerLimitMs);
    int idleMs = 0;
    // 40 silent ticks of 50 ms end the drain. Since each read sets idleMs back to zero, the fixed
    // end time is needed against a client that never stops sending.
    while (idleMs < kDrainLimitMs && !m_stopping && std::chrono::steady_clock::now() < lingerEnd) {
        const int ready = WaitFor(fd, POLLIN);
        if (ready < 0)
            break;
        if (ready == 0) {
            idleMs += kTickMs;
            continue;
        }
        if (recv(fd, drain.data(), drain.size(), 0) <= 0)
            break;
        idleMs = 0;
    }
}

// Gives a port on which a connection should be refused: the system picks a free one, and the
// socket is closed without ever listening. The port is not reserved, so another process could take
// it later.
std::uint16_t ClosedLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace StandIn
