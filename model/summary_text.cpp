// The texts and the highlighting lists of a summary.
#include <cstdint>
#include <map>

#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/strings.h"
#include "model/reply_numbers.h"
#include "model/summary.h"
#include "model/topics.h"

namespace {

const char* SentenceWord(std::int64_t count) { return count == 1 ? "sentence" : "sentences"; }

// A tree that a text or list needs, reported when absent.
CSummaryTree* NeededTree(const std::unique_ptr<CSummaryTree>& tree, const char* method)
{
    NsGlobal::Assert(tree.get(), __LINE__, method, "Summary");
    return tree.get();
}

// Weight order for the occurrences of an entity name: ascending, NaN first, NaN equal to NaN.
struct AscendingWeight {
    // The arguments are swapped, so the lower weight sorts first. A plain < would break the map's
    // strict weak ordering with NaN keys, because NaN would seem equal to every number.
    bool operator()(double a, double b) const { return WeightRanksAbove(b, a); }
};

}  // namespace

std::wstring CSummary::GetSummaryText() const
{
    NsGlobal::Trace(L"CSummary::GetSummaryText");
    std::wstring text;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // Items are set in pairs: one line break before an odd index, a blank line before an even
        // one. Four items a, b, c, d give "a\nb\n\nc\nd".
        if (i > 0)
            text += (i % 2 == 0) ? L"\n\n" : L"\n";
        text += NsGlobal::ToCString(m_items[i].text);
    }
    return text;
}

std::wstring CSummary::GetStatistic(int /*size*/) const
{
    NsGlobal::Trace(L"CSummary::GetStatistic");
    // The unnamed parameter plays no part; the stored size does, raised to at least 1. A negative
    // total counts as 1, while a total of 0 skips the block below and reports 0 sentences.
    const std::int64_t size = m_summarySize < 1 ? 1 : m_summarySize;
    const std::int64_t total = m_totalItems < 0 ? 1 : m_totalItems;
    std::int64_t shown = 0;
    double percentage = 0.0;
    if (total > 0) {
        shown = size;
        // In percent mode the size is a share of the total, cut to a whole count: 25 percent of 50
        // sentences is 12.5, so 12 are shown.
        if (m_sizeInPercent)
            shown = static_cast<std::int64_t>(static_cast<double>(static_cast<float>(size * total)) / 100.0);
        // One percent of 20 cuts to 0 and is raised to 1 here. As total is at least 1 in this
        // block, shown ends within 1..total.
        if (shown < 1)
            shown = 1;
        if (shown > total)
            shown = total;
        // Worked out from the final count rather than the size asked for: 12 of 50 gives 24, not
        // 25.
        percentage = static_cast<float>(static_cast<double>(shown) * 100.0) / static_cast<float>(total);
    }
    const std::string line = "Source: " + std::to_string(total) + " " + SentenceWord(total) + " | Summary: " +
                             std::to_string(shown) + " " + SentenceWord(shown) + " (" +
                             ReplyNumbers::FormatOneDecimal(percentage) + "%)";
    return NsGlobal::ToCString(line);
}

std::wstring CSummary::GetTopicsString() const
{
    NsGlobal::Trace(L"CSummary::GetTopicsString");
    std::string text;
    for (std::size_t i = 0; i < m_topics.size(); ++i) {
        if (i > 0 && !text.empty())
            text += ", ";
        int row = -1;
        // The lookup takes the topic in lower case. An answer of 0 means row was found; otherwise
        // row must not index TopicTable, as it starts at -1.
        if (NsGlobal::FindTopicIndex(NsGlobal::ToLower(m_topics[i]), row, true) == 0)
            text += TopicTable[row].path;
    }
    return NsGlobal::ToCString(text);
}

void CSummary::GetConcepts(std::vector<std::wstring>& names)
{
    NsGlobal::Trace(L"CSummary::GetConcepts");
    // Ranking also re-sorts the tree's node cache, so later walks over it see the ranked order.
    // Without a tree, names keeps what it held.
    if (CSummaryTree* tree = NeededTree(m_conceptTree, "CSummary::GetConcepts"))
        tree->GetConceptsArray(names);
}

std::wstring CSummary::GetConceptsString()
{
    NsGlobal::Trace(L"CSummary::GetConceptsString");
    CSummaryTree* tree = NeededTree(m_conceptTree, "CSummary::GetConceptsString");
    return tree ? tree->GetConceptsString() : std::wstring();
}

