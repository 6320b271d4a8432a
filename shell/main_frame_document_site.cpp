/*
 * Forwards a summary document's history requests straight to the main frame and returns its
 * answer, null or false without a frame; a modified change is only posted as a message.
 */
#include "shell/main_frame_document_site.h"

#include "platform/wx/window_message.h"
#include "res/window_messages.h"
#include "shell/main_frame.h"

CHistoryFile* CMainFrameDocumentSite::AddToHistory(CSummary& summary, const std::wstring& text)
{
    return m_frame != nullptr ? m_frame->AddToHistory(summary, text) : nullptr;
}

bool CMainFrameDocumentSite::UpdateInHistory(const CHistoryFile& fresh)
{
    return m_frame != nullptr && m_frame->UpdateInHistory(fresh);
}

void CMainFrameDocumentSite::OnSummaryModified()
{
    NsMessage::PostMessage(m_frame, QMsg::WM_SUMMARYMODIFIED);
}
