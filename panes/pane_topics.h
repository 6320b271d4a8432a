// CPaneTopics: the "Topics" pane (ID_PANE_TOPICS): the 57 topics in their ten categories. A check sets the topic's
// flag in TopicFlags, which the next request lists; a check made by hand also switches the ribbon's
// automatic topic recognition off (through the handler the frame installs).
#pragma once

#include <functional>

#include "panes/logic/pane_topics_content.h"
#include "panes/pane_abstract.h"

class CPaneTopics : public CPaneAbstract {
public:
    enum { IDC_TREE = 177 };

    explicit CPaneTopics(wxWindow* parent);

    // What a user's check does beyond the flags: the frame turns automatic topic recognition off.
    void SetAutoTopicHandler(std::function<void(bool)> handler) { m_autoTopic = std::move(handler); }

    void SelectItem(int index, bool check) { m_content.SelectItem(index, check); }
    void ClearAll() { m_content.ClearAll(); }
    void SelectGroupItem(int group, bool check) { m_content.SelectGroupItem(group, check); }
    void ClearTree() { m_content.ClearTree(); }
    // The item of a topic (tests and screenshots).
    TreeItem FindTopicItem(int index) const { return m_content.FindTopicItem(index); }
    TreeItem FindCategoryItem(const std::wstring& text) const { return m_content.FindChildByText(TreeItemNone, text); }

private:
    void OnPaneMessage(QuilletMessageEvent& event) override;

    CTopicTreeContent m_content;
    std::function<void(bool)> m_autoTopic;
};
