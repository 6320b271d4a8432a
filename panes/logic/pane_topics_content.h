// What the topic pane shows, without its window: the 57 topics as a two-level check-box tree (categories
// with their topics) and the process-wide topic flags the checks set.
#pragma once

#include <functional>
#include <string>

#include "panes/logic/check_tree_model.h"

class CTopicTreeContent {
public:
    explicit CTopicTreeContent(CCheckTreeModel& tree) : m_tree(tree) {}

    // Builds the categories in the order of their first topic, each with its topics, all unchecked.
    void FillTree();
    // Checks or unchecks a topic through the tree (its category follows); the topic's flag takes check
    // even when the tree cannot show the topic. An index outside 0..56 does nothing.
    void SelectItem(int index, bool check);
    // Unchecks every category and topic without propagation or messages, and clears every flag.
    void ClearAll();
    // SelectItem for the topics of a topic group's range that lie in the table. An index outside 0..9
    // does nothing.
    void SelectGroupItem(int group, bool check);
    void ClearTree() { m_tree.DeleteAllItems(); }

    // WM_TREECHECKSTATE: the flag of the topic whose last path part is the item's text follows the item's
    // state as it is now (a message that arrives after later changes must not bring back an old state).
    // 1 when handled, 0 for no item or an item that is gone.
    int OnCheckStateChange(TreeItem item, int state);

    // The first child of the parent (the top level for 0) whose text equals the text; 0 when none.
    TreeItem FindChildByText(TreeItem parent, const std::wstring& text) const;
    // The topic's item, following its path; 0 when a part is missing.
    TreeItem FindTopicItem(int index) const;

private:
    CCheckTreeModel& m_tree;
};
