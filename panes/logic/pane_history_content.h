// What the history pane shows, without its window: the kept summaries of the frame's history list grouped
// by recent periods, by year, month and day (through the date hierarchy) or by summary type, filtered by
// the ribbon's history filter, with check boxes; and its deletes and renames, which go through the frame.
// Tree items name their entries by ident and find them in the list when they need them, so no item ever
// holds an entry that has left the list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "documents/history_filter.h"
#include "documents/history_hierarchy.h"
#include "documents/history_list.h"
#include "panes/logic/check_tree_model.h"

// Grouping modes.
enum HistoryMode { HistoryModeNone = 0, HistoryModeRecent = 1, HistoryModeDate = 2, HistoryModeType = 3 };
// Kinds of item data beside the hierarchy's (entries 2, years 3, months 4, days 5).
constexpr int HistoryItemType = 1;
// Sort key of type groups beside the hierarchy's.
constexpr int HistorySortByType = 1;

// What the pane needs of the frame: the history list's entries and the frame's operations on them.
class IHistoryPaneHost {
public:
    virtual ~IHistoryPaneHost() = default;
    // The entries the filter accepts, in file order.
    virtual void QueryHistory(const CHistoryFilter& filter, std::vector<CHistoryFile*>& out) = 0;
    virtual CHistoryFile* FindHistoryEntry(int ident) = 0;
    // Deletes the entries from the history; release is told about them once the file holds the rest, while
    // they still exist. False when nothing changed.
    virtual bool DeleteHistoryEntries(const std::vector<CHistoryFile*>& entries,
                                      const CHistoryList::ReleaseEntries& release) = 0;
    // False when the title could not be stored (the old one stays).
    virtual bool RenameHistoryEntry(CHistoryFile* entry, const std::wstring& title) = 0;
    virtual void OpenHistoryEntry(CHistoryFile* entry) = 0;
};

// The data of a history item: its kind and, for an entry, the entry's ident; for a year, month or day its
// number; for a type group its label.
class CPaneHistoryData : public CTreeItemData {
public:
    static std::unique_ptr<CPaneHistoryData> SetType(const std::wstring& label);
    static std::unique_ptr<CPaneHistoryData> SetFile(int ident);
    static std::unique_ptr<CPaneHistoryData> SetDate(int kind, int number);

    int GetKind() const { return m_kind; }
    int GetIdent() const { return m_number; }
    int GetNumber() const { return m_number; }
    const std::wstring& GetLabel() const { return m_label; }

private:
    int m_kind = 0;
    int m_number = 0;
    std::wstring m_label;
};

class CHistoryTreeContent : public IHistoryTree {
public:
    CHistoryTreeContent(CCheckTreeModel& tree, IHistoryPaneHost& host);
    ~CHistoryTreeContent() override;

    // The first fill: recent periods up to the week that held the date three weeks before now; answers
    // the start of that week.
    DATE SetModeInit(DATE now);
    // The first fill made apart from the pane, over the entries of a history read on a thread of its own
    // (which no one else uses meanwhile; their titles are widened), for TakeFirstFill: a long history's fill
    // then costs the pane's thread nothing.
    struct FirstFill {
        CCheckTreeModel tree;
        TreeItem today = TreeItemNone;
        CHistoryFilter filter;
        DATE start = 0;
    };
    static std::unique_ptr<FirstFill> MakeFirstFill(const std::vector<CHistoryFile*>& entries, DATE now,
                                                    bool checkBoxes);
    // Shows a first fill made apart, as SetModeInit would have filled the pane then; the start of its oldest
    // week. False, with nothing changed, when the pane's tree has had items before (SetModeInit then).
    bool TakeFirstFill(FirstFill& fill, DATE& start);
    // Empties the tree and fills it by date (2) or by type (3) with the filter; true when anything is
    // shown. Any other mode leaves the tree empty.
    bool SetMode(int mode, const CHistoryFilter& filter);
    int GetMode() const { return m_mode; }
    const CHistoryFilter& GetFilter() const { return m_filter; }
    // Shows an entry just saved, when it passes the pane's filter.
    void OnFileNew(CHistoryFile* entry);
    // The items of an entry whose content changed show its title now (in title order among their sisters).
    void OnFileUpdate(const CHistoryFile* entry);

