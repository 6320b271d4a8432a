/*
 * Keeps a tree of items with check states, independent of the window that shows it. Nodes sit in a
 * map by handle and refer to parent and children by handle, with the top level in a separate list.
 * A user's check runs through SetCheckFX, which sets the item, then its branch, then recomputes
 * the ancestors. Each single change passes SetCheckState, which posts messages and keeps the count
 * of checked items. Structural and visual changes are reported to the sink through Changed, which
 * HoldChanges can gather into one call.
 */
#include "panes/logic/check_tree_model.h"

#include <algorithm>

#include "foundation/errors.h"
#include "res/window_messages.h"

namespace {

const char kSourceFile[] = "TreeCtrlEx";
// Returned by reference for unknown items, so it has to outlive every call.
const std::vector<TreeItem> kNoItems;

}  // namespace

// An empty list gives unchecked and a list of nothing but checked gives checked. Otherwise one
// state that IsCheckStateOn accepts is enough for partly.
int CombineCheckStates(const std::vector<int>& states)
{
    if (states.empty())
        return TreeCheckUnchecked;
    const bool all = std::all_of(states.begin(), states.end(), [](int s) { return s == TreeCheckChecked; });
    if (all)
        return TreeCheckChecked;
    const bool any = std::any_of(states.begin(), states.end(), [](int s) { return IsCheckStateOn(s); });
    return any ? TreeCheckPartly : TreeCheckUnchecked;
}

CCheckTreeModel::CCheckTreeModel(ICheckTreeSink* sink) : m_sink(sink) {}

CCheckTreeModel::~CCheckTreeModel()
{
    // The owner's data goes with the items; nobody is told any more.
    m_sink = nullptr;
    m_items.clear();
}

const CCheckTreeModel::Node* CCheckTreeModel::Find(TreeItem item) const
{
    if (item == TreeItemNone)
        return nullptr;
    const auto it = m_items.find(item);
    return it == m_items.end() ? nullptr : &it->second;
}

CCheckTreeModel::Node* CCheckTreeModel::Find(TreeItem item)
{
    // Shares the const lookup; casting the const away is sound because this overload runs on a
    // non-const model.
    return const_cast<Node*>(static_cast<const CCheckTreeModel*>(this)->Find(item));
}

// A top-level item has TreeItemNone as parent, for which Find gives null, and so falls through to
// the root list.
std::vector<TreeItem>& CCheckTreeModel::SiblingsOf(const Node& node)
{
    Node* parent = Find(node.parent);
    return parent != nullptr ? parent->children : m_roots;
}

const std::vector<TreeItem>& CCheckTreeModel::SiblingsOf(const Node& node) const
{
    const Node* parent = Find(node.parent);
    return parent != nullptr ? parent->children : m_roots;
}

// The stored position is only a hint, believed when the list really holds the item there.
// Otherwise the whole list is renumbered: after an insert at the front of A, B the first failed
// hint corrects all three sisters, so stepping through them stays cheap. An item not in the list
// gives the list's size, which callers must check.
std::size_t CCheckTreeModel::PositionOf(TreeItem item, const Node& node, const std::vector<TreeItem>& siblings) const
{
    if (node.position < siblings.size() && siblings[node.position] == item)
        return node.position;
    std::size_t found = siblings.size();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (const Node* sister = Find(siblings[i]))
            sister->position = i;
        if (siblings[i] == item)
            found = i;
    }
    return found;
}

void CCheckTreeModel::Post(unsigned message, TreeItem item, std::intptr_t lParam)
{
    if (m_sink != nullptr)
        m_sink->PostTreeMessage(message, item, lParam);
}

void CCheckTreeModel::Changed()
{
    // While held, many changes collapse into one remembered flag.
    if (m_holds > 0)
        m_changedWhileHeld = true;
    else if (m_sink != nullptr)
        m_sink->OnTreeChanged();
}

void CCheckTreeModel::HoldChanges(bool hold)
{
    if (hold) {
        ++m_holds;
        return;
    }
    // Holds nest: after two holds only the second release reports, and only if something changed.
    // The test for 0 comes first so that a surplus release cannot push the counter below 0.
    if (m_holds == 0 || --m_holds > 0 || !m_changedWhileHeld)
        return;
    m_changedWhileHeld = false;
    Changed();
}

