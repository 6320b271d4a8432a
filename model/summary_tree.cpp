/*
 * Answers questions about a summary tree: its names, its checked names, its ranked short lists and
 * whether checks have changed. The tree owns its root, and GetNodes builds on first use a list of
 * borrowed pointers to the root's children, which the other queries walk. GetConceptsArray sorts
 * that shared list in place, so later walks follow the ranking until Reorder or SetNodesCount
 * drops it. An existing list is handed out as it stands, so it must be dropped after children are
 * added to or removed from the root.
 */
#include "model/summary_tree.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/log.h"

namespace {

constexpr int ShortListLength = 10;

}  // namespace

void CAbstractNodesContainer::DeleteNodes(bool askServer)
{
    NsGlobal::Trace(L"CAbstractNodesContainer::DeleteNodes");
    if (askServer && m_nodes) {
        for (const CSummaryNode* node : *m_nodes) {
            if (node != nullptr)
                node->SetStatusOnServer();
        }
    }
    // Frees the list but not the nodes: a list pointer taken from GetNodes earlier now dangles,
    // while node pointers stay good as long as the root keeps the nodes.
    m_nodes.reset();
}

CSummaryTree::CSummaryTree(const std::string& name, const CSummaryNode* root, bool selfCopies)
    : m_root(false, L"", 0.0), m_name(name)
{
    NsGlobal::Trace(L"CSummaryTree::CSummaryTree");
    if (root == nullptr)
        return;
    // The constructor sets both flags from one value, so the server flag goes in first and
    // SetCheckState then corrects the checked flag alone. A root checked by the user but not on
    // the server ends as checked = true, server = false.
    m_root = CSummaryNode(root->IsCheckedOnServer(), root->GetNameRef(), root->GetWeight());
    m_root.SetCheckState(root->IsChecked());
    m_root.GetNodes()->reserve(root->GetNodes()->size());
    for (const CSummaryNode* child : *root->GetNodes()) {
        if (child != nullptr)
            m_root.AddChild(std::make_unique<CSummaryNode>(child, selfCopies));
    }
}

CSummaryTree::CSummaryTree(const std::string& name, CSummaryNode&& root) : m_root(std::move(root)), m_name(name)
{
    NsGlobal::Trace(L"CSummaryTree::CSummaryTree");
}

CSummaryTree::CSummaryTree(const std::string& name) : m_root(true, L"the root node", 1.1), m_name(name)
{
    NsGlobal::Trace(L"CSummaryTree::CSummaryTree");
}

CSummaryNodeList* CSummaryTree::GetNodes()
{
    NsGlobal::Trace(L"CSummaryTree::GetNodes");
    if (!m_nodes) {
        auto nodes = std::make_unique<CSummaryNodeList>();
        const int count = m_root.GetNodesCount();
        nodes->reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Null answers are left out, so a position in the cache need not equal the child's
            // index in the root.
            if (CSummaryNode* node = m_root.AllocChild(i))
                nodes->push_back(node);
        }
        m_nodes = std::move(nodes);
    }
    return m_nodes.get();
}

void CSummaryTree::SetNodesCount(int /*count*/)
{
    NsGlobal::Trace(L"CSummaryTree::SetNodesCount");
    DeleteNodes(false);
}

void CSummaryTree::Reorder()
{
    NsGlobal::Trace(L"CSummaryTree::Reorder");
    DeleteNodes(false);
    m_root.Reorder();
}

void CSummaryTree::GetNodesText(std::vector<std::wstring>& texts)
{
    NsGlobal::Trace(L"CSummaryTree::GetNodesText");
    // The walk starts at the top-level nodes, so the root's own name is not among the texts.
    for (const CSummaryNode* node : *GetNodes()) {
        NsGlobal::Assert(node, __LINE__, "CSummaryTree::GetNodesText", "SummaryTree");
        if (node != nullptr)
            node->GetNodesText(texts);
    }
}

void CSummaryTree::GetCheckedNodesText(std::vector<std::wstring>& texts)
{
    NsGlobal::Trace(L"CSummaryTree::GetCheckedNodesText");
    for (const CSummaryNode* node : *GetNodes()) {
        NsGlobal::Assert(node, __LINE__, "CSummaryTree::GetCheckedNodesText", "SummaryTree");
        if (node != nullptr)
            node->GetCheckedNodesText(texts);
    }
}

