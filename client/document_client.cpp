/*
 * Carries one exchange at a time with an HTTP service: Connect builds a session and a connection,
 * SendBody opens and sends a request on them, and ReceiveResponse reads the reply and drops that
 * request. The Summarize operations compose a path and run this send and receive pair, so they
 * need an earlier successful Connect. A reply outside 200 to 299 is not a failure of the exchange:
 * the result is 0 and the caller judges by the status. The JSON field readers and the XML helpers
 * work on reply text alone and need no connection.
 */
#include "client/document_client.h"

#include "foundation/errors.h"
#include "foundation/json_reader.h"
#include "foundation/log.h"
#include "foundation/onl_sum_config.h"
#include "foundation/strings.h"
#include "foundation/xml_helpers.h"

#include <cwctype>

namespace {

const char kSourceFile[] = "document_client";
const char kMask[] = "******";
// How much of a failed reply's body goes into the log line.
const std::size_t kLoggedBodyBytes = 4096;

// Whole seconds for the log line; the division drops the rest, so 1500 shows as "1" and 999 as
// "0".
std::string Ms(int ms)
{
    return std::to_string(ms / 1000);
}

// Keys whose values are secrets: never echoed in a text.
bool IsSecretKey(const std::string& key)
{
    // The lowered copy makes the searches below ignore case, while IsProtectedKey gets the key as
    // written. Substring matching leans towards masking: "sessionKey" is hidden, and so is a
    // harmless "keywords".
    const std::string lower = NsGlobal::ToLower(key);
    return OnlSumConfig::IsProtectedKey(key) || lower.find("key") != std::string::npos ||
           lower.find("pwd") != std::string::npos || lower.find("password") != std::string::npos ||
           lower.find("token") != std::string::npos || lower.find("secret") != std::string::npos;
}

// The member of a JSON object text, or -1 with the failure text.
int FindJsonMember(const std::string& body, const std::string& key, JsonValue& member, std::wstring& err)
{
    JsonValue value = JsonParse(body);
    // Only an object has members to search, so a reply that is an array or a bare value ends here,
    // before AsObject is called.
    if (value.GetKind() != JSON_OBJECT) {
        err = L"Response data fail: object expected";
        return -1;
    }
    const JsonObject& object = value.AsObject();
    auto it = object.find(key);
    if (it == object.end()) {
        err = L"Response data fail: cannot find out '" + NsGlobal::ToCString(key) + L"' key";
        return -1;
    }
    // Handed out by assignment because object refers into value, which is gone when this function
    // returns.
    member = it->second;
    return 0;
}

}  // namespace

std::wstring GetHttpErrorText(const NsHttp::HttpError& error)
{
    // The detail, when there is one, says more than the text of the numeric code, so the code is
    // looked up only without it.
    if (!error.detail.empty())
        return NsGlobal::ToCString(error.detail);
    return GetWinHttpErrorString(error.code);
}

CDocumentClient::CDocumentClient(OnlSumConfig* config) : m_config(config) {}

CDocumentClient::~CDocumentClient()
{
    // Inside a destructor a virtual call runs this class's own version, so a derived class that
    // overrides Disconnect must release its own things in its own destructor.
    Disconnect();
}

