// A summary's concept tree or named-entity tree: the root it owns and a cache of its top-level nodes,
// which the panes walk and the concept ranking re-sorts.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/summary_node.h"

// The owner base of a tree's top-level node cache. Dropping the cache never frees a node.
class CAbstractNodesContainer {
public:
    CAbstractNodesContainer() = default;
    CAbstractNodesContainer(const CAbstractNodesContainer&) = delete;
    CAbstractNodesContainer& operator=(const CAbstractNodesContainer&) = delete;
    virtual ~CAbstractNodesContainer() = default;

    // The top-level nodes; null when there are none to give.
    virtual CSummaryNodeList* GetNodes() = 0;
    // Drops the cache; with askServer each cached node is first asked SetStatusOnServer.
    void DeleteNodes(bool askServer);

protected:
    std::unique_ptr<CSummaryNodeList> m_nodes;
};

using NodeTextPairs = std::vector<std::pair<std::wstring, std::wstring>>;

class CSummaryTree : public CAbstractNodesContainer {
public:
    // The root is a deep copy of root. Self copies apply below the root, never to the root itself.
    CSummaryTree(const std::string& name, const CSummaryNode* root, bool selfCopies);
    // Takes the root as it stands, with its whole subtree, without copying it.
    CSummaryTree(const std::string& name, CSummaryNode&& root);
    // The root is "the root node", weight 1.1, checked, without children.
    explicit CSummaryTree(const std::string& name);

    CSummaryNode* GetRootItem() { return &m_root; }
    const CSummaryNode* GetRootItem() const { return &m_root; }
    const std::string& GetName() const { return m_name; }

    // The node cache, built from the root's children when absent.
    CSummaryNodeList* GetNodes() override;
    // Drops the node cache (the count itself is kept by the summary).
    void SetNodesCount(int count);
    // Drops the node cache: the next GetNodes answers the root's own order again.
    void Reorder();

    void GetNodesText(std::vector<std::wstring>& texts);
    void GetCheckedNodesText(std::vector<std::wstring>& texts);
    // (checked name, its top-level node's name) for every checked node, top-level node by node.
    void GetCheckedNodesTextExt(NodeTextPairs& pairs);
    // Sorts the cache by subtree weight, heaviest first, and gives the first ten names.
    void GetConceptsArray(std::vector<std::wstring>& names);
    // The ranked names joined by ", " and ended by "."; empty for an empty tree.
    std::wstring GetConceptsString();
    // The first ten second-level names, type by type, in reply order.
    void GetNEsArray(std::vector<std::wstring>& names);
    // The same names, each followed by one blank.
    std::wstring GetNEsString();
    // Whether any top-level node's checks differ from what the service last knew.
    bool IsStatusChanged();

private:
    CSummaryNode m_root;
    std::string m_name;
};

// The names joined by ", " with the last separator replaced by "."; empty when there are none.
std::wstring JoinNamesAsSentence(const std::vector<std::wstring>& names);
