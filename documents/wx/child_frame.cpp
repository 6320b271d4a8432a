#include "documents/wx/child_frame.h"

#include "documents/doc_history.h"
#include "documents/doc_summary.h"
#include "documents/export.h"
#include "documents/wx/dlg_export.h"
#include "foundation/notices.h"
#include "foundation/strings.h"
#include "platform/wx/accessible.h"
#include "platform/wx/browser.h"
#include "res/command_ids.h"

namespace {
unsigned g_nextSerial = 1;
}  // namespace

CChildFrame::CChildFrame(wxAuiMDIParentFrame* parent, CDocSummary* doc, IDocumentOwner* owner)
    : m_summaryDoc(doc), m_owner(owner)
{
    // Created here rather than by the base's constructor, so that the window is realized as this class.
    Create(parent, wxID_ANY, wxString());
    Init();
    if (m_summaryDoc != nullptr)
        m_summaryDoc->SetFrame(this);
}

CChildFrame::CChildFrame(wxAuiMDIParentFrame* parent, IDocumentOwner* owner) : m_owner(owner)
{
    Create(parent, wxID_ANY, wxString());
    Init();
}

CChildFrame::~CChildFrame()
{
    ReportDestroyed();
}

void CChildFrame::ReportDestroyed()
{
    if (m_reported)
        return;
    m_reported = true;
    // The view goes while the document it shows still exists; then the owner may let the document go.
    DestroyChildren();
    m_view = nullptr;
    m_childView = nullptr;
    CDocumentBase* doc = GetDocument();
    if (doc != nullptr) {
        doc->SetFrame(nullptr);
        if (m_owner != nullptr)
            m_owner->OnWindowDestroyed(*doc);
    }
}

void CChildFrame::Init()
{
    m_serial = g_nextSerial++;
    // Screen readers name the window by its title.
    NsAccessible::DescribeLive(this, [this] { return GetTitle(); }, NsAccessible::Role::Panel);
    Bind(wxEVT_CLOSE_WINDOW, &CChildFrame::OnClose, this);
    Bind(wxEVT_SIZE, &CChildFrame::OnSize, this);
    Bind(wxEVT_ACTIVATE, &CChildFrame::OnActivate, this);
    Bind(wxEVT_MENU, &CChildFrame::OnSaveToHistory, this, QCmd::ID_SAVE_TO_HISTORY);
    // Ctrl+W: the window closes as by its tab's close button, with its question.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, QCmd::ID_FILE_CLOSE);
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
    return m_summaryDoc;
}

bool CChildFrame::IsDocumentModified() const
{
    return m_summaryDoc != nullptr && m_summaryDoc->IsModified();
}

void CChildFrame::OnDocumentTitle(const std::wstring& title)
{
    SetTitle(wxString(NsGlobal::ShownText(title)));
}

void CChildFrame::ReportActivated()
{
    if (m_closing)
        return;
    if (m_childView != nullptr)
        m_childView->OnActivateView(true);
    if (m_owner != nullptr && GetDocument() != nullptr)
        m_owner->OnWindowActivated(*GetDocument());
}

void CChildFrame::BeginClose()
{
    if (m_closing)
        return;
    m_closing = true;
    if (m_childView != nullptr)
        m_childView->BeginClose();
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
    // window; a view's own events have been through it already. A closing window takes none.
    const wxEventType type = event.GetEventType();
    if (m_closing && (type == wxEVT_MENU || type == wxEVT_UPDATE_UI))
        return false;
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
    // The owner asks the close question of a summary and closes the window; Cancel, or a store that failed,
    // keeps it.
    CDocumentBase* doc = GetDocument();
    if (m_owner != nullptr && doc != nullptr) {
        if (!m_owner->OnWindowClose(*doc, event.CanVeto()) && event.CanVeto())
            event.Veto();
        return;
    }
    // A window nobody owns (a test's) goes at once.
    BeginClose();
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
    // The tab control tells the window before it makes it the frame's active child: the view and the owner
    // hear of it once the change is complete.
    if (event.GetActive()) {
        CallAfter([this] { ReportActivated(); });
    } else if (!m_closing && m_childView != nullptr) {
        CallAfter([this] {
            if (!m_closing && m_childView != nullptr)
                m_childView->OnActivateView(false);
        });
    }
    event.Skip();
}

void CChildFrame::OnSaveToHistory(wxCommandEvent&)
{
    if (m_summaryDoc != nullptr)
        m_summaryDoc->OnSaveToHistory();
}

void CChildFrame::OnExport(wxCommandEvent&)
{
    if (m_summaryDoc != nullptr)
        m_summaryDoc->OnExport(&NsExportDialog::AskTarget);
    else if (CDocHistory* history = GetHistoryDocument())
        history->Export(&NsExportDialog::AskTarget);
}

void CChildFrame::OnSendMail(wxCommandEvent&)
{
    std::wstring subject;
    std::wstring body;
    bool composed = false;
    if (m_summaryDoc != nullptr)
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

CChildFrameHistory::CChildFrameHistory(wxAuiMDIParentFrame* parent, CDocHistory* doc, IDocumentOwner* owner)
    : CChildFrame(parent, owner), m_historyDoc(doc)
{
    if (m_historyDoc != nullptr)
        m_historyDoc->SetFrame(this);
}

CChildFrameHistory::~CChildFrameHistory()
{
    // Told here, while the window still is a history window and knows its document.
    ReportDestroyed();
}

CDocumentBase* CChildFrameHistory::GetDocument() const
{
    return m_historyDoc;
}