int CDocumentClient::Connect(const std::string& server, const std::string& user, const std::string& password,
                             std::wstring& err)
{
    // Anything left from an earlier Connect is dropped first, so a client can be pointed at
    // another server by calling Connect again.
    Disconnect();
    m_server = server;
    m_user = user;
    m_password = password;

    const std::string agent = GetUserAgentString();
    GetLog()->Info("WinHTTP opening by client '" + agent + "'");
    NsHttp::HttpError httpErr;
    auto session = std::make_unique<NsHttp::HttpSession>();
    if (session->Open(agent, httpErr) != 0) {
        err = L"WinHttpOpen err: " + GetHttpErrorText(httpErr);
        GetLog()->Error(NsGlobal::ToStdString(err));
        return -1;
    }
    // The member takes the session only once Open has succeeded; until then a failure leaves the
    // client without one.
    m_session = std::move(session);
    // The session gets the flag that is set at this moment, which is why SetCancelFlag has to come
    // before Connect. It is handed over ahead of the connection step so that the session knows it
    // from then on.
    m_session->SetCancelFlag(m_cancel);

    GetLog()->Info("Setting timeouts in seconds: resolve '" + Ms(m_timeouts.resolveMs) + "', connect '" +
                   Ms(m_timeouts.connectMs) + "', send '" + Ms(m_timeouts.sendMs) + "', reseive '" +
                   Ms(m_timeouts.receiveMs) + "'");
    if (m_session->SetTimeouts(m_timeouts, httpErr) != 0) {
        err = L"Error setting timouts";
        return -1;
    }

    GetLog()->Info("WinHTTP connecting to '" + server + "'");
    auto connection = std::make_unique<NsHttp::HttpConnection>();
    if (connection->Connect(*m_session, server, httpErr) != 0) {
        err = L"WinHttpConnect err: " + GetHttpErrorText(httpErr);
        // Logged before err may be replaced below: the log keeps the technical text while the user
        // gets the plain sentence.
        GetLog()->Error(NsGlobal::ToStdString(err));
        // An address that names no server is said to the user in a sentence of its own.
        if (httpErr.code == NsHttp::kErrBadAddress && !httpErr.detail.empty())
            err = L"The server address '" + NsGlobal::ToCString(server) + L"' cannot be used: " +
                  NsGlobal::ToCString(httpErr.detail) + L". Give the service's address with Server Address.";
        // Drops the session opened above, so a failed connection step leaves neither a session nor
        // a connection behind.
        Disconnect();
        return -1;
    }
    m_connection = std::move(connection);
    return 0;
}

// Releases from the inside out: request, then connection, then session. Calling it again, or
// before any Connect, does nothing, since resetting an empty pointer has no effect and the session
// is tested first. Connect and the destructor rely on that.
int CDocumentClient::Disconnect()
{
    // The request and the connection belong to the session and go with it.
    m_request.reset();
    m_connection.reset();
    if (m_session) {
        m_session->Close();
        m_session.reset();
    }
    return 0;
}

int CDocumentClient::GetState()
{
    return m_state;
}

// A key given through SetApiKey wins even when it is empty, because m_hasApiKey and not the text
// decides. Otherwise the store is read at each call, so a key changed there is used by the next
// request; without a store the key is empty.
std::string CDocumentClient::GetApiKey() const
{
    if (m_hasApiKey)
        return m_apiKey;
    std::string key;
    if (m_config != nullptr)
        m_config->GetString(OnlSumConfig::kSessionKey, key);
    return key;
}

// Wraps the text as a body source and takes the announced size from the same string, so the two
// agree. The reply must then be fetched with ReceiveResponse.
int CDocumentClient::SendRequest(int verb, int /*unused*/, int acceptType, const std::string& path,
                                 const std::string& apiKey, const std::string& body, std::wstring& err)
{
    NsHttp::HttpMemoryBody source(body.data(), body.size());
    return SendBody(verb, acceptType, path, apiKey, source, body.size(), err);
}

std::wstring CDocumentClient::ServerPlace() const
{
    if (!m_connection)
        return NsGlobal::ToCString(m_server);
    return NsGlobal::ToCString(m_connection->GetHost() + ":" + std::to_string(m_connection->GetPort()));
}

