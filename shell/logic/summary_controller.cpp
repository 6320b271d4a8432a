// The summary controller's documents and windows: opening, activation, the modified state, closing one
// window or all of them, the history entries the documents are kept as, and the end of the program.
#include "shell/logic/summary_controller.h"

#include <algorithm>

#include "documents/history_file.h"
#include "documents/history_filter.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "model/summary.h"

namespace {
const char kPlaceFile[] = "MainFrm";
const char kAppFile[] = "Quillet";
}  // namespace

CSummaryController::CSummaryController(ISummaryHost& host, MainFrameUI& ui, OnlSumConfig* config,
                                       const std::string& historyPath)
    : m_host(host), m_ui(ui), m_config(config), m_history(historyPath), m_end(host, host, *this)
{
    m_history.SetOutsideEntryHandler([this](CHistoryFile* entry, bool added) {
        if (!m_detached)
            ShowReloadedHistoryEntry(entry, added);
    });
}

CSummaryController::~CSummaryController()
{
    // The ribbon and the panes must not keep a summary that goes now.
    m_detached = true;
    m_end.Detach();
    m_ui.Detach();
}

void CSummaryController::Detach()
{
    m_detached = true;
    m_end.Detach();
}

// ---- windows ----

CSummaryController::Window* CSummaryController::Find(const CDocumentBase* doc)
{
    for (const auto& window : m_windows) {
        if (window->Doc() == doc)
            return window.get();
    }
    return nullptr;
}

const CSummaryController::Window* CSummaryController::Find(const CDocumentBase* doc) const
{
    return const_cast<CSummaryController*>(this)->Find(doc);
}

bool CSummaryController::IsOpen(const CDocumentBase* doc) const
{
    const Window* window = doc != nullptr ? Find(doc) : nullptr;
    return window != nullptr && !window->closing;
}

CDocumentBase* CSummaryController::GetActiveDocument() const
{
    return IsOpen(m_active) ? m_active : nullptr;
}

CDocSummary* CSummaryController::GetActiveSummaryDocument() const
{
    const Window* window = IsOpen(m_active) ? Find(m_active) : nullptr;
    return window != nullptr ? window->summary.get() : nullptr;
}

std::vector<CDocSummary*> CSummaryController::GetSummaryDocuments() const
{
    std::vector<CDocSummary*> docs;
    for (const auto& window : m_windows) {
        if (window->summary && !window->closing)
            docs.push_back(window->summary.get());
    }
    return docs;
}

void CSummaryController::OnWindowActivated(CDocumentBase& doc)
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

bool CSummaryController::OpenWindowOf(std::unique_ptr<Window> window)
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

void CSummaryController::MarkShown(CDocumentBase& doc)
{
    m_active = &doc;
    if (m_firstActivation) {
        m_firstActivation = false;
        NsGlobal::Assert(m_windows.size() == 1, __LINE__, "CMainFrame::OnViewActivate", kPlaceFile);
    }
    m_lastShown = &doc;
}

void CSummaryController::ShowActive(CDocumentBase& doc)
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
        m_host.SetStatus(window->summary->IsModified() ? SummaryStatus::NotSaved : SummaryStatus::Saved);
        m_ui.AttachSummary(summary);
    } else {
        m_host.SetStatus(SummaryStatus::History);
        if (window->history->GetHistoryFile() != nullptr)
            m_ui.AttachHistory(window->history->GetHistoryFile());
        else
            NsGlobal::Assert(false, __LINE__, "CMainFrame::OnViewActivate2", kPlaceFile);
    }
    ShowPanes(summary, false);
    m_host.RepaintRibbon();
}

void CSummaryController::ShowPanes(CSummary* summary, bool force)
{
    if (!force && summary == m_panesSummary)
        return;
    m_panesSummary = summary;
    m_host.ShowInPanes(summary);
}

void CSummaryController::ResetUI()
{
    m_firstActivation = true;
    m_lastShown = nullptr;
    m_active = nullptr;
    // No window is left: the ribbon shows no summary and the panes none.
    m_ui.Detach();
    ShowPanes(nullptr, false);
    m_host.SetStatus(SummaryStatus::None);
}