TreeItem CCheckTreeModel::InsertItem(TreeItem parent, TreeItemFields fields, TreePos pos)
{
    Node* parentNode = Find(parent);
    // An unknown parent is refused; TreeItemNone is the valid way to ask for the top level.
    if (parent != TreeItemNone && parentNode == nullptr)
        return TreeItemNone;
    // Handles count up and are not given out again after a deletion, so a stale handle finds
    // nothing instead of a newer item.
    const TreeItem handle = m_nextHandle++;
    Node node;
    node.parent = parent;
    node.text = std::move(fields.text);
    node.image = fields.image;
    node.selectedImage = fields.selectedImage;
    // A state outside the known range is stored as unchecked.
    node.state = fields.state >= TreeCheckNone && fields.state <= TreeCheckPartly ? fields.state : TreeCheckUnchecked;
    node.data = std::move(fields.data);
    node.heightUnits = std::max(1, fields.heightUnits);
    const bool counted = fields.state >= 0 && IsCheckStateOn(node.state);
    // The parent pointer found above is used after this insert, so the map must be of a kind whose
    // entries stay in place when it grows.
    m_items.emplace(handle, std::move(node));
    std::vector<TreeItem>& siblings = parentNode != nullptr ? parentNode->children : m_roots;
    if (pos == TreePos::First)
        siblings.insert(siblings.begin(), handle);
    else
        siblings.push_back(handle);
    // Counted as a change from unchecked to checked, so the first item that arrives switched on
    // posts the count message.
    if (m_checkBoxes && counted)
        CountStateChange(TreeCheckUnchecked, TreeCheckChecked, TreeItemNone, "CTreeCtrlFX::InsertItem");
    Changed();
    return handle;
}

TreeItem CCheckTreeModel::InsertItem(TreeItem parent, const std::wstring& text, int state,
                                     std::unique_ptr<CTreeItemData> data, TreePos pos)
{
    TreeItemFields fields;
    fields.text = text;
    fields.state = state;
    fields.data = std::move(data);
    return InsertItem(parent, std::move(fields), pos);
}

// Removes the item and all below it from the map, children first. It leaves the parent's child
// list alone, so the caller must unlink the item there.
void CCheckTreeModel::EraseBranch(TreeItem item)
{
    Node* node = Find(item);
    if (node == nullptr)
        return;
    const std::vector<TreeItem> children = node->children;
    for (TreeItem child : children)
        EraseBranch(child);
    // Told before the erase, so the sink can still read the item's text and data.
    if (m_sink != nullptr)
        m_sink->OnItemDeleted(item);
    m_items.erase(item);
}

bool CCheckTreeModel::DeleteItem(TreeItem item)
{
    Node* node = Find(item);
    if (node == nullptr)
        return false;
    // Done while the node still exists, since its state is needed to lower the count.
    if (m_checkBoxes && IsCheckStateOn(node->state))
        CountStateChange(node->state, TreeCheckUnchecked, TreeItemNone, "CTreeCtrlFX::DeleteItem");
    std::vector<TreeItem>& siblings = SiblingsOf(*node);
    // The list is the parent's own, so unlinking must come before the branch is erased and the
    // node becomes invalid.
    const std::size_t at = PositionOf(item, *node, siblings);
    if (at < siblings.size())
        siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(at));
    EraseBranch(item);
    Changed();
    return true;
}

