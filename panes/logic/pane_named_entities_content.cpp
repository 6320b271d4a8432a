/*
 * Mirrors a summary's named entities in a check-box tree built on a CCheckTreeModel. AttachSummary
 * binds the summary, fills and sorts the tree and remembers which types were shown;
 * UpdateTypeFilter later compares that copy with the frame's flags and adds or removes just the
 * types that differ. Item data points straight at the summary's nodes, so a check reported by the
 * tree passes through OnCheckStateChange into the node. The nodes must therefore stay alive until
 * the items are deleted, which AttachSummary with null does.
 */
#include "panes/logic/pane_named_entities_content.h"

#include <memory>

#include "foundation/errors.h"
#include "model/summary.h"
#include "panes/logic/pane_concepts_content.h"

namespace {

const char kSourceFile[] = "PaneNamedEntities";

}  // namespace

// A detail item has no node, so a check on it changes nothing; one that holds no lines either is
// reported as an error.
void CPaneNamedEntityData::SetCheck(bool check)
{
    if (m_node != nullptr) {
        m_node->SetCheckState(check);
        return;
    }
    if (m_kind == NamedEntityItemDetail && m_texts.empty())
        NsGlobal::Assert(false, __LINE__, "CPaneNamedEntityData::SetCheck", "PaneNamedEntityData");
}

CNamedEntityTreeContent::CNamedEntityTreeContent(CCheckTreeModel& tree) : m_tree(tree)
{
    m_plain.fill(true);
    m_ownShown[0] = m_ownShown[1] = m_ownShown[2] = true;
}

void CNamedEntityTreeContent::SetTypeFlags(NETypeCheckState* shown, NETypeCheckState* present,
                                           const NETypeCheckState* plain)
{
    // A null pointer falls back to the object's own flags, so m_shown and m_present can be
    // dereferenced without a test. A tree already filled stays as it is until the next FillTree or
    // UpdateTypeFilter.
    m_shown = shown != nullptr ? shown : &m_ownShown;
    m_present = present != nullptr ? present : &m_ownPresent;
    if (plain != nullptr)
        m_plain = *plain;
}

CPaneNamedEntityData* CNamedEntityTreeContent::DataOf(TreeItem item) const
{
    return dynamic_cast<CPaneNamedEntityData*>(m_tree.GetItemData(item));
}

void CNamedEntityTreeContent::AttachSummary(CSummary* summary)
{
    m_summary = summary;
    if (summary == nullptr) {
        m_tree.DeleteAllItems();
        return;
    }
    FillTree();
    SortTree();
    // Copied after the fill, so that UpdateTypeFilter reacts only to flags that differ from what
    // was filled.
    m_shownCopy = *m_shown;
}

void CNamedEntityTreeContent::SetSortMode(int mode)
{
    if (mode == m_sortMode)
        return;
    m_sortMode = mode;
    SortTree();
}

// Decides whether a type counts as present: one entity with child nodes is enough, and a plain
// type passes without one. The range test keeps other indexes from reading outside m_plain.
bool CNamedEntityTreeContent::HasEntities(CSummaryNode* typeNode, int type) const
{
    for (const CSummaryNode* entity : *typeNode->GetNodes()) {
        if (entity != nullptr && entity->GetNodesCount() > 0)
            return true;
    }
    return type >= 0 && type < NamedEntityTypeCount && m_plain[static_cast<std::size_t>(type)];
}

void CNamedEntityTreeContent::FillTree()
{
    m_tree.DeleteAllItems();
    // Cleared before the early returns, so a summary without a named-entity tree leaves no type
    // marked from the previous one.
    m_present->fill(false);
    if (m_summary == nullptr || m_summary->GetNETree() == nullptr)
        return;
    CSummaryNodeList* nodes = m_summary->GetNETree()->GetNodes();
    if (nodes == nullptr)
        return;
    for (CSummaryNode* node : *nodes) {
        if (node == nullptr)
            continue;
        const int type = NamedEntityHelper::GetTypeIndex(node->GetNameRef());
        if (type == NoNamedEntityType)
            continue;
        // Presence is recorded before the shown filter is applied, so the frame can tell a hidden
        // type from one the summary lacks.
        if (!HasEntities(node, type))
            continue;
        (*m_present)[static_cast<std::size_t>(type)] = true;
        if ((*m_shown)[static_cast<std::size_t>(type)])
            AddNodeType(TreeItemNone, node);
    }
}

