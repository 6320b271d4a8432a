/*
 * Builds summary types from two fixed name tables and hands them out through a single manager. Ids
 * are row numbers in those tables, and -1 marks a structure or topic that is not set. The manager
 * makes each array on first request and each single type when its ids are first asked for, then
 * returns raw pointers to what it keeps. Names leave a type by way of the UTF-8 converters at the
 * end, which refuse malformed text instead of repairing it.
 */
#include "model/summary_type_impl.h"

#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/strings.h"

// The row number is the structure id, so moving a row changes what existing ids mean. The first
// column goes into the type's name, the second into its service name.
const SummaryTypeNames SummaryStructureTable[SummaryStructureCount] = {
    {L"General", L"General"},
    {L"Patent", L"Patent"},
    {L"Scientific", L"ResearchPaper"},
    {L"News Article", L"NewsArticle"},
};

// Indexed by topic id. The two columns can differ: topic 0 has the name General but the service
// name Unknown, and topic 18 pairs ITechnology with IT.
const SummaryTypeNames SummaryTopicTable[SummaryTopicCount] = {
    {L"General", L"Unknown"},   {L"Economics", L"Economics"},
    {L"Politics", L"Politics"}, {L"Law", L"Law"},
    {L"Arts", L"Arts"},         {L"Auto", L"Auto"},
    {L"Health", L"Health"},     {L"Sports", L"Sports"},
    {L"Travel", L"Travel"},     {L"Ecology", L"Ecology"},
    {L"Weather", L"Weather"},   {L"Disaster", L"Disaster"},
    {L"Education", L"Education"}, {L"Energy", L"Energy"},
    {L"Optics", L"Optics"},     {L"Chemistry", L"Chemistry"},
    {L"Electricity", L"Electricity"}, {L"Acoustics", L"Acoustics"},
    {L"ITechnology", L"IT"},    {L"Innovations", L"Innovations"},
    {L"Entertainment", L"Entertainment"},
};

// Needs one value per topic, 21 in all. With fewer, the remaining topics would be initialized to
// false and their pairs refused; with more, the table would not compile.
#define QUILLET_ROW_OF_TRUE {true, true, true, true, true, true, true, true, true, true, true, \
                             true, true, true, true, true, true, true, true, true, true}
const bool SummaryTypeValidity[SummaryStructureCount][SummaryTopicCount] = {
    QUILLET_ROW_OF_TRUE, QUILLET_ROW_OF_TRUE, QUILLET_ROW_OF_TRUE, QUILLET_ROW_OF_TRUE};
#undef QUILLET_ROW_OF_TRUE

namespace {

bool IsStructureId(int id) { return id >= 0 && id < SummaryStructureCount; }
bool IsTopicId(int id) { return id >= 0 && id < SummaryTopicCount; }

// A wide text handed to the caller through UTF-8 and back, as the type's name getters do.
bool CopyThroughUtf8(const std::wstring& text, std::wstring& out)
{
    std::string utf8;
    return NsGlobal::WideCharToUTF8(text, utf8) && NsGlobal::UTF8toBSTR(utf8, out);
}

}  // namespace

// The service name is lower-cased here, so every factory can pass the table's spelling: structure
// 2 with topic 0 arrives as "ResearchPaper, Unknown" and is stored as "researchpaper, unknown".
// The display name keeps its case.
CSummaryTypeImpl::CSummaryTypeImpl(int id, int structureId, int topicId, const std::wstring& name,
                                   const std::wstring& serviceName)
    : m_id(id), m_structureId(structureId), m_topicId(topicId), m_name(name), m_serviceName(NsGlobal::ToLower(serviceName))
{
}

bool CSummaryTypeImpl::GetId(int& id) const
{
    id = m_id;
    return true;
}

bool CSummaryTypeImpl::GetStructureId(int& id) const
{
    id = m_structureId;
    return true;
}

bool CSummaryTypeImpl::GetTopicId(int& id) const
{
    id = m_topicId;
    return true;
}

bool CSummaryTypeImpl::GetName(std::wstring& name) const
{
    NsGlobal::Trace(L"CSummaryTypeImpl::GetName");
    return CopyThroughUtf8(m_name, name);
}

