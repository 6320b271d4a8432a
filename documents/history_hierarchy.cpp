/*
 * Keeps a hierarchy of years, months, days and file leaves in step with a tree view, each node
 * remembering the tree item made for it. Adding an entry finds or makes the branch for its date,
 * appends a leaf and sorts the day's items by title. Deleting locates the leaf, removes it
 * together with its tree item, then prunes emptied branches from the day upwards. The bulk
 * versions do the same work with fewer tree calls.
 */
#include "documents/history_hierarchy.h"

#include <algorithm>
#include <unordered_set>

#include "documents/history_file.h"
#include "documents/ole_date.h"
#include "foundation/errors.h"

namespace {

const char kSourceFile[] = "HistoryHierarchy";
const char kDeleteFunction[] = "CHistoryHierarchy::DeleteFileW";

// The -1 values stay when a date cannot be split into parts, so all such entries gather in one
// branch of their own.
struct DateIdents {
    int year = -1;
    int month = -1;
    int day = -1;
};

DateIdents IdentsOf(DATE date)
{
    DateIdents idents;
    OleDateParts parts;
    if (NsGlobal::OleDateToParts(date, parts) == 0) {
        idents.year = parts.year;
        idents.month = parts.month;
        idents.day = parts.day;
    }
    return idents;
}

std::wstring Label(DATE date, const wchar_t* format)
{
    std::wstring label;
    NsGlobal::FormatOleDate(date, format, label);
    return label;
}

// The child numbered ident under the parent, made (with its tree item) when missing.
template <class Node, class List>
Node* FindOrMake(List& children, int ident, DATE date, const wchar_t* format, IHistoryTree& tree,
                 HistoryTreeItem parent, HistoryItemKind kind)
{
    Node* node = NsGlobal::GetItemByIdent(children, ident);
    if (node != nullptr)
        return node;
    node = new Node(ident, Label(date, format));
    children.push_back(node);
    // A null parent stands for the root, which is how years are inserted.
    const HistoryTreeItem item = parent == nullptr ? tree.InsertRootItem(node->GetLabel(), kind, node)
                                                   : tree.InsertGroupItem(parent, node->GetLabel(), kind, node);
    // Stored at once because the caller passes this item as the parent of the next level.
    node->SetTreeItem(item);
    // The kind's value doubles as the sort key, so the two enumerations must stay aligned. Sorting
    // is needed only here, as an existing node is already in its place.
    tree.SortChildren(parent, static_cast<HistorySortKey>(kind));
    return node;
}

// Takes node out of list and deletes it with its tree item, when its list is now empty of children and
// its box is not unchecked. True when it went.
template <class Node>
bool PruneNode(std::vector<Node*>& list, Node* node, IHistoryTree& tree)
{
    if (!node->GetChildren().empty() || tree.GetCheck(node->GetTreeItem()) == 0)
        return false;
    // The node is freed last, since its tree item is still read from it on the next line.
    list.erase(std::find(list.begin(), list.end(), node));
    tree.DeleteItem(node->GetTreeItem());
    delete node;
    return true;
}

}  // namespace

int CHistoryFileNode::GetIdent() const
{
    // Asked of the entry each time, so a renumbered entry is matched by its current ident; the
    // entry must therefore still be alive.
    return m_entry->GetIdent();
}

CHistoryHierarchy::CHistoryHierarchy(IHistoryTree& tree) : m_tree(tree) {}

CHistoryHierarchy::~CHistoryHierarchy()
{
    NsGlobal::DeleteContent(m_years);
}

// Goes down one level at a time: an entry of 5 March 2024 lands under year 2024, its month, then
// day 5. The day's items are left unsorted, and the day is returned so that the caller can sort
// them.
CHistoryDayNode* CHistoryHierarchy::AddLeaf(CHistoryFile* entry)
{
    const DATE date = entry->GetDateTime();
    const DateIdents idents = IdentsOf(date);
    auto* year = FindOrMake<CHistoryYearNode>(m_years, idents.year, date, L"%Y", m_tree, nullptr, HistoryItemYear);
    auto* month = FindOrMake<CHistoryMonthNode>(year->GetChildren(), idents.month, date, L"%B", m_tree,
                                                year->GetTreeItem(), HistoryItemMonth);
    auto* day = FindOrMake<CHistoryDayNode>(month->GetChildren(), idents.day, date, L"%a, %d", m_tree,
                                            month->GetTreeItem(), HistoryItemDay);
    auto* leaf = new CHistoryFileNode(entry);
    day->GetChildren().push_back(leaf);
    // Unlike the group items, which carry their node, a file item carries the entry itself.
    leaf->SetTreeItem(m_tree.InsertFileItem(day->GetTreeItem(), entry));
    return day;
}

void CHistoryHierarchy::AddFile(CHistoryFile* entry)
{
    if (entry == nullptr)
        return;
    m_tree.SortChildren(AddLeaf(entry)->GetTreeItem(), HistorySortByTitle);
}

