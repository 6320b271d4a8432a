// Summary types: a document structure and a summary topic the service distinguishes, made by a small
// factory behind interfaces. The process-wide manager owns every type and array it hands out.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

constexpr int SummaryStructureCount = 4;
constexpr int SummaryTopicCount = 21;

struct SummaryTypeNames {
    const wchar_t* name;
    const wchar_t* serviceName;
};

extern const SummaryTypeNames SummaryStructureTable[SummaryStructureCount];
extern const SummaryTypeNames SummaryTopicTable[SummaryTopicCount];
extern const bool SummaryTypeValidity[SummaryStructureCount][SummaryTopicCount];

class ISummaryType {
public:
    virtual ~ISummaryType() = default;
    virtual bool GetFlag() const = 0;
    virtual bool GetId(int& id) const = 0;
    virtual bool GetStructureId(int& id) const = 0;
    virtual bool GetTopicId(int& id) const = 0;
    virtual bool GetName(std::wstring& name) const = 0;
    virtual bool GetServiceName(std::wstring& name) const = 0;
};

class CSummaryTypeImpl : public ISummaryType {
public:
    CSummaryTypeImpl(int id, int structureId, int topicId, const std::wstring& name, const std::wstring& serviceName);

    bool GetFlag() const override { return false; }
    bool GetId(int& id) const override;
    bool GetStructureId(int& id) const override;
    bool GetTopicId(int& id) const override;
    bool GetName(std::wstring& name) const override;
    bool GetServiceName(std::wstring& name) const override;

    // Factories; each answers a new type, or null (reported) for ids out of range.
    static std::unique_ptr<ISummaryType> NewSummaryType(int id, int structureId, int topicId,
                                                        const std::wstring& name, const std::wstring& serviceName);
    static std::unique_ptr<ISummaryType> NewSummaryTypeWithStructureIdAndTopicId(int structureId, int topicId);
    static std::unique_ptr<ISummaryType> NewSummaryTypeWithStructureId(int structureId);
    static std::unique_ptr<ISummaryType> NewSummaryTypeWithTopicId(int topicId);
    static std::unique_ptr<ISummaryType> NewUnknownSummaryType();
    static std::unique_ptr<ISummaryType> NewGeneralSummaryType();
    // The combined, structure-only, topic-only or unknown type for a pair of ids.
    static std::unique_ptr<ISummaryType> NewSummaryTypeById(int structureId, int topicId);

private:
    int m_id;
    int m_structureId;
    int m_topicId;
    std::wstring m_name;
    std::wstring m_serviceName;
};

using SummaryTypeList = std::vector<std::unique_ptr<ISummaryType>>;

class ISummaryTypeArray {
public:
    virtual ~ISummaryTypeArray() = default;
    virtual bool GetCount(int& count) const = 0;
    virtual bool GetAt(int index, ISummaryType*& type) const = 0;
};

class CSummaryTypeArrayImpl : public ISummaryTypeArray {
public:
    // Hands the array its types, which it owns from then on.
    void SetEntity(SummaryTypeList types);
    // False (reported) for an array that was never given its types.
    bool GetCount(int& count) const override;
    // False (reported) for an index outside the list.
    bool GetAt(int index, ISummaryType*& type) const override;

    static std::unique_ptr<ISummaryTypeArray> NewStructuresArray();
    static std::unique_ptr<ISummaryTypeArray> NewTopicsArray();
    // The combined type of every valid pair, structure-major.
    static std::unique_ptr<ISummaryTypeArray> NewSummaryTypesArray();
    static std::unique_ptr<ISummaryTypeArray> NewFromPairs(const SummaryTypeNames* table, int count, bool structures);

private:
    std::unique_ptr<SummaryTypeList> m_types;
};

// The factory of summary types. What its slots answer belongs to the manager and lives until it ends.
class ISummaryTypeManager {
public:
    virtual ~ISummaryTypeManager() = default;
    virtual bool GetTopicTypes(ISummaryTypeArray*& types) = 0;
    virtual bool GetStructureTypes(ISummaryTypeArray*& types) = 0;
    virtual bool GetSummaryTypes(ISummaryTypeArray*& types) = 0;
    virtual bool GetSummaryTypeWithStructureIdAndTopicId(int structureId, int topicId, ISummaryType*& type) = 0;
};

class CSummaryTypeManagerImpl : public ISummaryTypeManager {
public:
    // The one manager of the process, made on first use and destroyed at exit.
    static CSummaryTypeManagerImpl* GetInstance();

    bool GetTopicTypes(ISummaryTypeArray*& types) override;
    bool GetStructureTypes(ISummaryTypeArray*& types) override;
    bool GetSummaryTypes(ISummaryTypeArray*& types) override;
    // The same ids always answer the same type.
    bool GetSummaryTypeWithStructureIdAndTopicId(int structureId, int topicId, ISummaryType*& type) override;

private:
    using ArrayFactory = std::unique_ptr<ISummaryTypeArray> (*)();
    bool KeepArray(std::unique_ptr<ISummaryTypeArray>& slot, ArrayFactory make, ISummaryTypeArray*& types);

    std::unique_ptr<ISummaryTypeArray> m_topics;
    std::unique_ptr<ISummaryTypeArray> m_structures;
    std::unique_ptr<ISummaryTypeArray> m_summaryTypes;
    std::map<std::pair<int, int>, std::unique_ptr<ISummaryType>> m_types;
};

namespace NsGlobal {

// The text in UTF-8; false (buffer untouched) when it holds a value that is not a Unicode scalar value.
bool WideCharToUTF8(const std::wstring& text, std::string& utf8);
// The text decoded from UTF-8; false (output untouched) when it is not well-formed UTF-8.
bool UTF8toBSTR(const std::string& utf8, std::wstring& text);

}  // namespace NsGlobal
