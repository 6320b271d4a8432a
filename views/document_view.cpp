#include "views/document_view.h"

#include <wx/webview.h>

#include "foundation/errors.h"
#include "platform/wx/window_message.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "shell/main_frame.h"
#include "views/page_bridge.h"

CDocumentView::CDocumentView(CChildFrame* frame, const char* func, const char* sourceFile)
{
    if (g_pMainFrame != nullptr)
        g_pMainFrame->IncChildCount();
    Create(frame, wxID_ANY, wxDefaultPosition, frame->GetClientSize(), wxCLIP_CHILDREN | wxBORDER_NONE);
    m_page = CPageBridge::Create(this, wxID_ANY, wxDefaultPosition, GetClientSize());
    NsGlobal::Assert(m_page != nullptr, __LINE__, func, sourceFile);
    if (m_page) {
        m_page->SetEventSink([this](const PageEvent& event) {
            if (event.kind == PageEvent::HelpKey) {
                // F1 in the page asks for the program's help, as F1 anywhere else does.
                if (g_pMainFrame != nullptr) {
                    wxCommandEvent help(wxEVT_MENU, QCmd::ID_HELP);
                    g_pMainFrame->GetEventHandler()->AddPendingEvent(help);
                }
                return;
            }
            OnPageEvent(event);
        });
    }
    Bind(wxEVT_SIZE, &CDocumentView::OnSize, this);
}

CDocumentView::~CDocumentView()
{
    // No page call from here: the page goes with the window.
    if (m_page)
        m_page->SetEventSink(nullptr);
    if (g_pMainFrame != nullptr)
        NsMessage::PostMessage(g_pMainFrame, QMsg::WM_MDIDESTROY);
}

void CDocumentView::OnCloseView()
{
    // The page answers in the order it was asked: once this call has its answer, so have all before it.
    if (m_page && m_page->IsAlive() && m_page->IsReady() && !CPageBridge::IsCallWaiting()) {
        JsonValue answer;
        m_page->Call("ping", JsonArray(), answer);
    }
}

void CDocumentView::OnSize(wxSizeEvent& event)
{
    if (m_page && m_page->GetWebView() != nullptr)
        m_page->GetWebView()->SetSize(GetClientSize());
    event.Skip();
}
