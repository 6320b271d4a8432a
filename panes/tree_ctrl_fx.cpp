/*
 * Paints and operates a scrolling check-box tree on a plain canvas, while m_model holds the items,
 * their expansion and their checks. Painting, hit tests and rectangle queries all compute the rows
 * afresh through LayoutRows and LayoutParts, so what is drawn and what can be clicked agree.
 * Positions are kept in content coordinates and converted to the scrolled window at the edges. A
 * change of the tree marks the shown rows as stale, asks for a repaint and leaves the scroll size
 * to a later event. Questions to the parent are sent and answered at once, while notifications to
 * it are posted.
 */
#include "panes/tree_ctrl_fx.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "foundation/strings.h"
#include "model/named_entity_types.h"
#include "panes/logic/tree_item_lines.h"
#include "platform/wx/accessible.h"
#include "platform/wx/window_message.h"
#include "platform/wx/wx_text.h"
#include "res/window_messages.h"

namespace {

constexpr int kImageSize = 16;
constexpr int kGap = 3;
// How long one layout may measure labels before the next events are let through.
constexpr auto kMeasureSlice = std::chrono::milliseconds(15);
// Label widths kept at most (the texts of a long history, twice over).
constexpr std::size_t kTextWidthsKept = 200000;

// Red is the lowest byte of a COLORREF, so 0x0000FF is pure red.
wxColour ColourOf(COLORREF colour)
{
    return wxColour(static_cast<unsigned char>(colour & 0xFF), static_cast<unsigned char>((colour >> 8) & 0xFF),
                    static_cast<unsigned char>((colour >> 16) & 0xFF));
}

// A font of 9 points becomes 8; one of 6 points or less keeps its size, so that the text does not
// shrink further.
wxFont OneStepSmaller(const wxFont& font)
{
    wxFont small(font);
    const int points = font.GetPointSize();
    if (points > 6)
        small.SetPointSize(points - 1);
    return small;
}

}  // namespace

// The tree as screen readers see it: the shown rows as tree items, by their text and level, with their check
// (partly checked rows as mixed), selection, expansion and the keyboard's row; a row's click selects it, its
// toggle ticks it as Space does. Each row keeps its object while it is shown.
class CTreeCtrlFX::Accessible : public NsAccessible::IProvider {
public:
    explicit Accessible(CTreeCtrlFX& tree) : m_tree(tree) {}

    bool Describe(wxString& name, NsAccessible::Role& role) const override
    {
        name = m_tree.GetName();
        role = NsAccessible::Role::Tree;
        return true;
    }
    size_t GetItemCount() const override { return m_tree.VisibleItems().size(); }
    NsAccessible::Item GetItem(size_t index) const override
    {
        const std::vector<TreeItem>& items = m_tree.VisibleItems();
        // An index past the end, as when rows have gone since the count was read, gives an empty
        // item.
        return index < items.size() ? Describe(items[index]) : NsAccessible::Item();
    }
    std::vector<NsAccessible::Item> GetItems() const override
    {
        const std::vector<TreeItem>& items = m_tree.VisibleItems();
        std::vector<NsAccessible::Item> shown;
        shown.reserve(items.size());
        for (TreeItem item : items)
            shown.push_back(Describe(item));
        return shown;
    }
    bool ActivateItem(size_t index) override
    {
        const std::vector<TreeItem>& items = m_tree.VisibleItems();
        if (index >= items.size())
            return false;
        const TreeItem item = items[index];
        m_tree.SelectItem(item);
        // Needed although SelectItem scrolls too, because SelectItem returns early when the row is
        // already the selected one.
        m_tree.EnsureVisible(item);
        return true;
    }
    bool ToggleItem(size_t index) override
    {
        const std::vector<TreeItem>& items = m_tree.VisibleItems();
        // A row without a box and a disabled tree both refuse, as neither can be ticked.
        if (index >= items.size() || !m_tree.ShowsCheckBox(items[index]) || !m_tree.IsEnabled())
            return false;
        // As Space on the row.
        m_tree.m_model.UserToggle(items[index]);
        return true;
    }

private:
    NsAccessible::Item Describe(TreeItem item) const
    {
        NsAccessible::Item shown;
        const CCheckTreeModel& model = m_tree.m_model;
        shown.name = NsWxText::FromWide(model.GetItemText(item));
        shown.role = NsAccessible::Role::TreeItem;
        // The item's handle serves as key, so a row is recognised again when rows opened or closed
        // above it have changed its index.
        shown.key = static_cast<std::uintptr_t>(item);
        shown.level = model.GetLevel(item);
        shown.enabled = m_tree.IsEnabled();
        shown.toggles = m_tree.ShowsCheckBox(item);
        const int state = model.GetCheckState(item);
        shown.checked = shown.toggles && state == TreeCheckChecked;
        shown.mixed = shown.toggles && state == TreeCheckPartly;
        shown.selected = m_tree.m_selection == item;
        shown.focused = m_tree.GetKeyboardRow() == item;
        shown.expandable = model.ItemHasChildren(item);
        shown.expanded = shown.expandable && model.IsExpanded(item);
        wxRect rect;
        // Only the part of the row inside the window is reported. A row scrolled out of view keeps
        // the default rectangle.
        if (m_tree.IsShownOnScreen() && m_tree.GetItemRect(item, rect, false)) {
            rect.Intersect(wxRect(m_tree.GetClientSize()));
            if (!rect.IsEmpty())
                shown.screenRect = wxRect(m_tree.ClientToScreen(rect.GetPosition()), rect.GetSize());
        }
        return shown;
    }