void CCheckTreeModel::DeleteItems(const std::vector<TreeItem>& items)
{
    // Each list of sisters loses all its going items in one pass, then the branches go.
    std::unordered_map<std::vector<TreeItem>*, std::vector<TreeItem>> bySiblings;
    std::vector<TreeItem> going;
    going.reserve(items.size());
    for (TreeItem item : items) {
        if (Exists(item))
            going.push_back(item);
    }
    // Sorting brings equal handles together so that unique can drop duplicates; unknown handles
    // were left out above.
    std::sort(going.begin(), going.end());
    going.erase(std::unique(going.begin(), going.end()), going.end());
    if (going.empty())
        return;
    for (TreeItem item : going) {
        Node* node = Find(item);
        if (m_checkBoxes && IsCheckStateOn(node->state))
            CountStateChange(node->state, TreeCheckUnchecked, TreeItemNone, "CTreeCtrlFX::DeleteItem");
        // The key is the address of a child list inside a node. It stays valid because no node is
        // erased until all lists have been thinned out.
        bySiblings[&SiblingsOf(*node)].push_back(item);
    }
    for (auto& entry : bySiblings) {
        auto* siblings = entry.first;
        std::vector<TreeItem>& gone = entry.second;
        std::sort(gone.begin(), gone.end());
        siblings->erase(std::remove_if(siblings->begin(), siblings->end(),
                                       [&gone](TreeItem at) { return std::binary_search(gone.begin(), gone.end(), at); }),
                        siblings->end());
    }
    // An item and its descendant may both be in the list. The descendant has already been unlinked
    // from its parent, so it is not reached through the ancestor's branch and goes in its own
    // turn.
    for (TreeItem item : going)
        EraseBranch(item);
    Changed();
}

bool CCheckTreeModel::DeleteAllItems()
{
    // The count is reset in one step and posted once, even if it was 0 already, instead of being
    // lowered item by item.
    m_checkedCount = 0;
    if (m_checkBoxes)
        Post(QMsg::WM_TREECHECKEDCOUNT, TreeItemNone, 0);
    // The root list is emptied before the branches go, so a sink that asks for the roots during
    // the deletion finds none.
    const std::vector<TreeItem> roots = m_roots;
    m_roots.clear();
    for (TreeItem root : roots)
        EraseBranch(root);
    Changed();
    return true;
}

bool CCheckTreeModel::TakeItems(CCheckTreeModel& other)
{
    // Handles are taken over unchanged, so this model must not have given out one of its own, or
    // two items could share a handle. Taking from itself is refused as well.
    if (&other == this || m_nextHandle != 1)
        return false;
    m_items = std::move(other.m_items);
    m_roots = std::move(other.m_roots);
    m_nextHandle = other.m_nextHandle;
    m_checkedCount = other.m_checkedCount;
    // A moved-from container is valid but its content is unspecified, so it is emptied explicitly.
    // The other model keeps its handle counter and does not issue the moved handles again.
    other.m_items.clear();
    other.m_roots.clear();
    other.m_checkedCount = 0;
    Changed();
    return true;
}

TreeItem CCheckTreeModel::GetParent(TreeItem item) const
{
    const Node* node = Find(item);
    return node != nullptr ? node->parent : TreeItemNone;
}

// The reference points into the model, so a caller that inserts or deletes while walking the list
// needs a copy.
const std::vector<TreeItem>& CCheckTreeModel::GetChildren(TreeItem parent) const
{
    if (parent == TreeItemNone)
        return m_roots;
    const Node* node = Find(parent);
    return node != nullptr ? node->children : kNoItems;
}

TreeItem CCheckTreeModel::GetChild(TreeItem item) const
{
    const std::vector<TreeItem>& children = GetChildren(item);
    return children.empty() ? TreeItemNone : children.front();
}

TreeItem CCheckTreeModel::GetLastChild(TreeItem item) const
{
    const std::vector<TreeItem>& children = GetChildren(item);
    return children.empty() ? TreeItemNone : children.back();
}

TreeItem CCheckTreeModel::GetNextSibling(TreeItem item) const
{
    const Node* node = Find(item);
    if (node == nullptr)
        return TreeItemNone;
    const std::vector<TreeItem>& siblings = SiblingsOf(*node);
    const std::size_t at = PositionOf(item, *node, siblings);
    // One test covers both the last sister and an item that was not found, as the position is then
    // the list's size.
    return at + 1 >= siblings.size() ? TreeItemNone : siblings[at + 1];
}

