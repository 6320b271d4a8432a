/*
 * Holds the state of one summary: its source, the requested size, the pane counts and the content
 * read from a reply. Create checks the kind before it stores anything, then lets SetPathFile
 * derive name and path. Both trees start out null, so the methods that pass work on to them test
 * for that first. The proceed prompt is the exception to per-summary state: one prompt serves all
 * summaries of the process.
 */
#include "model/summary.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/log.h"

namespace {

const wchar_t* const ClipboardName = L"CLIPBOARD CONTENT";

// A function-local static is built on first use, so the prompt can be installed during start-up
// whatever order other globals are built in.
CSummary::ProceedPrompt& ProceedPromptSlot()
{
    static CSummary::ProceedPrompt prompt;
    return prompt;
}

bool IsSourceKind(int kind) { return kind >= SOURCE_FILE && kind <= SOURCE_CLIPBOARD_TEXT; }

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// Drops the node cache of a tree and stores a new pane count, unless the count is unchanged.
bool SetTreeCount(CSummaryTree* tree, int& stored, int count, const char* method)
{
    // Tested before the tree, so repeating the current count keeps the node cache and reports
    // nothing even when there is no tree.
    if (count == stored)
        return false;
    NsGlobal::Assert(tree, __LINE__, method, "Summary");
    if (tree == nullptr)
        return false;
    tree->SetNodesCount(count);
    // Stored only once a tree has taken the count; without a tree the old value stays.
    stored = count;
    return true;
}

}  // namespace

const wchar_t* const CSummary::ProceedText =
    L"Too much unsuitable information for summarization. The results may be inaccurate.\nProceed?";
const wchar_t* const CSummary::ProceedCaption = L"Quillet";

std::wstring GetFileNameFromPath(const std::wstring& path)
{
    NsGlobal::Trace(L"GetFileNameFromPath");
    const bool hasDrive = path.size() >= 2 && path[1] == L':' &&
                          ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
    // A second separator marks a network path such as "//server/share", which stays whole; "/"
    // alone counts as local and gives an empty name.
    const bool localAbsolute = !path.empty() && path[0] == L'/' && (path.size() < 2 || !IsSeparator(path[1]));
    if (!hasDrive && !localAbsolute)
        return path;
    // A path of this system separates its folders by '/' only: a backslash is part of a name here.
    const auto last = hasDrive ? std::find_if(path.rbegin(), path.rend(), IsSeparator)
                               : std::find(path.rbegin(), path.rend(), L'/');
    // The search runs backwards, so base() points just past the last separator: "/docs/report.txt"
    // gives "report.txt", and a path ending in a separator gives an empty name.
    std::wstring name(last.base(), path.end());
    // With no separator the name still holds the drive part, so "C:report.txt" is cut to
    // "report.txt".
    if (hasDrive && last == path.rend())
        name = path.substr(2);
    return name;
}

CSummary::CSummary() { NsGlobal::Trace(L"CSummary::CSummary"); }

CSummary::~CSummary() { NsGlobal::Trace(L"CSummary::~CSummary"); }

int CSummary::Create(const std::wstring& path, int kind, int size, bool percent)
{
    NsGlobal::Trace(L"CSummary::Create");
    const bool known = IsSourceKind(kind);
    NsGlobal::Assert(known, __LINE__, "CSummary::Create", "Summary");
    // Leaves before any member is assigned, so a refused kind keeps the earlier source and size.
    if (!known)
        return -1;
    m_sourceKind = kind;
    m_sizeInPercent = percent;
    m_summarySize = size;
    SetPathFile(path, kind);
    return 0;
}

void CSummary::SetPathFile(const std::wstring& path, int kind)
{
    NsGlobal::Trace(L"CSummary::SetPathFile");
    switch (kind) {
    case SOURCE_FILE:
        m_sourcePath = path;
        m_sourceName = GetFileNameFromPath(path);
        break;
    case SOURCE_URL:
        m_sourceName = m_sourcePath = path;
        break;
    case SOURCE_CLIPBOARD:
        // For this kind the path argument carries a title, which becomes the name unless it is
        // empty; the stored path stays as given.
        m_sourceName = path.empty() ? std::wstring(ClipboardName) : path;
        m_sourcePath = path;
        break;
    case SOURCE_CLIPBOARD_TEXT:
        m_sourceName = ClipboardName;
        m_sourcePath = path;
        break;
    default:
        NsGlobal::Assert(false, __LINE__, "CSummary::SetPathFile", "Summary");
        break;
    }
}

// Drops what a reply supplied but keeps the source, sizes, pane counts and total sentence count.
// Pointers obtained from GetConceptTree or GetNETree dangle afterwards.
void CSummary::ClearContent()
{
    m_items.clear();
    m_topics.clear();
    m_structure.clear();
    m_conceptTree.reset();
    m_neTree.reset();
}

bool CSummary::SetCountConcepts(int count)
{
    NsGlobal::Trace(L"CSummary::SetCountConcepts");
    return SetTreeCount(m_conceptTree.get(), m_countConcepts, count, "CSummary::SetCountConcepts");
}

bool CSummary::SetCountNamedEntities(int count)
{
    NsGlobal::Trace(L"CSummary::SetCountNamedEntities");
    return SetTreeCount(m_neTree.get(), m_countNamedEntities, count, "CSummary::SetCountNamedEntities");
}

bool CSummary::SetNETypeCheckState(const NETypeCheckState& state)
{
    NsGlobal::Trace(L"CSummary::SetNETypeCheckState");
    // Compared before the assignment, which would otherwise make the two equal.
    const bool changed = state != m_neTypeCheckState;
    m_neTypeCheckState = state;
    return changed;
}

void CSummary::Reorder()
{
    NsGlobal::Trace(L"CSummary::Reorder");
    if (m_conceptTree)
        m_conceptTree->Reorder();
    if (m_neTree)
        m_neTree->Reorder();
}

bool CSummary::IsStatusConceptsChanged()
{
    NsGlobal::Trace(L"CSummary::IsStatusConceptsChanged");
    return m_conceptTree && m_conceptTree->IsStatusChanged();
}

bool CSummary::IsStatusNEsChanged()
{
    NsGlobal::Trace(L"CSummary::IsStatusNEsChanged");
    return m_neTree && m_neTree->IsStatusChanged();
}

bool CSummary::IsSummarizationProceed() const
{
    NsGlobal::Trace(L"CSummary::IsSummarizationProceed");
    const ProceedPrompt& prompt = ProceedPromptSlot();
    // Calling an empty std::function throws, so a missing prompt is answered with No instead.
    return prompt ? prompt(ProceedText, ProceedCaption) : false;
}

// Replaces the prompt for all summaries at once; an empty function removes it.
void CSummary::SetProceedPrompt(ProceedPrompt prompt) { ProceedPromptSlot() = std::move(prompt); }

void CSummary::SortItemsByWeight()
{
    NsGlobal::Trace(L"CSummary::SortItemsByWeight");
    // The stable sort keeps equal weights in their order: 2, NaN, 5, 2 becomes 5, 2, 2, NaN with
    // the first 2 still ahead of the second. The former order is not kept anywhere.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const SummaryItem& a, const SummaryItem& b) { return WeightRanksAbove(a.weight, b.weight); });
}
