// One summarization result: where the document came from, the size asked for, and the service's reply
// (ranked sentences, structure, topic keys, total sentence count, concept tree, named-entity tree).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/named_entity_types.h"
#include "model/reorder_term.h"
#include "model/source_kind.h"
#include "model/summary_tree.h"
#include "platform/xml_dom.h"

class CSummaryType;

// One sentence of the reply: its text as the XML reader hands it over (UTF-8) and its weight.
struct SummaryItem {
    std::string text;
    double weight = 0.0;
};

// The file name of a path that has a drive part ("C:...") or is an absolute local path ("/..."); any
// other path (a network path, a bare name) stays whole.
std::wstring GetFileNameFromPath(const std::wstring& path);

class CSummary {
public:
    // Asks the user a Yes/No question (text, caption); true for Yes. The GUI installs a message box.
    using ProceedPrompt = std::function<bool(const std::wstring& text, const std::wstring& caption)>;

    static constexpr const char* ConceptTreeName = "Concept_Tree";
    static constexpr const char* NamedEntityTreeName = "Named Entity Tree";

    CSummary();
    CSummary(const CSummary&) = delete;
    CSummary& operator=(const CSummary&) = delete;
    virtual ~CSummary();

    // Stores the kind, size and percent flag and sets the source; 0, or -1 for a kind outside 1 to 4.
    int Create(const std::wstring& path, int kind, int size, bool percent);
    // Sets the source name and path for a kind; a kind outside 1 to 4 is reported and changes nothing.
    void SetPathFile(const std::wstring& path, int kind);

    // Reads a reply, dropping the previous content first; 0, or -1 with the error text.
    int AttachXMLString(const std::string& reply, std::string& error);
    // Reads a "summaryResult" element; 0, or -1 with the error text (what was read before stays).
    int CreateTree(const XmlDom::Element& element, std::string& error);

    int GetTypeSource() const { return m_sourceKind; }
    std::wstring GetNameSource() const { return m_sourceName; }
    std::wstring GetSourcePath() const { return m_sourcePath; }
    bool IsSizeInPercent() const { return m_sizeInPercent; }
    void SetSizeInPercent(bool percent) { m_sizeInPercent = percent; }
    int GetSummarySize() const { return m_summarySize; }
    void SetSummarySize(int size) { m_summarySize = size; }
    int GetTotalItems() const { return m_totalItems; }
    void SetTotalItemsCount(int total) { m_totalItems = total; }
    bool IsAutoTopic() const { return m_autoTopic; }
    void SetAutoTopic(bool autoTopic) { m_autoTopic = autoTopic; }
    bool IsAutoStructure() const { return m_autoStructure; }
    void SetAutoStructure(bool autoStructure) { m_autoStructure = autoStructure; }
    std::string GetStructure() const { return m_structure; }
    std::vector<std::string> GetTopics() const { return m_topics; }
    std::vector<std::string>& GetTopicsRef() { return m_topics; }
    const std::vector<SummaryItem>& GetItems() const { return m_items; }
    int GetCountConcepts() const { return m_countConcepts; }
    int GetCountNamedEntities() const { return m_countNamedEntities; }
    const NETypeCheckState& GetNETypeCheckState() const { return m_neTypeCheckState; }
    CSummaryTree* GetConceptTree() { return m_conceptTree.get(); }
    CSummaryTree* GetNETree() { return m_neTree.get(); }
    bool IsInHistory() const { return m_inHistory != 0; }
    void SetInHistory(bool inHistory) { m_inHistory = inHistory ? 1 : 0; }
    // A summary carries no summary type: always null.
    CSummaryType* GetSummaryType() const { return nullptr; }

    // False when the count is unchanged or there is no tree; else drops the tree's node cache and
    // stores the count.
    bool SetCountConcepts(int count);
    bool SetCountNamedEntities(int count);
    // Copies the flags; true when any differed.
    bool SetNETypeCheckState(const NETypeCheckState& state);
    // Drops both trees' node caches, so they are walked in reply order again.
    void Reorder();
    bool IsStatusConceptsChanged();
    bool IsStatusNEsChanged();

    // Every sentence of the reply in reply order, an empty line after every second one.
    std::wstring GetSummaryText() const;
    // "Source: %d %s | Summary: %d %s (%.1f%%)" from the summary's own size and percent flag; the
    // size passed is not used.
    std::wstring GetStatistic(int size = 0) const;
    // The display names of the topic keys, joined by ", ".
    std::wstring GetTopicsString() const;
    void GetConcepts(std::vector<std::wstring>& names);
    std::wstring GetConceptsString();
    void GetNEs(std::vector<std::wstring>& names);
    std::wstring GetNamedEntitiesString();

    // Lists for highlighting; each appends to the list it is given.
    void FillPhrasesSelected(std::vector<std::wstring>& phrases);
    void FillPhrasesAll(std::vector<std::wstring>& phrases);
    void FillNEPhrasesSelected(std::vector<std::wstring>& phrases);
    // The checked entity names, as FillNEPhrasesSelected.
    void FillNEPhrasesAll(std::vector<std::wstring>& phrases);
    void FillNEPhrasesSelectedExt(NodeTextPairs& pairs);
    // (entity name, type id) for the first ten entities.
    void FillNEPhrasesAllExt(NodeTextPairs& pairs);

    // Reorder lists built from the checks, and applied back to a new reply's trees.
    void GetReorderConcepts(ReorderTermList& terms);
    void GetReorderNamedEntities(ReorderTermList& terms);
    void GetReorderCheckedNamedEntities(ReorderTermList& terms);
    void ApplyReorderConcepts(const ReorderTermList& terms);
    void ApplyReorderNamedEntities(const ReorderTermList& terms);

    // Asks whether to go on with a summary of doubtful input; false (No) when no prompt is installed.
    bool IsSummarizationProceed() const;
    static void SetProceedPrompt(ProceedPrompt prompt);
    static const wchar_t* const ProceedText;
    static const wchar_t* const ProceedCaption;

    // Orders the sentences by weight, heaviest first (NaN last, equal weights in reply order).
    void SortItemsByWeight();

private:
    void ClearContent();
    void CollectNamedEntityTerms(ReorderTermList& terms, bool checkedTypesOnly);

    int m_inHistory = 0;
    int m_sourceKind = 0;
    std::wstring m_sourceName;
    std::wstring m_sourcePath;
    bool m_sizeInPercent = false;
    int m_totalItems = 0;
    int m_summarySize = 0;
    int m_countConcepts = 10;
    std::unique_ptr<CSummaryTree> m_conceptTree;
    int m_countNamedEntities = 10;
    std::unique_ptr<CSummaryTree> m_neTree;
    NETypeCheckState m_neTypeCheckState{};
    bool m_autoTopic = true;
    bool m_autoStructure = true;
    std::string m_structure;
    std::vector<std::string> m_topics;
    std::vector<SummaryItem> m_items;
};
