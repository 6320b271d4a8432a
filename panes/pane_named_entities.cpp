/*
 * Connects the tree to the content object that groups the entities, and answers what the tree asks
 * while it draws. The tree first asks whether rows may be drawn from texts, then for a row's
 * lines, and, if there are none, whether the row is a group. Changes of the checks reach the frame
 * by one message, whether they come from a click or from the content's handler.
 */
#include "panes/pane_named_entities.h"

#include <wx/settings.h>

#include "panes/pane_images.h"
#include "platform/wx/window_message.h"
#include "res/command_ids.h"
#include "res/window_messages.h"

CPaneNamedEntities::CPaneNamedEntities(wxWindow* parent)
    : CPaneAbstract(parent, QPane::ID_PANE_NAMED_ENTITIES, "Named Entity Tree", true, true),
      m_images(NsPaneImages::NamedEntityImages()),
      m_content(CreateTree(IDC_TREE)->GetModel())
{
    GetTree()->SetImageList(m_images.get());
    GetTree()->SetLineColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    // The handler holds the pane's address, which is sound because the content object is a member
    // of the pane.
    m_content.SetChecksChangedHandler([this](bool changed) { PostChecksChanged(changed); });
}

void CPaneNamedEntities::SetTypeFlags(NETypeCheckState* shown, NETypeCheckState* present, const NETypeCheckState* plain)
{
    m_content.SetTypeFlags(shown, present, plain);
}

void CPaneNamedEntities::AttachSummary(CSummary* summary)
{
    m_content.AttachSummary(summary);
}

bool CPaneNamedEntities::UpdateTypeFilter()
{
    return m_content.UpdateTypeFilter();
}

void CPaneNamedEntities::SetSortMode(int mode)
{
    m_content.SetSortMode(mode);
}

void CPaneNamedEntities::PostChecksChanged(bool changed)
{
    PostToFrame(QMsg::WM_NECHECKSCHANGED, 0, changed ? 1 : 0);
}

void CPaneNamedEntities::OnPaneMessage(QuilletMessageEvent& event)
{
    const auto item = static_cast<TreeItem>(event.GetWParam());
    switch (event.GetMessage()) {
    case QMsg::WM_TREECHECKSTATE:
        event.SetResult(m_content.OnCheckStateChange(item, static_cast<int>(event.GetLParam())));
        break;
    case QMsg::WM_TREECHECKCLICKED: {
        const int changed = m_content.OnCheckTree();
        if (changed >= 0)
            PostChecksChanged(changed != 0);
        event.SetResult(changed >= 0 ? 1 : 0);
        break;
    }
    case QMsg::WM_TREEQUERYCUSTOMDRAW:
        // A 1 makes the tree ask for the texts of each row.
        event.SetResult(1);
        break;
    case QMsg::WM_TREEQUERYITEMTEXTS: {
        // The parameter is the address of the tree's own vector, usable here because the tree
        // sends this query and waits for the answer.
        auto* lines = reinterpret_cast<std::vector<std::wstring>*>(event.GetLParam());
        event.SetResult(lines != nullptr ? m_content.QueryItemTexts(item, *lines) : 0);
        break;
    }
    case QMsg::WM_TREEQUERYGROUPITEM:
        event.SetResult(m_content.QueryGroupItem(item) ? 1 : 0);
        break;
    default:
        event.Skip();
        break;
    }
}
