// The reorder lists of a summary: built from the user's checks for the next request, and applied to the
// trees of the reply that request brings back. Names travel as UTF-8, byte for byte as the reply held them.
#include <algorithm>

#include "foundation/log.h"
#include "foundation/strings.h"
#include "model/summary.h"

namespace {

// The names of the checked direct children of a node.
std::vector<std::string> CheckedChildNames(const CSummaryNode& node)
{
    // A concept's self copy is one of these children, so checking it puts the concept's own name
    // into the selection.
    std::vector<std::string> names;
    for (const CSummaryNode* child : *node.GetNodes()) {
        if (child != nullptr && child->IsChecked())
            names.push_back(NsGlobal::ToStdString(child->GetNameRef()));
    }
    return names;
}

// Names must match byte for byte; the first match counts and null means none. The pointer leads
// into terms, so it holds just while that list is unchanged.
const ReorderTerm* FindTerm(const ReorderTermList& terms, const std::string& name)
{
    const auto found =
        std::find_if(terms.begin(), terms.end(), [&](const ReorderTerm& term) { return term.term == name; });
    return found != terms.end() ? &*found : nullptr;
}

// Checks, on both flags, every direct child of node that the term's selection names.
void CheckSelectedChildren(CSummaryNode& node, const ReorderTerm& term)
{
    // Checks are added here and none is cleared; children sharing a name are all checked.
    for (CSummaryNode* child : *node.GetNodes()) {
        if (child == nullptr)
            continue;
        const std::string name = NsGlobal::ToStdString(child->GetNameRef());
        if (std::find(term.selection.begin(), term.selection.end(), name) != term.selection.end())
            child->SetChecked(true);
    }
}

}  // namespace

void CSummary::GetReorderConcepts(ReorderTermList& terms)
{
    NsGlobal::Trace(L"CSummary::GetReorderConcepts");
    if (!m_conceptTree)
        return;
    // Walks the root's own children, not the node cache that GetConceptsArray re-sorts, so terms
    // keep the root's order. They are appended to what the caller's list already holds.
    for (const CSummaryNode* concept : *m_conceptTree->GetRootItem()->GetNodes()) {
        if (concept == nullptr)
            continue;
        ReorderTerm term{NsGlobal::ToStdString(concept->GetNameRef()), CheckedChildNames(*concept)};
        // A checked concept without a checked child still gives a term, with an empty selection.
        // An unchecked concept gets in through a checked child.
        if (!term.selection.empty() || concept->IsChecked())
            terms.push_back(std::move(term));
    }
}

void CSummary::CollectNamedEntityTerms(ReorderTermList& terms, bool checkedTypesOnly)
{
    if (!m_neTree)
        return;
    for (const CSummaryNode* type : *m_neTree->GetRootItem()->GetNodes()) {
        if (type == nullptr || (checkedTypesOnly && !type->IsChecked()))
            continue;
        ReorderTerm term{NsGlobal::ToStdString(type->GetNameRef()), CheckedChildNames(*type)};
        // A type with entities needs a checked one, even if the type itself is checked. A type
        // without entities passes with an empty selection.
        if (!term.selection.empty() || type->GetNodesCount() == 0)
            terms.push_back(std::move(term));
    }
}

void CSummary::GetReorderNamedEntities(ReorderTermList& terms)
{
    NsGlobal::Trace(L"CSummary::GetReorderNamedEntities");
    CollectNamedEntityTerms(terms, false);
}

void CSummary::GetReorderCheckedNamedEntities(ReorderTermList& terms)
{
    NsGlobal::Trace(L"CSummary::GetReorderCheckedNamedEntities");
    CollectNamedEntityTerms(terms, true);
}

void CSummary::ApplyReorderConcepts(const ReorderTermList& terms)
{
    NsGlobal::Trace(L"CSummary::ApplyReorderConcepts");
    if (!m_conceptTree)
        return;
    for (CSummaryNode* concept : *m_conceptTree->GetRootItem()->GetNodes()) {
        if (concept == nullptr)
            continue;
        const ReorderTerm* term = FindTerm(terms, NsGlobal::ToStdString(concept->GetNameRef()));
        if (term == nullptr)
            continue;
        // A childless concept carries the check itself. One with children keeps its own flag, and
        // the selection checks its children: {"a"} for concept "a" checks its self copy "a".
        if (concept->GetNodesCount() == 0)
            concept->SetChecked(true);
        CheckSelectedChildren(*concept, *term);
    }
}

void CSummary::ApplyReorderNamedEntities(const ReorderTermList& terms)
{
    NsGlobal::Trace(L"CSummary::ApplyReorderNamedEntities");
    if (!m_neTree)
        return;
    for (CSummaryNode* type : *m_neTree->GetRootItem()->GetNodes()) {
        if (type == nullptr)
            continue;
        const ReorderTerm* term = FindTerm(terms, NsGlobal::ToStdString(type->GetNameRef()));
        if (term == nullptr)
            continue;
        // Unlike a concept, a type is checked as soon as a term bears its name, whether or not it
        // has entities.
        type->SetChecked(true);
        CheckSelectedChildren(*type, *term);
    }
}
