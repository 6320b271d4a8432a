// CPaneNamedEntities: the "Named Entity Tree" pane (ID_PANE_NAMED_ENTITIES): the summary's named entities grouped by the
// types the ribbon shows, each entity with its details drawn by the tree as lines of coloured labels and
// values. The pane answers the tree's drawing queries, writes the present types into the frame's flags and
// tells the frame whether the entity checks differ from the service's (WM_NECHECKSCHANGED).
#pragma once

#include <memory>

#include <wx/imaglist.h>

#include "panes/logic/pane_named_entities_content.h"
#include "panes/pane_abstract.h"

class CSummary;

class CPaneNamedEntities : public CPaneAbstract {
public:
    enum { IDC_TREE = 177 };

    explicit CPaneNamedEntities(wxWindow* parent);

    // The frame's shown-type and present-type flags (kept by address) and the plain-entity types (copied).
    void SetTypeFlags(NETypeCheckState* shown, NETypeCheckState* present, const NETypeCheckState* plain);
    // Null empties the tree; else fills, sorts and takes the frame's shown types.
    void AttachSummary(CSummary* summary);
    // Applies a change of the frame's shown types; false when there is no summary or nothing changed.
    bool UpdateTypeFilter();
    void SetSortMode(int mode);
    int GetSortMode() const { return m_content.GetSortMode(); }
    CSummary* GetSummary() const { return m_content.GetSummary(); }

private:
    void OnPaneMessage(QuilletMessageEvent& event) override;
    void PostChecksChanged(bool changed);

    std::unique_ptr<wxImageList> m_images;
    CNamedEntityTreeContent m_content;
};
