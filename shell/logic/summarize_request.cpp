#include "shell/logic/summarize_request.h"

#include "client/document_client.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/strings.h"
#include "model/document_types.h"

namespace NsSummarize {

const wchar_t* const kNoApiKeyText =
    L"No API key is set, so nothing was sent. Enter your key under Credentials and try again.";
const wchar_t* const kCancelledText = L"The request was cancelled.";

namespace {

// The file name the failed steps of the main frame are logged with.
const char kPlaceFile[] = "MainFrm";
constexpr int kAutoStructureCommand = 510;
constexpr int kStructureCommandFirst = 2000;

// The texts of one road: what it names in its failure text and its log lines.
struct RoadTexts {
    const char* func;
    const wchar_t* structureFailure;
    const char* structureLine;
    const wchar_t* requestFailure;
    const char* requestLine;
};

const RoadTexts kUploadTexts = {
    "CMainFrame::SummarizeBinData",
    L"Cannot summarize bin data: try later or contact support service",
    "GetStructStrForServReqFromUI?",
    L"Cannot summarize bin data: uploadcontent: try later or contact support service",
    "UploadBinContentRequest?",
};
const RoadTexts kAddressTexts = {
    "CMainFrame::SummarizeURL",
    L"Cannot summarize url: try later or contact support service",
    "struct from ui?",
    L"Cannot summarize url: try later or contact support service",
    "UploadURLtRequest?",
};

// A refusal that gave no reason of its own: the status's text, with the status for any but a refused key.
std::wstring RefusalText(int status)
{
    const std::wstring text = NsGlobal::ToCString(NsGlobal::GetHttpStatusText(status));
    return status == 401 ? text : text + L" (HTTP status " + std::to_wstring(status) + L")";
}

bool IsCancelled(const std::atomic<bool>* cancel)
{
    return cancel != nullptr && cancel->load();
}

int Exchange(const SummarizeJob& job, const RoadTexts& texts, const std::atomic<bool>* cancel, std::string& reply,
             std::wstring& err)
{
    // The single check every request passes: without a key nothing leaves (never an empty "apikey=").
    if (job.apiKey.empty()) {
        GetLog()->Error("no API key" + NsGlobal::ErrorPlace(__LINE__, kPlaceFile, texts.func));
        err = kNoApiKeyText;
        return -1;
    }

    // A client of its own for this exchange, with the key, the time-outs and the cancel flag.
    CDocumentClient client(nullptr);
    client.SetApiKey(job.apiKey);
    client.SetTimeouts(job.timeouts);
    client.SetCancelFlag(cancel);

    // The structure the service is told to read the document as.
    std::string structure;
    if (GetStructStrForServReq(job.options.autoStructure, job.structureCommand, structure) != 0) {
        GetLog()->Error(texts.structureLine + NsGlobal::ErrorPlace(__LINE__, kPlaceFile, texts.func));
        err = texts.structureFailure;
        return -1;
    }

    // The connection to the configured server.
    std::wstring connectErr;
    if (client.Connect(job.server, std::string(), std::string(), connectErr) != 0) {
        err = connectErr;
        return -1;
    }

    const SummarizeOptions options = BuildServiceOptions(job, structure);

    // The document (uploaded bytes or an address) and the options go out; the reply comes back.
    std::string received;
    int status = 0;
    std::wstring requestErr;
    int rc = 0;
    if (job.road == SummarizeJob::Address)
        rc = client.SummarizeUrl(job.address, options, received, status, requestErr);
    else if (job.file)
        rc = client.SummarizeFileContent(*job.file, job.file->GetSize(), options, received, status, requestErr);
    else
        rc = client.SummarizeFileContent(job.bytes, options, received, status, requestErr);
    if (rc != 0) {
        GetLog()->Error(texts.requestLine + NsGlobal::ErrorPlace(__LINE__, kPlaceFile, texts.func));
        if (IsCancelled(cancel))
            err = kCancelledText;
        else if (job.file && job.file->SizeChanged())
            err = FileChangedText(job.file->GetPath());
        else if (!client.GetConnectFailure().empty())
            err = client.GetConnectFailure();  // the server named, with why it could not be reached
        else
            err = texts.requestFailure;
        return -1;
    }

    // Only a 2xx status carries a summary. A refusal comes back with the service's own reason; without one,
    // the status says what failed.
    if (status < 200 || status > 299) {
        err = !requestErr.empty() ? requestErr : RefusalText(status);
        return -1;
    }
    reply.swap(received);
    return 0;
}

}  // namespace

int GetStructStrForServReq(bool autoStructure, int structureCommand, std::string& text)
{
    if (autoStructure) {
        text = kAutoDetectStructure;
        return 0;
    }
    const int index = structureCommand == kAutoStructureCommand ? 0 : structureCommand - kStructureCommandFirst;
    if (index < 0 || index >= DocumentTypeCount)
        return -1;
    text = DocumentTypeTable[index].serviceName;
    return 0;
}

SummarizeOptions BuildServiceOptions(const SummarizeJob& job, const std::string& structure)
{
    SummarizeOptions out;
    if (job.options.autoTopic) {
        out.requestTopics = 1;
    } else {
        out.requestTopics = 0;
        out.topics = job.topics;
    }
    out.structure = structure;
    out.reorderConcepts = job.reorderConcepts;
    out.reorderNamedEntities = job.reorderNamedEntities;
    out.usePercentRestriction = job.options.sizeInPercent;
    out.summaryRestriction = job.options.summarySize;
    return out;
}

int SummarizeBinData(const SummarizeJob& job, const std::atomic<bool>* cancel, std::string& reply, std::wstring& err)
{
    return Exchange(job, kUploadTexts, cancel, reply, err);
}

int SummarizeURL(const SummarizeJob& job, const std::atomic<bool>* cancel, std::string& reply, std::wstring& err)
{
    return Exchange(job, kAddressTexts, cancel, reply, err);
}

int RunExchange(const SummarizeJob& job, const std::atomic<bool>* cancel, std::string& reply, std::wstring& err)
{
    return job.road == SummarizeJob::Address ? SummarizeURL(job, cancel, reply, err)
                                             : SummarizeBinData(job, cancel, reply, err);
}

int ReadBinaryFile(const std::string& path, std::shared_ptr<NsHttp::HttpFileBody>& file, std::string& err)
{
    GetLog()->Info("Opening binary file '" + path + "' for summarizing.");
    auto opened = std::make_shared<NsHttp::HttpFileBody>();
    if (opened->Open(path) != 0) {
        err = "Cannot open file '" + path + "'";
        return -1;
    }
    file = std::move(opened);
    return 0;
}

bool SaysWhatFailed(const std::wstring& err)
{
    return !err.empty() && err.find(L": try later or contact support service") == std::wstring::npos;
}

std::wstring FileChangedText(const std::string& path)
{
    return L"The file '" + NsGlobal::ToCString(path) +
           L"' changed while it was being sent, so it was not summarized. Try again once it is saved.";
}

}  // namespace NsSummarize
