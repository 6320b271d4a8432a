// CTreeCtrlFX: the tree control of the four panes. It draws the check-box tree model (items with lines,
// expand buttons, native three-state check boxes, images, bold group items and the owner-drawn detail
// items of several coloured lines) and feeds it the user's mouse and keyboard input. Everything it has to
// tell its parent goes to the parent window as a window message: WM_TREECHECKSTATE, WM_TREECHECKCLICKED and
// WM_TREECHECKEDCOUNT are posted; WM_TREEQUERYCUSTOMDRAW, WM_TREEQUERYITEMTEXTS (lParam: a
// std::vector<std::wstring>* to fill) and WM_TREEQUERYGROUPITEM are sent while drawing. Keys, double clicks
// and right clicks reach the parent as wxEVT_TREE_KEY_DOWN, wxEVT_TREE_ITEM_ACTIVATED and
// wxEVT_TREE_ITEM_RIGHT_CLICK events whose wxTreeItemId carries the item handle.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>
#include <wx/treebase.h>

#include "panes/logic/check_tree_model.h"

class wxDC;
class wxImageList;

// Where a point lies on a row.
enum TreeHitFlags {
    TreeHitNowhere = 0x01,
    TreeHitOnIndent = 0x02,
    TreeHitOnButton = 0x04,
    TreeHitOnStateIcon = 0x08,
    TreeHitOnIcon = 0x10,
    TreeHitOnLabel = 0x20,
    TreeHitOnRight = 0x40,
};

