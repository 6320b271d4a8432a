// One summarize request of the main frame, free of windows: the snapshot a request takes on the
// user-interface thread before it starts, and the exchange with the service that runs from that snapshot
// alone (on a worker thread), with the main frame's failure texts and log lines.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "client/summarize_options.h"
#include "model/reorder_term.h"
#include "platform/http_file_body.h"
#include "platform/http_session.h"
#include "res/command_ids.h"

// The ribbon category a snapshot was taken in.
enum UICategory {
    UICategoryNone = 0,
    UICategorySummary = 1,
    UICategoryConcepts = 2,
    UICategoryNamedEntities = 3,
    UICategoryHistory = 4,
};

// The snapshot of the ribbon that every summarize, rearrange and update request takes before it starts.
struct UISummarizeOptions {
    bool autoTopic = false;
    bool autoStructure = false;
    bool sizeInPercent = true;
    int summarySize = 0;
    int activeCategory = UICategoryNone;
    ReorderTermList conceptReorder;
    ReorderTermList namedEntityReorder;
};

// Everything one exchange needs, copied before it starts: the worker touches nothing else.
struct SummarizeJob {
    enum Road { Upload, Address };
    Road road = Upload;
    std::string server;   // the "ServerAddress" setting
    std::string apiKey;   // the "sessionkey" setting
    // The ribbon's snapshot the request was made from (its reorder lists are not the ones sent).
    UISummarizeOptions options;
    // The ribbon's structure choice: automatic (ID_AUTO_STRUCTURE) or ID_DOC_STRUCTURE_FIRST + document
    // type; counts when the snapshot's structure is not automatic.
    int structureCommand = QCmd::ID_AUTO_STRUCTURE;
    // Keys of the topics checked in the topic pane, in table order; sent when the snapshot's topics are not
    // automatic.
    std::vector<std::string> topics;
    // The reorder lists this request sends (a new window's file road takes them from the attached summary
    // as the active category says; the clipboard and address roads send none).
    ReorderTermList reorderConcepts;
    ReorderTermList reorderNamedEntities;
    std::string bytes;    // Upload: the clipboard's text as UTF-8 (when no file is given)
    // Upload of a file: opened when the request is made, read as it is sent (never held whole).
    std::shared_ptr<NsHttp::HttpFileBody> file;
    std::string address;  // Address: the web address
    NsHttp::HttpTimeouts timeouts;  // the service's own unless a test shortens them
};

namespace NsSummarize {

// Shown when a request would leave without an API key: nothing is sent then.
extern const wchar_t* const kNoApiKeyText;
// Shown when an exchange was stopped because the program ends.
extern const wchar_t* const kCancelledText;

// The structure text a request carries: "autodetect" when the service recognises the structure, else the
// service name of the document type of the structure command (ID_AUTO_STRUCTURE counts as type 0). -1 for
// a command beyond the six document types.
int GetStructStrForServReq(bool autoStructure, int structureCommand, std::string& text);

// The service client's options of a request: the job's topics (none when the service recognises them
// itself), the structure text, the job's reorder lists, the percent flag and the size of its snapshot.
SummarizeOptions BuildServiceOptions(const SummarizeJob& job, const std::string& structure);

// One upload or address request from the job: 0 with the reply text (a well-formed XML document with a
// status from 200 to 299), or -1 with the text for the user. The failed steps are logged with their place.
// A job without an API key fails at once and sends nothing. cancel (may be null) stops the exchange from
// another thread.
int SummarizeBinData(const SummarizeJob& job, const std::atomic<bool>* cancel, std::string& reply, std::wstring& err);
int SummarizeURL(const SummarizeJob& job, const std::atomic<bool>* cancel, std::string& reply, std::wstring& err);
// The one of the two the job's road asks for.
int RunExchange(const SummarizeJob& job, const std::atomic<bool>* cancel, std::string& reply, std::wstring& err);

// Opens the file to summarize and takes its size; its bytes are read as the request sends them. -1 with
// "Cannot open file '<path>'" when it cannot be opened (or is no regular file).
int ReadBinaryFile(const std::string& path, std::shared_ptr<NsHttp::HttpFileBody>& file, std::string& err);

// The text for the user when the file changed size while it was being sent.
std::wstring FileChangedText(const std::string& path);

}  // namespace NsSummarize
