// The ribbon's pictures, drawn by the program: the application button (24 x 24), the small (16 x 16) and
// large (32 x 32) element pictures and the panel icons (16 x 16), addressed by their fixed indexes.
#pragma once

#include <wx/bitmap.h>

namespace NsRibbonImages {

constexpr int kSmallCount = 36;   // IDB_RIBBON_SMALL
constexpr int kLargeCount = 23;   // IDB_RIBBON_LARGE
constexpr int kPanelCount = 18;   // IDB_RIBBON_PANELS

// An empty (fully transparent) bitmap of the list's size for an index outside the list.
wxBitmap Small(int index);
wxBitmap Large(int index);
wxBitmap Panel(int index);
wxBitmap AppButton();
// The arrow of a box that drops something down (16 x 16).
wxBitmap DropArrow();
// The program's picture (the application button's) at any size, on a transparent ground.
wxBitmap ProgramLogo(int size);

}  // namespace NsRibbonImages