    CTreeCtrlFX& m_tree;
};

TreeItem TreeItemFromEvent(const wxTreeEvent& event)
{
    return reinterpret_cast<TreeItem>(event.GetItem().GetID());
}

// The handle travels inside the event as a pointer value, and TreeItemFromEvent turns it back. The
// pointer is never followed here.
wxTreeItemId ToTreeItemId(TreeItem item)
{
    return wxTreeItemId(reinterpret_cast<void*>(item));
}

CTreeCtrlFX::CTreeCtrlFX(wxWindow* parent, wxWindowID id, long treeStyle)
    : wxScrolledCanvas(parent, id, wxDefaultPosition, wxDefaultSize,
                       wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxVSCROLL | wxHSCROLL | wxBORDER_NONE),
      m_treeStyle(treeStyle),
      m_lineColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT))
{
    m_model.SetSink(this);
    // Render fills the background itself, so the system need not erase it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    // Must come before the scroll rate is set, which uses the row height measured here. One
    // vertical scroll step is one row, one horizontal step 10 pixels.
    MeasureFonts();
    SetScrollRate(10, m_rowHeight);
    NsAccessible::Attach(this, std::make_shared<Accessible>(*this));
    Bind(wxEVT_PAINT, &CTreeCtrlFX::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CTreeCtrlFX::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CTreeCtrlFX::OnLeftDClick, this);
    Bind(wxEVT_RIGHT_DOWN, &CTreeCtrlFX::OnRightDown, this);
    Bind(wxEVT_KEY_DOWN, &CTreeCtrlFX::OnKeyDown, this);
    Bind(wxEVT_CHAR, &CTreeCtrlFX::OnChar, this);
    Bind(wxEVT_SET_FOCUS, &CTreeCtrlFX::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CTreeCtrlFX::OnFocus, this);
    m_measureTimer.SetOwner(this);
    // The timer is started by ScheduleLayout when a layout ran out of time, and each shot carries
    // on with the measuring.
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { UpdateVirtualSize(); }, m_measureTimer.GetId());
}

CTreeCtrlFX::~CTreeCtrlFX()
{
    // The items' data goes with the model; the parent hears nothing more.
    m_model.SetSink(nullptr);
}

// Derives every size the layout uses from the font and the system's check box. Text 15 high, a 16
// x 16 box and small text 13 high give a row of max(19, 18, 18, 17) = 19 and an indent of max(19,
// 20) = 20.
void CTreeCtrlFX::MeasureFonts()
{
    const wxFont font = GetFont();
    m_boldFont = font.Bold();
    m_smallFont = OneStepSmaller(font);
    m_smallBoldFont = m_smallFont.Bold();
    int textHeight = 0;
    GetTextExtent("Xg", nullptr, &textHeight, nullptr, nullptr, &font);
    int smallHeight = 0;
    GetTextExtent("Xg", nullptr, &smallHeight, nullptr, nullptr, &m_smallBoldFont);
    const wxSize box = wxRendererNative::Get().GetCheckBoxSize(this);
    m_checkBox = box;
    // The kept pictures and text widths belong to the former box size and font, so both are
    // dropped.
    m_checkPictures.clear();
    m_textWidths.clear();
    m_smallLineHeight = std::max(12, smallHeight);
    m_rowHeight = std::max({textHeight + 4, box.GetHeight() + 2, kImageSize + 2, m_smallLineHeight + 4});
    m_indent = std::max(19, box.GetWidth() + 4);
}

// Each combination of flags is drawn by the system's renderer once and then copied from the cache
// for every row. The background colour is part of the picture, so a new colour empties the cache.
const wxBitmap& CTreeCtrlFX::CheckBoxPicture(int flags)
{
    if (m_checkBackground != GetBackgroundColour()) {
        m_checkPictures.clear();
        m_checkBackground = GetBackgroundColour();
    }
    auto found = m_checkPictures.find(flags);
    if (found != m_checkPictures.end())
        return found->second;
    wxBitmap picture(m_checkBox);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
        wxRendererNative::Get().DrawCheckBox(this, dc, wxRect(m_checkBox), flags);
    }
    return m_checkPictures.emplace(flags, picture).first->second;
}

// ---- the parent's voice ----

void CTreeCtrlFX::PostTreeMessage(unsigned message, TreeItem item, std::intptr_t lParam)
{
    // Posted, so the parent acts on it after the current change is complete.
    NsMessage::PostMessage(GetParent(), message, static_cast<std::intptr_t>(item), lParam);
}

bool CTreeCtrlFX::QueryCustomDraw()
{
    return NsMessage::SendMessage(GetParent(), QMsg::WM_TREEQUERYCUSTOMDRAW) == 1;
}

int CTreeCtrlFX::QueryItemTexts(TreeItem item, std::vector<std::wstring>& lines)
{
    // Sent and not posted: the parent fills the caller's vector before this call returns.
    return static_cast<int>(NsMessage::SendMessage(GetParent(), QMsg::WM_TREEQUERYITEMTEXTS,
                                                   static_cast<std::intptr_t>(item),
                                                   reinterpret_cast<std::intptr_t>(&lines)));
}

