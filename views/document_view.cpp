#include "views/document_view.h"

#include <algorithm>

#include <wx/webview.h>

#include "foundation/errors.h"
#include "foundation/log.h"
#include "platform/wx/accessible.h"
#include "platform/wx/window_message.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "views/find_bar.h"
#include "views/logic/zoom.h"
#include "views/page_bridge.h"
#include "views/page_zoom.h"
#include "views/view_site.h"

CDocumentView::CDocumentView(CChildFrame* frame, IViewSite* site, const char* func, const char* sourceFile)
    : m_site(site)
{
    Create(frame, wxID_ANY, wxDefaultPosition, frame->GetClientSize(), wxCLIP_CHILDREN | wxBORDER_NONE);
    m_page = CPageBridge::Create(this, wxID_ANY, wxDefaultPosition, GetClientSize());
    NsGlobal::Assert(m_page != nullptr, __LINE__, func, sourceFile);
    NsAccessible::Name(this, "Page");
    if (m_page && m_page->GetWebView() != nullptr) {
        NsAccessible::Name(m_page->GetWebView(), "Page");
        NsAccessible::NameScrollBars(m_page->GetWebView());
    }
    if (m_page) {
        m_page->SetEventSink([this](const PageEvent& event) {
            if (m_closing)
                return;
            switch (event.kind) {
            case PageEvent::HelpKey:
                // F1 in the page asks for the program's help, as F1 anywhere else does.
                if (wxWindow* target = m_site != nullptr ? m_site->GetCommandWindow() : nullptr) {
                    wxCommandEvent help(wxEVT_MENU, QCmd::ID_HELP);
                    target->GetEventHandler()->AddPendingEvent(help);
                }
                return;
            case PageEvent::Wheel: {
                // Ctrl with the wheel steps the one zoom level of every view.
                CPageZoom page(m_page);
                GetZoomAlgorithm()->OnWheel(event.number, page);
                return;
            }
            case PageEvent::ContextMenu:
                // The program's own menu, or none; never the engine's.
                m_contextMenu.ShowContextMenu(event.point, event.number != 0);
                return;
            case PageEvent::EditKey:
                if (CFindBar::IsFindKey(event.text)) {
                    if (CFindBar* bar = FindBar())
                        bar->OnFindKey(event.text);
                    return;
                }
                OnPageEvent(event);
                return;
            default:
                OnPageEvent(event);
                if (event.kind == PageEvent::Ready && m_filled && !m_closing && m_page) {
                    m_filledSerial = m_page->GetPageSerial();
                    // What the fill posted goes now rather than at the next idle moment.
                    m_page->Flush();
                    GetLog()->Info("Page filled.");
                }
                return;
            }
        });
    }
    Bind(wxEVT_SIZE, &CDocumentView::OnSize, this);
    Bind(EVT_QUILLET_MESSAGE, [this](QuilletMessageEvent& event) {
        if (event.GetMessage() != QMsg::WM_FOCUSDOCUMENT) {
            event.Skip();
            return;
        }
        FocusPage();
        event.SetResult(1);
    });
    Bind(wxEVT_MENU, &CDocumentView::OnPrint, this, QCmd::ID_FILE_PRINT);
    Bind(wxEVT_MENU, &CDocumentView::OnZoomKey, this, QCmd::ID_VIEW_ZOOM_IN, QCmd::ID_VIEW_ZOOM_RESET);
    Bind(wxEVT_UPDATE_UI, &CDocumentView::OnUpdatePrint, this, QCmd::ID_FILE_PRINT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OpenFind(); }, QCmd::ID_EDIT_FIND);
    Bind(wxEVT_UPDATE_UI, &CDocumentView::OnUpdatePrint, this, QCmd::ID_EDIT_FIND);
}

CDocumentView::~CDocumentView()
{
    BeginClose();
    m_contextMenu.Detach();
    // No page call from here: the page goes with the window.
    if (m_page)
        m_page->SetEventSink(nullptr);
}

void CDocumentView::BeginClose()
{
    if (m_closing)
        return;
    m_closing = true;
    // What the page still sends is dropped; a page still loading stops.
    if (m_page)
        m_page->Stop();
}

bool CDocumentView::IsPageFilled() const
{
    // A page loaded again (its page process ended) is filled once its view has filled it again.
    return m_filled && m_page && m_page->IsReady() && m_page->GetPageSerial() == m_filledSerial;
}

bool CDocumentView::CanGoNow() const
{
    // The page's web view drops the answers of scripts that arrive after it has gone (views/webkit_view.h).
    return true;
}

void CDocumentView::FocusPage()
{
    if (m_closing || !m_page || m_page->GetWebView() == nullptr)
        return;
    m_page->GetWebView()->SetFocus();
    m_page->Post("placeCaret");
    m_page->Flush();
}

void CDocumentView::OnSize(wxSizeEvent& event)
{
    LayoutPage();
    event.Skip();
}

void CDocumentView::LayoutPage()
{
    const wxSize size = GetClientSize();
    int top = 0;
    if (m_findBar != nullptr && m_findBar->IsShown()) {
        top = m_findBar->GetBestSize().y;
        m_findBar->SetSize(0, 0, size.x, top);
    }
    if (m_page && m_page->GetWebView() != nullptr)
        m_page->GetWebView()->SetSize(0, top, size.x, std::max(size.y - top, 0));
}

CFindBar* CDocumentView::FindBar()
{
    if (m_findBar == nullptr && m_page && m_page->IsReady()) {
        const std::weak_ptr<CPageBridge> page = m_page;
        m_findBar = new CFindBar(this, [page] { return page.lock(); });
    }
    return m_findBar;
}

void CDocumentView::OpenFind()
{
    if (CFindBar* bar = FindBar())
        bar->OpenWithSelection();
}

bool CDocumentView::GetPageHtml(std::wstring& html)
{
    if (!m_page || !m_page->IsReady() || !m_layout.IsAssigned())
        return false;
    html = m_layout.GetHtmlText();
    return !html.empty();
}

void CDocumentView::ApplyZoom()
{
    if (!m_page || !m_page->IsAlive())
        return;
    CPageZoom page(m_page);
    GetZoomAlgorithm()->ApplyZoom(page);
}

void CDocumentView::OnPageCompleted(int menuId)
{
    ApplyZoom();
    m_contextMenu.Attach(m_page, menuId == NsContextMenu::kNoMenu || m_site == nullptr ? nullptr : m_site->GetCommandWindow(),
                         menuId);
}

void CDocumentView::OnPrint(wxCommandEvent&)
{
    if (m_page)
        m_page->Print();
}

void CDocumentView::OnZoomKey(wxCommandEvent& event)
{
    // The keys step the one zoom level of every view, as Ctrl with the wheel does.
    if (!m_page)
        return;
    CPageZoom page(m_page);
    CAlgZoom* zoom = GetZoomAlgorithm();
    if (event.GetId() == QCmd::ID_VIEW_ZOOM_IN)
        zoom->ZoomIn(page);
    else if (event.GetId() == QCmd::ID_VIEW_ZOOM_OUT)
        zoom->ZoomOut(page);
    else
        zoom->ZoomReset(page);
}

void CDocumentView::OnUpdatePrint(wxUpdateUIEvent& event)
{
    event.Enable(m_page && m_page->IsReady());
}