bool CSummaryTypeImpl::GetServiceName(std::wstring& name) const
{
    NsGlobal::Trace(L"CSummaryTypeImpl::GetServiceName");
    return CopyThroughUtf8(m_serviceName, name);
}

std::unique_ptr<ISummaryType> CSummaryTypeImpl::NewSummaryType(int id, int structureId, int topicId,
                                                               const std::wstring& name,
                                                               const std::wstring& serviceName)
{
    NsGlobal::Trace(L"CSummaryTypeImpl::NewSummaryType");
    return std::make_unique<CSummaryTypeImpl>(id, structureId, topicId, name, serviceName);
}

std::unique_ptr<ISummaryType> CSummaryTypeImpl::NewSummaryTypeWithStructureIdAndTopicId(int structureId, int topicId)
{
    NsGlobal::Trace(L"CSummaryTypeImpl::NewSummaryTypeWithStructureIdAndTopicId");
    const char* method = "CSummaryTypeImpl::NewSummaryTypeWithStructureIdAndTopicId";
    const bool structureOk = IsStructureId(structureId);
    const bool topicOk = IsTopicId(topicId);
    NsGlobal::Assert(structureOk, __LINE__, method, "SummaryTypeImpl");
    NsGlobal::Assert(topicOk, __LINE__, method, "SummaryTypeImpl");
    // Must come before the validity lookup, because both ids index the tables directly.
    if (!structureOk || !topicOk)
        return nullptr;
    const bool valid = SummaryTypeValidity[structureId][topicId];
    NsGlobal::Assert(valid, __LINE__, method, "SummaryTypeImpl");
    if (!valid)
        return nullptr;
    const SummaryTypeNames& structure = SummaryStructureTable[structureId];
    const SummaryTypeNames& topic = SummaryTopicTable[topicId];
    // Both names are joined with a comma: structure 1 and topic 3 give "Patent, Law". The type's
    // own id is -1, as for the other types made in these factories.
    return NewSummaryType(-1, structureId, topicId, std::wstring(structure.name) + L", " + topic.name,
                          std::wstring(structure.serviceName) + L", " + topic.serviceName);
}

std::unique_ptr<ISummaryType> CSummaryTypeImpl::NewSummaryTypeWithStructureId(int structureId)
{
    NsGlobal::Trace(L"CSummaryTypeImpl::NewSummaryTypeWithStructureId");
    const bool ok = IsStructureId(structureId);
    NsGlobal::Assert(ok, __LINE__, "CSummaryTypeImpl::NewSummaryTypeWithStructureId", "SummaryTypeImpl");
    if (!ok)
        return nullptr;
    const SummaryTypeNames& row = SummaryStructureTable[structureId];
    // The topic stays -1, which tells this type from the combined one with topic 0.
    return NewSummaryType(-1, structureId, -1, row.name, row.serviceName);
}

std::unique_ptr<ISummaryType> CSummaryTypeImpl::NewSummaryTypeWithTopicId(int topicId)
{
    NsGlobal::Trace(L"CSummaryTypeImpl::NewSummaryTypeWithTopicId");
    const bool ok = IsTopicId(topicId);
    NsGlobal::Assert(ok, __LINE__, "CSummaryTypeImpl::NewSummaryTypeWithTopicId", "SummaryTypeImpl");
    if (!ok)
        return nullptr;
    const SummaryTypeNames& row = SummaryTopicTable[topicId];
    return NewSummaryType(-1, -1, topicId, row.name, row.serviceName);
}

std::unique_ptr<ISummaryType> CSummaryTypeImpl::NewUnknownSummaryType()
{
    NsGlobal::Trace(L"CSummaryTypeImpl::NewUnknownSummaryType");
    return NewSummaryType(-1, -1, -1, L"Unknown", L"Autodetect");
}

std::unique_ptr<ISummaryType> CSummaryTypeImpl::NewGeneralSummaryType()
{
    NsGlobal::Trace(L"CSummaryTypeImpl::NewGeneralSummaryType");
    return NewSummaryTypeWithStructureIdAndTopicId(0, 0);
}

