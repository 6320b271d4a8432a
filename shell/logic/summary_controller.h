// CSummaryController: the one owner of the summary and history documents and of their windows' life
// cycle, and the roads by which a document becomes a summary window. Free of windows: it reaches the main
// frame, its windows, panes and dialogs only through ISummaryHost, tells and asks the user through the
// program's notices, and runs each exchange with the service through the host.
//
// The roads: the ribbon's File, URL and Clipboard commands, the command line and a second start (as
// typed sources), drops, the recent-file list, the panes' and pages' drops, the update of the active
// summary (in place or in a new window) and rearranging by the checked concepts or named entities. A road
// runs as one request: what arrives meanwhile (and before the start-up is over) is held and handled in
// order afterwards.
//
// The life cycle: the controller owns every document; a window shows one and reports to it (IDocumentOwner)
// when it becomes active, when it is asked to close and when it is gone. A document goes only after its
// window has gone. The exit questions and the end of the program are CSummaryEnding's, which the controller
// keeps and serves (ISummaryEndingSite).
//
// User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "documents/doc_history.h"
#include "documents/doc_summary.h"
#include "documents/history_list.h"
#include "shell/logic/held_requests.h"
#include "shell/logic/main_frame_ui.h"
#include "shell/logic/summary_ending.h"
#include "shell/logic/summary_host.h"

class OnlSumConfig;

class CSummaryController : public ISummaryDocumentSite, public IDocumentOwner, public ISummaryEndingSite {
public:
    // The host, the ribbon state and the configuration outlive the controller.
    CSummaryController(ISummaryHost& host, MainFrameUI& ui, OnlSumConfig* config, const std::string& historyPath);
    ~CSummaryController() override;
    CSummaryController(const CSummaryController&) = delete;
    CSummaryController& operator=(const CSummaryController&) = delete;

    // ---- input ----
    // Until the start-up is over (the API-key question answered), sources are held; then they run
    // in the order they came. The same holds while a road runs.
    void SetInputReady();
    bool IsInputReady() const { return m_held.IsInputReady(); }
    // The held messages are dropped, each with a log line that gives the reason.
    void DropHeldRequests(const std::string& reason) override;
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
    // Opens a window for a summary made from a reply elsewhere, as a road's new summary opens: the ribbon and
    // the panes show it. 0, or -1 with the reason (the summary is freed).
    int OpenSummaryWindow(std::unique_ptr<CSummary> summary, std::wstring& err);

    // ---- the active summary ----
    // Rearranging (362 Concepts, 173 Named Entities) into a new window; nothing without an attached summary.
    void OnRearrange(bool namedEntities);
    int RearrangeInNewWindow(const UISummarizeOptions& snapshot);
    // Update (32784): in a new window while the ribbon says so, else in place after offering to store a
    // changed summary; the summary shown changes only when the reply can be read.
    void OnSummaryUpdate();
    // Rearranging the active summary in place, by its own checks: the concept variant sends the checked
    // concepts and the checked entities, the entity variant the entities alone; the reply replaces the
    // content of the same summary, whose checks stay on the terms sent. As the update in place, a changed
    // summary is offered for storing first. Nothing without an attached summary shown in the active window
    // (a failed check).
    void OnRearrangeConceptTree();
    void OnRearrangeNETree();
    // The numbers of concepts (361) and entities (172) shown and the shown entity types (176).
    void OnNodeCountSet();
    void OnNENodeCountSet();
    void OnNETypeSet();
    // A pane's checks differ (or no longer differ) from the service's: its Rearrange command follows and the
    // active summary highlights the checked words; 1, or 0 without an active summary window.
    int OnChecksChanged(bool namedEntities, bool differ);

    // ---- windows ----
    // IDocumentOwner: what the windows report.
    void OnWindowActivated(CDocumentBase& doc) override;
    bool OnWindowClose(CDocumentBase& doc, bool canVeto) override;
    void OnWindowDestroyed(CDocumentBase& doc) override;
    // The document of the active window (null when none, or when it is closing).
    CDocumentBase* GetActiveDocument() const;
    CDocSummary* GetActiveSummaryDocument() const;
    // The open summary documents, in the order they were opened (closing ones left out).
    std::vector<CDocSummary*> GetSummaryDocuments() const override;
    // How many document windows are open (closing ones included).
    std::size_t GetWindowCount() const { return m_windows.size(); }
    // Closes a window whose questions have been answered (the windows dialog): no question more.
    void CloseWindowNow(CDocumentBase& doc);
    // Whether the document is one of the open ones and not closing.
    bool IsOpen(const CDocumentBase* doc) const;

