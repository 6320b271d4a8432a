// CPaneConcepts: the "Concept Tree" pane (ID_PANE_CONCEPTS): the concept tree of the summary the frame binds, with
// the user's checks going straight into its nodes; after each user action the frame hears whether the
// checks now differ from the service's (WM_CONCEPTCHECKSCHANGED).
#pragma once

#include <memory>

#include <wx/imaglist.h>

#include "panes/logic/pane_concepts_content.h"
#include "panes/pane_abstract.h"

class CSummary;

class CPaneConcepts : public CPaneAbstract {
public:
    enum { IDC_TREE = 165 };

    explicit CPaneConcepts(wxWindow* parent);

    // With a summary and fill: fills and sorts; without fill only binds; null empties the tree.
    void AttachSummary(CSummary* summary, bool fill);
    void SetSortMode(int mode);
    int GetSortMode() const { return m_content.GetSortMode(); }
    CSummary* GetSummary() const { return m_content.GetSummary(); }

private:
    void OnPaneMessage(QuilletMessageEvent& event) override;

    std::unique_ptr<wxImageList> m_images;
    CConceptTreeContent m_content;
};
