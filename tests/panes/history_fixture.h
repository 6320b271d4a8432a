// The history pane's side of the tests: the frame's part played by a history list in a file of its own,
// and questions answered as a test tells.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "documents/history_list.h"
#include "foundation/notices.h"
#include "foundation/strings.h"
#include "panes/logic/pane_history_content.h"

namespace PaneFixture {

// Answers every question as told and records it.
class AnsweringNotices : public INotices {
public:
    AnsweringNotices() { NsGlobal::SetNotices(this); }
    ~AnsweringNotices() override { NsGlobal::SetNotices(nullptr); }
    void Alert(const std::wstring&, int, int) override {}
    int MessageBox(const std::wstring& text, unsigned, const std::wstring&) override
    {
        questions.push_back(NsGlobal::ToStdString(text));
        return answer;
    }
    int answer = NsNotice::IDYES;
    std::vector<std::string> questions;
};

// The frame's part: the history list in a file of its own; writes can be made to fail.
class ListHost : public IHistoryPaneHost {
public:
    explicit ListHost(const std::string& path) : list(path) { list.Load(); }
    void QueryHistory(const CHistoryFilter& filter, std::vector<CHistoryFile*>& out) override { list.Query(filter, out); }
    CHistoryFile* FindHistoryEntry(int ident) override { return list.FindByIdent(ident); }
    bool DeleteHistoryEntries(const std::vector<CHistoryFile*>& entries, const CHistoryList::ReleaseEntries& release) override
    {
        if (failWrites)
            return false;
        std::set<int> idents;
        for (const CHistoryFile* entry : entries)
            idents.insert(entry->GetIdent());
        return list.Delete(idents, release);
    }
    bool RenameHistoryEntry(CHistoryFile* entry, const std::wstring& title) override
    {
        return !failWrites && list.Rename(entry->GetIdent(), title);
    }
    void OpenHistoryEntry(CHistoryFile* entry) override { opened.push_back(entry->GetIdent()); }

    CHistoryList list;
    bool failWrites = false;
    std::vector<int> opened;
};

}  // namespace PaneFixture
