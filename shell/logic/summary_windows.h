// CSummaryWindows: the open summary and history documents and their windows' life cycle. It owns every open
// document; a window shows one and reports to it (IDocumentOwner) when it becomes active, when it is asked to
// close and when it is gone, and a document goes only after its window has gone. The ribbon, the panes and
// the status bar show what the active window shows; the last window's end empties them. While the program
// ends (CSummaryEnding), nothing is asked, and each window's end carries the ending on.
//
// Free of windows: it has them made, activated and closed through ISummaryWindowHost. User-interface thread
// only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "documents/doc_history.h"
#include "documents/doc_summary.h"
#include "shell/logic/summary_host.h"

class CHistoryFile;
class CSummaryEnding;
class MainFrameUI;

class CSummaryWindows : public IDocumentOwner {
public:
    // The hosts, the ribbon state and the ending outlive the windows' owner.
    CSummaryWindows(ISummaryWindowHost& windows, ISummaryLoopHost& loop, ISummaryPanesHost& panes,
                    ISummaryBarsHost& bars, MainFrameUI& ui, CSummaryEnding& ending);
    CSummaryWindows(const CSummaryWindows&) = delete;
    CSummaryWindows& operator=(const CSummaryWindows&) = delete;

    // IDocumentOwner: what the windows report.
    void OnWindowActivated(CDocumentBase& doc) override;
    bool OnWindowClose(CDocumentBase& doc, bool canVeto) override;
    void OnWindowDestroyed(CDocumentBase& doc) override;

    // The document of the active window (null when none, or when it is closing).
    CDocumentBase* GetActiveDocument() const;
    CDocSummary* GetActiveSummaryDocument() const;
    // The open summary documents, in the order they were opened (closing ones left out).
    std::vector<CDocSummary*> GetSummaryDocuments() const;
    // How many document windows are open (closing ones included).
    std::size_t GetWindowCount() const { return m_windows.size(); }
    // Whether the document is one of the open ones and not closing.
    bool IsOpen(const CDocumentBase* doc) const;
    // Closes a window whose questions have been answered (the windows dialog): no question more.
    void CloseWindowNow(CDocumentBase& doc);
    // Every window begins to close; true when none is left now.
    bool CloseAll();

    // Keeps the summary's document and has the host make its window; false (the document gone with its
    // summary, the ribbon and the panes as they were) when none could be made.
    bool OpenSummary(std::unique_ptr<CDocSummary> doc);
    // The summary window just made is the one shown: the panes show its summary and the status bar its state.
    void ShowOpened(CDocSummary& doc);
    // The panes show the summary again (its content or its checks changed).
    void RefillPanes(CSummary* summary) { ShowPanes(summary, true); }
    // The tabs and the status bar show again whether the summaries are modified.
    void OnSummaryModified();

    // Brings the entry's window forward, or opens one for it and shows it; false when none could be made.
    bool OpenHistory(CHistoryFile* entry);
    CDocHistory* FindHistoryDoc(const CHistoryFile* entry) const;
    // The entry goes: its windows show it no more and close, and the ribbon keeps it no more.
    void CloseHistoryWindows(const CHistoryFile* entry);

    // The frame goes: windows that are destroyed from now on only take their documents with them.
    void Detach() { m_detached = true; }

private:
    struct Window {
        std::unique_ptr<CDocSummary> summary;
        std::unique_ptr<CDocHistory> history;
        bool closing = false;
        CDocumentBase* Doc() const
        {
            return summary ? static_cast<CDocumentBase*>(summary.get()) : static_cast<CDocumentBase*>(history.get());
        }
    };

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

    ISummaryWindowHost& m_host;
    ISummaryLoopHost& m_loop;
    ISummaryPanesHost& m_panes;
    ISummaryBarsHost& m_bars;
    MainFrameUI& m_ui;
    CSummaryEnding& m_end;

    std::vector<std::unique_ptr<Window>> m_windows;  // in the order they were opened
    CDocumentBase* m_active = nullptr;       // the document of the window last reported active
    CDocumentBase* m_lastShown = nullptr;    // the document the ribbon and the panes were last set from
    CDocumentBase* m_opening = nullptr;      // a window being made reports its activation: shown afterwards
    CSummary* m_panesSummary = nullptr;      // what the panes show
    bool m_firstActivation = true;
    bool m_detached = false;
};
