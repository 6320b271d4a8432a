/*
 * Turns a summary's concept nodes into a check-box tree and carries the user's checks back into
 * those nodes. FillTree walks the node lists, and AddNode and AddLeaf make an item for each node
 * shown, with data that points back to the node. Sorting and check changes both read that data, so
 * the nodes must outlive the items made from them. A summary has to be bound before FillTree can
 * show anything, and FillTree does not sort: SortTree is a separate step after it.
 */
#include "panes/logic/pane_concepts_content.h"

#include <memory>
#include <vector>

#include "foundation/errors.h"
#include "foundation/strings.h"
#include "model/reply_numbers.h"
#include "model/summary.h"

std::wstring FormatNodeLabel(const std::wstring& name, double weight)
{
    return name + L" (" + NsGlobal::ToCString(NsGlobal::FormatFixed(weight, 2)) + L")";
}

int CompareNames(const std::wstring& a, const std::wstring& b)
{
    return NsGlobal::CompareUtf16(a, b);
}

int CompareWeights(double a, double b)
{
    // Only "less than" is used, so a NaN weight compares equal to every other weight.
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareByMode(const std::wstring& nameA, double weightA, const std::wstring& nameB, double weightB, int mode,
                  bool heaviestFirstAt2)
{
    switch (mode) {
    case SortNameAscending:
        return CompareNames(nameA, nameB);
    case SortNameDescending:
        return CompareNames(nameB, nameA);
    case SortWeightLow:
    case SortWeightHigh: {
        // The flag flips the meaning of both weight modes. With false, mode 2 gives false !=
        // false, lightest first, and mode 3 gives true != false, heaviest first; with true the two
        // change places.
        const bool heaviestFirst = (mode == SortWeightHigh) != heaviestFirstAt2;
        return heaviestFirst ? CompareWeights(weightB, weightA) : CompareWeights(weightA, weightB);
    }
    default:
        return 0;
    }
}

void CPaneConceptsData::SetCheck(bool check)
{
    if (m_node == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CPaneConceptsData::SetCheck", "PaneConceptsData");
        return;
    }
    m_node->SetCheckState(check);
}

void CConceptTreeContent::AttachSummary(CSummary* summary, bool fill)
{
    m_summary = summary;
    if (summary == nullptr) {
        m_tree.DeleteAllItems();
        return;
    }
    // Without fill the tree keeps the items it has until FillTree is called.
    if (fill) {
        FillTree();
        SortTree();
    }
}

void CConceptTreeContent::SetSortMode(int mode)
{
    if (mode == m_sortMode)
        return;
    m_sortMode = mode;
    SortTree();
}

void CConceptTreeContent::FillTree()
{
    m_tree.DeleteAllItems();
    if (m_summary == nullptr || m_summary->GetConceptTree() == nullptr)
        return;
    CSummaryNodeList* nodes = m_summary->GetConceptTree()->GetNodes();
    if (nodes == nullptr)
        return;
    const int count = m_summary->GetCountConcepts();
    for (std::size_t i = 0; i < nodes->size(); ++i) {
        // The cut goes by position, so a null node uses up a place too: with a count of 5, only
        // indexes 0 to 4 are looked at. A count of 0 shows nothing, and a negative one never
        // matches and so cuts nothing.
        if (static_cast<int>(i) == count)
            break;
        if ((*nodes)[i] != nullptr)
            AddNode(TreeItemNone, (*nodes)[i]);
    }
}

// Adds a node and everything below it, and returns the node's check state so that the caller one
// level up can combine it with those of its sisters. It reads m_summary unchecked; FillTree has
// made sure of it.
int CConceptTreeContent::AddNode(TreeItem parent, CSummaryNode* node)
{
    if (node->GetNodesCount() == 0)
        return AddLeaf(parent, node);
    const double weight = node->GetWeightWithChildren();
    TreeItemFields fields;
    fields.text = FormatNodeLabel(node->GetName(), weight);
    fields.image = fields.selectedImage = 0;
    // The data keeps the same weight as the label, children included, so the sort order agrees
    // with the numbers on screen.
    fields.data = std::make_unique<CPaneConceptsData>(node, ConceptItemGroup, weight);
    const TreeItem item = m_tree.InsertItem(parent, std::move(fields));
    std::vector<int> states;
    const CSummaryNodeList& children = *node->GetNodes();
    const int count = m_summary->GetCountConcepts();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (static_cast<int>(i) == count)
            break;
        if (children[i] != nullptr)
            states.push_back(AddNode(item, children[i]));
    }
    const int state = CombineCheckStates(states);
    // A group's state follows from its children, so it can be set only after the recursion has
    // added them, while the item itself had to exist before them as their parent.
    m_tree.SetCheckState(item, state);
    return state;
}

int CConceptTreeContent::AddLeaf(TreeItem parent, CSummaryNode* node)
{
    const int state = node->IsChecked() ? TreeCheckChecked : TreeCheckUnchecked;
    TreeItemFields fields;
    fields.text = FormatNodeLabel(node->GetName(), node->GetWeight());
    fields.image = fields.selectedImage = 1;
    fields.state = state;
    fields.data = std::make_unique<CPaneConceptsData>(node, ConceptItemLeaf, node->GetWeight());
    m_tree.InsertItem(parent, std::move(fields));
    return state;
}

int CConceptTreeContent::CompareTreeItems(const CTreeItemData* a, const CTreeItemData* b, int mode)
{
    const auto* first = dynamic_cast<const CPaneConceptsData*>(a);
    const auto* second = dynamic_cast<const CPaneConceptsData*>(b);
    if (first == nullptr || second == nullptr || first->GetNode() == nullptr || second->GetNode() == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CPaneConcepts::CompareTreeItems", "PaneConcepts");
        return 0;
    }
    return CompareByMode(first->GetNode()->GetNameRef(), first->GetWeight(), second->GetNode()->GetNameRef(),
                         second->GetWeight(), mode, false);
}

void CConceptTreeContent::SortTree()
{
    m_tree.SortTwoLevels([this](const CTreeItemData* a, const CTreeItemData* b) {
        return CompareTreeItems(a, b, m_sortMode);
    });
}

int CConceptTreeContent::OnCheckStateChange(TreeItem item, int state)
{
    if (item == TreeItemNone) {
        NsGlobal::Assert(false, __LINE__, "CPaneConcepts::OnCheckStateChange", "PaneConcepts");
        return 0;
    }
    // A state posted for an item that a refill has deleted since (every new summary fills the pane once when
    // it arrives and once when its window becomes active) is news of nothing.
    if (!m_tree.Exists(item))
        return 0;
    auto* data = dynamic_cast<CPaneConceptsData*>(m_tree.GetItemData(item));
    if (data == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CPaneConcepts::OnCheckStateChange", "PaneConcepts");
        return 0;
    }
    // A group has no check of its own to store: its state is worked out from its leaves.
    if (data->GetKind() != ConceptItemLeaf)
        return 0;
    // Anything but fully checked is stored as unchecked.
    data->SetCheck(state == TreeCheckChecked);
    return 1;
}

int CConceptTreeContent::OnCheckTree()
{
    if (m_summary == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CPaneConcepts::OnCheckTree", "PaneConcepts");
        return -1;
    }
    return m_summary->IsStatusConceptsChanged() ? 1 : 0;
}
