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
#include "foundation/strings.h"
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

// A summary's history that writes each store of the summary to a shared log ("store:<index>") and can refuse
// them.
class LoggingSite : public RecordingSite {
public:
    LoggingSite(int index, bool fails, std::vector<std::string>& log) : m_name(std::to_string(index)), m_log(log) { failWrites = fails; }
    CHistoryFile* AddToHistory(CSummary& summary, const std::wstring& text) override
    {
        m_log.push_back("store:" + m_name);
        return RecordingSite::AddToHistory(summary, text);
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// The program's notices, scripted, that write a summary's own question to a shared log ("ask1:<index>", by the
// summaries' titles).
class LoggingNotices : public ScriptedNotices {
public:
    LoggingNotices(const std::vector<std::unique_ptr<CDocSummary>>& docs, std::vector<std::string>& log) : m_docs(docs), m_log(log) {}
    int MessageBox(const std::wstring& text, unsigned style, const std::wstring& caption) override
    {
        for (std::size_t i = 0; i < m_docs.size(); ++i) {
            if (text.find(m_docs[i]->GetSummaryTitle()) != std::wstring::npos)
                m_log.push_back("ask1:" + std::to_string(i));
        }
        return ScriptedNotices::MessageBox(text, style, caption);
    }

private:
    const std::vector<std::unique_ptr<CDocSummary>>& m_docs;
    std::vector<std::string>& m_log;
};

// A modified summary document of the fixture reply, named by its index ("report <index>.txt"), over its site.
inline std::unique_ptr<CDocSummary> MakeModifiedDocument(int index, ISummaryDocumentSite* site)
{
    auto summary = std::make_unique<CSummary>();
    summary->Create(L"/docs/report " + std::to_wstring(index) + L".txt", SOURCE_FILE, 5, false);
    std::string text;
    NsGlobal::ReadFileToString(std::string(QUILLET_TEST_DATA_DIR) + "/summary_reply.xml", text);
    std::string err;
    summary->AttachXMLString(text, err);
    auto doc = std::make_unique<CDocSummary>(site);
    doc->AttachSummary(std::move(summary));
    return doc;
}

}  // namespace DocTest