std::unique_ptr<ISummaryType> CSummaryTypeImpl::NewSummaryTypeById(int structureId, int topicId)
{
    NsGlobal::Trace(L"CSummaryTypeImpl::NewSummaryTypeById");
    // At least one id is negative here, so at most one of the two range checks can succeed. For
    // example, (2, -1) gives the Scientific structure, (-1, 5) the Auto topic, and (4, -1) the
    // unknown type because 4 is past the last structure.
    if (structureId < 0 || topicId < 0) {
        if (IsStructureId(structureId))
            return NewSummaryTypeWithStructureId(structureId);
        if (IsTopicId(topicId))
            return NewSummaryTypeWithTopicId(topicId);
        return NewUnknownSummaryType();
    }
    // The range tests run first so that the validity table is never read out of bounds. Ids that
    // fail, such as (4, 0), become the unknown type without reaching the asserting factory, so
    // this method does not report them.
    if (IsStructureId(structureId) && IsTopicId(topicId) && SummaryTypeValidity[structureId][topicId])
        return NewSummaryTypeWithStructureIdAndTopicId(structureId, topicId);
    return NewUnknownSummaryType();
}

void CSummaryTypeArrayImpl::SetEntity(SummaryTypeList types)
{
    // Replaces a list set earlier and destroys its types, so pointers obtained from GetAt before
    // this call become invalid. An empty list still counts as set: GetCount then succeeds with 0.
    m_types = std::make_unique<SummaryTypeList>(std::move(types));
}

bool CSummaryTypeArrayImpl::GetCount(int& count) const
{
    NsGlobal::Trace(L"CSummaryTypeArrayImpl::GetCount");
    NsGlobal::Assert(m_types.get(), __LINE__, "CSummaryTypeArrayImpl::GetCount", "SummaryTypeArrayImpl");
    if (!m_types)
        return false;
    count = static_cast<int>(m_types->size());
    return true;
}

bool CSummaryTypeArrayImpl::GetAt(int index, ISummaryType*& type) const
{
    NsGlobal::Trace(L"CSummaryTypeArrayImpl::GetAt");
    // The null test must stay first, since size() is read through the pointer. A failed call
    // leaves type unchanged.
    const bool inRange = m_types && index >= 0 && index < static_cast<int>(m_types->size());
    NsGlobal::Assert(inRange, __LINE__, "CSummaryTypeArrayImpl::GetAt", "SummaryTypeArrayImpl");
    if (!inRange)
        return false;
    // Lends the pointer only; the type is destroyed together with the array's list.
    type = (*m_types)[static_cast<std::size_t>(index)].get();
    return true;
}

std::unique_ptr<ISummaryTypeArray> CSummaryTypeArrayImpl::NewStructuresArray()
{
    NsGlobal::Trace(L"CSummaryTypeArrayImpl::NewStructuresArray");
    return NewFromPairs(SummaryStructureTable, SummaryStructureCount, true);
}

std::unique_ptr<ISummaryTypeArray> CSummaryTypeArrayImpl::NewTopicsArray()
{
    NsGlobal::Trace(L"CSummaryTypeArrayImpl::NewTopicsArray");
    return NewFromPairs(SummaryTopicTable, SummaryTopicCount, false);
}

std::unique_ptr<ISummaryTypeArray> CSummaryTypeArrayImpl::NewSummaryTypesArray()
{
    NsGlobal::Trace(L"CSummaryTypeArrayImpl::NewSummaryTypesArray");
    SummaryTypeList types;
    // While every pair is valid this yields 4 * 21 = 84 types, and a pair sits at s * 21 + t, so
    // (1, 3) is at index 24. A false entry in the validity table would shift the later ones.
    for (int s = 0; s < SummaryStructureCount; ++s) {
        for (int t = 0; t < SummaryTopicCount; ++t) {
            if (!SummaryTypeValidity[s][t])
                continue;
            if (auto type = CSummaryTypeImpl::NewSummaryTypeWithStructureIdAndTopicId(s, t))
                types.push_back(std::move(type));
        }
    }
    auto array = std::make_unique<CSummaryTypeArrayImpl>();
    array->SetEntity(std::move(types));
    return array;
}