// Runs the steps of one request in order: check the verb and accept type, open, add headers, send.
// step names the current one, so the shared exit at the bottom can log where it stopped; err gets
// only the reason. The request lives in a local pointer and reaches m_request only after a
// successful send, so ReceiveResponse never finds one that was half set up.
int CDocumentClient::SendBody(int verb, int acceptType, const std::string& path, const std::string& apiKey,
                              NsHttp::HttpBodySource& body, std::uint64_t size, std::wstring& err)
{
    if (!m_connection)
        return -1;
    // A reply not yet fetched is given up here, and the connect failure of an earlier request is
    // cleared so that GetConnectFailure speaks only of this one.
    m_request.reset();
    m_connectFailure.clear();

    std::wstring step = L"determining req type";
    std::wstring failure;
    const char* verbText = verb == VerbGet ? "GET" : verb == VerbPost ? "POST" : nullptr;
    const char* acceptText = acceptType == AcceptXml ? "xml" : acceptType == AcceptJson ? "json" : nullptr;
    NsHttp::HttpError httpErr;
    auto request = std::make_unique<NsHttp::HttpRequest>();

    // The loop runs once; it exists so that break can jump from any step to the common failure
    // exit below.
    do {
        if (verbText == nullptr) {
            failure = L"unknown request type " + std::to_wstring(verb);
            break;
        }
        step = L"determining response type";
        if (acceptText == nullptr) {
            failure = L"unknown response type " + std::to_wstring(acceptType);
            break;
        }

        step = L"WinHttpOpenRequest";
        // Decides whether the key needs a separator. "/summarizeText?" ends in '?' and becomes
        // "/summarizeText?apikey=...", while "/summarize?url=x" already has a parameter and
        // becomes "/summarize?url=x&apikey=...". A path with parameters must therefore carry its
        // own '?'.
        const bool bare = path.empty() || path.back() == '?';
        const std::string keyPart = std::string(bare ? "" : "&") + "apikey=";
        GetLog()->Info("WinHttpOpenRequest is opening resource (" + std::string(verbText) + ")'" + path + keyPart +
                       kMask + "'");
        const bool post = verb == VerbPost;
        if (post && size > 0)
            GetLog()->Info("With Data size '" + std::to_string(size) + "'");
        // Built apart from the log text above, which ends in the mask: resource holds the real key
        // and must not be logged. Encoding keeps a '&' or '=' within the key from splitting the
        // query.
        const std::string resource = path + keyPart + NsGlobal::PercentEncodeQueryValue(apiKey);
        if (request->Open(*m_connection, verbText, resource, "HTTP/1.0", httpErr) != 0) {
            failure = GetHttpErrorText(httpErr);
            break;
        }

        step = L"WinHttpAddRequestHeaders";
        std::string headers = "Accept: application/" + std::string(acceptText) + ", text/javascript, */*; q=0.01";
        if (post)
            headers += "\nContent-Type: application/octet-stream";
        GetLog()->Info("Adding auth header '" + headers + "'");
        if (request->AddHeaders(headers, httpErr) != 0) {
            failure = GetHttpErrorText(httpErr);
            break;
        }
        // Only a POST announces a length, and it does so even for an empty body, as
        // "Content-Length: 0".
        if (post) {
            const std::string length = "Content-Length: " + std::to_string(size);
            GetLog()->Info("Adding auth header '" + length + "'");
            if (request->AddHeaders(length, httpErr) != 0) {
                failure = GetHttpErrorText(httpErr);
                break;
            }
        }

        step = L"WinHttpSendRequest";
        // For a GET the size is forced to 0, whatever the caller passed, to match the missing
        // Content-Length.
        if (request->Send(body, post ? size : 0, httpErr) != 0) {
            failure = GetHttpErrorText(httpErr);
            // The sentence is kept only when the server was not reached and nobody asked to stop,
            // so a cancelled request is not reported as an unreachable service. Trim takes off the
            // reason's own full stop and line end, because one is added here.
            if (!request->WasConnected() && !IsCancelled())
                m_connectFailure = L"Cannot connect to the service at " + ServerPlace() + L": " +
                                   NsGlobal::Trim(failure, L" \t\r\n.") + L".";
            break;
        }
        // The sent request is kept for ReceiveResponse, which reads the reply from it.
        m_request = std::move(request);
        return 0;
    } while (false);

    err = failure;
    GetLog()->Error(NsGlobal::ToStdString(step + L": " + failure));
    return -1;
}

// Reads the status line first, then the body piece by piece until no more is available. Bytes are
// appended to body without clearing it, so the caller should pass an empty string. On a refusal it
// returns 0 and still fills failure with the reason phrase, for the log.
int CDocumentClient::ReceiveInto(std::string& body, int& status, std::wstring& failure)
{
    NsHttp::HttpError httpErr;
    if (!m_request) {
        failure = L"WinHttpReceiveResponse: no request was sent";
        return -1;
    }
    if (m_request->ReceiveResponse(httpErr) != 0) {
        failure = L"WinHttpReceiveResponse: " + GetHttpErrorText(httpErr);
        return -1;
    }
    std::string raw;
    if (m_request->QueryRawHeaders(raw, httpErr) != 0) {
        failure = L"WinHttpQueryHeaders: " + GetHttpErrorText(httpErr);
        return -1;
    }
    GetLog()->Info("Received Headers '" + raw + "'");
    std::wstring reason;
    // This sets status, which decides how read errors below are treated, so it has to come before
    // the body loop.
    if (ParseHeaderFor_HTTP1X(NsGlobal::ToCString(raw), reason, status) != 0) {
        failure = L"Cannot parse http header";
        return -1;
    }
    // A refusal carries the service's reason in its body: it is read too (as much of it as came), and the
    // exchange succeeds with the refusal's status, which the request operations judge.
    const bool refused = status < 200 || status > 299;
    if (refused)
        failure = reason;
    std::string chunk;
    for (;;) {
        std::size_t available = 0;
        // For a refusal a read error merely ends the body, since the status already tells the
        // outcome. For a 2xx reply it fails the exchange, because a cut document must not pass as
        // a whole one.
        if (m_request->QueryDataAvailable(available, httpErr) != 0) {
            if (refused)
                break;
            failure = L": " + GetHttpErrorText(httpErr);
            return -1;
        }
        // Zero bytes available marks the end of the reply. Leaving here also ensures that chunk is
        // not empty when its first element is addressed below.
        if (available == 0)
            break;
        chunk.resize(available);
        std::size_t read = 0;
        if (m_request->ReadData(&chunk[0], available, read, httpErr) != 0) {
            if (refused)
                break;
            failure = L": " + GetHttpErrorText(httpErr);
            return -1;
        }
        // read may be smaller than available, so only that many bytes of chunk count; the rest is
        // filler from resize.
        body.append(chunk.data(), read);
    }
    return 0;
}

