/*
 * Joins the base pane's check-box tree to a content object that fills it and takes its checks.
 * Tree messages arrive in OnPaneMessage and go to that object. After a user's check its answer is
 * posted on to the frame.
 */
#include "panes/pane_concepts.h"

#include "panes/pane_images.h"
#include "platform/wx/window_message.h"
#include "res/command_ids.h"
#include "res/window_messages.h"

CPaneConcepts::CPaneConcepts(wxWindow* parent)
    : CPaneAbstract(parent, QPane::ID_PANE_CONCEPTS, "Concept Tree", true, true),
      m_images(NsPaneImages::ConceptImages()),
      m_content(CreateTree(IDC_TREE)->GetModel())
{
    // The tree gets a bare pointer, so the pane keeps the image list.
    GetTree()->SetImageList(m_images.get());
}

void CPaneConcepts::AttachSummary(CSummary* summary, bool fill)
{
    m_content.AttachSummary(summary, fill);
}

void CPaneConcepts::SetSortMode(int mode)
{
    m_content.SetSortMode(mode);
}

void CPaneConcepts::OnPaneMessage(QuilletMessageEvent& event)
{
    switch (event.GetMessage()) {
    case QMsg::WM_TREECHECKSTATE:
        event.SetResult(m_content.OnCheckStateChange(static_cast<TreeItem>(event.GetWParam()),
                                                     static_cast<int>(event.GetLParam())));
        break;
    case QMsg::WM_TREECHECKCLICKED: {
        const int changed = m_content.OnCheckTree();
        // A negative answer posts nothing to the frame and gives the message the result 0.
        if (changed >= 0)
            PostToFrame(QMsg::WM_CONCEPTCHECKSCHANGED, 0, changed);
        event.SetResult(changed >= 0 ? 1 : 0);
        break;
    }
    default:
        event.Skip();
        break;
    }
}
