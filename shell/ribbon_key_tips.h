// The ribbon's key tips: Alt (pressed and released alone) or F10 shows a small label with a key over each of
// the tab row's buttons and category tabs; that key opens the category (showing its elements' labels) or runs
// the button; a key of an element runs it. Escape steps back one level. While the labels show, the arrow keys
// and Tab move a focus ring between the level's targets, and Space or Return runs the one it surrounds. With a
// way out set (SetLeave), Tab past the level's last target (Shift+Tab before its first) ends the tips and
// hands the keyboard on.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <wx/eventfilter.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "shell/ribbon_layout.h"

class wxKeyEvent;
class wxPopupWindow;

namespace NsRibbonKeyTips {

// The key an element text names: the letter after a line break ("Style\nT", "\na") or else after a single
// ampersand ("&Summary"), in upper case; "" when the text names none.
wxString KeyOf(const wxString& text);

// Gives every target without a key tip one that no other target of the list has: the first free initial of
// its name's words, else the first free letter of its name, else the first free digit, else the first free
// letter. Keys the targets carry already stay.
void AssignKeys(std::vector<NsRibbon::Target>& targets);

}  // namespace NsRibbonKeyTips

class CRibbonKeyTips : public wxEventFilter {
public:
    enum class Level { Hidden, TabRow, Category };

    explicit CRibbonKeyTips(CRibbonLayout& layout);
    ~CRibbonKeyTips() override;
    CRibbonKeyTips(const CRibbonKeyTips&) = delete;
    CRibbonKeyTips& operator=(const CRibbonKeyTips&) = delete;

    Level GetLevel() const { return m_level; }
    // The targets whose labels show (empty while hidden), and the one the focus ring surrounds (-1 = none).
    const std::vector<NsRibbon::Target>& GetShownTargets() const { return m_targets; }
    int GetFocusIndex() const { return m_focus; }
    // The labels' windows, in the order of the shown targets (for tests and pictures).
    std::vector<wxWindow*> GetLabelWindows() const;

    void ShowTabRow();
    // The tab row's tips with the focus ring on the active category's tab: the ribbon as the keyboard's stop.
    void ShowTabRowAtActiveCategory();
    void ShowCategory(NsRibbon::Category category);
    void Hide();
    // Where Tab goes past the ends of a level: the tips end (the focus stays where it is) and the handler
    // hears the direction (true: forwards). Without a handler the ring goes round.
    void SetLeave(std::function<void(bool forward)> leave) { m_leave = std::move(leave); }

    int FilterEvent(wxEvent& event) override;

private:
    int OnKeyDown(wxKeyEvent& event);
    void Show(Level level, std::vector<NsRibbon::Target> targets);
    void StepBack();
    void MoveFocus(int step);
    // Tab: the ring moves on, or past the level's ends out of the tips.
    void TabFocus(bool forward);
    void Run(size_t index);
    // Puts each label over its target and the ring around the focused one, where they stand now.
    void PlaceLabels();
    void PlaceFocusRing();
    void ClearLabels();
    // Ends the tips; the window that had the keyboard focus before them gets it back.
    void HideAndRestoreFocus();
    bool BelongsToFrame(wxObject* object) const;

    CRibbonLayout& m_layout;
    wxWindow* m_bar = nullptr;
    Level m_level = Level::Hidden;
    std::vector<NsRibbon::Target> m_targets;
    std::vector<wxPopupWindow*> m_labels;
    wxPopupWindow* m_ring[4] = {};
    int m_focus = -1;
    bool m_altAlone = false;
    // The keys go to the bar while the tips show (a page or a box would take letters first); this window
    // had the focus before.
    wxWeakRef<wxWindow> m_focusBefore;
    std::shared_ptr<bool> m_alive;
    std::function<void(bool forward)> m_leave;
};
