/*
 * Shows a list of topics that is filled once, when the pane is made, and needs no summary. Changes
 * of a check state go to the content object, which answers them. A click on a check also calls the
 * installed handler, if there is one.
 */
#include "panes/pane_topics.h"

#include <wx/settings.h>

#include "platform/wx/window_message.h"
#include "res/command_ids.h"
#include "res/window_messages.h"

CPaneTopics::CPaneTopics(wxWindow* parent)
    : CPaneAbstract(parent, QPane::ID_PANE_TOPICS, "Topics", false, false),
      m_content(CreateTree(IDC_TREE)->GetModel())
{
    GetTree()->SetLineColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    m_content.FillTree();
}

void CPaneTopics::OnPaneMessage(QuilletMessageEvent& event)
{
    switch (event.GetMessage()) {
    case QMsg::WM_TREECHECKSTATE:
        event.SetResult(m_content.OnCheckStateChange(static_cast<TreeItem>(event.GetWParam()),
                                                     static_cast<int>(event.GetLParam())));
        break;
    case QMsg::WM_TREECHECKCLICKED:
        // A check by hand turns automatic topic recognition off.
        if (m_autoTopic)
            m_autoTopic(false);
        // The message counts as handled with or without a handler.
        event.SetResult(1);
        break;
    case QMsg::WM_TOPICSATTACHED:
        event.SetResult(1);  // nothing the pane shows depends on it
        break;
    default:
        event.Skip();
        break;
    }
}