bool CTreeCtrlFX::QueryGroupItem(TreeItem item)
{
    return NsMessage::SendMessage(GetParent(), QMsg::WM_TREEQUERYGROUPITEM, static_cast<std::intptr_t>(item)) == 1;
}

void CTreeCtrlFX::UpdateNow()
{
    // Marked for the next paint only: the changes of one click (or of several queued ones) are drawn once.
    Refresh(false);
    // The list of shown rows and the scroll size are left alone, so this suits changes that alter
    // the look of rows but not which rows there are.
    NsAccessible::ItemsChanged(this);
}

void CTreeCtrlFX::OnItemDeleted(TreeItem item)
{
    // The selection is dropped without a selection event.
    if (item == m_selection)
        m_selection = TreeItemNone;
}

void CTreeCtrlFX::OnTreeChanged()
{
    // Comes before ItemsChanged, since a screen reader may then ask for the rows and must not get
    // the old list.
    m_visibleKnown = false;
    Refresh(false);
    NsAccessible::ItemsChanged(this);
    ScheduleLayout(false);
}

void CTreeCtrlFX::ScheduleLayout(bool soon)
{
    if (soon) {
        // A timer, not a queued call: queued calls queued by queued calls all run before the loop goes on.
        if (!m_measureTimer.IsRunning())
            m_measureTimer.StartOnce(1);
        return;
    }
    // However many changes one event makes, a single layout is queued for them.
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    CallAfter([this] {
        // Cleared before the layout runs, so that a change made during it can queue another.
        m_layoutPending = false;
        UpdateVirtualSize();
    });
}

// ---- layout ----

std::vector<CTreeCtrlFX::Row> CTreeCtrlFX::LayoutRows() const
{
    // The tops are running sums in content coordinates, where 0 is the top of the first row
    // whatever the scroll position. Items 1, 3 and 1 units high with a row height of 20 get the
    // tops 0, 20 and 80.
    std::vector<Row> rows;
    int top = 0;
    for (TreeItem item : m_model.GetVisibleItems()) {
        Row row;
        row.item = item;
        row.level = m_model.GetLevel(item);
        row.top = top;
        row.height = m_model.GetItemHeight(item) * m_rowHeight;
        top += row.height;
        rows.push_back(row);
    }
    return rows;
}

// Searches only the shown rows, so an item inside a closed parent is not found and row stays
// unchanged.
bool CTreeCtrlFX::FindRow(TreeItem item, Row& row) const
{
    for (const Row& at : LayoutRows()) {
        if (at.item == item) {
            row = at;
            return true;
        }
    }
    return false;
}

// The left edge of a row's content. With an indent of 20, level 2 starts at 2 + 40 = 42, or at 62
// when lines at the root reserve one more column for the top-level buttons.
int CTreeCtrlFX::ContentLeft(int level) const
{
    const int rootIndent = (m_treeStyle & wxTR_LINES_AT_ROOT) != 0 ? m_indent : 0;
    return 2 + level * m_indent + rootIndent;
}

// Even with check boxes on, an item whose state is TreeCheckNone has none and its label moves
// left.
bool CTreeCtrlFX::ShowsCheckBox(TreeItem item) const
{
    return m_model.AreCheckBoxesOn() && m_model.GetCheckState(item) != TreeCheckNone;
}

// Gives the label's position without measuring text or asking the parent. It must add up the same
// parts as LayoutParts: content at 42 with a box 16 wide and an icon puts the label at 42 + 19 +
// 19 = 80.
int CTreeCtrlFX::LabelLeft(TreeItem item, int level) const
{
    int x = ContentLeft(level);
    if (ShowsCheckBox(item))
        x += m_checkBox.GetWidth() + kGap;
    if (m_images != nullptr && m_model.GetItemImage(item) >= 0)
        x += kImageSize + kGap;
    return x;
}

CTreeCtrlFX::RowParts CTreeCtrlFX::LayoutParts(const Row& row, bool withQueries) const
{
    // The queries to the parent are not const, though they change nothing in the layout.
    auto* self = const_cast<CTreeCtrlFX*>(this);
    RowParts parts;
    const int left = ContentLeft(row.level);
    // The middle of the column left of the content, where the button and the vertical line lie:
    // content at 62 with an indent of 20 gives 51.
    parts.buttonX = left - m_indent / 2 - 1;
    if (withQueries && self->QueryCustomDraw()) {
        parts.ownerDrawn = self->QueryItemTexts(row.item, parts.lines) >= 1;
        if (!parts.ownerDrawn)
            parts.bold = self->QueryGroupItem(row.item);
    }
    // A row drawn from the parent's texts has no check, icon or label rectangle; they stay empty,
    // and callers have to test ownerDrawn first or cope with that.
    if (parts.ownerDrawn)
        return parts;
    // In a row several units high, the box, icon and label belong to the first unit.
    const int unitMiddle = row.top + m_rowHeight / 2;
    int x = left;
    if (ShowsCheckBox(row.item)) {
        const wxSize box = m_checkBox;
        parts.check = wxRect(x, unitMiddle - box.GetHeight() / 2, box.GetWidth(), box.GetHeight());
        x += box.GetWidth() + kGap;
    }
    if (m_images != nullptr && m_model.GetItemImage(row.item) >= 0) {
        parts.icon = wxRect(x, unitMiddle - kImageSize / 2, kImageSize, kImageSize);
        x += kImageSize + kGap;
    }
    int width = 0;
    int height = 0;
    // Bold text is wider, so the label must be measured in the font DrawRow will use.
    const wxFont& font = parts.bold ? m_boldFont : GetFont();
    GetTextExtent(NsWxText::FromWide(m_model.GetItemText(row.item)), &width, &height, nullptr, nullptr, &font);
    parts.label = wxRect(x, row.top + 1, width + 4, m_rowHeight - 2);
    return parts;
}