    // ---- history ----
    CHistoryList& GetHistoryList() { return m_history; }
    // Reads the history file once the frame runs.
    int LoadHistory();
    bool IsHistoryLoaded() const { return m_historyLoaded; }
    // ISummaryDocumentSite.
    CHistoryFile* AddToHistory(CSummary& summary, const std::wstring& text) override;
    bool UpdateInHistory(const CHistoryFile& fresh) override;
    void OnSummaryModified() override;
    bool HistoryDocDelete(const std::vector<CHistoryFile*>& entries,
                          const CHistoryList::ReleaseEntries& release = CHistoryList::ReleaseEntries());
    bool HistoryDocDeleteOne(CHistoryFile* entry,
                             const CHistoryList::ReleaseEntries& release = CHistoryList::ReleaseEntries());
    bool RemoveFromHistory(const std::set<int>& idents,
                           const CHistoryList::ReleaseEntries& release = CHistoryList::ReleaseEntries());
    // Opens or brings forward the entry's history window; redraws it; closes it.
    void HistoryDocOpen(CHistoryFile* entry);
    void HistoryDocUpdate(CHistoryFile* entry);
    void HistoryDocClose(CHistoryFile* entry);
    CDocHistory* FindHistoryDoc(const CHistoryFile* entry) const;
    bool HistoryDocRename(CHistoryFile* entry, const std::wstring& title);
    // Another program wrote the entry with the ident into the history file: the entry as the file holds it
    // now replaces the list's entry, whose pane item and open history window show it again, or joins the
    // list and the pane. 0 before the history is loaded and when the file holds no such entry; 1 otherwise,
    // and at once for the ident of the entry this program stored last.
    int ReloadHistoryItem(int ident);

    // ---- ending ----
    // The exit questions and the end of the program.
    CSummaryEnding& GetEnding() { return m_end; }
    bool IsEnding() const { return m_end.IsEnding(); }
    // The user cancelled the running request (the progress window): it stops soon and its road ends as a
    // failed one; the program stays as it was before the road. The ending cancels it so too.
    void CancelRequest() override;
    // A road runs (from its first question to its last message box).
    bool IsRoadRunning() const override { return m_roadDepth > 0; }
    bool IsRequestRunning() const { return m_exchangeRunning; }

    // ---- settings ----
    // Told of each summarize request as it arrives (with its kind and source, before anything is checked;
    // false takes the request away there, nothing of it runs), and of each road's begin and end. Tests watch
    // and hold back the roads through it.
    enum class RoadMoment { Requested, Begins, Ends };
    using RoadObserver = std::function<bool(RoadMoment moment, int kind, const std::wstring& source)>;
    void SetRoadObserver(RoadObserver observer) { m_roadObserver = std::move(observer); }
    // The frame goes: windows that are destroyed from now on only take their documents with them.
    void Detach();

private:
    // Shows an entry of the history file that another program wrote: new in the pane, or changed there and
    // in its window.
    void ShowReloadedHistoryEntry(CHistoryFile* entry, bool added);
    struct Window {
        std::unique_ptr<CDocSummary> summary;
        std::unique_ptr<CDocHistory> history;
        bool closing = false;
        CDocumentBase* Doc() const
        {
            return summary ? static_cast<CDocumentBase*>(summary.get()) : static_cast<CDocumentBase*>(history.get());
        }
    };

