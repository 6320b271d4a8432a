// The client of the text-analysis service: one object per summarize request. It opens a session,
// sends a document (its bytes, or a web address) with the summarize options and the user's API key,
// reads the whole reply, checks that it is well-formed XML and hands the reply text back.
//
// Every operation is synchronous. Results are 0 for success and -1 for failure with a text in err.
// The API key travels in the query of plain HTTP (the service speaks nothing else); it never reaches
// the log, whose lines show "******" in its place, nor a failure text.
#pragma once

#include "client/summarize_options.h"
#include "platform/http_session.h"
#include "platform/xml_dom.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

class OnlSumConfig;

class CDocumentClient {
public:
    enum Verb { VerbGet = 1, VerbPost = 2 };
    enum AcceptType { AcceptJson = 1, AcceptXml = 2 };

    explicit CDocumentClient(OnlSumConfig* config);
    virtual ~CDocumentClient();
    CDocumentClient(const CDocumentClient&) = delete;
    CDocumentClient& operator=(const CDocumentClient&) = delete;

    // Opens the session and checks the server ("host" or "host:port", port 80 by default).
    virtual int Connect(const std::string& server, const std::string& user, const std::string& password,
                        std::wstring& err);
    // Closes the session with its connection and request.
    virtual int Disconnect();
    // POST "/summarizeText?" with the text as body and no options.
    virtual int SummarizeText(const std::string& text, std::string& reply, int& status, std::wstring& err);
    // POST "/summarizeFileContent?fileName=aaa123.txt&fileSize=N" + options, the bytes as body.
    virtual int SummarizeFileContent(const std::string& bytes, const SummarizeOptions& options,
                                     std::string& reply, int& status, std::wstring& err);
    // The same with the size bytes of body read as they are sent (a file of any size is never held whole).
    int SummarizeFileContent(NsHttp::HttpBodySource& body, std::uint64_t size, const SummarizeOptions& options,
                             std::string& reply, int& status, std::wstring& err);
    // GET "/summarize?url=" + the encoded address + options; "&#xFFFF" is removed from the reply.
    virtual int SummarizeUrl(const std::string& address, const SummarizeOptions& options, std::string& reply,
                             int& status, std::wstring& err);
    virtual int GetState();
    // verb 1 GET, 2 POST; accept 2 XML, 1 JSON; the second argument is not used.
    virtual int SendRequest(int verb, int unused, int acceptType, const std::string& path,
                            const std::string& apiKey, const std::string& body, std::wstring& err);
    virtual int ReceiveResponse(std::string& body, int& status, std::wstring& err);
    virtual int GetJsonStringField(const std::string& body, const std::string& key, std::string& value,
                                   std::wstring& err);
    virtual int GetJsonIntField(const std::string& body, const std::string& key, int& value, std::wstring& err);
    virtual int GetMaxUploadFileSize(const std::string& body, std::string& size, std::wstring& err);
    virtual int CheckXmlResponse(const std::string& body, std::wstring& err);
    virtual void BuildOptionsJson(const SummarizeOptions& options, std::string& text);
    virtual void BuildQueryOptions(const SummarizeOptions& options, std::string& query);
    // Status and reason phrase from raw headers; -1 (logged as "bad http header") when they hold none.
    virtual int ParseHeaderFor_HTTP1X(const std::wstring& headers, std::wstring& reason, int& status);

    // Time-outs for the next Connect (tests use short ones; the defaults are the service's).
    void SetTimeouts(const NsHttp::HttpTimeouts& timeouts) { m_timeouts = timeouts; }
    // A flag another thread sets to stop the exchange (see NsHttp::HttpSession::SetCancelFlag); taken by
    // the next Connect. The flag must outlive the client.
    void SetCancelFlag(const std::atomic<bool>* flag) { m_cancel = flag; }
    // When the last request could not reach the server: a sentence naming the server's host and port and
    // why; empty otherwise.
    const std::wstring& GetConnectFailure() const { return m_connectFailure; }
    // The API key the requests send, taken now instead of from the configuration store at each request
    // (a client working off the user-interface thread never touches the store).
    void SetApiKey(const std::string& key)
    {
        m_apiKey = key;
        m_hasApiKey = true;
    }

private:
    int SendBody(int verb, int acceptType, const std::string& path, const std::string& apiKey,
                 NsHttp::HttpBodySource& body, std::uint64_t size, std::wstring& err);
    int RequestXml(int verb, const std::string& path, NsHttp::HttpBodySource& body, std::uint64_t size,
                   bool stripCharRefs, std::string& reply, int& status, std::wstring& err);
    std::string GetApiKey() const;
    // "host:port" of the connection (the configured address before one is made).
    std::wstring ServerPlace() const;
    bool IsCancelled() const { return m_cancel != nullptr && m_cancel->load(); }
    int ReceiveInto(std::string& body, int& status, std::wstring& failure);

    std::unique_ptr<NsHttp::HttpSession> m_session;
    std::unique_ptr<NsHttp::HttpConnection> m_connection;
    std::unique_ptr<NsHttp::HttpRequest> m_request;
    std::string m_server;
    std::string m_user;
    std::string m_password;
    OnlSumConfig* m_config = nullptr;
    int m_state = 0;
    NsHttp::HttpTimeouts m_timeouts;
    const std::atomic<bool>* m_cancel = nullptr;
    std::string m_apiKey;
    bool m_hasApiKey = false;
    std::wstring m_connectFailure;
};

// The text of a failed HTTP step: the layer's own description, or the text of its result code.
std::wstring GetHttpErrorText(const NsHttp::HttpError& error);

// Removes every "&#xFFFF" (a following ';' stays).
void StripInvalidCharRefs(std::string& body);
// Each line feed as the two characters '\' and 'n'.
std::string EscapeNewlines(const std::string& text);
// An element as indented text, for diagnostics.
void DumpXmlNode(const XmlDom::Element& element, std::ostream& out, int indent);