TreeItem CCheckTreeModel::GetPrevSibling(TreeItem item) const
{
    const Node* node = Find(item);
    if (node == nullptr)
        return TreeItemNone;
    const std::vector<TreeItem>& siblings = SiblingsOf(*node);
    const std::size_t at = PositionOf(item, *node, siblings);
    return at >= siblings.size() || at == 0 ? TreeItemNone : siblings[at - 1];
}

// Counts the nodes up to the root, starting from -1: a root gives 0 and its grandchild 2. An
// unknown item gives 0 too, so the result does not tell it from a root.
int CCheckTreeModel::GetLevel(TreeItem item) const
{
    int level = -1;
    for (const Node* node = Find(item); node != nullptr; node = Find(node->parent))
        ++level;
    return std::max(level, 0);
}

std::wstring CCheckTreeModel::GetItemText(TreeItem item) const
{
    const Node* node = Find(item);
    return node != nullptr ? node->text : std::wstring();
}

bool CCheckTreeModel::SetItemText(TreeItem item, const std::wstring& text)
{
    Node* node = Find(item);
    if (node == nullptr)
        return false;
    node->text = text;
    Changed();
    return true;
}

int CCheckTreeModel::GetItemImage(TreeItem item, bool selected) const
{
    const Node* node = Find(item);
    if (node == nullptr)
        return -1;
    return selected ? node->selectedImage : node->image;
}

bool CCheckTreeModel::SetItemImage(TreeItem item, int image, int selectedImage)
{
    Node* node = Find(item);
    if (node == nullptr)
        return false;
    node->image = image;
    node->selectedImage = selectedImage;
    Changed();
    return true;
}

CTreeItemData* CCheckTreeModel::GetItemData(TreeItem item) const
{
    const Node* node = Find(item);
    return node != nullptr ? node->data.get() : nullptr;
}

int CCheckTreeModel::GetItemHeight(TreeItem item) const
{
    const Node* node = Find(item);
    return node != nullptr ? node->heightUnits : 1;
}

bool CCheckTreeModel::SetItemHeight(TreeItem item, int heightUnits)
{
    Node* node = Find(item);
    if (node == nullptr)
        return false;
    // A row is at least one unit high, the same floor as on insertion.
    node->heightUnits = std::max(1, heightUnits);
    Changed();
    return true;
}

void CCheckTreeModel::SortChildren(TreeItem parent, const ItemCompare& compare)
{
    if (!compare || (parent != TreeItemNone && Find(parent) == nullptr))
        return;
    std::vector<TreeItem>& children = parent == TreeItemNone ? m_roots : Find(parent)->children;
    // Equal items keep their order. The comparison gets the items' data, which is null for items
    // inserted without any. Position hints go stale here and are put right by the next PositionOf.
    std::stable_sort(children.begin(), children.end(), [&](TreeItem a, TreeItem b) {
        return compare(GetItemData(a), GetItemData(b)) < 0;
    });
    Changed();
}

