// The one place that opens, finds and closes the summary and history documents. The application is the
// host in the program; window tests supply their own. Documents live in the shell's tabbed child windows,
// so every call is made on the user-interface thread.
#pragma once

#include <set>
#include <vector>

class CDocHistory;
class CDocSummary;
class CHistoryFile;

class IDocumentHost {
public:
    virtual ~IDocumentHost() = default;

    // Opens a new, empty summary window and gives its document (the caller attaches the summary), or null
    // when no window could be made.
    virtual CDocSummary* NewSummaryDocument() = 0;
    // The open history document showing this very entry, or null.
    virtual CDocHistory* FindHistoryDoc(const CHistoryFile* entry) = 0;
    // Brings the entry's history window forward, opening one when there is none.
    virtual void HistoryDocOpen(CHistoryFile* entry) = 0;
    // Redraws the entry's history window, when one is open.
    virtual void HistoryDocUpdate(CHistoryFile* entry) = 0;
    // Closes the entry's history window, when one is open.
    virtual void HistoryDocClose(CHistoryFile* entry) = 0;
    // Tells every summary document that these history entries are gone.
    virtual void OnHistoryDocDelete(const std::set<int>& idents) = 0;
    // The open summary documents, in the order they were opened.
    virtual std::vector<CDocSummary*> GetSummaryDocuments() const = 0;
};
