// The pictures of the panes, drawn by the program: the tree images of the concept and named-entity panes
// (16 x 16, in their fixed order) and one icon per pane for its tab.
#pragma once

#include <memory>

#include <wx/bitmap.h>
#include <wx/imaglist.h>

namespace NsPaneImages {

// Concepts: 0 group (a folder), 1 concept (a page).
std::unique_ptr<wxImageList> ConceptImages();
// Named entities: 0 entity without details, 1 entity with details, 2..9 the type pictures of the types
// whose picture index they are (NamedEntityHelper::GetTypeImage).
std::unique_ptr<wxImageList> NamedEntityImages();
// The tab icon of a pane id (ID_PANE_HISTORY, _CONCEPTS, _NAMED_ENTITIES, _TOPICS); an empty bitmap for any
// other id.
wxBitmap PaneIcon(int paneId);

}  // namespace NsPaneImages
