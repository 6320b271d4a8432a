/*
 * Implements a tree node that owns its children through raw pointers and deletes them with itself.
 * Copies duplicate the whole subtree, while moves take over the child list and empty the source.
 * Two flags carry the check: m_checked is the current state and m_server the state it is compared
 * with and restored from. Ranking uses the best weight found anywhere in a subtree, with NaN below
 * every number.
 */
#include "model/summary_node.h"

#include <cmath>
#include <utility>

#include "foundation/errors.h"
#include "foundation/log.h"

// Gives the strict ordering that the standard sorts require. A plain > would make NaN equivalent
// to every number and break that rule; here two NaNs are equal to each other and rank last.
bool WeightRanksAbove(double a, double b)
{
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return a > b;
}

// Both flags start equal, so a new node does not count as changed.
CSummaryNode::CSummaryNode(bool checked, std::wstring name, double weight)
    : m_server(checked), m_checked(checked), m_name(std::move(name)), m_weight(weight)
{
    NsGlobal::Trace(L"CSummaryNode::CSummaryNode");
}

// Copies a subtree; null leaves a default node. With selfCopies, each node that has children also
// gets a childless copy of itself as first child: "A" with child "B" becomes "A" with children "A"
// and "B", and the leaf "B" gets none.
CSummaryNode::CSummaryNode(const CSummaryNode* source, bool selfCopies)
{
    NsGlobal::Trace(L"CSummaryNode::CSummaryNode");
    if (source == nullptr)
        return;
    m_checked = source->m_checked;
    m_server = source->m_server;
    m_name = source->m_name;
    m_weight = source->m_weight;
    CopyChildrenFrom(*source, selfCopies);
}

CSummaryNode::CSummaryNode(const CSummaryNode& other)
    : m_server(other.m_server), m_checked(other.m_checked), m_name(other.m_name), m_weight(other.m_weight)
{
    CopyChildrenFrom(other, false);
}