void CSummaryTree::GetCheckedNodesTextExt(NodeTextPairs& pairs)
{
    NsGlobal::Trace(L"CSummaryTree::GetCheckedNodesTextExt");
    for (const CSummaryNode* node : *GetNodes()) {
        NsGlobal::Assert(node, __LINE__, "CSummaryTree::GetCheckedNodesTextExt", "SummaryTree");
        if (node == nullptr)
            continue;
        std::vector<std::wstring> checked;
        node->GetCheckedNodesText(checked);
        // GetCheckedNodesText includes the node itself, so a checked top-level node is paired with
        // its own name.
        for (std::wstring& name : checked)
            pairs.emplace_back(std::move(name), node->GetNameRef());
    }
}

void CSummaryTree::GetConceptsArray(std::vector<std::wstring>& names)
{
    NsGlobal::Trace(L"CSummaryTree::GetConceptsArray");
    names.clear();
    CSummaryNodeList& nodes = *GetNodes();
    // Each subtree weight is taken once; the stable sort keeps reply order among equal weights.
    std::vector<std::pair<double, CSummaryNode*>> ranked;
    ranked.reserve(nodes.size());
    // The subtree's largest weight counts: a node of 0.2 with a child of 0.9 ranks above a
    // childless node of 0.5. The 0.0 for a null is a filler that the sort does not compare.
    for (CSummaryNode* node : nodes)
        ranked.emplace_back(node != nullptr ? node->GetWeightWithChildren() : 0.0, node);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.second == nullptr || b.second == nullptr)
            return CompareNodes(a.second, b.second);
        return WeightRanksAbove(a.first, b.first);
    });
    // Writes the ranking back into the shared cache; the root's own child order stays as it was.
    for (std::size_t i = 0; i < ranked.size(); ++i)
        nodes[i] = ranked[i].second;
    for (std::size_t i = 0; i < nodes.size() && i < static_cast<std::size_t>(ShortListLength); ++i) {
        if (nodes[i] != nullptr)
            names.push_back(nodes[i]->GetNameRef());
    }
}

std::wstring CSummaryTree::GetConceptsString()
{
    NsGlobal::Trace(L"CSummaryTree::GetConceptsString");
    std::vector<std::wstring> names;
    GetConceptsArray(names);
    return JoinNamesAsSentence(names);
}

void CSummaryTree::GetNEsArray(std::vector<std::wstring>& names)
{
    NsGlobal::Trace(L"CSummaryTree::GetNEsArray");
    names.clear();
    int budget = ShortListLength;
    for (const CSummaryNode* type : *GetNodes()) {
        if (type == nullptr)
            continue;
        for (const CSummaryNode* entity : *type->GetNodes()) {
            if (budget == 0)
                return;
            // The budget runs across types, not per type: with 7 entities in the first and 5 in
            // the second, the second gives 3. A null entity would use up a place too.
            --budget;
            if (entity != nullptr)
                names.push_back(entity->GetNameRef());
        }
    }
}

std::wstring CSummaryTree::GetNEsString()
{
    NsGlobal::Trace(L"CSummaryTree::GetNEsString");
    std::vector<std::wstring> names;
    GetNEsArray(names);
    std::wstring text;
    for (const std::wstring& name : names)
        text += name + L" ";
    return text;
}

bool CSummaryTree::IsStatusChanged()
{
    NsGlobal::Trace(L"CSummaryTree::IsStatusChanged");
    // The root's own flags are not looked at, just those of the subtrees below it.
    for (const CSummaryNode* node : *GetNodes()) {
        NsGlobal::Assert(node, __LINE__, "CSummaryTree::IsStatusChanged", "SummaryTree");
        if (node != nullptr && node->IsStatusChanged())
            return true;
    }
    return false;
}

std::wstring JoinNamesAsSentence(const std::vector<std::wstring>& names)
{
    std::wstring text;
    for (const std::wstring& name : names)
        text += name + L", ";
    // "a" and "b" build "a, b, ", which is cut to "a, b" and ended as "a, b.". A single empty name
    // gives ", ", two characters long, and stays as it is; GetNamedEntitiesString handles that
    // result itself.
    if (text.size() > 2) {
        text.resize(text.size() - 2);
        text += L".";
    }
    return text;
}