void CHistoryHierarchy::AddFiles(const std::vector<CHistoryFile*>& entries)
{
    m_tree.LockUpdate(true);
    // Each day's items are sorted once, when all of its entries are in: the order is the one that sorting
    // after each entry gives (the sort keeps equal titles in the order they came).
    std::vector<CHistoryDayNode*> days;
    for (CHistoryFile* entry : entries) {
        if (entry == nullptr)
            continue;
        CHistoryDayNode* day = AddLeaf(entry);
        // This cheap check only drops repeats in a row: entries falling on days A, A, B, A give A,
        // B, A, which the sort and unique below reduce to two days.
        if (days.empty() || days.back() != day)
            days.push_back(day);
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    for (CHistoryDayNode* day : days)
        m_tree.SortChildren(day->GetTreeItem(), HistorySortByTitle);
    m_tree.LockUpdate(false);
}

bool CHistoryHierarchy::FindLeaf(const CHistoryFile* entry, LeafPlace& place) const
{
    const DateIdents idents = IdentsOf(entry->GetDateTime());
    const int ident = entry->GetIdent();
    // The entry's own leaf wins over a leaf of the same ident; its date's branch is looked at first.
    for (const bool byIdent : {false, true}) {
        // The second round covers every branch, which finds a leaf whose entry has a different
        // date now than when it was added.
        for (const bool anywhere : {false, true}) {
            for (CHistoryYearNode* year : m_years) {
                if (!anywhere && year->GetIdent() != idents.year)
                    continue;
                for (CHistoryMonthNode* month : year->GetChildren()) {
                    if (!anywhere && month->GetIdent() != idents.month)
                        continue;
                    for (CHistoryDayNode* day : month->GetChildren()) {
                        if (!anywhere && day->GetIdent() != idents.day)
                            continue;
                        const auto& leaves = day->GetChildren();
                        for (std::size_t i = 0; i < leaves.size(); ++i) {
                            const bool match =
                                byIdent ? leaves[i]->GetIdent() == ident : leaves[i]->GetFile() == entry;
                            if (match) {
                                place = LeafPlace{year, month, day, i};
                                return true;
                            }
                        }
                    }
                }
            }
        }
    }
    return false;
}

void CHistoryHierarchy::PruneDay(const LeafPlace& place)
{
    // Works upwards because a month can only become empty once its day has gone; the first level
    // that stays ends the climb. Afterwards the pointers in place may be dangling.
    if (PruneNode(place.month->GetChildren(), place.day, m_tree) &&
        PruneNode(place.year->GetChildren(), place.month, m_tree))
        PruneNode(m_years, place.year, m_tree);
}

// The entry must still be alive, as its date and ident are read to find the leaf. Without prune,
// an emptied day stays in the tree.
void CHistoryHierarchy::DeleteFileW(CHistoryFile* entry, bool prune)
{
    LeafPlace place;
    if (entry == nullptr || !FindLeaf(entry, place)) {
        NsGlobal::Assert(false, __LINE__, kDeleteFunction, kSourceFile);
        return;
    }
    auto& leaves = place.day->GetChildren();
    CHistoryFileNode* leaf = leaves[place.leaf];
    leaves.erase(leaves.begin() + static_cast<std::ptrdiff_t>(place.leaf));
    m_tree.DeleteItem(leaf->GetTreeItem());
    delete leaf;
    if (prune)
        PruneDay(place);
}

std::size_t CHistoryHierarchy::DeleteFiles(const std::vector<CHistoryFile*>& entries)
{
    // The entries' own leaves, found in one walk over the hierarchy; an entry whose leaf is not there
    // (another leaf carries its ident) is looked for as DeleteFileW does.
    std::unordered_set<const CHistoryFile*> going(entries.begin(), entries.end());
    going.erase(nullptr);
    std::unordered_set<const CHistoryFile*> found;
    std::vector<HistoryTreeItem> items;
    std::vector<LeafPlace> touched;
    for (CHistoryYearNode* year : m_years) {
        for (CHistoryMonthNode* month : year->GetChildren()) {
            for (CHistoryDayNode* day : month->GetChildren()) {
                auto& leaves = day->GetChildren();
                std::vector<CHistoryFileNode*> kept;
                kept.reserve(leaves.size());
                for (CHistoryFileNode* leaf : leaves) {
                    // Only the first leaf of an entry is taken; the insert fails for a second one,
                    // which is then kept.
                    if (going.count(leaf->GetFile()) != 0 && found.insert(leaf->GetFile()).second) {
                        items.push_back(leaf->GetTreeItem());
                        delete leaf;
                    } else {
                        kept.push_back(leaf);
                    }
                }
                // Nothing was taken from this day, so its list stays and it needs no pruning.
                if (kept.size() == leaves.size())
                    continue;
                leaves.swap(kept);
                // The leaf index is a filler, as pruning reads only the three nodes.
                touched.push_back(LeafPlace{year, month, day, 0});
            }
        }
    }
    // The file items go before pruning, which may delete the day items above them.
    m_tree.DeleteItems(items);
    // Pruning waits until the walk is over because it erases from the lists being walked. A month
    // shared by two touched days cannot go before the second is pruned, so the later place is
    // still valid.
    for (const LeafPlace& place : touched)
        PruneDay(place);
    for (CHistoryFile* entry : entries) {
        // Null entries also end up here and are reported by the assertion in DeleteFileW.
        if (entry == nullptr || found.count(entry) == 0)
            DeleteFileW(entry, true);
    }
    return entries.size();
}
