/*
 * Moves the keyboard round the main window's ribbon, document and pane. A character hook on the
 * frame catches Tab and F6, works out which part holds the keyboard now, and tries the following
 * parts in turn until one accepts. The ribbon's key tips deal with Tab themselves and call back
 * into the same search when the keyboard leaves them. Documents and panes are looked up through
 * functions at the time of the key press, so a change of either needs no new Attach.
 */
#include "shell/keyboard_regions.h"

#include <memory>

#include <wx/aui/auibook.h>
#include <wx/event.h>
#include <wx/ribbon/bar.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "documents/wx/child_frame.h"
#include "shell/main_frame.h"
#include "shell/pane_group.h"
#include "shell/ribbon_key_tips.h"
#include "shell/ribbon_layout.h"

using NsKeyboardRegions::Parts;

namespace {

enum class Region { None, Ribbon, Document, Pane };

// Walks up the parents and stops at the first top-level window, so a dialog owned by the frame is
// not taken for a part of it. The comparison comes before that stop: a window counts as within
// itself.
bool IsWithin(const wxWindow* window, const wxWindow* ancestor)
{
    if (ancestor == nullptr)
        return false;
    for (; window != nullptr; window = window->GetParent()) {
        if (window == ancestor)
            return true;
        if (window->IsTopLevel())
            return false;
    }
    return false;
}

class CRegions {
public:
    // The callback keeps this object's address, so the object must stay where it was built; Attach
    // holds it through a shared pointer.
    CRegions(wxTopLevelWindow* frame, Parts parts) : m_frame(frame), m_parts(std::move(parts))
    {
        if (CRibbonKeyTips* tips = KeyTips())
            tips->SetLeave([this](bool forward) { MoveOn(Region::Ribbon, forward); });
    }

    Region Current() const
    {
        // Visible key tips count as the ribbon whichever window has the focus, so they are asked
        // first.
        CRibbonKeyTips* tips = KeyTips();
        if (tips != nullptr && tips->GetLevel() != CRibbonKeyTips::Level::Hidden)
            return Region::Ribbon;
        const wxWindow* focus = wxWindow::FindFocus();
        if (focus == nullptr || wxGetTopLevelParent(const_cast<wxWindow*>(focus)) != m_frame)
            return Region::None;
        if (m_parts.ribbon != nullptr && IsWithin(focus, m_parts.ribbon->GetBar()))
            return Region::Ribbon;
        if ((m_parts.document && IsWithin(focus, m_parts.document())) ||
            (m_parts.documentArea && IsWithin(focus, m_parts.documentArea())))
            return Region::Document;
        if ((m_parts.pane && IsWithin(focus, m_parts.pane())) || (m_parts.paneArea && IsWithin(focus, m_parts.paneArea())))
            return Region::Pane;
        return Region::None;
    }

    void OnCharHook(wxKeyEvent& event)
    {
        // Skipped at once, so that each early return below lets the key go on to its usual
        // receiver; only a key that gets past them is consumed.
        event.Skip();
        const int key = event.GetKeyCode();
        // Shift only picks the direction; with Ctrl, Alt or another modifier the key is left
        // alone.
        const int modifiers = event.GetModifiers() & ~wxMOD_SHIFT;
        if ((key != WXK_TAB && key != WXK_F6) || modifiers != wxMOD_NONE)
            return;
        const Region region = Current();
        if (key == WXK_TAB) {
            // The key tips move their ring with Tab (and hand the keyboard on past its ends); a box of the
            // ribbon, a dialog's control or anything outside the parts keeps Tab's ordinary meaning.
            if (region == Region::Ribbon || region == Region::None)
                return;
        }
        // The region was read before this step, because Current may answer differently once the
        // tips are hidden.
        if (region == Region::Ribbon) {
            if (CRibbonKeyTips* tips = KeyTips())
                tips->Hide();
        }
        event.Skip(false);
        MoveOn(region, !event.ShiftDown());
    }

private:
    CRibbonKeyTips* KeyTips() const { return m_parts.ribbon != nullptr ? m_parts.ribbon->GetKeyTips() : nullptr; }

