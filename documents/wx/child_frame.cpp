#include "documents/wx/child_frame.h"

#include "documents/doc_history.h"
#include "documents/doc_summary.h"
#include "documents/export.h"
#include "foundation/notices.h"
#include "platform/wx/browser.h"
#include "res/command_ids.h"
#include "shell/app.h"
#include "shell/dlg_export.h"

namespace {
unsigned g_nextSerial = 1;
}  // namespace

bool CSummaryCloseDocument::IsModified() const
{
    return m_doc.IsModified();
}

bool CSummaryCloseDocument::SaveAndContinue()
{
    return m_doc.SaveAndContinue();
}

bool CSummaryCloseDocument::SaveToHistory()
{
    return m_doc.SaveToHistory();
}

void CSummaryCloseDocument::SetDiscardChanges()
{
    m_doc.SetDiscardChanges();
}

std::wstring CSummaryCloseDocument::GetSummaryTitle() const
{
    return m_doc.GetSummaryTitle();
}

CChildFrame::CChildFrame(wxAuiMDIParentFrame* parent, std::unique_ptr<CDocSummary> doc)
    : m_summaryDoc(std::move(doc))
{
    // Created here rather than by the base's constructor, so that the window is realized as this class.
    Create(parent, wxID_ANY, wxString());
    Init();
    if (m_summaryDoc) {
        m_summaryDoc->SetFrame(this);
        // The program asks about it when it closes.
        m_closeDoc = std::make_unique<CSummaryCloseDocument>(*m_summaryDoc);
        if (CQuilletApp* app = GetQuilletApp())
            app->AddSummaryDocument(m_closeDoc.get());
    }
}

CChildFrame::CChildFrame(wxAuiMDIParentFrame* parent)
{
    Create(parent, wxID_ANY, wxString());
    Init();
}

CChildFrame::~CChildFrame()
{
    // The view goes while the document it shows still exists.
    DestroyChildren();
    m_view = nullptr;
    m_childView = nullptr;
    if (m_closeDoc) {
        if (CQuilletApp* app = GetQuilletApp())
            app->RemoveSummaryDocument(m_closeDoc.get());
    }
    if (m_summaryDoc) {
        m_summaryDoc->SetFrame(nullptr);
        m_summaryDoc->OnCloseDocument();
    }
}

void CChildFrame::Init()
{
    m_serial = g_nextSerial++;
    Bind(wxEVT_CLOSE_WINDOW, &CChildFrame::OnClose, this);
    Bind(wxEVT_SIZE, &CChildFrame::OnSize, this);
    Bind(wxEVT_ACTIVATE, &CChildFrame::OnActivate, this);
    Bind(wxEVT_MENU, &CChildFrame::OnSaveToHistory, this, QCmd::ID_SAVE_TO_HISTORY);
    Bind(wxEVT_MENU, &CChildFrame::OnExport, this, QCmd::ID_FILE_EXPORT);
    Bind(wxEVT_MENU, &CChildFrame::OnSendMail, this, QCmd::ID_FILE_SEND_MAIL);
    Bind(wxEVT_UPDATE_UI, &CChildFrame::OnUpdateSendMail, this, QCmd::ID_FILE_SEND_MAIL);
}

void CChildFrame::SetView(wxWindow* window, IChildView* view)
{
    m_view = window;
    m_childView = view;
    if (m_view != nullptr)
        m_view->SetSize(GetClientSize());
}

CDocumentBase* CChildFrame::GetDocument() const
{
    return m_summaryDoc.get();
}

bool CChildFrame::IsDocumentModified() const
{
    return m_summaryDoc && m_summaryDoc->IsModified();
}

void CChildFrame::OnDocumentTitle(const std::wstring& title)
{
    SetTitle(wxString(title));
}

