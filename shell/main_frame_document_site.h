// What a summary document asks of the program, answered by the main frame: its history list stores and
// overwrites entries, and a change of the document's modified state reaches the frame as WM_SUMMARYMODIFIED.
#pragma once

#include "documents/doc_summary.h"

class CMainFrame;

class CMainFrameDocumentSite : public ISummaryDocumentSite {
public:
    // The frame outlives the site's use.
    explicit CMainFrameDocumentSite(CMainFrame* frame) : m_frame(frame) {}

    CHistoryFile* AddToHistory(CSummary& summary, const std::wstring& text) override;
    bool UpdateInHistory(const CHistoryFile& fresh) override;
    void OnSummaryModified() override;

private:
    CMainFrame* m_frame;
};