// Fetches the reply to the last SendBody and can do so once per request. A refusal returns 0 with
// err untouched, so callers must test status as well as the result.
int CDocumentClient::ReceiveResponse(std::string& body, int& status, std::wstring& err)
{
    if (!m_connection)
        return -1;
    std::wstring failure;
    const int result = ReceiveInto(body, status, failure);
    // The request is spent whether or not reading worked; a second call without a new send fails
    // with "no request was sent".
    m_request.reset();
    // The result is tested first because ReceiveInto can fail before it has set status.
    const bool refused = result == 0 && (status < 200 || status > 299);
    if (result != 0 || refused) {
        // A refusal is logged as a failure is, with its status; it comes back with its body for the request
        // operations to read the service's reason from.
        const std::wstring text = refused ? L"HTTP status " + std::to_wstring(status) + L" " + failure : failure;
        // Caps the logged part: a body of 5000 bytes shows its first 4096 and then "... (904 more
        // bytes)". The caller's body is not shortened.
        std::string logged = body.substr(0, kLoggedBodyBytes);
        if (body.size() > kLoggedBodyBytes)
            logged += "... (" + std::to_string(body.size() - kLoggedBodyBytes) + " more bytes)";
        GetLog()->Error(NsGlobal::ToStdString(text) + "\nRespond Body: \n<body begin>" + logged + "<body end>");
        if (refused)
            return 0;
        err = failure;
        return -1;
    }
    return 0;
}

// Takes status and reason from the first "HTTP/1." found. For "HTTP/1.1 200 OK" the match is at 0,
// the digits start at 9 and give 200, and the reason starts at 13 and reads "OK". On failure
// neither output is written.
int CDocumentClient::ParseHeaderFor_HTTP1X(const std::wstring& headers, std::wstring& reason, int& status)
{
    // Each caller passes its own __LINE__, so the log tells which check rejected the headers.
    auto bad = [](int line) {
        GetLog()->Error("bad http header" +
                        NsGlobal::ErrorPlace(line, kSourceFile, "CDocumentClient::ParseHeaderFor_HTTP1X"));
        return -1;
    };
    if (headers.empty())
        return bad(__LINE__);
    const std::size_t pos = headers.find(L"HTTP/1.");
    if (pos == std::wstring::npos)
        return bad(__LINE__);
    const std::size_t start = pos + 7 + 2;  // the minor version digit and one blank
    if (start >= headers.size())
        return bad(__LINE__);
    std::size_t end = start;
    int value = 0;
    while (end < headers.size() && headers[end] >= L'0' && headers[end] <= L'9') {
        // Stops adding digits once the value has six of them, so a long run of digits cannot
        // overflow the int; the loop still steps over the rest.
        if (value < 100000)
            value = value * 10 + static_cast<int>(headers[end] - L'0');
        ++end;
    }
    // Something must follow the digits, if only the line end: "HTTP/1.1 200" with nothing after it
    // is rejected. This also makes the index below valid.
    if (end >= headers.size())
        return bad(__LINE__);
    status = value;
    if (headers[end] == L' ')
        ++end;
    // The reason ends with its line, so the headers after it stay out; without a line end it runs
    // to the end of the text.
    const std::size_t stop = headers.find_first_of(L"\r\n", end);
    reason = headers.substr(end, stop == std::wstring::npos ? std::wstring::npos : stop - end);
    return 0;
}