// Sets the scrollable size from the lowest row and the widest label. Measuring text is slow for a
// long tree, so widths are kept by text and new ones are measured only within the time slice; a
// later pass finds the earlier widths in the cache and continues from there.
void CTreeCtrlFX::UpdateVirtualSize()
{
    const auto until = std::chrono::steady_clock::now() + kMeasureSlice;
    if (m_textWidths.size() > kTextWidthsKept)
        m_textWidths.clear();
    int width = 0;
    int height = 0;
    bool unmeasured = false;
    for (const Row& row : LayoutRows()) {
        height = row.top + row.height;
        const std::wstring text = m_model.GetItemText(row.item);
        auto known = m_textWidths.find(text);
        if (known == m_textWidths.end()) {
            if (unmeasured || std::chrono::steady_clock::now() >= until) {
                // From here on new texts are passed over, but the loop runs to the end because the
                // height and the known widths are still needed.
                unmeasured = true;
                continue;
            }
            int textWidth = 0;
            int textHeight = 0;
            const wxFont font = GetFont();
            GetTextExtent(wxString(text), &textWidth, &textHeight, nullptr, nullptr, &font);
            known = m_textWidths.emplace(text, textWidth).first;
        }
        // As LayoutParts lays the label out: 2 pixels each side of the text, then 4 beyond it.
        width = std::max(width, LabelLeft(row.item, row.level) + known->second + 4 - 1 + 4);
    }
    // The height is complete at once; the width may still grow in the following passes.
    SetVirtualSize(width, height);
    if (unmeasured)
        ScheduleLayout(true);
}

// Takes a point in window coordinates. The row is found by its top and height alone, and only that
// row is laid out, so the parent is asked about no other. Below the last row the answer is
// TreeItemNone with TreeHitNowhere.
TreeItem CTreeCtrlFX::HitTest(const wxPoint& point, int& flags) const
{
    flags = TreeHitNowhere;
    const wxPoint at = CalcUnscrolledPosition(point);
    for (const Row& row : LayoutRows()) {
        // The lower edge belongs to the next row: with rows of 20, y = 20 is in the second.
        if (at.y < row.top || at.y >= row.top + row.height)
            continue;
        const RowParts parts = LayoutParts(row, true);
        // The same condition as in DrawRow, so a button can be clicked exactly where one is drawn.
        // Its hit area is the whole indent column, but only in the first unit of the row, while
        // the check box accepts one pixel more on each side.
        const bool hasButton = (m_treeStyle & wxTR_HAS_BUTTONS) != 0 && m_model.ItemHasChildren(row.item) &&
                               (row.level > 0 || (m_treeStyle & wxTR_LINES_AT_ROOT) != 0);
        if (parts.ownerDrawn)
            flags = TreeHitOnLabel;
        else if (hasButton && std::abs(at.x - parts.buttonX) <= m_indent / 2 && at.y < row.top + m_rowHeight)
            flags = TreeHitOnButton;
        else if (!parts.check.IsEmpty() && at.x >= parts.check.GetLeft() - 1 && at.x <= parts.check.GetRight() + 1)
            flags = TreeHitOnStateIcon;
        else if (!parts.icon.IsEmpty() && at.x >= parts.icon.GetLeft() && at.x <= parts.icon.GetRight())
            flags = TreeHitOnIcon;
        else if (at.x >= parts.label.GetLeft() && at.x <= parts.label.GetRight())
            flags = TreeHitOnLabel;
        else if (at.x > parts.label.GetRight())
            flags = TreeHitOnRight;
        else
            flags = TreeHitOnIndent;
        return row.item;
    }
    return TreeItemNone;
}

// The rectangle comes back in window coordinates and can lie outside the visible part. False means
// that the item has no row at present. For a row drawn from the parent's texts labelOnly gives an
// empty rectangle, though the answer is true.
bool CTreeCtrlFX::GetItemRect(TreeItem item, wxRect& rect, bool labelOnly) const
{
    Row row;
    if (!FindRow(item, row))
        return false;
    if (labelOnly) {
        rect = LayoutParts(row, true).label;
    } else {
        // The whole row reaches over the content or the window, whichever is wider.
        rect = wxRect(0, row.top, std::max(GetVirtualSize().GetWidth(), GetClientSize().GetWidth()), row.height);
    }
    rect.SetPosition(CalcScrolledPosition(rect.GetPosition()));
    return true;
}