    // Every item checked or unchecked, without propagation.
    void SetCheckAll(bool check);
    // The entries of every entry item, top-level items in tree order, each branch depth first.
    void GetFiles(std::vector<CHistoryFile*>& out) const;
    bool HasCheckedEntries() const;
    // Deletes the checked entries after the user's confirmation; deletedIdents, when given, receives the
    // idents of the entries that went. False when nothing was deleted.
    bool DeleteCheckedFiles(std::vector<int>* deletedIdents = nullptr);
    // The selected item's entry after the user's confirmation: 1 done or declined, 0 nothing to delete or
    // the history could not be written.
    int DeleteEntryItem(TreeItem item);
    // Renames an entry item; false when the item is no entry, the title is unchanged or not stored.
    bool RenameEntryItem(TreeItem item, const std::wstring& title);
    // Opens the entry with the ident (the posted open message carries idents, never entries).
    bool OpenEntry(int ident);

    // The entry an item shows, found by its ident; null for any other item or an entry that is gone.
    CHistoryFile* GetEntry(TreeItem item) const;
    int GetItemKind(TreeItem item) const;
    TreeItem GetTodayItem() const { return m_today; }
    // Sort of the pane's items by key: type labels, titles, then year, month and day numbers.
    int CompareItems(const CTreeItemData* a, const CTreeItemData* b, int key) const;

    // IHistoryTree: the date hierarchy builds its items through these.
    HistoryTreeItem InsertRootItem(const std::wstring& text, HistoryItemKind kind, CHistoryDateNode* node) override;
    HistoryTreeItem InsertGroupItem(HistoryTreeItem parent, const std::wstring& text, HistoryItemKind kind,
                                    CHistoryDateNode* node) override;
    HistoryTreeItem InsertFileItem(HistoryTreeItem parent, CHistoryFile* entry) override;
    void SortChildren(HistoryTreeItem parent, HistorySortKey key) override;
    void DeleteItem(HistoryTreeItem item) override;
    void DeleteItems(const std::vector<HistoryTreeItem>& items) override;
    int GetCheck(HistoryTreeItem item) const override;
    void LockUpdate(bool lock) override { m_tree.HoldChanges(lock); }

    static HistoryTreeItem ToHistoryItem(TreeItem item) { return reinterpret_cast<HistoryTreeItem>(item); }
    static TreeItem FromHistoryItem(HistoryTreeItem item) { return reinterpret_cast<TreeItem>(item); }

private:
    void Clear();
    bool SetModeDate();
    bool SetModeType();
    // A recent-period group of the entries between from and to (both included), inserted first; 0 when
    // none.
    TreeItem AddPeriod(const std::wstring& label, DATE from, DATE to);
    TreeItem AddEntryItem(TreeItem parent, CHistoryFile* entry);
    void SortByKey(TreeItem parent, int key);
    // Removes the items, then every parent they leave empty, level by level up to the top.
    void DeleteItemsAndEmptiedParents(const std::vector<TreeItem>& items);
    void CollectCheckedEntries(TreeItem item, std::vector<TreeItem>& items) const;

    CCheckTreeModel& m_tree;
    IHistoryPaneHost& m_host;
    int m_mode = HistoryModeNone;
    CHistoryFilter m_filter;
    std::unique_ptr<CHistoryHierarchy> m_hierarchy;
    TreeItem m_today = TreeItemNone;
};

// The label of a summary type's group: each comma-separated part of its name contributes the part after its
// last period; the contributions are joined by ", ".
std::wstring SummaryTypeLabel(const std::wstring& name);

// Recent periods of a date: its day, and the Monday-to-Sunday week that holds it.
struct HistoryPeriod {
    DATE from = 0;
    DATE to = 0;
};
HistoryPeriod DayOf(DATE date);
HistoryPeriod WeekOf(DATE date);