bool CSummaryController::OnWindowClose(CDocumentBase& doc, bool canVeto)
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
    if (canVeto && PutOffWhileNested([this, closing] {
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

void CSummaryController::CloseWindowNow(CDocumentBase& doc)
{
    if (Window* window = Find(&doc); window != nullptr && !window->closing)
        BeginClose(*window);
}

void CSummaryController::BeginClose(Window& window)
{
    window.closing = true;
    if (m_active == window.Doc())
        m_active = nullptr;
    m_host.CloseWindow(*window.Doc());
}

void CSummaryController::OnWindowDestroyed(CDocumentBase& doc)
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

// ---- the modified state and the history ----

void CSummaryController::OnSummaryModified()
{
    if (m_detached)
        return;
    // Every tab repaints: the marker belongs to whichever window changed, active or not.
    m_host.RefreshWindowTabs();
    CDocSummary* doc = GetActiveSummaryDocument();
    if (doc != nullptr && doc->GetSummary() != nullptr)
        m_host.SetStatus(doc->IsModified() ? SummaryStatus::NotSaved : SummaryStatus::Saved);
}

int CSummaryController::LoadHistory()
{
    const int rc = m_history.Load();
    m_historyLoaded = true;
    return rc;
}

CHistoryFile* CSummaryController::AddToHistory(CSummary& summary, const std::wstring& text)
{
    CHistoryFile* entry = m_history.Add(std::make_unique<CHistoryFile>(summary, text));
    if (entry != nullptr)
        m_host.ShowNewHistoryEntry(entry);
    return entry;
}

bool CSummaryController::UpdateInHistory(const CHistoryFile& fresh)
{
    if (!m_historyLoaded)
        return false;
    CHistoryFile* entry = m_history.Overwrite(fresh);
    if (entry == nullptr)
        return false;
    HistoryDocUpdate(entry);
    return true;
}

bool CSummaryController::HistoryDocDelete(const std::vector<CHistoryFile*>& entries,
                                          const CHistoryList::ReleaseEntries& release)
{
    std::set<int> idents;
    for (const CHistoryFile* entry : entries) {
        if (!m_history.Contains(entry)) {
            NsGlobal::Assert(false, __LINE__, "CMainFrame::HistoryDocDelete", kPlaceFile);
            continue;
        }
        idents.insert(entry->GetIdent());
    }
    return RemoveFromHistory(idents, release);
}

bool CSummaryController::HistoryDocDeleteOne(CHistoryFile* entry, const CHistoryList::ReleaseEntries& release)
{
    if (!m_history.Contains(entry)) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::HistoryDocDeleteOne", kPlaceFile);
        return false;
    }
    return RemoveFromHistory({entry->GetIdent()}, release);
}

bool CSummaryController::RemoveFromHistory(const std::set<int>& idents, const CHistoryList::ReleaseEntries& release)
{
    return m_history.Delete(idents, [&](const std::vector<CHistoryFile*>& entries) {
        // The entries' windows close and nothing keeps them: they are deleted once this returns.
        for (CHistoryFile* entry : entries)
            HistoryDocClose(entry);
        for (CDocSummary* doc : GetSummaryDocuments())
            doc->DetachDeletedHistory(idents);
        if (release)
            release(entries);
    });
}

CDocHistory* CSummaryController::FindHistoryDoc(const CHistoryFile* entry) const
{
    for (const auto& window : m_windows) {
        if (window->history && !window->closing && window->history->GetHistoryFile() == entry)
            return window->history.get();
    }
    return nullptr;
}

void CSummaryController::HistoryDocOpen(CHistoryFile* entry)
{
    if (entry == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CQuilletApp::HistoryDocOpen", kAppFile);
        return;
    }
    if (m_end.IsEnding())
        return;
    if (CDocHistory* open = FindHistoryDoc(entry)) {
        m_host.ActivateWindow(*open);
        return;
    }
    auto window = std::make_unique<Window>();
    window->history = std::make_unique<CDocHistory>();
    CDocHistory* doc = window->history.get();
    doc->Attach(entry);
    if (!OpenWindowOf(std::move(window))) {
        NsGlobal::Assert(false, __LINE__, "CQuilletApp::HistoryDocOpen", kAppFile);
        return;
    }
    MarkShown(*doc);
    ShowActive(*doc);
}

void CSummaryController::HistoryDocUpdate(CHistoryFile* entry)
{
    if (entry == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CQuilletApp::HistoryDocUpdate", kAppFile);
        return;
    }
    // The window shows the entry as it is now: its title (it may have been renamed) and its page.
    if (CDocHistory* doc = FindHistoryDoc(entry)) {
        doc->TitleChange();
        doc->RefreshViews();
    }
}

void CSummaryController::HistoryDocClose(CHistoryFile* entry)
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

bool CSummaryController::HistoryDocRename(CHistoryFile* entry, const std::wstring& title)
{
    if (!m_history.Contains(entry)) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::HistoryDocRename", kPlaceFile);
        return false;
    }
    if (!m_history.Rename(entry->GetIdent(), title))
        return false;
    if (FindHistoryDoc(entry) != nullptr) {
        HistoryDocUpdate(entry);
        m_host.RepaintRibbon();
    }
    return true;
}

int CSummaryController::ReloadHistoryItem(int ident)
{
    if (!m_historyLoaded)
        return 0;
    if (ident == m_history.GetCurrentIdent())
        return 1;
    // The file as it is now, read apart from the list's own store.
    std::vector<CHistoryFile*> read;
    std::string err;
    CHistoryStore store(m_history.GetPath());
    if (store.Load(read, err) != 0)
        GetLog()->Error(err);
    std::unique_ptr<CHistoryFile> fresh;
    for (CHistoryFile* entry : read) {
        if (entry->GetIdent() == ident && !fresh)
            fresh.reset(entry);
        else
            delete entry;
    }
    if (!fresh) {
        GetLog()->Error("Cannot reload history item '" + std::to_string(ident) + "': the history file holds none.");
        return 0;
    }
    bool added = false;
    CHistoryFile* entry = m_history.Reload(std::move(fresh), added);
    ShowReloadedHistoryEntry(entry, added);
    return 1;
}

void CSummaryController::ShowReloadedHistoryEntry(CHistoryFile* entry, bool added)
{
    if (added) {
        m_host.ShowNewHistoryEntry(entry);
    } else {
        m_host.ShowUpdatedHistoryEntry(entry);
        HistoryDocUpdate(entry);
    }
}

// ---- ending ----

void CSummaryController::CancelRequest()
{
    if (m_exchangeRunning)
        m_host.CancelExchange();
}

bool CSummaryController::CloseAllWindows()
{
    // Taken first: a host may end a window at once.
    std::vector<CDocumentBase*> docs;
    for (const auto& window : m_windows)
        docs.push_back(window->Doc());
    for (CDocumentBase* doc : docs)
        CloseWindowNow(*doc);
    return m_windows.empty();
}