bool CTreeCtrlFX::GetStateIconRect(TreeItem item, wxRect& rect) const
{
    Row row;
    if (!FindRow(item, row))
        return false;
    rect = LayoutParts(row, true).check;
    rect.SetPosition(CalcScrolledPosition(rect.GetPosition()));
    // An item with a row but no check box answers false as well.
    return !rect.IsEmpty();
}

// ---- selection ----

TreeItem CTreeCtrlFX::GetSelection() const
{
    // The stored handle is checked against the model, so an item that no longer exists counts as
    // no selection.
    return m_model.Exists(m_selection) ? m_selection : TreeItemNone;
}

// TreeItemNone clears the selection, while an unknown item changes nothing. Selecting the current
// item again sends no event.
void CTreeCtrlFX::SelectItem(TreeItem item)
{
    if (item != TreeItemNone && !m_model.Exists(item))
        return;
    if (item == m_selection)
        return;
    const TreeItem old = m_selection;
    m_selection = item;
    // The parents of a selected item open, as a selection must be visible.
    for (TreeItem parent = m_model.GetParent(item); parent != TreeItemNone; parent = m_model.GetParent(parent))
        m_model.Expand(parent, TreeExpand::Expand);
    // Works only after the parents are open, since EnsureVisible looks for the item among the
    // shown rows.
    EnsureVisible(item);
    Refresh(false);
    NsAccessible::ItemsChanged(this);
    // Sent last, so a listener finds the new selection, the opened parents and the scroll position
    // in place.
    wxTreeEvent event(wxEVT_TREE_SEL_CHANGED, GetId());
    event.SetEventObject(this);
    event.SetItem(ToTreeItemId(item));
    event.SetOldItem(ToTreeItemId(old));
    ProcessWindowEvent(event);
}

void CTreeCtrlFX::EnsureVisible(TreeItem item)
{
    Row row;
    if (!FindRow(item, row))
        return;
    // Scrolling is limited by the scroll size, which may lag behind the rows after an expansion,
    // so it is brought up to date first.
    UpdateVirtualSize();
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitY <= 0)
        return;
    int viewX = 0;
    int viewY = 0;
    GetViewStart(&viewX, &viewY);
    const int top = viewY * unitY;
    // A row above the view becomes its first row. One below is brought up just far enough, rounded
    // up to a whole step: a row from 400 to 420 in a view 250 high with steps of 20 gives (420 -
    // 250 + 19) / 20 = 9, a view from 180 to 430. Rounding down would end it at 410 and cut the
    // row.
    const int height = GetClientSize().GetHeight();
    if (row.top < top)
        Scroll(-1, row.top / unitY);
    else if (row.top + row.height > top + height)
        Scroll(-1, (row.top + row.height - height + unitY - 1) / unitY);
}

void CTreeCtrlFX::SetImageList(wxImageList* images)
{
    // Only the pointer is kept, so the caller must keep the list alive while the tree uses it.
    // Icons move the labels, hence the new layout.
    m_images = images;
    OnTreeChanged();
}

void CTreeCtrlFX::SetLineColour(const wxColour& colour)
{
    m_lineColour = colour;
    Refresh(false);
}

// ---- drawing ----

void CTreeCtrlFX::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // Moves the DC's origin by the scroll position, so that Render can draw in content
    // coordinates. The area handed over uses the same coordinates.
    DoPrepareDC(dc);
    const wxRect shown(CalcUnscrolledPosition(wxPoint(0, 0)), GetClientSize());
    Render(dc, &shown);
}

// With an area only the rows touching it are drawn; a null area draws them all.
void CTreeCtrlFX::Render(wxDC& dc, const wxRect* area)
{
    const wxSize client = GetClientSize();
    const wxSize virtualSize = GetVirtualSize();
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    const wxPoint origin = CalcUnscrolledPosition(wxPoint(0, 0));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    // Covers the content and the visible window, whichever reaches further, so nothing old remains
    // beside or below the rows.
    dc.DrawRectangle(0, 0, std::max(client.GetWidth() + origin.x, virtualSize.GetWidth()),
                     std::max(client.GetHeight() + origin.y, virtualSize.GetHeight()));
    dc.SetFont(GetFont());
    for (const Row& row : LayoutRows()) {
        // Skipped rows also cost no queries to the parent. For an area from 100 to 299, a row
        // ending at 100 and a row starting at 300 are both left out.
        if (area != nullptr && (row.top + row.height <= area->GetTop() || row.top > area->GetBottom()))
            continue;
        DrawRow(dc, row);
    }
}

void CTreeCtrlFX::DrawDottedLine(wxDC& dc, int x1, int y1, int x2, int y2)
{
    // One pixel drawn, one skipped, along exact horizontal or vertical lines only.
    dc.SetPen(wxPen(m_lineColour));
    // The ends may come in either order. From 10 to 15 the points are 10, 12 and 14; a slanting
    // line draws nothing.
    if (y1 == y2) {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); x += 2)
            dc.DrawPoint(x, y1);
    } else if (x1 == x2) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); y += 2)
            dc.DrawPoint(x1, y);
    }
}