    // The next part after the one given (in the direction) that takes the keyboard.
    void MoveOn(Region from, bool forward)
    {
        static const Region kOrder[] = {Region::Ribbon, Region::Document, Region::Pane};
        int at = 0;
        for (int i = 0; i < 3; ++i) {
            if (kOrder[i] == from)
                at = i;
        }
        // From nowhere in particular: as from the part before the document.
        if (from == Region::None)
            at = forward ? 0 : 2;
        // Adding 3 before the second % keeps the index from going negative: back from the ribbon,
        // (0 - 1) % 3 is -1, which becomes 2, the pane. The third step returns to the starting
        // part, which may take the keyboard again when the others refuse.
        for (int step = 1; step <= 3; ++step) {
            const Region next = kOrder[((at + (forward ? step : -step)) % 3 + 3) % 3];
            if (Enter(next))
                return;
        }
    }

    bool Enter(Region region)
    {
        switch (region) {
        case Region::Ribbon:
            if (CRibbonKeyTips* tips = KeyTips()) {
                tips->ShowTabRowAtActiveCategory();
                // Success is read back from the tips, so a row that did not appear lets the search
                // go on.
                return tips->GetLevel() != CRibbonKeyTips::Level::Hidden;
            }
            return false;
        case Region::Document: {
            wxWindow* document = m_parts.document ? m_parts.document() : nullptr;
            if (document == nullptr || !document->IsShownOnScreen() || !m_parts.focusDocument)
                return false;
            m_parts.focusDocument();
            return true;
        }
        case Region::Pane: {
            wxWindow* pane = m_parts.pane ? m_parts.pane() : nullptr;
            if (pane == nullptr || !pane->IsShownOnScreen() || !pane->IsEnabled())
                return false;
            pane->SetFocus();
            return true;
        }
        default:
            return false;
        }
    }

    wxTopLevelWindow* m_frame;
    Parts m_parts;
};

}  // namespace

namespace NsKeyboardRegions {

void Attach(wxTopLevelWindow* frame, Parts parts)
{
    if (frame == nullptr)
        return;
    // Copies of the bound lambda share this one object and keep it alive.
    auto regions = std::make_shared<CRegions>(frame, std::move(parts));
    frame->Bind(wxEVT_CHAR_HOOK, [regions](wxKeyEvent& event) { regions->OnCharHook(event); });
}

void AttachToMainFrame(CMainFrame& frame)
{
    Parts parts;
    // Fetched once, unlike the functions below, so the ribbon layout must exist when this is
    // called.
    parts.ribbon = frame.GetRibbonLayout();
    parts.document = [&frame]() -> wxWindow* {
        CChildFrame* child = frame.GetActiveChildFrame();
        return child != nullptr ? child->GetView() : nullptr;
    };
    parts.focusDocument = [&frame] { frame.OnFocusDocument(); };
    parts.documentArea = [&frame]() -> wxWindow* { return frame.GetClientWindow(); };
    // A group that the AUI manager does not show, or one with no page selected, gives null, and
    // the pane is passed over.
    parts.pane = [&frame]() -> wxWindow* {
        wxAuiNotebook* group = frame.GetPanes().GetNotebook();
        if (group == nullptr || !frame.GetAuiManager().GetPane(group).IsShown())
            return nullptr;
        const int shown = group->GetSelection();
        return shown == wxNOT_FOUND ? nullptr : group->GetPage(static_cast<size_t>(shown));
    };
    parts.paneArea = [&frame]() -> wxWindow* { return frame.GetPanes().GetNotebook(); };
    Attach(&frame, std::move(parts));
}

}  // namespace NsKeyboardRegions