// Adds one type item with its entities but does not sort; AttachSummary and UpdateTypeFilter call
// SortTree once their types are in.
void CNamedEntityTreeContent::AddNodeType(TreeItem parent, CSummaryNode* typeNode)
{
    if (typeNode->GetNodesCount() == 0)
        NsGlobal::Assert(false, __LINE__, "CPaneNamedEntities::AddNodeType", kSourceFile);
    const int type = NamedEntityHelper::GetTypeIndex(typeNode->GetNameRef());
    TreeItemFields fields;
    fields.text = NamedEntityHelper::GetTypeName(typeNode->GetNameRef());
    fields.image = fields.selectedImage = NamedEntityHelper::GetTypeImage(type);
    fields.data = std::make_unique<CPaneNamedEntityData>(typeNode, NamedEntityItemType, type, static_cast<double>(type));
    const TreeItem item = m_tree.InsertItem(parent, std::move(fields));
    m_tree.Expand(item, TreeExpand::Expand);

    // The type node's own check is combined with those of its entities: an unchecked type with two
    // checked entities passes on unchecked, checked, checked.
    std::vector<int> states{typeNode->IsChecked() ? TreeCheckChecked : TreeCheckUnchecked};
    const CSummaryNodeList& entities = *typeNode->GetNodes();
    const int count = m_summary != nullptr ? m_summary->GetCountNamedEntities() : 0;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        // Only the first count positions of the list are used, and a null entry takes up a
        // position: with a count of 3 and a null second entry, at most two entities appear. A
        // count of 0 adds none.
        if (static_cast<int>(i) == count)
            break;
        if (entities[i] != nullptr)
            states.push_back(AddEntity(item, entities[i], type));
    }
    // The pane's state message for the type item then writes the combined state into the type node.
    m_tree.SetCheckState(item, CombineCheckStates(states));
}

// Returns the state that goes into the type's combined state. An entity without details whose type
// is not plain gets no item, yet still counts as unchecked there.
int CNamedEntityTreeContent::AddEntity(TreeItem typeItem, CSummaryNode* entity, int type)
{
    const bool hasDetails = entity->GetNodesCount() > 0;
    const bool plain = type >= 0 && type < NamedEntityTypeCount && m_plain[static_cast<std::size_t>(type)];
    if (!hasDetails && !plain)
        return TreeCheckUnchecked;
    const int state = entity->IsChecked() ? TreeCheckChecked : TreeCheckUnchecked;
    TreeItemFields fields;
    fields.text = FormatNodeLabel(entity->GetName(), entity->GetWeight());
    fields.image = fields.selectedImage = hasDetails ? 1 : 0;
    fields.state = state;
    fields.data = std::make_unique<CPaneNamedEntityData>(entity, NamedEntityItemEntity, type, entity->GetWeight());
    const TreeItem item = m_tree.InsertItem(typeItem, std::move(fields));
    if (hasDetails) {
        for (const CSummaryNode* child : *entity->GetNodes()) {
            if (child == nullptr)
                continue;
            // Each child node becomes one detail item and its own children become the lines, so
            // three grandchildren give one item three standard heights tall. A child without any
            // shows its own name.
            std::vector<std::wstring> lines;
            for (const CSummaryNode* grandChild : *child->GetNodes()) {
                if (grandChild != nullptr)
                    lines.push_back(grandChild->GetName());
            }
            if (lines.empty())
                lines.push_back(child->GetName());
            AddDetails(item, lines);
        }
        AddDetails(item, {std::wstring()});  // the spacer after an entity's details
    }
    return state;
}

void CNamedEntityTreeContent::AddDetails(TreeItem entityItem, const std::vector<std::wstring>& lines)
{
    auto data = std::make_unique<CPaneNamedEntityData>(NamedEntityItemDetail);
    for (const std::wstring& line : lines)
        data->AddText(line);
    TreeItemFields fields;
    fields.text = lines.empty() ? std::wstring() : lines.front();
    fields.data = std::move(data);
    fields.heightUnits = lines.size() > 1 ? static_cast<int>(lines.size()) : 1;
    m_tree.InsertItem(entityItem, std::move(fields));
}

// A negative result puts a first. Type items compare by index, so type 2 against type 5 gives -3
// in every mode. Both items must have nodes and be of the same level; a breach is reported and
// counts as equal.
int CNamedEntityTreeContent::CompareTreeItems(const CTreeItemData* a, const CTreeItemData* b, int mode)
{
    const auto* first = dynamic_cast<const CPaneNamedEntityData*>(a);
    const auto* second = dynamic_cast<const CPaneNamedEntityData*>(b);
    if (first == nullptr || second == nullptr || first->GetNode() == nullptr || second->GetNode() == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CPaneNamedEntities::CompareTreeItems", kSourceFile);
        return 0;
    }
    const bool firstType = first->GetKind() == NamedEntityItemType;
    const bool secondType = second->GetKind() == NamedEntityItemType;
    if (firstType || secondType) {
        if (firstType != secondType) {
            NsGlobal::Assert(false, __LINE__, "CPaneNamedEntities::CompareTreeItems", kSourceFile);
            return 0;
        }
        return first->GetTypeIndex() - second->GetTypeIndex();
    }
    // The entity pane shows the heaviest first in mode 2.
    return CompareByMode(first->GetNode()->GetNameRef(), first->GetWeight(), second->GetNode()->GetNameRef(),
                         second->GetWeight(), mode, true);
}

