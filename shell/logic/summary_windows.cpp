// The open documents and their windows: opening, activation, the modified state, closing one window or all
// of them, and what the ribbon, the panes and the status bar show meanwhile.
#include "shell/logic/summary_windows.h"

#include <algorithm>

#include "foundation/errors.h"
#include "model/summary.h"
#include "shell/logic/main_frame_ui.h"
#include "shell/logic/summary_ending.h"

namespace {
const char kPlaceFile[] = "MainFrm";
}  // namespace

CSummaryWindows::CSummaryWindows(ISummaryWindowHost& windows, ISummaryLoopHost& loop, ISummaryPanesHost& panes,
                                 ISummaryBarsHost& bars, MainFrameUI& ui, CSummaryEnding& ending)
    : m_host(windows), m_loop(loop), m_panes(panes), m_bars(bars), m_ui(ui), m_end(ending)
{
}

CSummaryWindows::Window* CSummaryWindows::Find(const CDocumentBase* doc)
{
    for (const auto& window : m_windows) {
        if (window->Doc() == doc)
            return window.get();
    }
    return nullptr;
}

const CSummaryWindows::Window* CSummaryWindows::Find(const CDocumentBase* doc) const
{
    return const_cast<CSummaryWindows*>(this)->Find(doc);
}

bool CSummaryWindows::IsOpen(const CDocumentBase* doc) const
{
    const Window* window = doc != nullptr ? Find(doc) : nullptr;
    return window != nullptr && !window->closing;
}

CDocumentBase* CSummaryWindows::GetActiveDocument() const
{
    return IsOpen(m_active) ? m_active : nullptr;
}

CDocSummary* CSummaryWindows::GetActiveSummaryDocument() const
{
    const Window* window = IsOpen(m_active) ? Find(m_active) : nullptr;
    return window != nullptr ? window->summary.get() : nullptr;
}

std::vector<CDocSummary*> CSummaryWindows::GetSummaryDocuments() const
{
    std::vector<CDocSummary*> docs;
    for (const auto& window : m_windows) {
        if (window->summary && !window->closing)
            docs.push_back(window->summary.get());
    }
    return docs;
}

void CSummaryWindows::OnWindowActivated(CDocumentBase& doc)
{
    if (m_end.IsEnding() || m_detached || !IsOpen(&doc))
        return;
    m_active = &doc;
    // A window being made is shown once it is there.
    if (&doc == m_opening || &doc == m_lastShown)
        return;
    MarkShown(doc);
    ShowActive(doc);
}

bool CSummaryWindows::OpenWindowOf(std::unique_ptr<Window> window)
{
    Window& opening = *window;
    m_windows.push_back(std::move(window));
    // The new window reports its activation while it is made: it is shown once it is there.
    m_opening = opening.Doc();
    const bool opened = opening.summary ? m_host.OpenWindow(*opening.summary) : m_host.OpenWindow(*opening.history);
    m_opening = nullptr;
    if (!opened)
        m_windows.pop_back();
    return opened;
}

bool CSummaryWindows::OpenSummary(std::unique_ptr<CDocSummary> doc)
{
    auto window = std::make_unique<Window>();
    window->summary = std::move(doc);
    return OpenWindowOf(std::move(window));
}

void CSummaryWindows::ShowOpened(CDocSummary& doc)
{
    MarkShown(doc);
    ShowPanes(doc.GetSummary(), true);
    m_bars.SetStatus(doc.IsModified() ? SummaryStatus::NotSaved : SummaryStatus::Saved);
}

void CSummaryWindows::MarkShown(CDocumentBase& doc)
{
    m_active = &doc;
    if (m_firstActivation) {
        m_firstActivation = false;
        NsGlobal::Assert(m_windows.size() == 1, __LINE__, "CMainFrame::OnViewActivate", kPlaceFile);
    }
    m_lastShown = &doc;
}

void CSummaryWindows::ShowActive(CDocumentBase& doc)
{
    const Window* window = Find(&doc);
    if (window == nullptr)
        return;
    // The ribbon and the panes show what the active window shows: its summary, or none for a history entry.
    CSummary* summary = nullptr;
    if (window->summary) {
        summary = window->summary->GetSummary();
        if (summary == nullptr) {
            NsGlobal::Assert(false, __LINE__, "CMainFrame::OnViewActivate2", kPlaceFile);
            return;
        }
        m_bars.SetStatus(window->summary->IsModified() ? SummaryStatus::NotSaved : SummaryStatus::Saved);
        m_ui.AttachSummary(summary);
    } else {
        m_bars.SetStatus(SummaryStatus::History);
        if (window->history->GetHistoryFile() != nullptr)
            m_ui.AttachHistory(window->history->GetHistoryFile());
        else
            NsGlobal::Assert(false, __LINE__, "CMainFrame::OnViewActivate2", kPlaceFile);
    }
    ShowPanes(summary, false);
    m_bars.RepaintRibbon();
}

void CSummaryWindows::ShowPanes(CSummary* summary, bool force)
{
    if (!force && summary == m_panesSummary)
        return;
    m_panesSummary = summary;
    m_panes.ShowInPanes(summary);
}

