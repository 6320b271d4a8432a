// The items of the panes' check-box tree and its check rules, without any window: the tree structure
// (items with text, images, owned item data, expansion and height), the three-state check boxes, the
// propagation of a user's check down the branch and up through the ancestors, the count of checked items
// and the messages the tree posts to its parent. The tree window (panes/tree_ctrl_fx.h) draws this model
// and feeds it the user's input; everything the tree tells its parent goes through the sink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// An item handle; 0 is no item. Handles are never reused, so a handle kept past its item's deletion
// finds nothing instead of another item.
using TreeItem = std::uintptr_t;
constexpr TreeItem TreeItemNone = 0;

// Check states: 0 no check box, 1 unchecked, 2 checked, 3 partly checked.
enum TreeCheckState { TreeCheckNone = 0, TreeCheckUnchecked = 1, TreeCheckChecked = 2, TreeCheckPartly = 3 };
// The user's check actions.
enum TreeCheckAction { TreeActionCheck = 0, TreeActionUncheck = 1, TreeActionToggle = 2 };

enum class TreePos { First, Last };
enum class TreeExpand { Expand, Collapse, Toggle };

// Base of the data an owner attaches to an item; the tree deletes it with its item.
class CTreeItemData {
public:
    virtual ~CTreeItemData() = default;
};

// The tree's parent, as the tree sees it.
class ICheckTreeSink {
public:
    virtual ~ICheckTreeSink() = default;
    // Queues WM_TREECHECKSTATE, WM_TREECHECKCLICKED or WM_TREECHECKEDCOUNT for the parent.
    virtual void PostTreeMessage(unsigned message, TreeItem item, std::intptr_t lParam) = 0;
    // WM_TREEQUERYCUSTOMDRAW: whether the parent draws some items itself.
    virtual bool QueryCustomDraw() { return false; }
    // WM_TREEQUERYITEMTEXTS: the lines of an owner-drawn item; 0 or less when the item is not one.
    virtual int QueryItemTexts(TreeItem /*item*/, std::vector<std::wstring>& /*lines*/) { return 0; }
    // WM_TREEQUERYGROUPITEM: whether an item without lines is a group item, drawn in bold.
    virtual bool QueryGroupItem(TreeItem /*item*/) { return false; }
    // The checks changed: the window repaints at its next paint.
    virtual void UpdateNow() {}
    // An item is about to go (its data still attached).
    virtual void OnItemDeleted(TreeItem /*item*/) {}
    // Items, texts, order, expansion or checks changed: what the window shows must be laid out again.
    virtual void OnTreeChanged() {}
};

// What an inserted item starts with.
struct TreeItemFields {
    std::wstring text;
    int image = -1;
    int selectedImage = -1;
    // -1: none given, so the check-box style makes the item unchecked without counting it.
    int state = -1;
    std::unique_ptr<CTreeItemData> data;
    // Rows of the standard item height the item takes.
    int heightUnits = 1;
};

class CCheckTreeModel {
public:
    explicit CCheckTreeModel(ICheckTreeSink* sink = nullptr);
    CCheckTreeModel(const CCheckTreeModel&) = delete;
    CCheckTreeModel& operator=(const CCheckTreeModel&) = delete;
    ~CCheckTreeModel();

    void SetSink(ICheckTreeSink* sink) { m_sink = sink; }
    // While held (the holds nest), changes are told to the sink once, when the last hold ends: a fill of
    // many items lays the window out once.
    void HoldChanges(bool hold);

    // Structure. A parent of 0 is the top level.
    TreeItem InsertItem(TreeItem parent, TreeItemFields fields, TreePos pos = TreePos::Last);
    TreeItem InsertItem(TreeItem parent, const std::wstring& text, int state = -1,
                        std::unique_ptr<CTreeItemData> data = nullptr, TreePos pos = TreePos::Last);
    // Deletes the item with its branch; only the item's own check counts (owners that delete a checked
    // branch delete its leaves first). False for no item.
    bool DeleteItem(TreeItem item);
    // DeleteItem for each item (items gone already are passed over), each list of sisters walked once
    // however many of them go.
    void DeleteItems(const std::vector<TreeItem>& items);
    // Empties the tree; the count becomes 0 and WM_TREECHECKEDCOUNT (0, 0) is posted when check boxes are on.
    bool DeleteAllItems();
    // Takes every item of the other tree (made apart, without a sink), handles included, leaving it empty:
    // for a tree that has never made an item, so that no handle it gave out names one of them. False, with
    // nothing taken, for any other tree.
    bool TakeItems(CCheckTreeModel& other);
    bool Exists(TreeItem item) const { return Find(item) != nullptr; }
    std::size_t GetCount() const { return m_items.size(); }

    TreeItem GetParent(TreeItem item) const;
    // The children of an item, or the top-level items for 0.
    const std::vector<TreeItem>& GetChildren(TreeItem parent) const;
    TreeItem GetChild(TreeItem item) const;
    TreeItem GetLastChild(TreeItem item) const;
    TreeItem GetNextSibling(TreeItem item) const;
    TreeItem GetPrevSibling(TreeItem item) const;
    TreeItem GetRootItem() const { return GetChild(TreeItemNone); }
    bool ItemHasChildren(TreeItem item) const { return GetChild(item) != TreeItemNone; }
    // 0 for a top-level item.
    int GetLevel(TreeItem item) const;