void CNamedEntityTreeContent::SortTree()
{
    m_tree.SortTwoLevels([this](const CTreeItemData* a, const CTreeItemData* b) {
        return CompareTreeItems(a, b, m_sortMode);
    });
}

// Writes the state into the nodes and leaves the tree's check boxes as they are. The walk also
// visits detail items, which the kind test passes over.
void CNamedEntityTreeContent::SetNodeCheckState(TreeItem item, int state, bool recursive)
{
    CPaneNamedEntityData* data = DataOf(item);
    if (data == nullptr)
        NsGlobal::Assert(false, __LINE__, "CPaneNamedEntities::SetNodeCheckState", kSourceFile);
    else if (data->GetKind() == NamedEntityItemType || data->GetKind() == NamedEntityItemEntity)
        data->SetCheck(state == TreeCheckChecked);
    if (!recursive)
        return;
    for (TreeItem child : m_tree.GetChildren(item))
        SetNodeCheckState(child, state, true);
}

bool CNamedEntityTreeContent::UpdateTypeFilter()
{
    if (m_summary == nullptr)
        return false;
    // All differences are collected and copied first, so a second call with the same flags finds
    // nothing to do.
    std::vector<int> changed;
    for (int t = 0; t < NamedEntityTypeCount; ++t) {
        const auto i = static_cast<std::size_t>(t);
        if ((*m_shown)[i] != m_shownCopy[i]) {
            changed.push_back(t);
            m_shownCopy[i] = (*m_shown)[i];
        }
    }
    if (changed.empty())
        return false;
    for (int type : changed) {
        if (m_shownCopy[static_cast<std::size_t>(type)]) {
            CSummaryNodeList* nodes = m_summary->GetNETree() != nullptr ? m_summary->GetNETree()->GetNodes() : nullptr;
            if (nodes == nullptr)
                continue;
            for (CSummaryNode* node : *nodes) {
                if (node != nullptr && NamedEntityHelper::GetTypeIndex(node->GetNameRef()) == type) {
                    AddNodeType(TreeItemNone, node);
                    break;
                }
            }
            continue;
        }
        for (TreeItem top : m_tree.GetChildren(TreeItemNone)) {
            const CPaneNamedEntityData* data = DataOf(top);
            if (data == nullptr || data->GetTypeIndex() != type)
                continue;
            // Hiding a type also drops the checks in it. The nodes must be cleared before
            // DeleteItem, because the way to them is through the item data, and before the handler
            // runs, so that it reports the status after the clearing.
            SetNodeCheckState(top, TreeCheckUnchecked, true);
            if (m_onChecksChanged)
                m_onChecksChanged(m_summary->IsStatusNEsChanged());
            m_tree.DeleteItem(top);
            break;
        }
    }
    SortTree();
    return true;
}

int CNamedEntityTreeContent::OnCheckStateChange(TreeItem item, int state)
{
    if (item == TreeItemNone) {
        NsGlobal::Assert(false, __LINE__, "CPaneNamedEntities::OnCheckStateChange", kSourceFile);
        return 0;
    }
    // A state posted for an item that a refill has deleted since is news of nothing.
    if (!m_tree.Exists(item))
        return 0;
    CPaneNamedEntityData* data = DataOf(item);
    if (data == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CPaneNamedEntities::OnCheckStateChange", kSourceFile);
        return 0;
    }
    if (data->GetKind() != NamedEntityItemType && data->GetKind() != NamedEntityItemEntity)
        return 0;
    data->SetCheck(state == TreeCheckChecked);
    return 1;
}

int CNamedEntityTreeContent::OnCheckTree()
{
    if (m_summary == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CPaneNamedEntities::OnCheckTree", kSourceFile);
        return -1;
    }
    return m_summary->IsStatusNEsChanged() ? 1 : 0;
}

// Appends without clearing lines and returns the number added: a detail item of two lines, given a
// list that holds one, leaves three and returns 2.
int CNamedEntityTreeContent::QueryItemTexts(TreeItem item, std::vector<std::wstring>& lines) const
{
    const CPaneNamedEntityData* data = DataOf(item);
    if (data == nullptr || data->GetKind() != NamedEntityItemDetail)
        return 0;
    lines.insert(lines.end(), data->GetTexts().begin(), data->GetTexts().end());
    return static_cast<int>(data->GetTexts().size());
}

bool CNamedEntityTreeContent::QueryGroupItem(TreeItem item) const
{
    const CPaneNamedEntityData* data = DataOf(item);
    return data != nullptr && data->GetKind() == NamedEntityItemType;
}