void CSummaryWindows::ResetUI()
{
    m_firstActivation = true;
    m_lastShown = nullptr;
    m_active = nullptr;
    // No window is left: the ribbon shows no summary and the panes none.
    m_ui.Detach();
    ShowPanes(nullptr, false);
    m_bars.SetStatus(SummaryStatus::None);
}

bool CSummaryWindows::OnWindowClose(CDocumentBase& doc, bool canVeto)
{
    Window* window = Find(&doc);
    if (window == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CChildFrame::OnClose", kPlaceFile);
        return false;
    }
    if (window->closing)
        return true;
    // A close inside a nested loop (a page's call waiting for its answer) comes again from the outermost one.
    CDocumentBase* closing = &doc;
    if (canVeto && m_loop.PutOffWhileNested([this, closing] {
            if (IsOpen(closing))
                OnWindowClose(*closing, true);
        }))
        return false;
    // The close question of a summary: Cancel, or a store that failed, keeps the window. While the program
    // ends, nothing is asked.
    if (canVeto && !m_end.IsEnding() && window->summary && !window->summary->SaveModified())
        return false;
    // The question's loop may have seen the window close already (the program ending).
    window = Find(&doc);
    if (window == nullptr)
        return true;
    if (!window->closing)
        BeginClose(*window);
    return true;
}

void CSummaryWindows::CloseWindowNow(CDocumentBase& doc)
{
    if (Window* window = Find(&doc); window != nullptr && !window->closing)
        BeginClose(*window);
}

void CSummaryWindows::BeginClose(Window& window)
{
    window.closing = true;
    if (m_active == window.Doc())
        m_active = nullptr;
    m_host.CloseWindow(*window.Doc());
}

bool CSummaryWindows::CloseAll()
{
    // Taken first: a host may end a window at once.
    std::vector<CDocumentBase*> docs;
    for (const auto& window : m_windows)
        docs.push_back(window->Doc());
    for (CDocumentBase* doc : docs)
        CloseWindowNow(*doc);
    return m_windows.empty();
}

void CSummaryWindows::OnWindowDestroyed(CDocumentBase& doc)
{
    const auto it = std::find_if(m_windows.begin(), m_windows.end(),
                                 [&](const std::unique_ptr<Window>& window) { return window->Doc() == &doc; });
    if (it == m_windows.end())
        return;
    std::unique_ptr<Window> gone = std::move(*it);
    m_windows.erase(it);
    if (m_active == &doc)
        m_active = nullptr;
    if (m_lastShown == &doc)
        m_lastShown = nullptr;
    if (!m_detached) {
        // Nothing keeps showing what goes now: the next window's activation shows its own.
        CSummary* summary = gone->summary ? gone->summary->GetSummary() : nullptr;
        const CHistoryFile* entry = gone->history ? gone->history->GetHistoryFile() : nullptr;
        if ((summary != nullptr && m_ui.GetAttachedSummary() == summary) ||
            (entry != nullptr && m_ui.GetAttachedHistory() == entry))
            m_ui.Detach();
        if (summary != nullptr && m_panesSummary == summary)
            ShowPanes(nullptr, false);
        if (m_windows.empty())
            ResetUI();
    }
    gone.reset();
    if (!m_detached)
        m_end.ContinueEnding();
}

void CSummaryWindows::OnSummaryModified()
{
    if (m_detached)
        return;
    // Every tab repaints: the marker belongs to whichever window changed, active or not.
    m_host.RefreshWindowTabs();
    CDocSummary* doc = GetActiveSummaryDocument();
    if (doc != nullptr && doc->GetSummary() != nullptr)
        m_bars.SetStatus(doc->IsModified() ? SummaryStatus::NotSaved : SummaryStatus::Saved);
}

// ---- history windows ----

CDocHistory* CSummaryWindows::FindHistoryDoc(const CHistoryFile* entry) const
{
    for (const auto& window : m_windows) {
        if (window->history && !window->closing && window->history->GetHistoryFile() == entry)
            return window->history.get();
    }
    return nullptr;
}

bool CSummaryWindows::OpenHistory(CHistoryFile* entry)
{
    if (CDocHistory* open = FindHistoryDoc(entry)) {
        m_host.ActivateWindow(*open);
        return true;
    }
    auto window = std::make_unique<Window>();
    window->history = std::make_unique<CDocHistory>();
    CDocHistory* doc = window->history.get();
    doc->Attach(entry);
    if (!OpenWindowOf(std::move(window)))
        return false;
    MarkShown(*doc);
    ShowActive(*doc);
    return true;
}

void CSummaryWindows::CloseHistoryWindows(const CHistoryFile* entry)
{
    if (m_ui.GetAttachedHistory() == entry)
        m_ui.Detach();
    std::vector<CDocumentBase*> docs;
    for (const auto& window : m_windows) {
        if (window->history && window->history->GetHistoryFile() == entry) {
            // The entry goes: the closing window shows it no more.
            window->history->Detach();
            docs.push_back(window->Doc());
        }
    }
    for (CDocumentBase* doc : docs)
        CloseWindowNow(*doc);
}