class CTreeCtrlFX : public wxScrolledCanvas, private ICheckTreeSink {
public:
    // Style: wxTR_HAS_BUTTONS, wxTR_LINES_AT_ROOT, wxTR_NO_LINES as wx's tree uses them.
    CTreeCtrlFX(wxWindow* parent, wxWindowID id, long treeStyle = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
    ~CTreeCtrlFX() override;

    CCheckTreeModel& GetModel() { return m_model; }
    const CCheckTreeModel& GetModel() const { return m_model; }

    // Check boxes and their rules (the model's, with this window as the parent's voice).
    void EnableCheckBoxes(int on) { m_model.EnableCheckBoxes(on != 0); }
    int SetCheckFX(TreeItem item, int action) { return m_model.SetCheckFX(item, action); }
    void SetCheckState(TreeItem item, int state) { m_model.SetCheckState(item, state); }
    int GetCheckState(TreeItem item) const { return m_model.GetCheckState(item); }
    bool IsItemChecked(TreeItem item) const { return m_model.IsItemChecked(item); }
    void SetCheck(TreeItem item, bool check) { m_model.SetCheck(item, check); }
    bool DeleteItem(TreeItem item) { return m_model.DeleteItem(item); }
    bool DeleteAllItems() { return m_model.DeleteAllItems(); }
    void ExpandAll(TreeItem item) { m_model.ExpandAll(item); }
    bool Expand(TreeItem item, TreeExpand action) { return m_model.Expand(item, action); }

    // Selection, not the check: a click on a check box never selects.
    TreeItem GetSelection() const;
    void SelectItem(TreeItem item);
    void EnsureVisible(TreeItem item);

    // The row under a point of the client area, and what part of the row it is.
    TreeItem HitTest(const wxPoint& point, int& flags) const;
    // Rectangles in client coordinates: the whole row, the label, the check box (empty when the item shows
    // none); false when the item is not shown.
    bool GetItemRect(TreeItem item, wxRect& rect, bool labelOnly) const;
    bool GetStateIconRect(TreeItem item, wxRect& rect) const;

    // The normal images (not owned); null for none.
    void SetImageList(wxImageList* images);
    void SetLineColour(const wxColour& colour);
    const wxColour& GetLineColour() const { return m_lineColour; }
    // The height of one standard row; items take whole multiples of it.
    int GetStandardHeight() const { return m_rowHeight; }
    int GetIndent() const { return m_indent; }

    // Draws the shown rows as they lie in the virtual area (no scrolling applied) into any DC; with an area
    // (in the same coordinates) only the rows that cross it.
    void Render(wxDC& dc, const wxRect* area = nullptr);

private:
    class Accessible;
    friend class Accessible;

    struct Row {
        TreeItem item = TreeItemNone;
        int level = 0;
        int top = 0;
        int height = 0;
    };
    // The parts of a row that are laid out horizontally.
    struct RowParts {
        int buttonX = 0;      // centre of the expand button and of this level's connecting line
        wxRect check;         // empty when no check box is drawn
        wxRect icon;          // empty when no image is drawn
        wxRect label;
        bool ownerDrawn = false;
        bool bold = false;
        std::vector<std::wstring> lines;
    };

    // ICheckTreeSink: the tree's voice towards the parent window.
    void PostTreeMessage(unsigned message, TreeItem item, std::intptr_t lParam) override;
    bool QueryCustomDraw() override;
    int QueryItemTexts(TreeItem item, std::vector<std::wstring>& lines) override;
    bool QueryGroupItem(TreeItem item) override;
    void UpdateNow() override;
    void OnItemDeleted(TreeItem item) override;
    void OnTreeChanged() override;

    std::vector<Row> LayoutRows() const;
    bool FindRow(TreeItem item, Row& row) const;
    // The horizontal parts; with queries the parent is asked whether the item is owner-drawn or bold.
    RowParts LayoutParts(const Row& row, bool withQueries) const;
    int ContentLeft(int level) const;
    int LabelLeft(TreeItem item, int level) const;
    bool ShowsCheckBox(TreeItem item) const;

    void DrawRow(wxDC& dc, const Row& row);
    void DrawConnectors(wxDC& dc, const Row& row, const RowParts& parts);
    void DrawOwnerDrawn(wxDC& dc, const Row& row, const RowParts& parts);
    void DrawDottedLine(wxDC& dc, int x1, int y1, int x2, int y2);

    // The rows shown (expanded down to them), in their order; kept until the tree changes.
    const std::vector<TreeItem>& VisibleItems() const;
    // The row the keyboard is on while the tree has the focus: the selected one, else the first (which Down
    // selects); none without the focus.
    TreeItem GetKeyboardRow() const;

    // The area all rows take. The heights are known at once; the labels' widths are measured a slice of
    // time at a time (each text once: they are kept by text), the width growing as they are, so that tens
    // of thousands of rows shown at once hold up no event for long.
    void UpdateVirtualSize();
    void ScheduleLayout(bool soon);
    void MeasureFonts();
    // The theme's check box for the renderer's flags, drawn once and kept: the theme draws it from a vector
    // image each time, which made a tree of a few hundred rows slow to paint.
    const wxBitmap& CheckBoxPicture(int flags);
    void SendTreeEvent(wxEventType type, TreeItem item, const wxPoint& point = wxDefaultPosition,
                       const wxKeyEvent* key = nullptr);

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    // '+' expands the selected item, '-' collapses it, '*' expands its whole branch.
    void ExpandByKey(int key);
    void OnFocus(wxFocusEvent& event);

    CCheckTreeModel m_model;
    long m_treeStyle;
    wxImageList* m_images = nullptr;
    wxColour m_lineColour;
    TreeItem m_selection = TreeItemNone;
    int m_indent = 19;
    int m_rowHeight = 20;
    int m_smallLineHeight = 12;
    wxSize m_checkBox;
    std::map<int, wxBitmap> m_checkPictures;
    wxColour m_checkBackground;  // the background the pictures were drawn on
    wxFont m_boldFont;
    wxFont m_smallFont;
    wxFont m_smallBoldFont;
    bool m_layoutPending = false;
    std::unordered_map<std::wstring, int> m_textWidths;
    wxTimer m_measureTimer;
    mutable std::vector<TreeItem> m_visible;
    mutable bool m_visibleKnown = false;
};

// The item handle a tree event carries, and back.
TreeItem TreeItemFromEvent(const wxTreeEvent& event);
wxTreeItemId ToTreeItemId(TreeItem item);
