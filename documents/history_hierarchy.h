// The history grouped by the calendar date its entries were stored on: years, months and days, mirrored
// in the history pane's tree through IHistoryTree.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "foundation/log.h"
#include "foundation/strings.h"

class CHistoryFile;

// A tree item handle of the history pane; null is none (and, for SortChildren, the top level).
using HistoryTreeItem = void*;

// The kinds of the pane's item data for the items the hierarchy makes.
enum HistoryItemKind {
    HistoryItemFile = 2,
    HistoryItemYear = 3,
    HistoryItemMonth = 4,
    HistoryItemDay = 5,
};

// Sort keys the hierarchy asks the pane for: entries by title, date items by number.
enum HistorySortKey {
    HistorySortByTitle = 2,
    HistorySortByYear = 3,
    HistorySortByMonth = 4,
    HistorySortByDay = 5,
};

class CHistoryDateNode;

// What the hierarchy needs of the history pane's check-box tree.
class IHistoryTree {
public:
    virtual ~IHistoryTree() = default;
    // A top-level item at the first position, carrying item data of the kind with the node.
    virtual HistoryTreeItem InsertRootItem(const std::wstring& text, HistoryItemKind kind, CHistoryDateNode* node) = 0;
    // The parent's last child, carrying item data of the kind with the node.
    virtual HistoryTreeItem InsertGroupItem(HistoryTreeItem parent, const std::wstring& text, HistoryItemKind kind,
                                            CHistoryDateNode* node) = 0;
    // The entry's item (its title, item data of kind 2) as the parent's last child.
    virtual HistoryTreeItem InsertFileItem(HistoryTreeItem parent, CHistoryFile* entry) = 0;
    virtual void SortChildren(HistoryTreeItem parent, HistorySortKey key) = 0;
    virtual void DeleteItem(HistoryTreeItem item) = 0;
    // DeleteItem for each of the items.
    virtual void DeleteItems(const std::vector<HistoryTreeItem>& items)
    {
        for (HistoryTreeItem item : items)
            DeleteItem(item);
    }
    // 0 unchecked, 1 checked, 2 partly checked.
    virtual int GetCheck(HistoryTreeItem item) const = 0;
    // Stops (true) and resumes (false) repainting while many items are added.
    virtual void LockUpdate(bool lock) = 0;
};

namespace NsGlobal {

// Takes the first node whose ident equals id out of the list and returns it (the caller deletes it), or null.
template <class List>
auto RemoveByIdent(List& list, int id) -> typename List::value_type
{
    NsGlobal::Trace(L"NsGlobal::RemoveByIdent");
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it != nullptr && (*it)->GetIdent() == id) {
            auto node = *it;
            list.erase(it);
            return node;
        }
    }
    return nullptr;
}

// Deletes every node of the list with its subtree and empties the list.
template <class List>
void DeleteContent(List& list)
{
    NsGlobal::Trace(L"NsGlobal::DeleteContent");
    for (auto node : list)
        delete node;
    list.clear();
}

}  // namespace NsGlobal

// An entry's leaf under its day: it never owns the entry.
class CHistoryFileNode {
public:
    explicit CHistoryFileNode(CHistoryFile* entry) : m_entry(entry) {}
    // The entry's ident.
    int GetIdent() const;
    CHistoryFile* GetFile() const { return m_entry; }
    HistoryTreeItem GetTreeItem() const { return m_item; }
    void SetTreeItem(HistoryTreeItem item) { m_item = item; }

private:
    CHistoryFile* m_entry;
    HistoryTreeItem m_item = nullptr;
};

// What year, month and day nodes share: a number, a label and a tree item.
class CHistoryDateNode {
public:
    CHistoryDateNode(int ident, const std::wstring& label) : m_ident(ident), m_label(label) {}
    CHistoryDateNode(const CHistoryDateNode&) = delete;
    CHistoryDateNode& operator=(const CHistoryDateNode&) = delete;

    int GetIdent() const { return m_ident; }
    const std::wstring& GetLabel() const { return m_label; }
    HistoryTreeItem GetTreeItem() const { return m_item; }
    void SetTreeItem(HistoryTreeItem item) { m_item = item; }

private:
    int m_ident;
    std::wstring m_label;
    HistoryTreeItem m_item = nullptr;
};

// A date node owning its children, in the order they were made.
template <class Child>
class CHistoryDateNodeOf : public CHistoryDateNode {
public:
    using CHistoryDateNode::CHistoryDateNode;
    ~CHistoryDateNodeOf() { NsGlobal::DeleteContent(m_children); }
    std::vector<Child*>& GetChildren() { return m_children; }
    const std::vector<Child*>& GetChildren() const { return m_children; }

private:
    std::vector<Child*> m_children;
};

// Day of the month 1 to 31, labelled "%a, %d" (Fri, 09).
class CHistoryDayNode : public CHistoryDateNodeOf<CHistoryFileNode> {
    using CHistoryDateNodeOf::CHistoryDateNodeOf;
};
// Month 1 to 12, labelled "%B" (March).
class CHistoryMonthNode : public CHistoryDateNodeOf<CHistoryDayNode> {
    using CHistoryDateNodeOf::CHistoryDateNodeOf;
};
// The year, labelled "%Y" (2012).
class CHistoryYearNode : public CHistoryDateNodeOf<CHistoryMonthNode> {
    using CHistoryDateNodeOf::CHistoryDateNodeOf;
};

class CHistoryHierarchy {
public:
    explicit CHistoryHierarchy(IHistoryTree& tree);
    // Deletes the nodes; touches no tree item (the pane empties its tree itself).
    ~CHistoryHierarchy();
    CHistoryHierarchy(const CHistoryHierarchy&) = delete;
    CHistoryHierarchy& operator=(const CHistoryHierarchy&) = delete;

    // Puts the entry under its year, month and day, making the groups that are missing. An entry whose
    // date cannot be converted goes under groups numbered -1.
    void AddFile(CHistoryFile* entry);
    void AddFiles(const std::vector<CHistoryFile*>& entries);
    // Removes the entry's leaf and item; with prune also the emptied day, month and year whose check box
    // is not unchecked. The leaf is looked for under the entry's date first, then (when the entry's date
    // changed since it was added) anywhere in the hierarchy. A leaf that is nowhere is reported.
    void DeleteFileW(CHistoryFile* entry, bool prune);
    // DeleteFileW with prune for each entry (the hierarchy walked once for all of them); the list's size.
    std::size_t DeleteFiles(const std::vector<CHistoryFile*>& entries);

    const std::vector<CHistoryYearNode*>& GetYears() const { return m_years; }

private:
    struct LeafPlace {
        CHistoryYearNode* year = nullptr;
        CHistoryMonthNode* month = nullptr;
        CHistoryDayNode* day = nullptr;
        std::size_t leaf = 0;
    };
    bool FindLeaf(const CHistoryFile* entry, LeafPlace& place) const;
    // The entry's leaf and item under its day, made with the groups that are missing; the day, its
    // items not sorted yet.
    CHistoryDayNode* AddLeaf(CHistoryFile* entry);
    // Deletes the day when it has no leaves left, then its month and year when they are left empty
    // (each only when its box is not unchecked).
    void PruneDay(const LeafPlace& place);

    IHistoryTree& m_tree;
    std::vector<CHistoryYearNode*> m_years;
};
