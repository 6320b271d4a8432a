// What the named-entity pane shows, without its window: one item per shown named-entity type with its
// entities and, below an entity, its details as owner-drawn items of several lines; the types present in
// the summary, the filter of shown types, the sort, and the user's checks written back into the nodes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/named_entity_types.h"
#include "panes/logic/check_tree_model.h"

class CSummary;
class CSummaryNode;

enum NamedEntityItemKind { NamedEntityItemType = 1, NamedEntityItemEntity = 3, NamedEntityItemDetail = 4 };

// The data of a named-entity item: the type or entity node it shows (not owned; none for a detail item),
// its kind, its type index (12 none), the weight it sorts by and, for a detail item, its lines.
class CPaneNamedEntityData : public CTreeItemData {
public:
    CPaneNamedEntityData() = default;
    CPaneNamedEntityData(CSummaryNode* node, int kind, int typeIndex, double weight)
        : m_node(node), m_kind(kind), m_typeIndex(typeIndex), m_weight(weight)
    {
    }
    explicit CPaneNamedEntityData(int kind) : m_kind(kind) {}

    void AddText(const std::wstring& line) { m_texts.push_back(line); }
    const std::vector<std::wstring>& GetTexts() const { return m_texts; }
    // The user's check into the node, when there is one.
    void SetCheck(bool check);

    CSummaryNode* GetNode() const { return m_node; }
    int GetKind() const { return m_kind; }
    int GetTypeIndex() const { return m_typeIndex; }
    double GetWeight() const { return m_weight; }

private:
    CSummaryNode* m_node = nullptr;
    int m_kind = 0;
    int m_typeIndex = NoNamedEntityType;
    double m_weight = 0.0;
    std::vector<std::wstring> m_texts;
};

class CNamedEntityTreeContent {
public:
    explicit CNamedEntityTreeContent(CCheckTreeModel& tree);

    // The frame's shown-type and present-type flags (kept by address; they outlive the pane) and the
    // plain-entity types (copied; null keeps the current ones: every type).
    void SetTypeFlags(NETypeCheckState* shown, NETypeCheckState* present, const NETypeCheckState* plain);
    // What the pane does after a user's action and after hiding a type: tells the frame whether the
    // entity checks now differ from the service's.
    void SetChecksChangedHandler(std::function<void(bool changed)> handler) { m_onChecksChanged = std::move(handler); }

    // Null empties the tree; otherwise fills, sorts and copies the frame's shown types.
    void AttachSummary(CSummary* summary);
    CSummary* GetSummary() const { return m_summary; }
    // Applies a change of the frame's shown types; false when no summary is bound or nothing changed.
    bool UpdateTypeFilter();
    void SetSortMode(int mode);
    int GetSortMode() const { return m_sortMode; }

    void FillTree();
    void SortTree();
    // Type items always by type index; entities by name (0, 1) or heaviest (2) or lightest (3) first.
    static int CompareTreeItems(const CTreeItemData* a, const CTreeItemData* b, int mode);

    // WM_TREECHECKSTATE: a type's or an entity's node takes the state; 1 for those, 0 otherwise.
    int OnCheckStateChange(TreeItem item, int state);
    // WM_TREECHECKCLICKED: 1 when the entity checks now differ from the service's, 0 when not, -1 (reported)
    // when no summary is bound.
    int OnCheckTree();
    // WM_TREEQUERYITEMTEXTS and WM_TREEQUERYGROUPITEM.
    int QueryItemTexts(TreeItem item, std::vector<std::wstring>& lines) const;
    bool QueryGroupItem(TreeItem item) const;

    const NETypeCheckState& GetShownCopy() const { return m_shownCopy; }

private:
    bool HasEntities(CSummaryNode* typeNode, int type) const;
    void AddNodeType(TreeItem parent, CSummaryNode* typeNode);
    int AddEntity(TreeItem typeItem, CSummaryNode* entity, int type);
    void AddDetails(TreeItem entityItem, const std::vector<std::wstring>& lines);
    void SetNodeCheckState(TreeItem item, int state, bool recursive);
    CPaneNamedEntityData* DataOf(TreeItem item) const;

    CCheckTreeModel& m_tree;
    CSummary* m_summary = nullptr;
    int m_sortMode = 2;
    NETypeCheckState m_shownCopy{};
    NETypeCheckState m_plain{};
    // Stand-ins until the frame hands over its own flags.
    NETypeCheckState m_ownShown{};
    NETypeCheckState m_ownPresent{};
    NETypeCheckState* m_shown = &m_ownShown;
    NETypeCheckState* m_present = &m_ownPresent;
    std::function<void(bool)> m_onChecksChanged;
};
