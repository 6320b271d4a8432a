// Stand-ins for what a document talks to: the program's notices (scripted answers), the history list and
// main frame (a recording site that can be told to fail) and the view (a page text and a call log).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "documents/doc_summary.h"
#include "documents/history_file.h"
#include "foundation/notices.h"
#include "model/summary.h"

namespace DocTest {

// Answers message boxes from a script and records what was asked.
class ScriptedNotices : public INotices {
public:
    ScriptedNotices() { NsGlobal::SetNotices(this); }
    ~ScriptedNotices() override { NsGlobal::SetNotices(nullptr); }
    ScriptedNotices(const ScriptedNotices&) = delete;
    ScriptedNotices& operator=(const ScriptedNotices&) = delete;

    void Alert(const std::wstring& text, int, int) override { alerts.push_back(text); }
    int MessageBox(const std::wstring& text, unsigned style, const std::wstring& caption) override
    {
        questions.push_back(text);
        styles.push_back(style);
        captions.push_back(caption);
        if (answers.empty())
            return NsNotice::IDCANCEL;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<int> answers;
    std::vector<std::wstring> questions;
    std::vector<unsigned> styles;
    std::vector<std::wstring> captions;
    std::vector<std::wstring> alerts;
};

// The history list and the main frame as the document sees them, recording what they were asked and able
// to refuse every write; entries are owned here.
class RecordingSite : public ISummaryDocumentSite {
public:
    CHistoryFile* AddToHistory(CSummary& summary, const std::wstring& text) override
    {
        ++addCalls;
        if (failWrites)
            return nullptr;
        auto entry = std::make_unique<CHistoryFile>(summary, text);
        entry->SetIdent(static_cast<int>(entries.size()));
        entries.push_back(std::move(entry));
        return entries.back().get();
    }
    bool UpdateInHistory(const CHistoryFile& fresh) override
    {
        ++updateCalls;
        if (failWrites)
            return false;
        for (auto& entry : entries) {
            if (entry->GetIdent() == fresh.GetIdent()) {
                *entry = fresh;
                written.push_back(std::make_unique<CHistoryFile>(fresh));
                return true;
            }
        }
        return false;
    }
    void OnSummaryModified() override { ++modifiedReports; }

    bool failWrites = false;
    int addCalls = 0;
    int updateCalls = 0;
    int modifiedReports = 0;
    std::vector<std::unique_ptr<CHistoryFile>> entries;
    std::vector<std::unique_ptr<CHistoryFile>> written;  // copies of what each overwrite recorded
};

// A page as the document sees it: its summary text (when loaded) and what it was asked to do.
class RecordingView : public ISummaryView {
public:
    bool GetSummaryContent(std::wstring& text) override
    {
        if (!loaded)
            return false;
        text = pageText;
        return true;
    }
    void HighlightWords() override { calls.push_back(L"highlight"); }
    void OnUpdate(int hint) override { calls.push_back(L"update " + std::to_wstring(hint)); }
    void ClearHighlight() override { calls.push_back(L"clear"); }
    bool GetPageHtml(std::wstring& html) override
    {
        calls.push_back(L"html");
        if (!loaded)
            return false;
        html = pageHtml;
        return true;
    }
    void LockEditing() override { calls.push_back(L"lock"); }
    void RestoreEditing() override { calls.push_back(L"restore"); }

    bool loaded = true;
    std::wstring pageText;
    std::wstring pageHtml;
    std::vector<std::wstring> calls;
};

}  // namespace DocTest
