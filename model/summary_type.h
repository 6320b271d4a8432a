// The value handle of a summary type. Every handle answers the same identity (structure 0, topic 0,
// "Generic"), so all summaries count as one type; a process-wide registry owns the handles.
#pragma once

#include <string>
#include <vector>

#include "model/summary_type_impl.h"

class CSummaryType {
public:
    using HandleArray = std::vector<CSummaryType*>;

    explicit CSummaryType(ISummaryType* type) : m_type(type) {}
    // The type this handle was made for (owned by the manager).
    ISummaryType* GetType() const { return m_type; }

    int GetStructureId() const { return 0; }
    int GetTopicId() const { return 0; }
    std::wstring GetName() const { return L"Generic"; }
    std::wstring GetServiceName() const { return std::wstring(); }
    bool IsEqual(const CSummaryType& other) const;
    bool IsUnknown() const;
    // No handle ranks before another.
    bool operator<(const CSummaryType& /*other*/) const { return false; }

    static ISummaryTypeManager* GetTypeManager();
    // The registered handle for the manager's type of those ids; null when the manager has none.
    static CSummaryType* GetSummaryTypeWithStructureIdAndTopicId(int structureId, int topicId);
    static CSummaryType* GetUnknownSummaryType();
    static CSummaryType* GetGeneralSummaryType();
    // Handles for the manager's lists, built on first use; null when the manager has none.
    static const HandleArray* GetSummaryTypes();
    static const HandleArray* GetTopicTypes();
    static const HandleArray* GetStructureTypes();
    // The registered handle equivalent to a new handle for type; null (reported) for a null type.
    static CSummaryType* InternalConvertToCSummaryType(ISummaryType* type);
    // The same under the registry lock.
    static CSummaryType* ConvertToCSummaryType(ISummaryType* type);

    static void Initialize();
    // Deletes every registered handle and the cached lists.
    static void Uninitialize();

private:
    ISummaryType* m_type;
};