void CSummary::GetNEs(std::vector<std::wstring>& names)
{
    NsGlobal::Trace(L"CSummary::GetNEs");
    // A missing entity tree is not reported here, unlike in GetConcepts, and names is emptied so
    // that no earlier entries remain.
    if (m_neTree)
        m_neTree->GetNEsArray(names);
    else
        names.clear();
}

std::wstring CSummary::GetNamedEntitiesString()
{
    NsGlobal::Trace(L"CSummary::GetNamedEntitiesString");
    std::vector<std::wstring> names;
    GetNEs(names);
    std::wstring text = JoinNamesAsSentence(names);
    // Any entity at all ends the line with a full stop, a lone nameless one included.
    if (!names.empty() && text == L", ")
        text = L".";
    return text;
}

void CSummary::FillPhrasesSelected(std::vector<std::wstring>& phrases)
{
    NsGlobal::Trace(L"CSummary::FillPhrasesSelected");
    // Appends to phrases, whereas FillPhrasesAll empties the list first.
    if (CSummaryTree* tree = NeededTree(m_conceptTree, "CSummary::FillPhrasesSelected"))
        tree->GetCheckedNodesText(phrases);
}

void CSummary::FillPhrasesAll(std::vector<std::wstring>& phrases)
{
    NsGlobal::Trace(L"CSummary::FillPhrasesAll");
    if (CSummaryTree* tree = NeededTree(m_conceptTree, "CSummary::FillPhrasesAll")) {
        phrases.clear();
        tree->GetNodesText(phrases);
    }
}

void CSummary::FillNEPhrasesSelected(std::vector<std::wstring>& phrases)
{
    NsGlobal::Trace(L"CSummary::FillNEPhrasesSelected");
    if (CSummaryTree* tree = NeededTree(m_neTree, "CSummary::FillNEPhrasesSelected"))
        tree->GetCheckedNodesText(phrases);
}

void CSummary::FillNEPhrasesAll(std::vector<std::wstring>& phrases)
{
    NsGlobal::Trace(L"CSummary::FillNEPhrasesAll");
    if (CSummaryTree* tree = NeededTree(m_neTree, "CSummary::FillNEPhrasesAll"))
        tree->GetCheckedNodesText(phrases);
}

void CSummary::FillNEPhrasesSelectedExt(NodeTextPairs& pairs)
{
    NsGlobal::Trace(L"CSummary::FillNEPhrasesSelectedExt");
    if (CSummaryTree* tree = NeededTree(m_neTree, "CSummary::FillNEPhrasesSelectedExt"))
        tree->GetCheckedNodesTextExt(pairs);
}

void CSummary::FillNEPhrasesAllExt(NodeTextPairs& pairs)
{
    NsGlobal::Trace(L"CSummary::FillNEPhrasesAllExt");
    CSummaryTree* tree = NeededTree(m_neTree, "CSummary::FillNEPhrasesAllExt");
    if (tree == nullptr)
        return;
    std::vector<std::wstring> names;
    // GetNEs gives at most ten names, which caps the pairs added here; the check flags play no
    // part.
    GetNEs(names);
    NsGlobal::Assert(!names.empty(), __LINE__, "CSummary::FillNEPhrasesAllExt", "Summary");
    if (names.empty())
        return;
    // For every entity name, its type id by weight; a later occurrence of the same weight wins.
    std::map<std::wstring, std::map<double, std::wstring, AscendingWeight>> occurrences;
    for (const CSummaryNode* type : *tree->GetRootItem()->GetNodes()) {
        if (type == nullptr)
            continue;
        for (const CSummaryNode* entity : *type->GetNodes()) {
            if (entity != nullptr)
                occurrences[entity->GetNameRef()][entity->GetWeight()] = type->GetNameRef();
        }
    }
    for (const std::wstring& name : names) {
        const auto found = occurrences.find(name);
        // begin() is the lightest occurrence, with NaN before any number. An entity under type "A"
        // at 0.9 and type "B" at 0.4 is paired with "B"; if names holds it twice, both pairs say
        // "B".
        if (found != occurrences.end() && !found->second.empty())
            pairs.emplace_back(name, found->second.begin()->second);
    }
}