CSummaryNode& CSummaryNode::operator=(const CSummaryNode& other)
{
    NsGlobal::Trace(L"CSummaryNode::operator =");
    if (this != &other) {
        // The copy is complete before the old children go, so a failed allocation leaves this node
        // as it was, and assigning from one of its own descendants works.
        CSummaryNode copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CSummaryNode::CSummaryNode(CSummaryNode&& other) noexcept
    : m_nodes(std::move(other.m_nodes)), m_server(other.m_server), m_checked(other.m_checked),
      m_name(std::move(other.m_name)), m_weight(other.m_weight)
{
    // Two nodes must never list the same children, or both destructors would delete them.
    other.m_nodes.clear();
}

CSummaryNode& CSummaryNode::operator=(CSummaryNode&& other) noexcept
{
    if (this != &other) {
        // Must come first, because assigning the vector drops the old pointers without deleting
        // the children. The source must not lie below this node, since it would be deleted here.
        Clear();
        m_nodes = std::move(other.m_nodes);
        other.m_nodes.clear();
        m_server = other.m_server;
        m_checked = other.m_checked;
        m_name = std::move(other.m_name);
        m_weight = other.m_weight;
    }
    return *this;
}

CSummaryNode::~CSummaryNode() { Clear(); }

// Deletes the whole subtree, as each child's destructor calls Clear in turn. Child pointers handed
// out earlier become invalid.
void CSummaryNode::Clear()
{
    for (CSummaryNode* child : m_nodes)
        delete child;
    m_nodes.clear();
}

void CSummaryNode::InsertSelfCopy()
{
    if (m_nodes.empty())
        return;
    // The copy takes both its flags from m_checked, so it starts out unchanged even when this node
    // is not.
    auto copy = std::make_unique<CSummaryNode>(m_checked, m_name, m_weight);
    m_nodes.insert(m_nodes.begin(), copy.get());
    // Ownership is given up only after the insert; if that throws, the unique_ptr still deletes
    // the copy.
    copy.release();
}

void CSummaryNode::CopyChildrenFrom(const CSummaryNode& source, bool selfCopies)
{
    if (source.m_nodes.empty())
        return;
    // One extra slot is reserved for the self copy: three children need four.
    m_nodes.reserve(m_nodes.size() + source.m_nodes.size() + (selfCopies ? 1 : 0));
    if (selfCopies)
        AddChild(std::make_unique<CSummaryNode>(source.m_checked, source.m_name, source.m_weight));
    for (const CSummaryNode* child : source.m_nodes) {
        if (child != nullptr)
            AddChild(std::make_unique<CSummaryNode>(child, selfCopies));
    }
}

CSummaryNodeList* CSummaryNode::GetNodes()
{
    NsGlobal::Trace(L"CSummaryNode::GetNodes");
    // The caller gets the owning list itself: a pointer taken out is no longer deleted by this
    // node, and one put in will be.
    return &m_nodes;
}

int CSummaryNode::GetNodesCount() const { return static_cast<int>(m_nodes.size()); }

CSummaryNode* CSummaryNode::AllocChild(int index) const
{
    NsGlobal::Trace(L"CSummaryNode::AllocChild");
    // Nothing is allocated here: the result is an existing child that this node still owns, or
    // null when the index is out of range.
    const bool inRange = index >= 0 && index < GetNodesCount();
    NsGlobal::Assert(inRange, __LINE__, "CSummaryNode::AllocChild", "SummaryNode");
    return inRange ? m_nodes[static_cast<std::size_t>(index)] : nullptr;
}

CSummaryNode* CSummaryNode::AddChild(std::unique_ptr<CSummaryNode> child)
{
    if (!child)
        return nullptr;
    // push_back grows the list geometrically, so appending stays amortised constant time; the
    // element is released only once the slot exists, so a failed growth leaks nothing.
    m_nodes.push_back(child.get());
    return child.release();
}

double CSummaryNode::GetWeightWithChildren() const
{
    NsGlobal::Trace(L"CSummaryNode::GetWeightWithChildren");
    // The node's own weight is the starting value: weight 1 with a child of 4 and a grandchild of
    // 7 gives 7. A NaN start gives way to any number below it.
    double best = m_weight;
    for (const CSummaryNode* child : m_nodes) {
        NsGlobal::Assert(child, __LINE__, "CSummaryNode::GetWeightWithChildren", "SummaryNode");
        if (child == nullptr)
            continue;
        const double weight = child->GetWeightWithChildren();
        if (WeightRanksAbove(weight, best))
            best = weight;
    }
    return best;
}

// Sets the comparison state too, so the node itself counts as unchanged afterwards. SetCheckState
// leaves m_server alone, which is what lets RestoreCheckState undo it.
void CSummaryNode::SetChecked(bool checked)
{
    m_checked = checked;
    m_server = checked;
}

void CSummaryNode::SetCheckState(bool checked) { m_checked = checked; }

void CSummaryNode::RestoreCheckState() { m_checked = m_server; }

bool CSummaryNode::IsStatusChanged() const
{
    NsGlobal::Trace(L"CSummaryNode::IsStatusChanged");
    // A checked node is judged by its own flags alone; the children are looked at only when both
    // flags are off.
    if (m_checked)
        return !m_server;
    if (m_server)
        return true;
    for (const CSummaryNode* child : m_nodes) {
        NsGlobal::Assert(child, __LINE__, "CSummaryNode::IsStatusChanged", "SummaryNode");
        if (child != nullptr && child->IsStatusChanged())
            return true;
    }
    return false;
}

// Changes neither flag and just answers the current check.
bool CSummaryNode::SetStatusOnServer() const { return m_checked; }

void CSummaryNode::GetNodesText(std::vector<std::wstring>& texts) const
{
    NsGlobal::Trace(L"CSummaryNode::GetNodesText");
    // The parent's name goes in before its children's, and the list is appended to, not cleared.
    texts.push_back(m_name);
    for (const CSummaryNode* child : m_nodes) {
        NsGlobal::Assert(child, __LINE__, "CSummaryNode::GetNodesText", "SummaryNode");
        if (child != nullptr)
            child->GetNodesText(texts);
    }
}

void CSummaryNode::GetCheckedNodesText(std::vector<std::wstring>& texts) const
{
    NsGlobal::Trace(L"CSummaryNode::GetCheckedNodesText");
    // An unchecked node leaves out its own name, but the walk still goes on to its children.
    if (m_checked)
        texts.push_back(m_name);
    for (const CSummaryNode* child : m_nodes) {
        NsGlobal::Assert(child, __LINE__, "CSummaryNode::GetCheckedNodesText", "SummaryNode");
        if (child != nullptr)
            child->GetCheckedNodesText(texts);
    }
}

bool CSummaryNode::operator<(const CSummaryNode& other) const
{
    // The arguments are swapped so that the lighter node is the smaller one, the reverse of the
    // heaviest-first order of CompareNodes.
    return WeightRanksAbove(other.GetWeightWithChildren(), GetWeightWithChildren());
}

bool CompareNodes(const CSummaryNode* a, const CSummaryNode* b)
{
    // Null entries go last. Testing a first makes two nulls answer false both ways, as a sort
    // predicate must.
    if (a == nullptr)
        return false;
    if (b == nullptr)
        return true;
    return WeightRanksAbove(a->GetWeightWithChildren(), b->GetWeightWithChildren());
}
