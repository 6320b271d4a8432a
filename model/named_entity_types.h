// The twelve named-entity types: ids as the service writes them, display names, colours, pane images and
// ribbon commands. The index of a type (0 "NE-person" ... 11 "NE-loc-misc") is shared by the check
// flags, the ribbon commands (ID_NE_TYPE_FIRST + index) and the named-entity pane; 12 means no type.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/colour_ref.h"

constexpr int NamedEntityTypeCount = 12;
constexpr int NoNamedEntityType = 12;
constexpr unsigned NamedEntityFirstCommand = 410;

// Which named-entity types are shown, by type index.
using NETypeCheckState = std::array<bool, NamedEntityTypeCount>;

namespace NamedEntityHelper {

// The index of a type id (exact comparison); 12 when none matches.
int GetTypeIndex(const std::wstring& typeId);
// The index of a display name (exact comparison); 12 when none matches.
int GetTypeIndexByName(const std::wstring& name);
// The type id of an index; empty outside 0 to 11.
std::wstring GetTypeId(int index);
// The display name of a type id; empty for an unknown id.
std::wstring GetTypeName(const std::wstring& typeId);
// "#RRGGBB" of a type id; "transparent" for an unknown id.
std::wstring GetTypeColor(const std::wstring& typeId);
// The colour of an index; 0 for 12 and for every index outside the table.
COLORREF GetTypeColorRef(int index);
// The image of the type in the named-entity pane's image list; -1 for none.
int GetTypeImage(int index);
// ID_NE_TYPE_FIRST + index for 0 to 11; ID_NE_TYPE_FIRST + 12 otherwise.
unsigned GetTypeCommand(int index);
// command - ID_NE_TYPE_FIRST for the first 12 type commands; 12 otherwise.
int GetTypeIndexByCommand(unsigned command);
// The types shown until the user picks others: Person, Organization and Location.
NETypeCheckState DefaultShownTypes();

}  // namespace NamedEntityHelper

// Copies the type flags when both ranges have the same length; otherwise reports and copies nothing.
void copy_array(void* destination, std::size_t destinationLength, const void* source, std::size_t sourceLength);
