// The documents of a test's main frame, reached the way the tests name them: the frame's controller opens,
// finds and closes them, the frame's document windows hold them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "documents/doc_history.h"
#include "documents/doc_summary.h"
#include "documents/wx/child_frame.h"
#include "documents/wx/document_windows.h"
#include "model/summary.h"
#include "shell/main_frame.h"

namespace UiTest {

class FrameDocuments {
public:
    explicit FrameDocuments(CMainFrame* frame) : m_frame(frame) {}

    // A new summary window for the summary (made the active one); null when none could be made.
    CDocSummary* OpenSummary(std::unique_ptr<CSummary> summary)
    {
        std::wstring err;
        if (Controller().GetRoads().OpenSummaryWindow(std::move(summary), {}, {}, err) != 0)
            return nullptr;
        return Controller().GetWindows().GetActiveSummaryDocument();
    }
    std::vector<CDocSummary*> GetSummaryDocuments() const { return Controller().GetWindows().GetSummaryDocuments(); }
    void HistoryDocOpen(CHistoryFile* entry) { Controller().GetHistory().HistoryDocOpen(entry); }
    CDocHistory* FindHistoryDoc(const CHistoryFile* entry) const { return Controller().GetHistory().FindHistoryDoc(entry); }
    void HistoryDocClose(CHistoryFile* entry) { Controller().GetHistory().HistoryDocClose(entry); }
    std::vector<CChildFrame*> GetChildFrames() const { return m_frame->GetDocumentWindows().GetChildFrames(); }
    // Makes the document's window the active one; false when it has none.
    bool ActivateDocumentFrame(const CDocumentBase* doc)
    {
        if (doc == nullptr || m_frame->GetDocumentWindows().FindWindow(*doc) == nullptr)
            return false;
        m_frame->GetDocumentWindows().ActivateWindow(*doc);
        return true;
    }

private:
    CSummaryController& Controller() const { return m_frame->GetController(); }

    CMainFrame* m_frame;
};

}  // namespace UiTest
