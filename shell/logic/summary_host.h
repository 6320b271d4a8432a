// What the summary controller and its parts ask of the windows around them, in the narrow part each needs:
// the main frame in the program implements them all, a fake in the tests. Message boxes and desktop alerts go
// through the program's notices (NsGlobal::GetNotices), as every other part's do; what is here are the
// windows, the progress of a request, the program's own dialogs and the frame's panes and bars. Everything
// runs on the user-interface thread.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "shell/logic/summarize_request.h"

class CDocHistory;
class CDocSummary;
class CDocumentBase;
class CHistoryFile;
class CSummary;

// The status bar's history pane.
enum class SummaryStatus { None, Saved, NotSaved, History };

// The document windows: made, activated and closed for their documents.
class ISummaryWindowHost {
public:
    virtual ~ISummaryWindowHost() = default;
    // Makes a window with its view for the document and makes it the active one; false when none could be
    // made. The window reports its activation, its own close and its end to the document's owner.
    virtual bool OpenWindow(CDocSummary& doc) = 0;
    virtual bool OpenWindow(CDocHistory& doc) = 0;
    virtual void ActivateWindow(const CDocumentBase& doc) = 0;
    // The window begins to close: from now on no page event, queued call, timer or posted message reaches
    // its view or document, and a page still loading stops. It is destroyed once no window code is on the
    // stack, and then reports its end.
    virtual void CloseWindow(const CDocumentBase& doc) = 0;
    // The windows' tabs show again whether their documents are modified.
    virtual void RefreshWindowTabs() = 0;
};

// When work runs. Everything runs on the user-interface thread.
class ISummaryLoopHost {
public:
    virtual ~ISummaryLoopHost() = default;
    // Runs the work after the current event, from the event loop.
    virtual void Post(std::function<void()> work) = 0;
    // Runs the work once no window code of the program is on the stack: from the outermost event loop,
    // never inside a dialog's, a request's or the web engine's nested loop.
    virtual void RunWhenSafe(std::function<void()> work) = 0;
    // Whether a nested event loop runs now (a page's call, a question, a request): no road starts inside one.
    virtual bool IsNested() const = 0;
    // A command or a close that comes inside a nested loop comes again from the outermost one: true when it
    // was put off so.
    bool PutOffWhileNested(std::function<void()> again)
    {
        if (!IsNested())
            return false;
        RunWhenSafe(std::move(again));
        return true;
    }
};

// What a road asks for: its source, the key and the server, and the request's run.
class ISummaryRequestHost {
public:
    virtual ~ISummaryRequestHost() = default;
    virtual void ShowProgress(bool show) = 0;
    // The wait cursor, on (true) and off again (false); calls pair up and may nest.
    virtual void ShowBusy(bool busy) = 0;
    // Runs the exchange away from the user-interface thread while the windows stay painted (and take no
    // input); its result, reply and text once it has ended. CancelExchange makes a running one stop soon. The
    // job (the document's bytes among them) moves to the exchange.
    virtual int RunExchange(SummarizeJob&& job, std::string& reply, std::wstring& err) = 0;
    virtual void CancelExchange() = 0;
    // The API-key dialog; true when the user confirmed a key.
    virtual bool AskSessionKey() = 0;
    virtual bool AskServerAddress(std::wstring& address) = 0;
    virtual bool AskURL(std::wstring& url) = 0;
    virtual bool AskFileToSummarize(std::wstring& path) = 0;
    virtual void AddRecentFile(const std::wstring& path) = 0;
    virtual void RemoveRecentFile(const std::wstring& path) = 0;
    // The clipboard's text; false when it holds none.
    virtual bool GetClipboardText(std::wstring& text) = 0;
    // The main window comes to the front (a second start or a drop on it). The frame's one BringToFront
    // serves this and the ending's.
    virtual void BringToFront() = 0;
};

// What the exit questions and the end of the program ask of the main window.
class ISummaryEndingHost {
public:
    virtual ~ISummaryEndingHost() = default;
    // Every document window is gone: the main window goes, and the program ends with it.
    virtual void EndMainWindow() = 0;
    // Asks the main window to close as the user's close does (the exit questions follow).
    virtual void CloseMainWindow() = 0;
    // The main window comes to the front (the exit questions ask).
    virtual void BringToFront() = 0;
    // The save-all question for one summary's title; answers a SaveAllButton.
    virtual int AskSaveAll(const std::wstring& title) = 0;
    // Whether a modal dialog or message box is open, and ending every one of them (Cancel).
    virtual bool IsQuestionOpen() const = 0;
    virtual void EndQuestions() = 0;
};

// The frame around the windows: its panes and bars.
class ISummaryPanesHost {
public:
    virtual ~ISummaryPanesHost() = default;
    // The concept pane (filled) and the named-entity pane show the summary, or none.
    virtual void ShowInPanes(CSummary* summary) = 0;
    // One pane takes its summary again (its number of items changed), or the entity pane's type filter.
    virtual void RefillConceptPane(CSummary* summary) = 0;
    virtual void RefillNamedEntityPane(CSummary* summary) = 0;
    virtual void UpdateNamedEntityTypeFilter() = 0;
    // The history pane shows a new entry.
    virtual void ShowNewHistoryEntry(CHistoryFile* entry) = 0;
    // The history pane shows an entry again (its title changed).
    virtual void ShowUpdatedHistoryEntry(CHistoryFile* entry) = 0;
    // The status bar's texts; None (no window is left) also gives the history pane the focus when it shows.
    virtual void SetStatus(SummaryStatus status) = 0;
    virtual void RepaintRibbon() = 0;
};

// All of it: the main frame in the program, a fake in the tests.
class ISummaryHost : public ISummaryWindowHost,
                     public ISummaryLoopHost,
                     public ISummaryRequestHost,
                     public ISummaryEndingHost,
                     public ISummaryPanesHost {};
