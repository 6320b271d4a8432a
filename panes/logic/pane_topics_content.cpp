/*
 * Shows the topic table as a tree and keeps the process-wide TopicFlags in step with its check
 * boxes. A topic is tied to its item by text alone: its path is followed level by level from the
 * top, and in the other direction the item's text is looked up as the last part of a path.
 * FillTree must run before items can be found, but SelectItem and ClearAll set the flags even when
 * the tree is empty.
 */
#include "panes/logic/pane_topics_content.h"

#include <string>
#include <vector>

#include "foundation/errors.h"
#include "foundation/strings.h"
#include "model/topics.h"

namespace {

const char kSourceFile[] = "PaneTopics";

bool IsTopicIndex(int index) { return index >= 0 && index < TopicCount; }

std::vector<std::wstring> TopicPath(int index)
{
    std::vector<std::string> parts;
    TopicHelper::GetTopicPath(index, parts);
    std::vector<std::wstring> path;
    for (const std::string& part : parts)
        path.push_back(NsGlobal::ToCString(part));
    return path;
}

}  // namespace

TreeItem CTopicTreeContent::FindChildByText(TreeItem parent, const std::wstring& text) const
{
    for (TreeItem child : m_tree.GetChildren(parent)) {
        if (m_tree.GetItemText(child) == text)
            return child;
    }
    return TreeItemNone;
}

TreeItem CTopicTreeContent::FindTopicItem(int index) const
{
    if (!IsTopicIndex(index))
        return TreeItemNone;
    TreeItem at = TreeItemNone;
    for (const std::wstring& part : TopicPath(index)) {
        at = FindChildByText(at, part);
        if (at == TreeItemNone)
            return TreeItemNone;
    }
    return at;
}

void CTopicTreeContent::FillTree()
{
    m_tree.DeleteAllItems();
    for (int index = 0; index < TopicCount; ++index) {
        TreeItem at = TreeItemNone;
        for (const std::wstring& part : TopicPath(index)) {
            // Topics that share a category reuse its item: the paths A, B and A, C give one A with
            // two children.
            TreeItem found = FindChildByText(at, part);
            if (found == TreeItemNone)
                found = m_tree.InsertItem(at, part, TreeCheckUnchecked);
            at = found;
        }
    }
}

void CTopicTreeContent::SelectItem(int index, bool check)
{
    if (!IsTopicIndex(index))
        return;
    const TreeItem item = FindTopicItem(index);
    if (item != TreeItemNone)
        m_tree.SetCheckFX(item, check ? TreeActionCheck : TreeActionUncheck);
    TopicFlags::flags[index] = check;
}

void CTopicTreeContent::ClearAll()
{
    for (int index = 0; index < TopicCount; ++index) {
        TreeItem at = TreeItemNone;
        for (const std::wstring& part : TopicPath(index)) {
            const TreeItem found = FindChildByText(at, part);
            if (found == TreeItemNone)
                continue;  // stays at the same level
            // A category is reached again for each of its topics, and unchecking it repeatedly
            // gives the same result.
            m_tree.SetCheck(found, false);
            at = found;
        }
        TopicFlags::flags[index] = false;
    }
}

void CTopicTreeContent::SelectGroupItem(int group, bool check)
{
    NsGlobal::Assert(false, __LINE__, "CPaneTopics::SelectGroupItem", kSourceFile);
    std::int32_t first = 0;
    std::uint32_t count = 0;
    if (TopicHelper::GetTopicGroup(group, first, count) != 0)
        return;
    // The end is computed in 64 bits because first plus an unsigned count may not fit in 32. With
    // 57 topics, a first of 50 and a count of 10 select 50 to 56 and skip 57 to 59.
    for (std::int64_t index = first; index < static_cast<std::int64_t>(first) + count; ++index) {
        if (IsTopicIndex(static_cast<int>(index)))
            SelectItem(static_cast<int>(index), check);
    }
}

int CTopicTreeContent::OnCheckStateChange(TreeItem item, int /*state*/)
{
    if (item == TreeItemNone) {
        NsGlobal::Assert(false, __LINE__, "CPaneTopics::OnCheckStateChange", kSourceFile);
        return 0;
    }
    if (!m_tree.Exists(item))
        return 0;
    int number = -1;
    // A result of 0 means the text was found. An item whose text is no topic's last part, such as
    // a category, leaves the flags alone and still returns 1.
    if (NsGlobal::FindTopicIndexByLeaf(NsGlobal::ToStdString(m_tree.GetItemText(item)), number) == 0 &&
        IsTopicIndex(number)) {
        TopicFlags::flags[number] = m_tree.GetCheckState(item) == TreeCheckChecked;
    }
    return 1;
}
