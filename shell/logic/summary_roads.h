// CSummaryRoads: the roads by which a document becomes a summary window. The roads: the ribbon's File, URL and
// Clipboard commands, the command line and a second start (as typed sources), drops, the recent-file list and
// the panes' and pages' drops; the commands on the active summary (CSummaryCommands) run their requests as
// roads too, and open their new summaries' windows here. A road runs as one request: what arrives meanwhile
// (and before the start-up is over) is held and handled in order afterwards. Its summary opens in a window of
// CSummaryWindows; while the program ends (CSummaryEnding) nothing starts and a road that runs shows no
// failure.
//
// Free of windows: it asks for sources and runs each exchange with the service through ISummaryRequestHost,
// and tells and asks the user through the program's notices. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/logic/held_requests.h"
#include "shell/logic/summary_host.h"

class CDocSummary;
class CSummary;
class CSummaryEnding;
class CSummaryWindows;
class ISummaryDocumentSite;
class MainFrameUI;
class OnlSumConfig;

class CSummaryRoads {
public:
    // The hosts, the ribbon state, the configuration, the windows, the ending and the documents' site
    // outlive the roads.
    CSummaryRoads(ISummaryRequestHost& requests, ISummaryProgressHost& progress, ISummaryLoopHost& loop,
                  MainFrameUI& ui, OnlSumConfig* config, CSummaryWindows& windows, CSummaryEnding& ending,
                  ISummaryDocumentSite& site);
    CSummaryRoads(const CSummaryRoads&) = delete;
    CSummaryRoads& operator=(const CSummaryRoads&) = delete;

    // ---- input ----
    // Until the start-up is over (the API-key question answered), sources are held; then they run
    // in the order they came. The same holds while a road runs.
    void SetInputReady();
    bool IsInputReady() const { return m_held.IsInputReady(); }
    // The held messages are dropped, each with a log line that gives the reason.
    void DropHeldRequests(const std::string& reason);
    // A source from the command line, a second start or a drop: handled now or held.
    void OnSource(SummarySource source);
    // The ribbon's summarize commands: each asks for its source and the missing key first.
    void OnSummarizeFile();
    void OnSummarizeURLCommand();
    void OnSummarizeClipboard();
    // The recent-file list's road; false (and the entry leaves the list) when the file is gone.
    bool OpenRecentFile(const std::wstring& path);
    // Every road ends here with its source and its SourceKind (dropped plain text is refused).
    void SummarizeInNewWindow(const std::wstring& source, int kind);
    // The file road's failure report: the line and function a failure is logged with.
    void SummarizeFileRoad(const std::wstring& path, const char* func);
    // Opens a window for a summary made from a reply (a road's, a command's or one made elsewhere): the ribbon
    // takes it (its entity types reset, its concepts ranked by weight), the terms a request was reordered by
    // stay checked in it, the panes show it and the window keeps it. 0, or -1 with the reason (no window, or
    // the program ends), and the summary is freed.
    int OpenSummaryWindow(std::unique_ptr<CSummary> summary, const ReorderTermList& concepts,
                          const ReorderTermList& namedEntities, std::wstring& err);

    // ---- for the commands on the active summary ----
    // A kind no road summarizes is refused with a word to the user (false).
    bool CheckSummarizedKind(int kind);
    // Runs a command's work as a road (one request under the progress dialog, as RunRoad); the observer is
    // told of the request first and may take it away (-1, nothing runs).
    int RunAsRoad(int kind, const std::wstring& source, const std::function<int(std::wstring& message)>& work);
    // The request for a source of a kind, with the terms to reorder by: a file is read anew, the clipboard is
    // taken as it is now (not the text the summary was made from).
    int RequestFromSource(int kind, const std::wstring& source, const ReorderTermList& concepts,
                          const ReorderTermList& namedEntities, const UISummarizeOptions& snapshot, std::string& reply,
                          std::wstring& err);
    // A summary made from a reply, with the snapshot's size and automatic topic and structure; -1 with the
    // reason when the reply cannot be read.
    static int MakeSummary(const std::string& reply, const UISummarizeOptions& snapshot, int kind,
                           const std::wstring& sourceName, std::unique_ptr<CSummary>& summary, std::wstring& err);
    // What a failed request names: "file", "url" or "clipboard".
    static const char* KindName(int kind);

    // ---- the request ----
    // The user cancelled the running request (the progress window): it stops soon and its road ends as a
    // failed one; the program stays as it was before the road. The ending cancels it so too.
    void CancelRequest();
    // A road runs (from its first question to its last message box).
    bool IsRoadRunning() const { return m_roadDepth > 0; }
    bool IsRequestRunning() const { return m_exchangeRunning; }

    // Told of each summarize request as it arrives (with its kind and source, before anything is checked;
    // false takes the request away there, nothing of it runs), and of each road's begin and end. Tests watch
    // and hold back the roads through it.
    enum class RoadMoment { Requested, Begins, Ends };
    using RoadObserver = std::function<bool(RoadMoment moment, int kind, const std::wstring& source)>;
    void SetRoadObserver(RoadObserver observer) { m_roadObserver = std::move(observer); }

private:
    void HandleSource(SummarySource source);
    void ReleaseHeldRequests();
    bool EnsureSessionKey();
    void OnSummarizeFileRequest(const std::wstring& path);
    void HandleDropFiles(const std::vector<std::wstring>& files);
    void OnDropData(const std::string& data, bool isAddress);
    // Runs a road's work as one request under the progress dialog (see the class comment); on failure the
    // dialog goes before a message box shows the message (none while the program ends).
    int RunRoad(int kind, const std::wstring& source, const std::function<int(std::wstring& message)>& work);
    // What the observer answers (true without one).
    bool Observe(RoadMoment moment, int kind, const std::wstring& source);
    int SummarizeFileInNewWindow(const std::wstring& path, const UISummarizeOptions& snapshot, std::wstring& err);
    int SummarizeClipboardInNewWindow(const UISummarizeOptions& snapshot, std::wstring& err);
    int SummarizeURLInNewWindow(const std::string& address, const UISummarizeOptions& snapshot, std::wstring& err);
    int SummarizeFile(const std::wstring& path, const ReorderTermList& concepts, const ReorderTermList& namedEntities,
                      const UISummarizeOptions& snapshot, std::string& reply, std::wstring& err);
    int SummarizeClipboard(const ReorderTermList& concepts, const ReorderTermList& namedEntities,
                           const UISummarizeOptions& snapshot, std::string& reply, std::wstring& err);
    int SummarizeURL(const std::string& address, const ReorderTermList& concepts,
                     const ReorderTermList& namedEntities, const UISummarizeOptions& snapshot, std::string& reply,
                     std::wstring& err);
    // The one place every request passes: the key is asked for when missing, then the exchange runs.
    int RunRequest(SummarizeJob job, std::string& reply, std::wstring& err);
    void GetServerAddress(std::string& address);
    int CreateSummaryWindow(const std::string& reply, const UISummarizeOptions& snapshot, int kind,
                            const std::wstring& sourceName, std::wstring& err);

    ISummaryRequestHost& m_host;
    ISummaryProgressHost& m_progress;
    ISummaryLoopHost& m_loop;
    MainFrameUI& m_ui;
    OnlSumConfig* m_config;
    CSummaryWindows& m_windows;
    CSummaryEnding& m_end;
    ISummaryDocumentSite& m_site;
    CHeldRequests m_held;
    RoadObserver m_roadObserver;
    int m_roadDepth = 0;
    bool m_exchangeRunning = false;
};