// Draws this row's share of the lines, so that rows painted one by one join up: the ancestors'
// lines passing through, then the row's own upright and the short line to its content.
void CTreeCtrlFX::DrawConnectors(wxDC& dc, const Row& row, const RowParts& parts)
{
    if ((m_treeStyle & wxTR_NO_LINES) != 0)
        return;
    const bool atRoot = (m_treeStyle & wxTR_LINES_AT_ROOT) != 0;
    const int middle = row.top + m_rowHeight / 2;
    const int bottom = row.top + row.height - 1;
    // The ancestors' lines pass by when they have following siblings.
    int level = row.level - 1;
    for (TreeItem up = m_model.GetParent(row.item); up != TreeItemNone; up = m_model.GetParent(up), --level) {
        // Without lines at the root there is no column for the top level.
        if (level == 0 && !atRoot)
            break;
        if (m_model.GetNextSibling(up) != TreeItemNone) {
            const int x = ContentLeft(level) - m_indent / 2 - 1;
            DrawDottedLine(dc, x, row.top, x, bottom);
        }
    }
    if (row.level == 0 && !atRoot)
        return;
    const bool first = row.level == 0 && m_model.GetPrevSibling(row.item) == TreeItemNone;
    const bool next = m_model.GetNextSibling(row.item) != TreeItemNone;
    // The upright starts at the middle for the very first row, as nothing lies above it, and ends
    // there when no sibling follows. In a row from 40 to 59 with its middle at 50, a last child's
    // line runs from 40 to 50 and turns right.
    DrawDottedLine(dc, parts.buttonX, first ? middle : row.top, parts.buttonX, next ? bottom : middle);
    DrawDottedLine(dc, parts.buttonX, middle, ContentLeft(row.level) - 2, middle);
}

// The parts are painted from back to front: lines, button, check box, icon, then the label. A row
// with texts from the parent is drawn wholly by DrawOwnerDrawn.
void CTreeCtrlFX::DrawRow(wxDC& dc, const Row& row)
{
    const RowParts parts = LayoutParts(row, true);
    if (parts.ownerDrawn) {
        DrawOwnerDrawn(dc, row, parts);
        return;
    }
    DrawConnectors(dc, row, parts);
    const int middle = row.top + m_rowHeight / 2;
    if ((m_treeStyle & wxTR_HAS_BUTTONS) != 0 && m_model.ItemHasChildren(row.item) &&
        (row.level > 0 || (m_treeStyle & wxTR_LINES_AT_ROOT) != 0)) {
        const wxSize expander = wxRendererNative::Get().GetExpanderSize(this);
        const wxRect button(parts.buttonX - expander.GetWidth() / 2, middle - expander.GetHeight() / 2,
                            expander.GetWidth(), expander.GetHeight());
        // The button covers the lines below it.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        dc.DrawRectangle(button);
        wxRendererNative::Get().DrawTreeItemButton(this, dc, button,
                                                   m_model.IsExpanded(row.item) ? static_cast<int>(wxCONTROL_EXPANDED) : 0);
    }
    if (!parts.check.IsEmpty()) {
        const int state = m_model.GetCheckState(row.item);
        // Checked and partly checked exclude each other, while disabled can be added to either.
        // The sum of the flags is the key of the picture cache.
        int flags = 0;
        if (state == TreeCheckChecked)
            flags |= wxCONTROL_CHECKED;
        else if (state == TreeCheckPartly)
            flags |= wxCONTROL_UNDETERMINED;
        if (!IsEnabled())
            flags |= wxCONTROL_DISABLED;
        dc.DrawBitmap(CheckBoxPicture(flags), parts.check.GetTopLeft());
    }
    const bool selected = row.item == GetSelection();
    if (!parts.icon.IsEmpty()) {
        // An item may have a separate picture for when it is selected; a negative index means it
        // has not, and the usual one is drawn.
        const int image = m_model.GetItemImage(row.item, selected);
        m_images->Draw(image >= 0 ? image : m_model.GetItemImage(row.item), dc, parts.icon.GetLeft(),
                       parts.icon.GetTop(), wxIMAGELIST_DRAW_TRANSPARENT);
    }
    dc.SetFont(parts.bold ? m_boldFont : GetFont());
    if (selected) {
        // Without the keyboard the selection stays visible, but in the button face colour.
        const bool focused = HasFocus();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(focused ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_BTNFACE)));
        dc.DrawRectangle(parts.label);
        dc.SetTextForeground(
            wxSystemSettings::GetColour(focused ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
    } else {
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    }
    const wxString text = NsWxText::FromWide(m_model.GetItemText(row.item));
    int width = 0;
    int height = 0;
    dc.GetTextExtent(text, &width, &height);
    // Two pixels in from the label's edge, matching the four that LayoutParts adds to the text's
    // width.
    dc.DrawText(text, parts.label.GetLeft() + 2, middle - height / 2);
    if (!selected && row.item == GetKeyboardRow()) {
        // The keyboard is in the tree before a row is selected: the row Down selects wears the focus frame.
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 2));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(parts.label.GetLeft() + 1, parts.label.GetTop() + 1, parts.label.GetWidth() - 1,
                         parts.label.GetHeight() - 1);
    }
}