    std::wstring GetItemText(TreeItem item) const;
    bool SetItemText(TreeItem item, const std::wstring& text);
    int GetItemImage(TreeItem item, bool selected = false) const;
    bool SetItemImage(TreeItem item, int image, int selectedImage);
    CTreeItemData* GetItemData(TreeItem item) const;
    int GetItemHeight(TreeItem item) const;
    bool SetItemHeight(TreeItem item, int heightUnits);

    // Sorts one item's children (the top level for 0) with the comparison of their data: negative when the
    // first comes first. Equal items keep their order.
    using ItemCompare = std::function<int(const CTreeItemData*, const CTreeItemData*)>;
    void SortChildren(TreeItem parent, const ItemCompare& compare);
    // Sorts one item's children by their texts with the comparison (negative when the first comes first);
    // equal texts keep their order. Each text is read once, however many comparisons it takes part in.
    using TextCompare = std::function<int(const std::wstring&, const std::wstring&)>;
    void SortChildrenByText(TreeItem parent, const TextCompare& compare);
    // Sorts the children of each top-level item, then the top level; deeper levels keep their order.
    void SortTwoLevels(const ItemCompare& compare);

    // Expansion: true when the item's state changed.
    bool Expand(TreeItem item, TreeExpand action);
    bool IsExpanded(TreeItem item) const;
    // Expands the item and, recursively, every descendant that has children.
    void ExpandAll(TreeItem item);
    // The items a window shows, top to bottom: the top level and the children of expanded items.
    std::vector<TreeItem> GetVisibleItems() const;
    TreeItem GetNextVisible(TreeItem item) const;
    TreeItem GetPrevVisible(TreeItem item) const;

    // Check boxes.
    void EnableCheckBoxes(bool on) { m_checkBoxes = on; }
    bool AreCheckBoxesOn() const { return m_checkBoxes; }
    // The user's check action with propagation: 1 when handled or nothing to change, 0 for no item or an
    // item without a check box.
    int SetCheckFX(TreeItem item, int action);
    // Toggles the item as a click on its check box does, then posts WM_TREECHECKCLICKED when check boxes
    // are on. The result of SetCheckFX.
    int UserToggle(TreeItem item);
    // One item's state, no propagation; posts WM_TREECHECKSTATE and keeps the count.
    void SetCheckState(TreeItem item, int state);
    int GetCheckState(TreeItem item) const;
    bool IsItemChecked(TreeItem item) const;
    // Checked (2) or unchecked (1) without propagation and without the state message; keeps the count.
    void SetCheck(TreeItem item, bool check);
    void ResetCheckedCount() { m_checkedCount = 0; }
    int GetCheckedCount() const { return m_checkedCount; }
    // Over the item and its following siblings: 0 none checked or partly checked, 1 all checked, 2 mixed.
    int GetChildrenCheckState(TreeItem first) const;
    // The item, its following siblings and all their descendants become checked (2) or unchecked (1),
    // children before their item, the last sibling's branch first.
    void SetBranchCheck(TreeItem first, int check);
    // False for an item the parent draws itself (it has text lines).
    bool ItemHasCheckBox(TreeItem item) const;

    // Pre-order walks.
    TreeItem GetFirstCheckedItem() const;
    TreeItem GetNextCheckedItem(TreeItem item) const;
    TreeItem GetPrevCheckedItem(TreeItem item) const;
    TreeItem GetNextItemPreorder(TreeItem item) const;
    TreeItem GetPrevItemPreorder(TreeItem item) const;
    // From the item (the last top-level item for 0) down the last children.
    TreeItem GetLastDescendant(TreeItem item) const;

private:
    struct Node {
        TreeItem parent = TreeItemNone;
        std::vector<TreeItem> children;
        std::wstring text;
        int image = -1;
        int selectedImage = -1;
        int state = TreeCheckUnchecked;
        std::unique_ptr<CTreeItemData> data;
        bool expanded = false;
        int heightUnits = 1;
        // Where the item last stood among its sisters: a hint, checked before use.
        mutable std::size_t position = 0;
    };

    const Node* Find(TreeItem item) const;
    Node* Find(TreeItem item);
    std::vector<TreeItem>& SiblingsOf(const Node& node);
    const std::vector<TreeItem>& SiblingsOf(const Node& node) const;
    // The item's index among its sisters; when the hint no longer holds (sisters were inserted, sorted or
    // deleted) every sister's hint is renewed, so that a walk along the sisters costs one pass.
    std::size_t PositionOf(TreeItem item, const Node& node, const std::vector<TreeItem>& siblings) const;
    void EraseBranch(TreeItem item);
    // Keeps the count for a state change; wParam is the item the message names (0 for insert, delete, SetCheck).
    void CountStateChange(int oldState, int newState, TreeItem wParam, const char* function);
    void BranchCheck(TreeItem first, int check);
    void Post(unsigned message, TreeItem item, std::intptr_t lParam);
    void Changed();
    void AppendVisible(TreeItem parent, std::vector<TreeItem>& out) const;

    ICheckTreeSink* m_sink;
    std::unordered_map<TreeItem, Node> m_items;
    std::vector<TreeItem> m_roots;
    TreeItem m_nextHandle = 1;
    bool m_checkBoxes = false;
    int m_checkedCount = 0;
    int m_holds = 0;
    bool m_changedWhileHeld = false;
};

// Checked or partly checked.
inline bool IsCheckStateOn(int state) { return state == TreeCheckChecked || state == TreeCheckPartly; }
// A group's state from its children's states: checked when all are checked, unchecked when none is checked
// or partly checked, partly checked otherwise (also for no children: unchecked).
int CombineCheckStates(const std::vector<int>& states);
