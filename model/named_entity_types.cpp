/*
 * Answers questions about named-entity types from one constant table. Text is turned into an index
 * by a linear search, and an index is turned into a field after a range check. The "no type" value
 * 12 lies just past the last row, so a failed search can be passed straight on and ends in the
 * fallback of the next lookup: empty text, "transparent", 0 or -1.
 */
#include "model/named_entity_types.h"

#include <cstring>

#include "foundation/errors.h"
#include "foundation/log.h"

namespace {

// The colour is held twice, as text and as a COLORREF, and nothing derives one from the other, so
// both must be changed together.
struct NamedEntityType {
    const wchar_t* id;
    const wchar_t* name;
    const wchar_t* colour;
    COLORREF colourRef;
    int image;
};

// The row position is the type index, so moving a row shifts its check flag and its command as
// well. Image numbers do not follow the rows: row 0 has image 4 and row 1 has image 2.
const NamedEntityType NamedEntityTypes[NamedEntityTypeCount] = {
    {L"NE-person", L"Person", L"#0000FF", MakeColorRef(0x00, 0x00, 0xFF), 4},
    {L"NE-org", L"Organization", L"#FF0000", MakeColorRef(0xFF, 0x00, 0x00), 2},
    {L"NE-loc", L"Location", L"#FF00FF", MakeColorRef(0xFF, 0x00, 0xFF), 3},
    {L"NE-title", L"Title", L"#339999", MakeColorRef(0x33, 0x99, 0x99), -1},
    {L"NE-pos", L"Position", L"#33CCFF", MakeColorRef(0x33, 0xCC, 0xFF), 5},
    {L"NE-age", L"Age", L"#CCCC00", MakeColorRef(0xCC, 0xCC, 0x00), 6},
    {L"NE-date", L"Date", L"#006600", MakeColorRef(0x00, 0x66, 0x00), 7},
    {L"NE-dur", L"Duration", L"#33DD33", MakeColorRef(0x33, 0xDD, 0x33), 8},
    {L"NE-nat", L"Nationality", L"#CC3399", MakeColorRef(0xCC, 0x33, 0x99), 9},
    {L"NE-event", L"Event", L"#FF9900", MakeColorRef(0xFF, 0x99, 0x00), -1},
    {L"NE-url", L"Url", L"#FF9999", MakeColorRef(0xFF, 0x99, 0x99), -1},
    {L"NE-loc-misc", L"Miscellaneous Location", L"#660099", MakeColorRef(0x66, 0x00, 0x99), -1},
};

// The index of the first type whose field equals the text; 12 when none does.
int FindType(const std::wstring& text, const wchar_t* NamedEntityType::*field)
{
    for (int i = 0; i < NamedEntityTypeCount; ++i) {
        // Comparing a std::wstring with the field compares characters, not pointers; the member
        // pointer lets one loop serve both the id and the name search.
        if (text == NamedEntityTypes[i].*field)
            return i;
    }
    return NoNamedEntityType;
}

// Also rejects NoNamedEntityType, which is what sends unknown types to the fallback values.
bool IsTypeIndex(int index) { return index >= 0 && index < NamedEntityTypeCount; }

}  // namespace

namespace NamedEntityHelper {

int GetTypeIndex(const std::wstring& typeId)
{
    NsGlobal::Trace(L"NamedEntityHelper::GetTypeIndex");
    return FindType(typeId, &NamedEntityType::id);
}

int GetTypeIndexByName(const std::wstring& name)
{
    NsGlobal::Trace(L"NamedEntityHelper::GetTypeIndexByName");
    return FindType(name, &NamedEntityType::name);
}

std::wstring GetTypeId(int index)
{
    NsGlobal::Trace(L"NamedEntityHelper::GetTypeId");
    return IsTypeIndex(index) ? NamedEntityTypes[index].id : L"";
}

std::wstring GetTypeName(const std::wstring& typeId)
{
    NsGlobal::Trace(L"NamedEntityHelper::GetTypeName");
    const int index = GetTypeIndex(typeId);
    return IsTypeIndex(index) ? NamedEntityTypes[index].name : L"";
}

std::wstring GetTypeColor(const std::wstring& typeId)
{
    NsGlobal::Trace(L"NamedEntityHelper::GetTypeColor");
    const int index = GetTypeIndex(typeId);
    return IsTypeIndex(index) ? NamedEntityTypes[index].colour : L"transparent";
}

COLORREF GetTypeColorRef(int index)
{
    NsGlobal::Trace(L"NamedEntityHelper::GetTypeColorRef");
    return IsTypeIndex(index) ? NamedEntityTypes[index].colourRef : 0;
}

int GetTypeImage(int index)
{
    NsGlobal::Trace(L"NamedEntityHelper::GetTypeImage");
    return IsTypeIndex(index) ? NamedEntityTypes[index].image : -1;
}

unsigned GetTypeCommand(int index)
{
    NsGlobal::Trace(L"NamedEntityHelper::GetTypeCommand");
    // "NE-loc" has index 2 and gets command 412; an index outside the table gets 422.
    return IsTypeIndex(index) ? NamedEntityFirstCommand + static_cast<unsigned>(index)
                              : NamedEntityFirstCommand + NoNamedEntityType;
}

int GetTypeIndexByCommand(unsigned command)
{
    NsGlobal::Trace(L"NamedEntityHelper::GetTypeIndexByCommand");
    // The lower bound is tested before the subtraction because the values are unsigned and would
    // wrap below 410. Command 413 gives 3, and 422 gives 12.
    if (command >= NamedEntityFirstCommand && command < NamedEntityFirstCommand + NamedEntityTypeCount)
        return static_cast<int>(command - NamedEntityFirstCommand);
    return NoNamedEntityType;
}

NETypeCheckState DefaultShownTypes()
{
    // The first three types: Person, Organization, Location.
    NETypeCheckState types{};
    // The empty braces above have already set all twelve flags to false, so the other nine stay
    // off.
    types[0] = types[1] = types[2] = true;
    return types;
}

}  // namespace NamedEntityHelper

// Both lengths are byte counts, since memmove takes bytes. A length mismatch is reported, while a
// null pointer with equal lengths just returns. The ranges may overlap.
void copy_array(void* destination, std::size_t destinationLength, const void* source, std::size_t sourceLength)
{
    NsGlobal::Trace(L"copy_array");
    const bool sameLength = destinationLength == sourceLength;
    NsGlobal::Assert(sameLength, __LINE__, "copy_array", "NamedEntityHelper");
    if (!sameLength || destination == nullptr || source == nullptr)
        return;
    std::memmove(destination, source, sourceLength);
}
