// What the summary controller and its parts ask of the windows around them, in the narrow part each needs,
// each implemented by the object that owns that work: the document windows (CDocumentWindows), the request
// runner (its progress and its exchange), the pane group (the panes), and the main frame where it is the owner
// (the event loop, its dialogs, the recent list and the clipboard, its own end, the status bar and the ribbon).
// The tests fake them. Message boxes and desktop alerts go through the program's notices
// (NsGlobal::GetNotices), as every other part's do. Everything runs on the user-interface thread.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "documents/document_base.h"
#include "shell/logic/summarize_request.h"

class CHistoryFile;
class CSummary;

// The status bar's history pane.
enum class SummaryStatus { None, Saved, NotSaved, History };

// The document windows (ISummaryWindowHost) are declared with the documents (documents/document_base.h):
// made, activated and closed for their documents.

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

// What a road asks for: its source, the key and the server.
class ISummaryRequestHost {
public:
    virtual ~ISummaryRequestHost() = default;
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

// A request's run and what the user sees meanwhile.
class ISummaryProgressHost {
public:
    virtual ~ISummaryProgressHost() = default;
    virtual void ShowProgress(bool show) = 0;
    // The wait cursor, on (true) and off again (false); calls pair up and may nest.
    virtual void ShowBusy(bool busy) = 0;
    // Runs the exchange away from the user-interface thread while the windows stay painted (and take no
    // input); its result, reply and text once it has ended. CancelExchange makes a running one stop soon. The
    // job (the document's bytes among them) moves to the exchange.
    virtual int RunExchange(SummarizeJob&& job, std::string& reply, std::wstring& err) = 0;
    virtual void CancelExchange() = 0;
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

// The docking panes.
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
};

// The main window's bars: the status bar and the ribbon.
class ISummaryBarsHost {
public:
    virtual ~ISummaryBarsHost() = default;
    // The status bar's texts; None (no window is left) also gives the history pane the focus when it shows.
    virtual void SetStatus(SummaryStatus status) = 0;
    virtual void RepaintRibbon() = 0;
};

// Every host the controller's parts ask, each from its owner.
struct SummaryHosts {
    ISummaryWindowHost& windows;
    ISummaryLoopHost& loop;
    ISummaryRequestHost& requests;
    ISummaryProgressHost& progress;
    ISummaryEndingHost& ending;
    ISummaryPanesHost& panes;
    ISummaryBarsHost& bars;

    // One object that plays every host (a test's fake).
    template <class All>
    static SummaryHosts Of(All& all)
    {
        return SummaryHosts{all, all, all, all, all, all, all};
    }
};
