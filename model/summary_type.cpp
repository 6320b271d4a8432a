/*
 * Turns the manager's summary types into handles that callers share, and keeps those handles until
 * Uninitialize. A conversion looks in the registry's set for an equivalent handle before adding
 * one, and since no handle ranks before another, the first one made answers for later types too.
 * The three list getters share a helper that asks the manager for an array, converts its items and
 * caches the result under the registry's lock.
 */
#include "model/summary_type.h"

#include <memory>
#include <mutex>
#include <set>

#include "foundation/errors.h"
#include "foundation/log.h"

namespace {

// Compares the handles pointed to, not the pointer values, so a freshly made handle can find an
// older one. As operator< is false both ways, the set holds one element at most.
struct HandleLess {
    bool operator()(const std::unique_ptr<CSummaryType>& a, const std::unique_ptr<CSummaryType>& b) const
    {
        return *a < *b;
    }
};

struct SummaryTypeRegistry {
    std::recursive_mutex lock;
    std::set<std::unique_ptr<CSummaryType>, HandleLess> handles;
    // Null until built. The lists hold raw pointers into the set above, so they must not outlive
    // its elements.
    std::unique_ptr<CSummaryType::HandleArray> summaryTypes;
    std::unique_ptr<CSummaryType::HandleArray> topicTypes;
    std::unique_ptr<CSummaryType::HandleArray> structureTypes;
};

SummaryTypeRegistry& Registry()
{
    static SummaryTypeRegistry registry;
    return registry;
}

using ManagerSlot = bool (ISummaryTypeManager::*)(ISummaryTypeArray*&);

// The cached handles for a manager list, built on first use.
const CSummaryType::HandleArray* GetSummaryTypesHelper(ManagerSlot slot,
                                                      std::unique_ptr<CSummaryType::HandleArray>& cache)
{
    NsGlobal::Trace(L"CSummaryType::GetSummaryTypesHelper");
    std::lock_guard<std::recursive_mutex> guard(Registry().lock);
    if (cache)
        return cache.get();
    ISummaryTypeArray* array = nullptr;
    int count = 0;
    // On failure the cache stays empty, so the next call asks the manager again.
    if (!(CSummaryType::GetTypeManager()->*slot)(array) || array == nullptr || !array->GetCount(count))
        return nullptr;
    auto handles = std::make_unique<CSummaryType::HandleArray>();
    // Equal pointers are kept, so the count survives: 21 topics give 21 entries that all point to
    // one handle.
    for (int i = 0; i < count; ++i) {
        ISummaryType* type = nullptr;
        if (array->GetAt(i, type))
            handles->push_back(CSummaryType::InternalConvertToCSummaryType(type));
    }
    cache = std::move(handles);
    return cache.get();
}

int CountOf(const CSummaryType::HandleArray* array) { return array ? static_cast<int>(array->size()) : 0; }

}  // namespace

bool CSummaryType::IsEqual(const CSummaryType& other) const
{
    return GetStructureId() == other.GetStructureId() && GetTopicId() == other.GetTopicId();
}

bool CSummaryType::IsUnknown() const
{
    NsGlobal::Trace(L"CSummaryType::IsUnknown");
    // A list that could not be built counts as 0, which makes even id 0 unknown; with 4 structures
    // and 21 topics, id 0 is in range.
    return (GetStructureId() < 0 && GetTopicId() < 0) || GetStructureId() >= CountOf(GetStructureTypes()) ||
           GetTopicId() >= CountOf(GetTopicTypes());
}

ISummaryTypeManager* CSummaryType::GetTypeManager() { return CSummaryTypeManagerImpl::GetInstance(); }

CSummaryType* CSummaryType::GetSummaryTypeWithStructureIdAndTopicId(int structureId, int topicId)
{
    NsGlobal::Trace(L"CSummaryType::GetSummaryTypeWithStructureIdAndTopicId");
    ISummaryType* type = nullptr;
    if (!GetTypeManager()->GetSummaryTypeWithStructureIdAndTopicId(structureId, topicId, type))
        return nullptr;
    return InternalConvertToCSummaryType(type);
}

CSummaryType* CSummaryType::GetUnknownSummaryType() { return GetSummaryTypeWithStructureIdAndTopicId(-1, -1); }

CSummaryType* CSummaryType::GetGeneralSummaryType() { return GetSummaryTypeWithStructureIdAndTopicId(0, 0); }

const CSummaryType::HandleArray* CSummaryType::GetSummaryTypes()
{
    return GetSummaryTypesHelper(&ISummaryTypeManager::GetSummaryTypes, Registry().summaryTypes);
}

const CSummaryType::HandleArray* CSummaryType::GetTopicTypes()
{
    return GetSummaryTypesHelper(&ISummaryTypeManager::GetTopicTypes, Registry().topicTypes);
}

const CSummaryType::HandleArray* CSummaryType::GetStructureTypes()
{
    return GetSummaryTypesHelper(&ISummaryTypeManager::GetStructureTypes, Registry().structureTypes);
}

CSummaryType* CSummaryType::InternalConvertToCSummaryType(ISummaryType* type)
{
    NsGlobal::Trace(L"CSummaryType::InternalConvertToCSummaryType");
    NsGlobal::Assert(type, __LINE__, "CSummaryType::InternalConvertToCSummaryType", "SummaryType");
    if (type == nullptr)
        return nullptr;
    // This handle is the search key and is dropped when an equivalent exists, so the result may
    // carry another type: once topic 3 is registered, converting topic 5 returns the handle made
    // for topic 3.
    auto handle = std::make_unique<CSummaryType>(type);
    auto& handles = Registry().handles;
    const auto found = handles.find(handle);
    if (found != handles.end())
        return found->get();
    return handles.insert(std::move(handle)).first->get();
}

CSummaryType* CSummaryType::ConvertToCSummaryType(ISummaryType* type)
{
    std::lock_guard<std::recursive_mutex> guard(Registry().lock);
    return InternalConvertToCSummaryType(type);
}

void CSummaryType::Initialize() { NsGlobal::Trace(L"CSummaryType::Initialize"); }

void CSummaryType::Uninitialize()
{
    NsGlobal::Trace(L"CSummaryType::Uninitialize");
    SummaryTypeRegistry& registry = Registry();
    std::lock_guard<std::recursive_mutex> guard(registry.lock);
    // The lists go before the handles they point to. Handle pointers given out earlier dangle
    // after the clear, while the manager's own types live on.
    registry.summaryTypes.reset();
    registry.topicTypes.reset();
    registry.structureTypes.reset();
    registry.handles.clear();
}
