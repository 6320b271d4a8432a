// The windows around the summary controller as a test plays them, behaving as the main frame does: a window
// made for a document reports its activation at once; a window that closes is destroyed only at the next turn
// of the outermost loop (Pump), and then reports its end; when the active window goes, the one left last
// becomes active. Posted work and work that waits for the outermost loop run in Pump only, never inside a
// road. Each exchange with the service runs for real (against the test's stand-in), on the test's thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "documents/doc_history.h"
#include "documents/doc_summary.h"
#include "documents/history_file.h"
#include "foundation/onl_sum_config.h"
#include "foundation/strings.h"
#include "shell/logic/save_all.h"
#include "shell/logic/summary_controller.h"
#include "shell/logic/summary_host.h"

namespace ControllerTest {

// Every host the controller's parts ask, played by one object (SummaryHosts::Of).
class FakeSummaryHost : public ISummaryWindowHost,
                        public ISummaryLoopHost,
                        public ISummaryRequestHost,
                        public ISummaryProgressHost,
                        public ISummaryEndingHost,
                        public ISummaryPanesHost,
                        public ISummaryBarsHost {
public:
    // The controller the windows report to.
    CSummaryController* controller = nullptr;

    // ---- windows ----
    struct Window {
        CDocumentBase* doc;
        bool closing;
    };
    bool OpenWindow(CDocSummary& doc) override { return Open(doc); }
    bool OpenWindow(CDocHistory& doc) override { return Open(doc); }
    void ActivateWindow(const CDocumentBase& doc) override
    {
        if (Window* window = Find(&doc); window != nullptr && !window->closing)
            UserActivates(*window->doc);
    }
    void CloseWindow(const CDocumentBase& doc) override
    {
        Window* window = Find(&doc);
        if (window == nullptr || window->closing)
            return;
        window->closing = true;
        if (onClose)
            onClose(doc);
        CDocumentBase* going = window->doc;
        m_safe.push_back([this, going] { Destroy(going); });
    }
    void RefreshWindowTabs() override { ++tabRefreshes; }
    void EndMainWindow() override { ++mainWindowEnds; }
    void CloseMainWindow() override
    {
        ++closeRequests;
        // As the frame's close does: the controller's exit, vetoed when it answers false.
        m_posted.push_back([this] { lastCloseAllowed = controller->GetEnding().OnMainWindowClose(true); });
    }

    // ---- when work runs ----
    void Post(std::function<void()> work) override { m_posted.push_back(std::move(work)); }
    void RunWhenSafe(std::function<void()> work) override { m_safe.push_back(std::move(work)); }
    bool IsNested() const override { return nested; }

    // ---- requests ----
    void ShowProgress(bool show) override
    {
        progressShown = show;
        if (show)
            ++progressShows;
    }
    void ShowBusy(bool busy) override
    {
        busyDepth += busy ? 1 : -1;
        if (busy)
            ++busyShows;
    }
    int RunExchange(SummarizeJob&& job, std::string& reply, std::wstring& err) override
    {
        ++exchanges;
        lastJob = job;
        m_cancel = false;
        // What happens while the request's own loop runs (a signal, a close, a message).
        if (duringExchange) {
            auto during = duringExchange;
            duringExchange = nullptr;
            during();
        }
        return NsSummarize::RunExchange(job, &m_cancel, reply, err);
    }
    void CancelExchange() override
    {
        m_cancel = true;
        ++cancels;
    }

    // ---- dialogs ----
    bool AskSessionKey() override
    {
        ++keyQuestions;
        if (keyToGive.empty() || config == nullptr)
            return false;
        config->SetString("sessionkey", keyToGive);
        return true;
    }
    bool AskServerAddress(std::wstring&) override
    {
        ++serverQuestions;
        return false;
    }
    bool AskURL(std::wstring& url) override
    {
        url = urlAnswer;
        return !url.empty();
    }
    bool AskFileToSummarize(std::wstring& path) override
    {
        path = fileAnswer;
        return !path.empty();
    }
    int AskSaveAll(const std::wstring& title) override
    {
        saveAllTitles.push_back(title);
        if (saveAllAnswers.empty())
            return SAVEALL_CANCEL;
        const int answer = saveAllAnswers.front();
        saveAllAnswers.pop_front();
        return answer;
    }
    bool IsQuestionOpen() const override { return questionOpen; }
    void EndQuestions() override
    {
        ++questionEnds;
        questionOpen = false;
    }

    // ---- the frame ----
    void ShowInPanes(CSummary* summary) override
    {
        panes = summary;
        ++paneFills;
    }
    void RefillConceptPane(CSummary*) override { ++paneRefills; }
    void RefillNamedEntityPane(CSummary*) override { ++paneRefills; }
    void UpdateNamedEntityTypeFilter() override {}
    void ShowNewHistoryEntry(CHistoryFile* entry) override { newEntries.push_back(entry); }
    void ShowUpdatedHistoryEntry(CHistoryFile* entry) override { updatedEntries.push_back(entry); }
    void SetStatus(SummaryStatus value) override { status = value; }
    void RepaintRibbon() override {}
    void BringToFront() override { ++broughtToFront; }
    void AddRecentFile(const std::wstring& path) override
    {
        RemoveRecentFile(path);
        recent.insert(recent.begin(), path);
    }
    void RemoveRecentFile(const std::wstring& path) override
    {
        recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
    }
    bool GetClipboardText(std::wstring& text) override
    {
        text = clipboard;
        return !clipboard.empty();
    }

    // ---- the test's hands ----
    // The outermost loop turns until nothing is left to run.
    void Pump()
    {
        for (int turn = 0; turn < 100 && (!m_posted.empty() || !m_safe.empty()); ++turn) {
            while (!m_posted.empty()) {
                auto work = std::move(m_posted.front());
                m_posted.pop_front();
                work();
            }
            std::deque<std::function<void()>> safe;
            safe.swap(m_safe);
            for (auto& work : safe)
                work();
        }
    }
    // The user picks a window's tab, or closes it with its tab's close button: the owner's answer.
    void UserActivates(CDocumentBase& doc)
    {
        active = &doc;
        controller->GetWindows().OnWindowActivated(doc);
    }
    bool UserCloses(CDocumentBase& doc) { return controller->GetWindows().OnWindowClose(doc, true); }
    std::size_t OpenCount() const
    {
        return static_cast<std::size_t>(
            std::count_if(windows.begin(), windows.end(), [](const Window& w) { return !w.closing; }));
    }

    OnlSumConfig* config = nullptr;
    std::vector<Window> windows;
    CDocumentBase* active = nullptr;
    bool refuseWindows = false;
    std::function<void(const CDocumentBase&)> onClose;  // told when a window begins to close
    std::vector<std::wstring> destroyedTitles;
    int tabRefreshes = 0;
    int mainWindowEnds = 0;
    int closeRequests = 0;
    bool lastCloseAllowed = false;
    bool nested = false;  // a nested loop runs (set by a test)

    bool progressShown = false;
    int progressShows = 0;
    int busyDepth = 0;  // the wait cursor shows while above 0
    int busyShows = 0;
    int exchanges = 0;
    int cancels = 0;
    SummarizeJob lastJob;
    std::function<void()> duringExchange;

    int keyQuestions = 0;
    std::string keyToGive;
    int serverQuestions = 0;
    std::wstring urlAnswer;
    std::wstring fileAnswer;
    std::deque<int> saveAllAnswers;
    std::vector<std::wstring> saveAllTitles;
    bool questionOpen = false;
    int questionEnds = 0;

    CSummary* panes = nullptr;
    int paneFills = 0;
    int paneRefills = 0;
    std::vector<CHistoryFile*> newEntries;
    std::vector<CHistoryFile*> updatedEntries;
    SummaryStatus status = SummaryStatus::None;
    int broughtToFront = 0;
    std::vector<std::wstring> recent;
    std::wstring clipboard;

private:
    bool Open(CDocumentBase& doc)
    {
        if (refuseWindows)
            return false;
        windows.push_back({&doc, false});
        // A new window is made the active one and says so at once.
        UserActivates(doc);
        return true;
    }
    Window* Find(const CDocumentBase* doc)
    {
        for (Window& window : windows) {
            if (window.doc == doc)
                return &window;
        }
        return nullptr;
    }
    void Destroy(CDocumentBase* doc)
    {
        const auto it = std::find_if(windows.begin(), windows.end(), [&](const Window& w) { return w.doc == doc; });
        if (it == windows.end())
            return;
        windows.erase(it);
        destroyedTitles.push_back(doc->GetTitle());
        controller->GetWindows().OnWindowDestroyed(*doc);
        // The tabs make the window left last the active one.
        if (active == doc) {
            active = nullptr;
            for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
                if (!w->closing) {
                    UserActivates(*w->doc);
                    break;
                }
            }
        }
    }

    std::deque<std::function<void()>> m_posted;
    std::deque<std::function<void()>> m_safe;
    std::atomic<bool> m_cancel{false};
};

}  // namespace ControllerTest