    // ---- roads (summary_controller_roads.cpp) ----
    void HandleSource(SummarySource source);
    void ReleaseHeldRequests();
    bool EnsureSessionKey();
    void OnSummarizeFileRequest(const std::wstring& path);
    void HandleDropFiles(const std::vector<std::wstring>& files);
    void OnDropData(const std::string& data, bool isAddress);
    // Runs a road's work as one request under the progress dialog (see the class comment); on failure the
    // dialog goes before a message box shows the message (none while the program ends).
    int RunRoad(int kind, const std::wstring& source, const std::function<int(std::wstring& message)>& work);
    // A command that comes inside a nested loop (a page's call waiting for its answer) comes again from the
    // outermost loop: true when it was put off so.
    bool PutOffWhileNested(std::function<void()> again);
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
    int RequestFromSource(int kind, const std::wstring& source, const ReorderTermList& concepts,
                          const ReorderTermList& namedEntities, const UISummarizeOptions& snapshot, std::string& reply,
                          std::wstring& err);
    int CreateSummaryWindow(const std::string& reply, const UISummarizeOptions& snapshot, int kind,
                            const std::wstring& sourceName, std::wstring& err);
    static int MakeSummary(const std::string& reply, const UISummarizeOptions& snapshot, int kind,
                           const std::wstring& sourceName, std::unique_ptr<CSummary>& summary, std::wstring& err);
    int RearrangeSummary(int kind, const std::wstring& source, const UISummarizeOptions& snapshot,
                         std::unique_ptr<CSummary>& summary, std::wstring& err);
    // Opens a window for a summary made from a reply: the ribbon takes it (its entity types reset, its
    // concepts ranked by weight), the reorder lists stay checked in it, the panes show it and the window
    // keeps it. Without a window: -1 with the reason, and the summary is freed.
    int ShowNewSummary(std::unique_ptr<CSummary> summary, const ReorderTermList& concepts,
                       const ReorderTermList& namedEntities, std::wstring& err);
    void SetShownCount(bool namedEntities);
    // The in-place rearranging of both variants.
    void RearrangeInPlace(bool namedEntities);
    // The active window's document when it shows the attached summary, once a changed summary has been
    // stored or let go as the user answers; null when there is none (a failed check logged under func),
    // when the user cancels or the window went meanwhile, or when the summary could not be stored.
    CDocSummary* DocumentToReplace(CSummary* attached, const char* func);
    // 0 when the reply reads as a summary; else -1 with the reason logged and told in message.
    static int CheckReplyReads(const std::string& reply, std::wstring& message);
    // The reply becomes the content of the attached summary shown in doc; false (nothing changed) when the
    // program ends or the window or the ribbon no longer shows that summary (either may go while a request
    // runs).
    bool ReplaceContent(CDocSummary* doc, CSummary* attached, const std::string& reply);

    // ---- windows (summary_controller_windows.cpp) ----
    // Keeps the window's document and has the host make its window; false (the document gone) when none
    // could be made.
    bool OpenWindowOf(std::unique_ptr<Window> window);
    Window* Find(const CDocumentBase* doc);
    const Window* Find(const CDocumentBase* doc) const;
    // The window begins to close; its document goes when the window reports its end.
    void BeginClose(Window& window);
    // The ribbon, the panes and the status bar show what the active window shows.
    void ShowActive(CDocumentBase& doc);
    // The document's window is the one the ribbon and the panes were last set from (the first activation
    // after the frame was made or emptied is checked against the window count).
    void MarkShown(CDocumentBase& doc);
    // The panes show the summary (or none); again only when forced or when they show another.
    void ShowPanes(CSummary* summary, bool force);
    // No window is left (or none shows a summary): the ribbon shows no summary and the panes none.
    void ResetUI();
    // ISummaryEndingSite.
    bool CloseAllWindows() override;

    ISummaryHost& m_host;
    MainFrameUI& m_ui;
    OnlSumConfig* m_config;
    CHistoryList m_history;
    bool m_historyLoaded = false;
    CHeldRequests m_held;
    RoadObserver m_roadObserver;

    std::vector<std::unique_ptr<Window>> m_windows;  // in the order they were opened
    CDocumentBase* m_active = nullptr;       // the document of the window last reported active
    CDocumentBase* m_lastShown = nullptr;    // the document the ribbon and the panes were last set from
    CDocumentBase* m_opening = nullptr;      // a window being made reports its activation: shown afterwards
    CSummary* m_panesSummary = nullptr;      // what the panes show
    bool m_firstActivation = true;

    int m_roadDepth = 0;
    bool m_exchangeRunning = false;
    CSummaryEnding m_end;
    bool m_detached = false;
};