// Tells only whether the text can be parsed into a document; the parsed tree is thrown away and
// callers go on with the text.
int CDocumentClient::CheckXmlResponse(const std::string& body, std::wstring& err)
{
    XmlDom::Parser parser;
    if (!parser.parse(body)) {
        err = L"Cannot parse XML data";
        GetLog()->Error(NsGlobal::ToStdString(err));
        return -1;
    }
    if (parser.getDocument().isNull()) {
        err = L"xml: doc is null";
        GetLog()->Error(NsGlobal::ToStdString(err));
        return -1;
    }
    return 0;
}

// Each pair appended here begins with '&', so query must already hold a '?' and a first parameter,
// as the paths of the two callers below do.
void CDocumentClient::BuildQueryOptions(const SummarizeOptions& options, std::string& query)
{
    NsGlobal::AppendQueryOptions(options, query);
}

void CDocumentClient::BuildOptionsJson(const SummarizeOptions& options, std::string& text)
{
    NsGlobal::AppendOptionsJson(options, text);
}

// The shared road of the file and address operations. It returns 0 in two cases: a 2xx status with
// reply filled, or a refusal with the service's message in err and reply untouched. When it
// returns -1, neither reply nor status has been changed.
int CDocumentClient::RequestXml(int verb, const std::string& path, NsHttp::HttpBodySource& body, std::uint64_t size,
                                bool stripCharRefs, std::string& reply, int& status, std::wstring& err)
{
    if (SendBody(verb, AcceptXml, path, GetApiKey(), body, size, err) != 0)
        return -1;
    std::string received;
    int code = 0;
    if (ReceiveResponse(received, code, err) != 0)
        return -1;
    if (code < 200 || code > 299) {
        // Refused: the service's own reason, from the "message" of its reply (empty when it gave none).
        std::string message;
        NsGlobal::GetXmlMessageText(received, message);
        err = NsGlobal::ToCString(NsGlobal::Trim(message, " \t\r\n"));
        status = code;
        return 0;
    }
    // Has to run before the check: XML does not allow the character U+FFFF, so such a reference
    // could make the whole reply fail to parse. The caller gets the stripped text.
    if (stripCharRefs)
        StripInvalidCharRefs(received);
    if (CheckXmlResponse(received, err) != 0)
        return -1;
    // Outputs are written only after all checks have passed; swap hands over a large reply without
    // copying it.
    status = code;
    reply.swap(received);
    return 0;
}

int CDocumentClient::SummarizeFileContent(const std::string& bytes, const SummarizeOptions& options,
                                          std::string& reply, int& status, std::wstring& err)
{
    // The in-memory form builds a body source and joins the streaming overload, so both send the
    // same path and options.
    NsHttp::HttpMemoryBody body(bytes.data(), bytes.size());
    return SummarizeFileContent(body, bytes.size(), options, reply, status, err);
}

int CDocumentClient::SummarizeFileContent(NsHttp::HttpBodySource& body, std::uint64_t size,
                                          const SummarizeOptions& options, std::string& reply, int& status,
                                          std::wstring& err)
{
    // The size in the query is the one announced in Content-Length: the body must be exactly that long.
    std::string path = "/summarizeFileContent?fileName=aaa123.txt&fileSize=" + std::to_string(size);
    BuildQueryOptions(options, path);
    return RequestXml(VerbPost, path, body, size, false, reply, status, err);
}

int CDocumentClient::SummarizeUrl(const std::string& address, const SummarizeOptions& options,
                                  std::string& reply, int& status, std::wstring& err)
{
    // Encoded because the address may hold '?', '&' or '=' of its own, which would otherwise be
    // read as parameters of this request.
    std::string path = "/summarize?url=" + NsGlobal::PercentEncodeQueryValue(address);
    BuildQueryOptions(options, path);
    NsHttp::HttpMemoryBody none(nullptr, 0);
    return RequestXml(VerbGet, path, none, 0, true, reply, status, err);
}

int CDocumentClient::SummarizeText(const std::string& text, std::string& reply, int& status, std::wstring& err)
{
    // The reply of this road is handed back as received.
    if (SendRequest(VerbPost, 0, AcceptXml, "/summarizeText?", GetApiKey(), text, err) != 0)
        return -1;
    std::string received;
    int code = 0;
    if (ReceiveResponse(received, code, err) != 0)
        return -1;
    // No status or XML check is made here: after a refusal the result is 0, status tells of it,
    // reply holds the refusal's body and err is not filled.
    status = code;
    reply.swap(received);
    return 0;
}