void CTreeCtrlFX::DrawOwnerDrawn(wxDC& dc, const Row& row, const RowParts& parts)
{
    // The row's background.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(0, row.top, std::max(GetVirtualSize().GetWidth(), GetClientSize().GetWidth()) + 200, row.height);

    // The connecting lines: x is where the item's own level line would reach its label.
    const int w = m_indent;
    // One column to the right of the row's own line, where a bracket along the texts is drawn.
    const int x = parts.buttonX + w;
    const int top = row.top;
    const int bottom = row.top + row.height - 1;
    const int middle = row.top + row.height / 2;
    const TreeItem next = m_model.GetNextSibling(row.item);
    if ((m_treeStyle & wxTR_NO_LINES) == 0) {
        if (next != TreeItemNone) {
            const bool nextButOne = m_model.GetNextSibling(next) != TreeItemNone;
            DrawDottedLine(dc, x - w, top, x - w, nextButOne ? bottom : middle);
            DrawDottedLine(dc, x - w, middle, x, middle);
            DrawDottedLine(dc, x, top + 2, x, bottom - 2);
            DrawDottedLine(dc, x, top + 2, x + 3, top + 2);
            DrawDottedLine(dc, x, bottom - 2, x + 3, bottom - 2);
        }
        // k counts columns leftward from x, and row.level - k + 1 is the level of the ancestor in
        // hand. For a row on level 1 the parent has k = 2, which gives level 0 and a line at x -
        // 2w, one column left of the row's own.
        int k = 2;
        for (TreeItem up = m_model.GetParent(row.item); up != TreeItemNone; up = m_model.GetParent(up), ++k) {
            if (row.level - k + 1 < 0 || (row.level - k + 1 == 0 && (m_treeStyle & wxTR_LINES_AT_ROOT) == 0))
                break;
            if (m_model.GetNextSibling(up) != TreeItemNone)
                DrawDottedLine(dc, x - k * w, top, x - k * w, bottom);
        }
    }

    // The lines of text: label in bold and the type's colour, value in the smaller font.
    const TreeItem parent = m_model.GetParent(row.item);
    // From the parent's label, clear of the bracket.
    const int textLeft = std::max(parent != TreeItemNone ? LabelLeft(parent, row.level - 1) + 2 : 0, x + 6);
    const int count = static_cast<int>(parts.lines.size());
    // Spreads the lines over the height of the row; the top offset and the spacing come back from
    // it.
    const TreeLinesLayout layout = LayoutTreeLines(count, m_rowHeight, m_smallLineHeight);
    int y = row.top + layout.top;
    const wxColour valueColour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    for (const std::wstring& line : parts.lines) {
        const TreeLineParts split = SplitTreeLine(line);
        int drawX = textLeft;
        int lineHeight = m_smallLineHeight;
        if (split.hasLabel) {
            // The font has to be set before the label is measured, as the DC measures in its
            // current font.
            dc.SetFont(m_smallBoldFont);
            dc.SetTextForeground(ColourOf(NamedEntityHelper::GetTypeColorRef(split.typeIndex)));
            const wxString label(split.label);
            int width = 0;
            int height = 0;
            dc.GetTextExtent(label, &width, &height);
            dc.DrawText(label, drawX, y + (m_smallLineHeight - height) / 2);
            // The value follows directly behind the label; a line without a label puts it at the
            // left edge.
            drawX += width;
            lineHeight = std::max(lineHeight, height);
        }
        dc.SetFont(m_smallFont);
        dc.SetTextForeground(valueColour);
        const wxString value(split.value);
        int width = 0;
        int height = 0;
        dc.GetTextExtent(value, &width, &height);
        dc.DrawText(value, drawX, y + (m_smallLineHeight - height) / 2);
        // The next line clears the taller of the two texts: a label 15 high, small lines of 13 and
        // a spacing of 2 move y down by 17.
        y += std::max(lineHeight, m_smallLineHeight) + layout.spacing;
    }
}

// ---- input ----

void CTreeCtrlFX::SendTreeEvent(wxEventType type, TreeItem item, const wxPoint& point, const wxKeyEvent* key)
{
    wxTreeEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetItem(ToTreeItemId(item));
    // The point is in the tree's window coordinates, the ones HitTest expects. Events made by a
    // key pass wxDefaultPosition.
    event.SetPoint(point);
    if (key != nullptr)
        event.SetKeyEvent(*key);
    ProcessWindowEvent(event);
}

void CTreeCtrlFX::OnLeftDown(wxMouseEvent& event)
{
    // Taken even when the click hits no row, so the keyboard works in the tree afterwards.
    SetFocus();
    int flags = 0;
    const TreeItem item = HitTest(event.GetPosition(), flags);
    if (item == TreeItemNone)
        return;
    if (flags == TreeHitOnStateIcon) {
        // The check changes; the selection does not.
        m_model.UserToggle(item);
        return;
    }
    if (flags == TreeHitOnButton) {
        m_model.Expand(item, TreeExpand::Toggle);
        return;
    }
    if (flags == TreeHitOnLabel || flags == TreeHitOnIcon || flags == TreeHitOnRight)
        SelectItem(item);
}

// The first click of the pair has already gone through OnLeftDown. On a box or a button the second
// one counts again, so a quick pair opens and closes a group. Only the label and the icon activate
// the item; the space to their right does not.
void CTreeCtrlFX::OnLeftDClick(wxMouseEvent& event)
{
    int flags = 0;
    const TreeItem item = HitTest(event.GetPosition(), flags);
    if (item == TreeItemNone)
        return;
    if (flags == TreeHitOnStateIcon)
        m_model.UserToggle(item);  // the toolkit reports a quick second click on a check box only as this
    else if (flags == TreeHitOnButton)
        m_model.Expand(item, TreeExpand::Toggle);
    else if (flags == TreeHitOnLabel || flags == TreeHitOnIcon)
        SendTreeEvent(wxEVT_TREE_ITEM_ACTIVATED, item, event.GetPosition());
}

