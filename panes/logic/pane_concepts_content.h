// What the concept pane shows, without its window: the summary's concept tree as check-box tree items
// (groups with their weights, leaves carrying the service's checks), cut to the summary's concept count,
// sorted by name or weight, and the user's checks written back into the summary's nodes.
#pragma once

#include <string>

#include "panes/logic/check_tree_model.h"

class CSummary;
class CSummaryNode;

enum ConceptItemKind { ConceptItemGroup = 1, ConceptItemLeaf = 2 };

// The data of a concept item: the node it shows (not owned), its kind and the weight shown and sorted by.
class CPaneConceptsData : public CTreeItemData {
public:
    CPaneConceptsData() = default;
    CPaneConceptsData(CSummaryNode* node, int kind, double weight) : m_node(node), m_kind(kind), m_weight(weight) {}

    // The user's check into the node; reported when there is no node.
    void SetCheck(bool check);

    CSummaryNode* GetNode() const { return m_node; }
    int GetKind() const { return m_kind; }
    double GetWeight() const { return m_weight; }

private:
    CSummaryNode* m_node = nullptr;
    int m_kind = 0;
    double m_weight = 0.0;
};

// "%s (%.2f)" of a name and a weight, with "." whatever the locale.
std::wstring FormatNodeLabel(const std::wstring& name, double weight);

// Sort modes of both trees: 0 names ascending, 1 names descending, 2 and 3 by weight.
enum TreeSortMode { SortNameAscending = 0, SortNameDescending = 1, SortWeightLow = 2, SortWeightHigh = 3 };

// Three-way comparisons of names (UTF-16 code units, case-sensitive) and of weights.
int CompareNames(const std::wstring& a, const std::wstring& b);
int CompareWeights(double a, double b);
// Two items by a sort mode: names ascending (0) or descending (1); by weight, lightest first in mode 2 and
// heaviest first in mode 3, or the other way round with heaviestFirstAt2; any other mode compares equal.
int CompareByMode(const std::wstring& nameA, double weightA, const std::wstring& nameB, double weightB, int mode,
                  bool heaviestFirstAt2);

class CConceptTreeContent {
public:
    explicit CConceptTreeContent(CCheckTreeModel& tree) : m_tree(tree) {}

    // Binds the summary; with fill the tree is filled and sorted. A null summary empties the tree.
    void AttachSummary(CSummary* summary, bool fill);
    CSummary* GetSummary() const { return m_summary; }
    // Nothing when equal to the current mode; else stores it and sorts again.
    void SetSortMode(int mode);
    int GetSortMode() const { return m_sortMode; }

    void FillTree();
    void SortTree();
    // Mode 0 and 1 by name, 2 lightest first, 3 heaviest first; missing records or nodes compare equal.
    static int CompareTreeItems(const CTreeItemData* a, const CTreeItemData* b, int mode);

    // WM_TREECHECKSTATE: a leaf's node takes the state (checked for 2); 1 for a leaf, 0 otherwise.
    int OnCheckStateChange(TreeItem item, int state);
    // WM_TREECHECKCLICKED: 1 when the concept checks now differ from the service's, 0 when not, -1 (reported)
    // when no summary is bound.
    int OnCheckTree();

private:
    int AddNode(TreeItem parent, CSummaryNode* node);
    int AddLeaf(TreeItem parent, CSummaryNode* node);

    CCheckTreeModel& m_tree;
    CSummary* m_summary = nullptr;
    int m_sortMode = SortWeightLow;
};
