#include "views/view_history.h"

#include "foundation/errors.h"
#include "res/command_ids.h"
#include "views/page_bridge.h"

namespace {

// Link, concepts, topics and named-entity rows (the summary row keeps the template's colour).
const wchar_t* const kHistoryColours[4] = {L"#9999FF", L"#FEE7B6", L"#EAEAFF", L"#95BADF"};

}  // namespace

CViewHistory::CViewHistory(CChildFrame* frame, CDocHistory* doc, IViewSite* site)
    : CDocumentView(frame, site, "CViewHistory::OnInitialUpdate", "ViewHistory"), m_doc(doc)
{
    if (m_doc != nullptr)
        m_doc->SetView(this);
    // Copy is the one editing command that reaches a history page.
    Bind(wxEVT_MENU, &CViewHistory::OnEditCommand, this, QCmd::ID_EDIT_COPY);
}

CViewHistory::~CViewHistory()
{
    BeginClose();
    if (m_doc != nullptr && m_doc->GetView() == this)
        m_doc->SetView(nullptr);
}

void CViewHistory::OnInitialUpdate()
{
    if (m_page && !m_page->LoadTemplate(CPageBridge::HistoryTemplate))
        NsGlobal::Assert(false, __LINE__, "CViewHistory::OnInitialUpdate", "ViewHistory");
}

void CViewHistory::OnPageEvent(const PageEvent& event)
{
    if (IsClosing())
        return;
    switch (event.kind) {
    case PageEvent::Ready:
        OnDocumentCompleteInner();
        break;
    default:
        // No edits, link clicks or drops of its own; no context menu at all.
        break;
    }
}

void CViewHistory::OnDocumentCompleteInner()
{
    // A history page shows no menu on a right click.
    OnPageCompleted(NsContextMenu::kNoMenu);
    m_layout.Assign(m_page);
    m_layout.SetSkin(kHistoryColours[0], kHistoryColours[1], kHistoryColours[2], kHistoryColours[3]);
    if (m_doc != nullptr)
        m_doc->RefreshViews();
    m_filled = true;
}

void CViewHistory::OnUpdate(int)
{
    if (m_doc == nullptr || !m_doc->IsAttached() || !m_layout.IsAssigned())
        return;
    m_layout.SetLinkText(m_doc->GetTextHeader());
    m_layout.SetConceptsText(m_doc->GetConceptsString(), false);
    m_layout.SetSummaryText(m_doc->GetText());
    m_layout.SetNamedEntitiesText(m_doc->GetNamedEntitiesString(), false);
    m_layout.SetTopicsText(m_doc->GetTopicsString(), false);
}

void CViewHistory::OnActivateView(bool activate)
{
    if (activate && IsPageFilled())
        ApplyZoom();
}

void CViewHistory::OnEditCommand(wxCommandEvent&)
{
    if (m_page)
        m_page->Copy();
}