void CTreeCtrlFX::OnRightDown(wxMouseEvent& event)
{
    SetFocus();
    int flags = 0;
    const TreeItem item = HitTest(event.GetPosition(), flags);
    // Sent also when no row was hit, with TreeItemNone as its item. The selection is left for the
    // listener to change.
    SendTreeEvent(wxEVT_TREE_ITEM_RIGHT_CLICK, item, event.GetPosition());
}

void CTreeCtrlFX::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // The parent hears every key first.
    SendTreeEvent(wxEVT_TREE_KEY_DOWN, GetSelection(), wxDefaultPosition, &event);
    // Read only after the parent has had the key, since its handler may have changed the selection
    // or the rows.
    const TreeItem selected = GetSelection();
    const std::vector<TreeItem> rows = m_model.GetVisibleItems();
    switch (key) {
    case WXK_SPACE:
        // Without a selection Space is passed on.
        if (selected != TreeItemNone) {
            m_model.UserToggle(selected);
            return;
        }
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        // With nothing selected Down takes the first row, the one GetKeyboardRow already marks. At
        // the last row there is no next item and the selection stays.
        if (selected == TreeItemNone && !rows.empty())
            SelectItem(rows.front());
        else if (const TreeItem next = m_model.GetNextVisible(selected))
            SelectItem(next);
        return;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        if (const TreeItem prev = m_model.GetPrevVisible(selected))
            SelectItem(prev);
        return;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        if (!rows.empty())
            SelectItem(rows.front());
        return;
    case WXK_END:
    case WXK_NUMPAD_END:
        if (!rows.empty())
            SelectItem(rows.back());
        return;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        // The first press closes an open group; on a closed or childless item the selection moves
        // to the parent. At the top level nothing happens.
        if (m_model.IsExpanded(selected) && m_model.ItemHasChildren(selected))
            m_model.Expand(selected, TreeExpand::Collapse);
        else if (const TreeItem parent = m_model.GetParent(selected))
            SelectItem(parent);
        return;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        if (!m_model.ItemHasChildren(selected))
            return;
        // The mirror of Left: the first press opens the group and the second goes to its first
        // child.
        if (!m_model.IsExpanded(selected))
            m_model.Expand(selected, TreeExpand::Expand);
        else
            SelectItem(m_model.GetChild(selected));
        return;
    case WXK_NUMPAD_ADD:
    case WXK_NUMPAD_SUBTRACT:
    case WXK_NUMPAD_MULTIPLY:
        // Returning without Skip keeps the same key from arriving in OnChar as a character and
        // acting twice.
        ExpandByKey(key == WXK_NUMPAD_ADD ? '+' : key == WXK_NUMPAD_SUBTRACT ? '-' : '*');
        return;
    case WXK_TAB:
        // The window asks for all keys with wxWANTS_CHARS, Tab included, so moving on to the next
        // control has to be done here.
        Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return;
    default:
        break;
    }
    event.Skip();
}

void CTreeCtrlFX::OnChar(wxKeyEvent& event)
{
    // '+', '-' and '*' as typed, whatever keys make them on the user's keyboard.
    const int key = event.GetUnicodeKey() != WXK_NONE ? event.GetUnicodeKey() : event.GetKeyCode();
    if (key == '+' || key == '-' || key == '*') {
        ExpandByKey(key);
        return;
    }
    event.Skip();
}

// Any key other than '+' and '-' opens the whole branch, so callers must pass only '+', '-' or
// '*'.
void CTreeCtrlFX::ExpandByKey(int key)
{
    const TreeItem selected = GetSelection();
    if (key == '+')
        m_model.Expand(selected, TreeExpand::Expand);
    else if (key == '-')
        m_model.Expand(selected, TreeExpand::Collapse);
    else
        m_model.ExpandAll(selected);
}

void CTreeCtrlFX::OnFocus(wxFocusEvent& event)
{
    // The selection's colour and the frame of the keyboard's row depend on the focus. Skip lets
    // the toolkit do its own focus work.
    Refresh(false);
    NsAccessible::ItemsChanged(this);
    event.Skip();
}

// The list is kept until OnTreeChanged marks it as stale, so a screen reader asking row by row
// does not rebuild it each time. The reference is to that kept list, whose contents change at the
// next call after a change.
const std::vector<TreeItem>& CTreeCtrlFX::VisibleItems() const
{
    if (!m_visibleKnown) {
        m_visible = m_model.GetVisibleItems();
        m_visibleKnown = true;
    }
    return m_visible;
}

// Without the focus there is no such row. Painting and the screen reader's focused state both use
// this answer, so they agree.
TreeItem CTreeCtrlFX::GetKeyboardRow() const
{
    if (!HasFocus())
        return TreeItemNone;
    const TreeItem selected = GetSelection();
    if (selected != TreeItemNone)
        return selected;
    // Before the first Down: the row it will select.
    const std::vector<TreeItem>& rows = VisibleItems();
    return rows.empty() ? TreeItemNone : rows.front();
}
