// A node of a summary's concept or named-entity tree: a name, the service's weight, two check flags and
// the children it owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CSummaryNode;

// An ordered list of node pointers. A node's own children list owns what it points to; a tree's node
// cache does not.
using CSummaryNodeList = std::vector<CSummaryNode*>;

class CSummaryNode {
public:
    // No children; both flags take the given check state.
    CSummaryNode(bool checked, std::wstring name, double weight);
    // A deep copy of source. With selfCopies every copied node that has children gets, as its first
    // child, a childless node of its own name, weight and check state. A null source gives an empty
    // node with both flags clear.
    CSummaryNode(const CSummaryNode* source, bool selfCopies);
    // Copies are deep: a copy owns a subtree of its own.
    CSummaryNode(const CSummaryNode& other);
    CSummaryNode& operator=(const CSummaryNode& other);
    CSummaryNode(CSummaryNode&& other) noexcept;
    CSummaryNode& operator=(CSummaryNode&& other) noexcept;
    virtual ~CSummaryNode();

    // The children list, never null.
    virtual CSummaryNodeList* GetNodes();
    const CSummaryNodeList* GetNodes() const { return &m_nodes; }
    int GetNodesCount() const;
    // The child at index; null (reported) for an index out of range.
    CSummaryNode* AllocChild(int index) const;
    // Appends a child, which this node then owns, and answers it; amortised constant time.
    CSummaryNode* AddChild(std::unique_ptr<CSummaryNode> child);
    // When the node has children, puts first among them a childless node of its own name and weight
    // whose flags both take this node's checked flag: the self copy a deep copy with self copies makes.
    void InsertSelfCopy();

    std::wstring GetName() const { return m_name; }
    const std::wstring& GetNameRef() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }
    double GetWeight() const { return m_weight; }
    void SetWeight(double weight) { m_weight = weight; }
    // The largest weight in the subtree, this node's included; NaN weights rank below every number.
    double GetWeightWithChildren() const;

    // Sets the checked flag and the server flag (a reply or an applied reorder list).
    void SetChecked(bool checked);
    // Sets the checked flag only (the user's change).
    void SetCheckState(bool checked);
    bool IsChecked() const { return m_checked; }
    bool IsCheckedOnServer() const { return m_server; }
    // The checked flag takes the server flag's value.
    void RestoreCheckState();
    // Whether the user's checks in this subtree differ from what the service last knew.
    bool IsStatusChanged() const;
    // Answers the checked flag; changes nothing.
    bool SetStatusOnServer() const;

    // Appends this node's name, then its descendants' names in pre-order.
    void GetNodesText(std::vector<std::wstring>& texts) const;
    // Appends, in pre-order, the names of the checked nodes of the subtree, this node included.
    void GetCheckedNodesText(std::vector<std::wstring>& texts) const;

    // True when the other node ranks above this one by subtree weight.
    bool operator<(const CSummaryNode& other) const;

    void Reorder() {}
    void GetPhrasesArray(std::vector<std::wstring>& /*phrases*/) const {}

protected:
    // Appends deep copies of source's children (and, with selfCopies, the self copy of source first).
    void CopyChildrenFrom(const CSummaryNode& source, bool selfCopies);

private:
    void Clear();

    CSummaryNodeList m_nodes;
    bool m_server = false;
    bool m_checked = false;
    std::wstring m_name;
    double m_weight = 0.0;
};

// Weight order: a strictly above b, with NaN below every number and level with another NaN.
bool WeightRanksAbove(double a, double b);

// The sort predicate of concepts: a ranks above b by subtree weight; NaN and null rank last.
bool CompareNodes(const CSummaryNode* a, const CSummaryNode* b);