bool CChildFrame::IsFrom(const wxEvent& event, const wxWindow* window) const
{
    if (window == nullptr)
        return false;
    for (auto* from = wxDynamicCast(event.GetEventObject(), wxWindow); from != nullptr; from = from->GetParent()) {
        if (from == window)
            return true;
        if (from == this)
            return false;
    }
    return false;
}

bool CChildFrame::TryBefore(wxEvent& event)
{
    // Commands from the frame's ribbon, menus and keys reach the view first, as they would in a document
    // window; a view's own events have been through it already.
    const wxEventType type = event.GetEventType();
    if (m_view != nullptr && (type == wxEVT_MENU || type == wxEVT_UPDATE_UI) && !IsFromView(event)) {
        if (m_view->GetEventHandler()->ProcessEventLocally(event))
            return true;
    }
    return wxAuiMDIChildFrame::TryBefore(event);
}

bool CChildFrame::TryAfter(wxEvent& event)
{
    // The main frame offers its events to the active window first and handles them itself afterwards: such
    // an event goes no further up from here. (Above lies the frame's tab control, which would take the page
    // notices of another tab control, the panes', for its own.)
    if (!IsFrom(event, this))
        return false;
    return wxAuiMDIChildFrame::TryAfter(event);
}

void CChildFrame::OnClose(wxCloseEvent& event)
{
    // The close question of a summary: Cancel, or a store that failed, keeps the window.
    if (event.CanVeto() && m_summaryDoc && !m_summaryDoc->SaveModified()) {
        event.Veto();
        return;
    }
    if (m_childView != nullptr)
        m_childView->OnCloseView();
    Destroy();
}

void CChildFrame::OnSize(wxSizeEvent& event)
{
    if (m_view != nullptr)
        m_view->SetSize(GetClientSize());
    event.Skip();
}

void CChildFrame::OnActivate(wxActivateEvent& event)
{
    // The tab control tells the window before it makes it the frame's active child: the view hears of
    // it once the change is complete.
    const bool active = event.GetActive();
    CallAfter([this, active] {
        if (m_childView != nullptr)
            m_childView->OnActivateView(active);
    });
    event.Skip();
}

void CChildFrame::OnSaveToHistory(wxCommandEvent&)
{
    if (m_summaryDoc)
        m_summaryDoc->OnSaveToHistory();
}

void CChildFrame::OnExport(wxCommandEvent&)
{
    if (m_summaryDoc)
        m_summaryDoc->OnExport(&NsExportDialog::AskTarget);
    else if (CDocHistory* history = GetHistoryDocument())
        history->Export(&NsExportDialog::AskTarget);
}

void CChildFrame::OnSendMail(wxCommandEvent&)
{
    std::wstring subject;
    std::wstring body;
    bool composed = false;
    if (m_summaryDoc)
        composed = m_summaryDoc->ComposeMail(subject, body);
    else if (CDocHistory* history = GetHistoryDocument())
        composed = history->ComposeMail(subject, body);
    // The message goes to the user's mail program as a mailto: address, every field percent-encoded. A mail
    // program that could not be started is told (the log has the reason), not passed over in silence.
    if (composed && !NsLink::OpenMail(NsMailText::MailtoAddress(subject, body)))
        NsGlobal::GetNotices().Alert(L"The mail program could not be started.", NsNotice::AlertError, 1);
}

void CChildFrame::OnUpdateSendMail(wxUpdateUIEvent& event)
{
    event.Enable(NsLink::HasMailHandler());
}

CChildFrameHistory::CChildFrameHistory(wxAuiMDIParentFrame* parent, std::unique_ptr<CDocHistory> doc)
    : CChildFrame(parent), m_historyDoc(std::move(doc))
{
    if (m_historyDoc)
        m_historyDoc->SetFrame(this);
}

CChildFrameHistory::~CChildFrameHistory()
{
    DestroyChildren();
    if (m_historyDoc)
        m_historyDoc->SetFrame(nullptr);
}

CDocumentBase* CChildFrameHistory::GetDocument() const
{
    return m_historyDoc.get();
}