std::unique_ptr<ISummaryTypeArray> CSummaryTypeArrayImpl::NewFromPairs(const SummaryTypeNames* table, int count,
                                                                       bool structures)
{
    NsGlobal::Trace(L"CSummaryTypeArrayImpl::NewFromPairs");
    SummaryTypeList types;
    // The flag decides which id receives the row number: row 2 becomes (2, -1) for structures and
    // (-1, 2) for topics. A null table gives an empty array, not a null one.
    for (int b = 0; table != nullptr && b < count; ++b) {
        types.push_back(CSummaryTypeImpl::NewSummaryType(-1, structures ? b : -1, structures ? -1 : b, table[b].name,
                                                         table[b].serviceName));
    }
    auto array = std::make_unique<CSummaryTypeArrayImpl>();
    array->SetEntity(std::move(types));
    return array;
}

CSummaryTypeManagerImpl* CSummaryTypeManagerImpl::GetInstance()
{
    static CSummaryTypeManagerImpl instance;
    return &instance;
}

// Fills the slot on first use and lends its content, so repeated calls return the same array. If
// the factory returns null, the slot stays empty, the call fails and the next one tries again.
bool CSummaryTypeManagerImpl::KeepArray(std::unique_ptr<ISummaryTypeArray>& slot, ArrayFactory make,
                                        ISummaryTypeArray*& types)
{
    if (!slot)
        slot = make();
    types = slot.get();
    return types != nullptr;
}

bool CSummaryTypeManagerImpl::GetTopicTypes(ISummaryTypeArray*& types)
{
    return KeepArray(m_topics, &CSummaryTypeArrayImpl::NewTopicsArray, types);
}

bool CSummaryTypeManagerImpl::GetStructureTypes(ISummaryTypeArray*& types)
{
    return KeepArray(m_structures, &CSummaryTypeArrayImpl::NewStructuresArray, types);
}

bool CSummaryTypeManagerImpl::GetSummaryTypes(ISummaryTypeArray*& types)
{
    return KeepArray(m_summaryTypes, &CSummaryTypeArrayImpl::NewSummaryTypesArray, types);
}

bool CSummaryTypeManagerImpl::GetSummaryTypeWithStructureIdAndTopicId(int structureId, int topicId,
                                                                      ISummaryType*& type)
{
    // A type is made on each call because its ids give the key under which it is kept: (-5, 3) is
    // stored as (-1, 3), and (7, 2) as (-1, -1).
    std::unique_ptr<ISummaryType> made = CSummaryTypeImpl::NewSummaryTypeById(structureId, topicId);
    if (!made)
        return false;
    // Kept by the ids of the type made, so any pair of ids adds at most one of the few distinct types.
    std::pair<int, int> key;
    made->GetStructureId(key.first);
    made->GetTopicId(key.second);
    // Creates an empty slot for a new key. For a known key the older type stays and the new one is
    // discarded, which keeps pointers given out earlier valid. At most 84 combined, 4 structure,
    // 21 topic and 1 unknown type can gather here, 110 in total.
    auto& kept = m_types[key];
    if (!kept)
        kept = std::move(made);
    type = kept.get();
    return true;
}

namespace NsGlobal {

bool WideCharToUTF8(const std::wstring& text, std::string& utf8)
{
    // The whole text is checked before utf8 is written, so a refusal leaves no partial result. The
    // unsigned cast turns a negative wchar_t into a value above the limit, which is refused as
    // well.
    for (const wchar_t c : text) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    utf8 = ToStdString(text);
    return true;
}

bool UTF8toBSTR(const std::string& utf8, std::wstring& text)
{
    std::wstring decoded;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Gives the sequence length from its first byte. Zero marks bytes that cannot start one:
        // continuation bytes 80 to BF, C0 and C1, which could only start overlong forms, and F5
        // upwards, which would exceed 10FFFF.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                             : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        // Also stops a sequence cut off by the end of the text before its missing bytes are read.
        if (length == 0 || i + length > utf8.size())
            return false;
        // The shift leaves the payload bits of the first byte: masks 1F, 0F and 07 for lengths 2,
        // 3 and 4. E2 82 AC starts with 2, grows to 82 and ends as 20AC.
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code that needs each length, indexed by length. It refuses overlong forms:
        // E0 80 80 decodes to 0, which is below 800.
        static const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        decoded.push_back(static_cast<wchar_t>(code));
        i += length;
    }
    // Assigned only after the last byte has passed, so a failure leaves the caller's text as it
    // was.
    text = std::move(decoded);
    return true;
}

}  // namespace NsGlobal