void CCheckTreeModel::SortChildrenByText(TreeItem parent, const TextCompare& compare)
{
    if (!compare || (parent != TreeItemNone && Find(parent) == nullptr))
        return;
    std::vector<TreeItem>& children = parent == TreeItemNone ? m_roots : Find(parent)->children;
    // Pairs each handle with its text so that the map is searched once per child and not in every
    // comparison. The text pointers hold because nothing is inserted or erased during the sort.
    std::vector<std::pair<const std::wstring*, TreeItem>> keyed;
    keyed.reserve(children.size());
    for (TreeItem child : children)
        keyed.emplace_back(&Find(child)->text, child);
    std::stable_sort(keyed.begin(), keyed.end(), [&compare](const auto& a, const auto& b) {
        return compare(*a.first, *b.first) < 0;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        children[i] = keyed[i].second;
    Changed();
}

void CCheckTreeModel::SortTwoLevels(const ItemCompare& compare)
{
    // Sorting below a top item leaves the root list as it is, so the loop may run over it
    // directly. Every list reports its own change: four top items make five reports unless the
    // caller holds changes.
    for (TreeItem top : m_roots)
        SortChildren(top, compare);
    SortChildren(TreeItemNone, compare);
}

bool CCheckTreeModel::Expand(TreeItem item, TreeExpand action)
{
    Node* node = Find(item);
    if (node == nullptr)
        return false;
    // Any action other than expand and collapse toggles.
    const bool expanded = action == TreeExpand::Expand ? true
                          : action == TreeExpand::Collapse ? false
                                                           : !node->expanded;
    // False also means that the item already was in the wanted state, so true stands for a real
    // change.
    if (expanded == node->expanded)
        return false;
    node->expanded = expanded;
    Changed();
    return true;
}

bool CCheckTreeModel::IsExpanded(TreeItem item) const
{
    const Node* node = Find(item);
    return node != nullptr && node->expanded;
}

void CCheckTreeModel::ExpandAll(TreeItem item)
{
    Expand(item, TreeExpand::Expand);
    // With TreeItemNone the call above does nothing and this loop opens the whole tree. It runs
    // over the live child list, so a sink must not insert or delete items when it is told of the
    // change.
    for (TreeItem child : GetChildren(item)) {
        if (ItemHasChildren(child))
            ExpandAll(child);
    }
}

void CCheckTreeModel::AppendVisible(TreeItem parent, std::vector<TreeItem>& out) const
{
    // Parents come before their children, in display order. A collapsed item is listed itself but
    // hides everything below it. Scrolling plays no part.
    for (TreeItem child : GetChildren(parent)) {
        out.push_back(child);
        if (IsExpanded(child))
            AppendVisible(child, out);
    }
}

std::vector<TreeItem> CCheckTreeModel::GetVisibleItems() const
{
    std::vector<TreeItem> out;
    out.reserve(m_items.size());
    AppendVisible(TreeItemNone, out);
    return out;
}

TreeItem CCheckTreeModel::GetNextVisible(TreeItem item) const
{
    // Builds the full row list on every call, so walking all rows this way takes quadratic time;
    // GetVisibleItems suits that better. An item hidden under a collapsed parent gives
    // TreeItemNone.
    const std::vector<TreeItem> rows = GetVisibleItems();
    const auto it = std::find(rows.begin(), rows.end(), item);
    return it == rows.end() || it + 1 == rows.end() ? TreeItemNone : *(it + 1);
}

TreeItem CCheckTreeModel::GetPrevVisible(TreeItem item) const
{
    const std::vector<TreeItem> rows = GetVisibleItems();
    const auto it = std::find(rows.begin(), rows.end(), item);
    return it == rows.end() || it == rows.begin() ? TreeItemNone : *(it - 1);
}

bool CCheckTreeModel::ItemHasCheckBox(TreeItem item) const
{
    if (m_sink == nullptr || !m_sink->QueryCustomDraw())
        return true;
    std::vector<std::wstring> lines;
    // With custom drawing on, an item for which the sink supplies at least one text line has no
    // check box.
    return m_sink->QueryItemTexts(item, lines) < 1;
}

// Returns 0 when the item is unknown or has no check box, and 1 otherwise, even if it already was
// in the wanted state.
int CCheckTreeModel::SetCheckFX(TreeItem item, int action)
{
    if (!Exists(item) || !ItemHasCheckBox(item))
        return 0;
    const int state = GetCheckState(item);
    int target = state;
    switch (action) {
    case TreeActionCheck:
        if (state == TreeCheckChecked)
            return 1;
        target = TreeCheckChecked;
        break;
    case TreeActionUncheck:
        if (state == TreeCheckUnchecked || state == TreeCheckPartly)
            return 1;  // a partly checked item stays as it is
        target = TreeCheckUnchecked;
        break;
    case TreeActionToggle:
        // Toggling a partly checked item completes it, so it takes a second toggle to clear it.
        if (state == TreeCheckUnchecked || state == TreeCheckPartly)
            target = TreeCheckChecked;
        else if (state == TreeCheckChecked)
            target = TreeCheckUnchecked;
        break;
    default:
        NsGlobal::Assert(false, __LINE__, "CTreeCtrlFX::SetCheckFX", kSourceFile);
        break;
    }

    SetCheckState(item, target);
    if (target == TreeCheckChecked || target == TreeCheckUnchecked) {
        const TreeItem child = GetChild(item);
        if (child != TreeItemNone)
            SetBranchCheck(child, target);
        // Goes from the bottom up because each parent is judged by its children's states,
        // including the one just set. Checking one of two unchecked sisters scores 2 of 4, so the
        // parent becomes partly checked; a grandparent with only that child then scores 1 of 2 and
        // becomes partly checked too.
        for (TreeItem parent = GetParent(item); parent != TreeItemNone; parent = GetParent(parent)) {
            const int children = GetChildrenCheckState(GetChild(parent));
            if (target == TreeCheckChecked)
                SetCheckState(parent, children == 1 ? TreeCheckChecked : TreeCheckPartly);
            else
                SetCheckState(parent, children != 0 ? TreeCheckPartly : TreeCheckUnchecked);
        }
    } else {
        NsGlobal::Assert(false, __LINE__, "CTreeCtrlFX::SetCheckFX", kSourceFile);
    }
    if (m_sink != nullptr)
        m_sink->UpdateNow();
    return 1;
}

int CCheckTreeModel::UserToggle(TreeItem item)
{
    const int result = SetCheckFX(item, TreeActionToggle);
    // The click is reported even if the item refused the toggle, and after all state and count
    // messages of the change.
    if (m_checkBoxes)
        Post(QMsg::WM_TREECHECKCLICKED, TreeItemNone, 0);
    return result;
}

void CCheckTreeModel::SetCheckState(TreeItem item, int state)
{
    Node* node = Find(item);
    // An unchanged state ends here, so repeated calls over a branch post nothing for items that
    // are already right.
    if (node == nullptr || node->state == state)
        return;
    const int old = node->state;
    // Stored before anything is posted, so a receiver that asks back sees the new state. Without
    // check boxes the state still changes, but no message goes out and the count stays.
    node->state = state;
    Changed();
    if (!m_checkBoxes)
        return;
    Post(QMsg::WM_TREECHECKSTATE, item, state);
    CountStateChange(old, state, item, "CTreeCtrlFX::SetCheckState");
}

// Follows how many items are on and posts only when that number leaves or reaches 0: switching on
// three items in turn posts once, with 1, and the message with 0 comes when the last is off. A
// move between two states that both count as on changes nothing.
void CCheckTreeModel::CountStateChange(int oldState, int newState, TreeItem wParam, const char* function)
{
    const bool wasOn = IsCheckStateOn(oldState);
    const bool isOn = IsCheckStateOn(newState);
    if (wasOn == isOn)
        return;
    if (isOn) {
        if (++m_checkedCount == 1)
            Post(QMsg::WM_TREECHECKEDCOUNT, wParam, 1);
        return;
    }
    if (m_checkedCount <= 0) {
        // The count never goes below 0.
        NsGlobal::Assert(false, __LINE__, function, kSourceFile);
        m_checkedCount = 0;
        return;
    }
    if (--m_checkedCount == 0)
        Post(QMsg::WM_TREECHECKEDCOUNT, wParam, 0);
}

int CCheckTreeModel::GetCheckState(TreeItem item) const
{
    const Node* node = Find(item);
    return node != nullptr ? node->state : TreeCheckNone;
}

bool CCheckTreeModel::IsItemChecked(TreeItem item) const
{
    return IsCheckStateOn(GetCheckState(item));
}

void CCheckTreeModel::SetCheck(TreeItem item, bool check)
{
    Node* node = Find(item);
    if (node == nullptr)
        return;
    const int state = check ? TreeCheckChecked : TreeCheckUnchecked;
    const int old = node->state;
    // Sets this one item only: children and ancestors stay as they are, and no state message is
    // posted, just the count message where it applies.
    node->state = state;
    Changed();
    if (m_checkBoxes)
        CountStateChange(old, state, TreeItemNone, "CTreeCtrlFX::SetCheck");
}

int CCheckTreeModel::GetChildrenCheckState(TreeItem first) const
{
    int score = 0;
    int total = 0;
    for (TreeItem item = first; item != TreeItemNone; item = GetNextSibling(item)) {
        const int state = GetCheckState(item);
        // Two points for checked and one for partly, out of two per item: checked, partly and
        // unchecked give 3 of 6, hence 2 for mixed. All points give 1, and no points or no items
        // give 0. An item in another state scores nothing but still raises the total, which keeps
        // the parent from counting as fully checked.
        score += state == TreeCheckChecked ? 2 : state == TreeCheckPartly ? 1 : 0;
        total += 2;
    }
    if (score == 0)
        return 0;
    return score == total ? 1 : 2;
}

void CCheckTreeModel::BranchCheck(TreeItem first, int check)
{
    const Node* node = Find(first);
    if (node == nullptr)
        return;
    // Works on a copy, so the walk does not depend on the live list while the sink is being told
    // of changes.
    const std::vector<TreeItem> siblings = SiblingsOf(*node);
    const auto from = siblings.begin() + static_cast<std::ptrdiff_t>(std::min(PositionOf(first, *node, siblings), siblings.size()));
    // Runs from the last sister back to the first, with children before their parent: for A with
    // child a1 and then B, the order is B, a1, A. The state messages are posted in that order.
    for (auto it = siblings.end(); it != from;) {
        --it;
        const TreeItem child = GetChild(*it);
        if (child != TreeItemNone)
            BranchCheck(child, check);
        SetCheckState(*it, check);
    }
}

void CCheckTreeModel::SetBranchCheck(TreeItem first, int check)
{
    BranchCheck(first, check);
    // One update after the whole branch instead of one per item in the recursion.
    if (m_sink != nullptr)
        m_sink->UpdateNow();
}

TreeItem CCheckTreeModel::GetNextItemPreorder(TreeItem item) const
{
    if (!Exists(item))
        return TreeItemNone;
    const TreeItem child = GetChild(item);
    if (child != TreeItemNone)
        return child;
    // Without a child, the next item is the next sister of the item or of its nearest ancestor
    // that has one. With A holding a1 and then B, a1 has no sister, so the climb to A finds B.
    for (TreeItem at = item; at != TreeItemNone; at = GetParent(at)) {
        const TreeItem next = GetNextSibling(at);
        if (next != TreeItemNone)
            return next;
    }
    return TreeItemNone;
}

TreeItem CCheckTreeModel::GetPrevItemPreorder(TreeItem item) const
{
    if (!Exists(item))
        return TreeItemNone;
    const TreeItem prev = GetPrevSibling(item);
    // The mirror of the forward walk: before an item comes the deepest last item of its previous
    // sister's branch, and for a first child the parent itself.
    if (prev != TreeItemNone)
        return GetLastDescendant(prev);
    return GetParent(item);
}

TreeItem CCheckTreeModel::GetLastDescendant(TreeItem item) const
{
    // TreeItemNone stands for the whole tree and starts at the last root; an empty tree gives
    // TreeItemNone.
    TreeItem at = item != TreeItemNone ? item : GetLastChild(TreeItemNone);
    if (!Exists(at))
        return TreeItemNone;
    while (ItemHasChildren(at))
        at = GetLastChild(at);
    return at;
}

TreeItem CCheckTreeModel::GetFirstCheckedItem() const
{
    const TreeItem first = GetRootItem();
    // The root is tested here because the search below starts after the item it is given.
    if (first == TreeItemNone || IsItemChecked(first))
        return first;
    return GetNextCheckedItem(first);
}

TreeItem CCheckTreeModel::GetNextCheckedItem(TreeItem item) const
{
    // The given item itself is not tested, so passing the last result back in walks through all
    // checked items. Collapsed branches are searched as well.
    for (TreeItem at = GetNextItemPreorder(item); at != TreeItemNone; at = GetNextItemPreorder(at)) {
        if (IsItemChecked(at))
            return at;
    }
    return TreeItemNone;
}

TreeItem CCheckTreeModel::GetPrevCheckedItem(TreeItem item) const
{
    // Goes backwards through the same order and ends with TreeItemNone once it has passed the
    // first root.
    for (TreeItem at = GetPrevItemPreorder(item); at != TreeItemNone; at = GetPrevItemPreorder(at)) {
        if (IsItemChecked(at))
            return at;
    }
    return TreeItemNone;
}