// err is written on success too, with a note of the field found, so callers must go by the result
// and not by whether err is empty. The note shows the mask for a key that IsSecretKey recognises;
// value gets the real text.
int CDocumentClient::GetJsonStringField(const std::string& body, const std::string& key, std::string& value,
                                        std::wstring& err)
{
    JsonValue member;
    if (FindJsonMember(body, key, member, err) != 0)
        return -1;
    if (member.GetKind() != JSON_STRING) {
        err = L"Response data fail: session key is not a string";
        return -1;
    }
    value = member.AsString();
    const std::wstring shown = IsSecretKey(key) ? NsGlobal::ToCString(kMask) : NsGlobal::ToCString(value);
    err = L"Got field '" + NsGlobal::ToCString(key) + L"' with value '" + shown + L"'";
    return 0;
}

int CDocumentClient::GetJsonIntField(const std::string& body, const std::string& key, int& value,
                                     std::wstring& err)
{
    JsonValue member;
    if (FindJsonMember(body, key, member, err) != 0)
        return -1;
    // A number sent as a quoted string is refused rather than converted, and value keeps what it
    // had.
    if (member.GetKind() != JSON_INT) {
        err = L"Response data fail: session key is not integer";
        return -1;
    }
    value = member.AsInt();
    return 0;
}

int CDocumentClient::GetMaxUploadFileSize(const std::string& body, std::string& size, std::wstring& err)
{
    int value = 0;
    if (GetJsonIntField(body, "apiMaxUserUploadFileSize", value, err) != 0)
        return -1;
    // The limit passes through an int and comes back as plain decimal text; size is not touched
    // when the field cannot be read.
    size = std::to_string(value);
    return 0;
}

// Copies the stretches between matches into out, so the work grows with the length of the text and
// not with the number of matches. "a&#xFFFFb" becomes "ab" and "&#xFFFF;" leaves ";". The match is
// case-sensitive.
void StripInvalidCharRefs(std::string& body)
{
    static const std::string kRef = "&#xFFFF";
    std::string out;
    out.reserve(body.size());
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = body.find(kRef, from);
        if (at == std::string::npos)
            break;
        out.append(body, from, at - from);
        from = at + kRef.size();
    }
    // from moves past 0 only after a match, so 0 means there was nothing to remove and body stays
    // as it is.
    if (from == 0)
        return;
    out.append(body, from, std::string::npos);
    body.swap(out);
}

// Keeps a value on one line of the dump. Carriage returns and backslashes pass unchanged, so the
// result cannot be turned back with certainty.
std::string EscapeNewlines(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Writes the element and calls itself for child elements, two blanks deeper each time. An element
// a holding the text x and an empty element b gives "<a>x", then "<b></b>" on an indented line,
// then "</a>" on its own line.
void DumpXmlNode(const XmlDom::Element& element, std::ostream& out, int indent)
{
    // The upper bound also limits the recursion: starting at 0, elements more than 1000 levels
    // below the first are left out.
    if (element.isNull() || indent < 0 || indent > 2000)
        return;
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    const std::string name = element.getNodeName();
    out << "\n" << pad << "<" << name;
    for (const auto& attribute : element.getAttributes())
        out << " " << attribute.first << " \"" << EscapeNewlines(attribute.second) << "\"";
    out << ">";
    bool hadElements = false;
    for (XmlDom::Node child = element.getFirstChild(); child; child = child.getNextSibling()) {
        switch (child.getNodeType()) {
        case XmlDom::NodeType::Element:
            hadElements = true;
            DumpXmlNode(child, out, indent + 2);
            break;
        case XmlDom::NodeType::Text:
        case XmlDom::NodeType::CData:
            out << EscapeNewlines(child.getNodeValue());
            break;
        case XmlDom::NodeType::ProcessingInstruction:
            out << "?" << child.getNodeName() << " " << EscapeNewlines(child.getNodeValue());
            break;
        default:
            break;
        }
    }
    // The closing tag gets its own line only after child elements; an element with just text
    // closes on the same line.
    if (hadElements)
        out << "\n" << pad;
    out << "</" << name << ">";
}
