/*
 * Fills the history tree by recent period, date or summary type and keeps it in step as entries
 * are added, changed, renamed or deleted. Each fill starts with Clear and sets the mode and the
 * filter, which later decide whether and where OnFileNew shows a new entry. In date mode the
 * hierarchy builds and removes the items by calling back through the IHistoryTree methods at the
 * end; in the other modes this class does it directly. Items carry idents, so an entry is looked
 * up through the host whenever it is needed, and deletes reach the tree only from the host's
 * release callback.
 */
#include "panes/logic/pane_history_content.h"

#include <algorithm>
#include <map>

#include "documents/history_file.h"
#include "foundation/errors.h"
#include "foundation/notices.h"
#include "foundation/strings.h"
#include "model/summary_type.h"
#include "model/topics.h"

namespace {

const char kSourceFile[] = "PaneHistory";
// It holds no comma or period, so SummaryTypeLabel gives it back unchanged when OnFileNew passes
// it as a type name.
const wchar_t kGenericLabel[] = L"Generic";

}  // namespace

std::unique_ptr<CPaneHistoryData> CPaneHistoryData::SetType(const std::wstring& label)
{
    auto data = std::make_unique<CPaneHistoryData>();
    data->m_kind = HistoryItemType;
    data->m_label = label;
    return data;
}

std::unique_ptr<CPaneHistoryData> CPaneHistoryData::SetFile(int ident)
{
    auto data = std::make_unique<CPaneHistoryData>();
    data->m_kind = HistoryItemFile;
    // The ident shares its field with the number of a year, month or day; the kind tells which of
    // the two it is.
    data->m_number = ident;
    return data;
}

std::unique_ptr<CPaneHistoryData> CPaneHistoryData::SetDate(int kind, int number)
{
    auto data = std::make_unique<CPaneHistoryData>();
    data->m_kind = kind;
    data->m_number = number;
    return data;
}

// For example, "Model.Short,Model.Long" is split at the comma, each piece keeps what follows its
// last period, and the label becomes "Short, Long".
std::wstring SummaryTypeLabel(const std::wstring& name)
{
    std::vector<std::string> pieces;
    TopicHelper::SplitByChar(NsGlobal::ToStdString(name), ',', pieces);
    std::wstring label;
    for (const std::string& piece : pieces) {
        std::vector<std::string> parts;
        TopicHelper::SplitByChar(piece, '.', parts);
        if (!label.empty())
            label += L", ";
        label += NsGlobal::ToCString(parts.empty() ? piece : parts.back());
    }
    return label;
}

// The two ends are 00:00:00 and 23:59:59 of the same day. For 45000.5, noon, that is 45000.0 to
// about 45000.99999.
HistoryPeriod DayOf(DATE date)
{
    HistoryPeriod day{date, date};
    NsGlobal::OleDateAtTime(date, 0, 0, 0, day.from);
    NsGlobal::OleDateAtTime(date, 23, 59, 59, day.to);
    return day;
}

HistoryPeriod WeekOf(DATE date)
{
    HistoryPeriod week{date, date};
    // OLE dates count days in their whole part, so the start plus 6 falls on the last day of the
    // week, and DayOf stretches it to 23:59:59. When the start cannot be found, the end stays at
    // the date given.
    if (NsGlobal::OleDateWeekStart(date, week.from) == 0)
        week.to = DayOf(week.from + 6).to;
    return week;
}

CHistoryTreeContent::CHistoryTreeContent(CCheckTreeModel& tree, IHistoryPaneHost& host) : m_tree(tree), m_host(host) {}

CHistoryTreeContent::~CHistoryTreeContent() = default;

void CHistoryTreeContent::Clear()
{
    m_tree.DeleteAllItems();
    // The handle and the hierarchy belong to the items just deleted, so they must not outlast
    // them.
    m_today = TreeItemNone;
    m_hierarchy.reset();
}

int CHistoryTreeContent::GetItemKind(TreeItem item) const
{
    const auto* data = dynamic_cast<const CPaneHistoryData*>(m_tree.GetItemData(item));
    // Recent-period groups are inserted without data, so they answer 0, which is none of the item
    // kinds.
    return data != nullptr ? data->GetKind() : 0;
}

CHistoryFile* CHistoryTreeContent::GetEntry(TreeItem item) const
{
    const auto* data = dynamic_cast<const CPaneHistoryData*>(m_tree.GetItemData(item));
    if (data == nullptr || data->GetKind() != HistoryItemFile)
        return nullptr;
    return m_host.FindHistoryEntry(data->GetIdent());
}

TreeItem CHistoryTreeContent::AddEntryItem(TreeItem parent, CHistoryFile* entry)
{
    return m_tree.InsertItem(parent, entry->GetTitle(), -1, CPaneHistoryData::SetFile(entry->GetIdent()));
}

void CHistoryTreeContent::SortByKey(TreeItem parent, int key)
{
    // An entry's item shows its title: the titles are sorted as the items hold them, without a look-up
    // and a copy of both titles in each comparison.
    if (key == HistorySortByTitle) {
        m_tree.SortChildrenByText(parent, NsGlobal::CompareUtf16);
        return;
    }
    m_tree.SortChildren(parent, [this, key](const CTreeItemData* a, const CTreeItemData* b) {
        return CompareItems(a, b, key);
    });
}

// Orders two items from their data alone, or through the host for titles. SortByKey handles titles
// by item text and does not come here for them. Items without history data, and entries no longer
// found, compare equal.
int CHistoryTreeContent::CompareItems(const CTreeItemData* a, const CTreeItemData* b, int key) const
{
    const auto* first = dynamic_cast<const CPaneHistoryData*>(a);
    const auto* second = dynamic_cast<const CPaneHistoryData*>(b);
    if (first == nullptr || second == nullptr)
        return 0;
    switch (key) {
    case HistorySortByType:
        return NsGlobal::CompareUtf16(first->GetLabel(), second->GetLabel());
    case HistorySortByTitle: {
        const CHistoryFile* one = m_host.FindHistoryEntry(first->GetIdent());
        const CHistoryFile* two = m_host.FindHistoryEntry(second->GetIdent());
        if (one == nullptr || two == nullptr)
            return 0;
        return NsGlobal::CompareUtf16(one->GetTitle(), two->GetTitle());
    }
    case HistorySortByYear:
    case HistorySortByMonth:
    case HistorySortByDay:
        // Compared rather than subtracted, so that no pair of numbers can overflow.
        return first->GetNumber() < second->GetNumber() ? -1 : (first->GetNumber() > second->GetNumber() ? 1 : 0);
    default:
        return 0;
    }
}

TreeItem CHistoryTreeContent::AddPeriod(const std::wstring& label, DATE from, DATE to)
{
    // The range is narrowed on a copy: m_filter must keep its own range, because OnFileNew tests
    // new entries against it.
    CHistoryFilter filter = m_filter;
    filter.SetRange(from, to);
    std::vector<CHistoryFile*> entries;
    m_host.QueryHistory(filter, entries);
    if (entries.empty())
        return TreeItemNone;
    // Every group goes in at the top, so a period added later stands above the earlier ones. The
    // callers therefore add the newest period first and the oldest last.
    const TreeItem group = m_tree.InsertItem(TreeItemNone, label, -1, nullptr, TreePos::First);
    if (std::find(entries.begin(), entries.end(), nullptr) != entries.end()) {
        NsGlobal::Assert(false, __LINE__, "CPaneHistory::AddItems", kSourceFile);
        entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
    }
    for (CHistoryFile* entry : entries)
        AddEntryItem(group, entry);
    SortByKey(group, HistorySortByTitle);
    return group;
}

namespace {

// Holds the tree's change reports while a fill makes many items: the window lays out once, at the end.
class HeldChanges {
public:
    explicit HeldChanges(CCheckTreeModel& tree) : m_tree(tree) { m_tree.HoldChanges(true); }
    ~HeldChanges() { m_tree.HoldChanges(false); }
    HeldChanges(const HeldChanges&) = delete;
    HeldChanges& operator=(const HeldChanges&) = delete;

private:
    CCheckTreeModel& m_tree;
};

}  // namespace

DATE CHistoryTreeContent::SetModeInit(DATE now)
{
    const HeldChanges held(m_tree);
    Clear();
    m_mode = HistoryModeRecent;
    // The filter of a new pane: today, no texts.
    m_filter = CHistoryFilter();
    const HistoryPeriod today = DayOf(now);
    m_filter.SetRange(today.from, today.to);
    m_today = AddPeriod(L"Today", today.from, today.to);
    // The earlier days of this week, back to its Monday.
    for (DATE day = today.from - 1;; day -= 1) {
        OleDateParts parts;
        if (NsGlobal::OleDateToParts(day, parts) != 0 || parts.weekday == 0)
            break;
        std::wstring name;
        NsGlobal::FormatOleDate(day, L"%A", name);
        const HistoryPeriod period = DayOf(day);
        AddPeriod(name, period.from, period.to);
    }
    const std::pair<int, const wchar_t*> weeks[] = {{7, L"Last Week"}, {14, L"2 Week Ago"}, {21, L"3 Week Ago"}};
    DATE start = now;
    // Whole weeks are taken, not spans of seven days from now: on a Thursday, now - 7 is last
    // Thursday and WeekOf widens it to that Monday through Sunday. The weeks thus join the days
    // above without overlap. The last pass, 21 days back, leaves the start of the oldest week in
    // start.
    for (const auto& [days, label] : weeks) {
        const HistoryPeriod week = WeekOf(now - days);
        AddPeriod(label, week.from, week.to);
        start = week.from;
    }
    return start;
}

namespace {

// The entries of a history read apart, as a first fill asks for them.
class CReadEntries : public IHistoryPaneHost {
public:
    // Keeps a reference to the caller's list, which must outlive this object and hold no null,
    // since the entries are used unchecked.
    explicit CReadEntries(const std::vector<CHistoryFile*>& entries) : m_entries(entries) {}
    void QueryHistory(const CHistoryFilter& filter, std::vector<CHistoryFile*>& out) override
    {
        for (CHistoryFile* entry : m_entries) {
            if (filter.IsAccepted(*entry))
                out.push_back(entry);
        }
    }
    CHistoryFile* FindHistoryEntry(int ident) override
    {
        for (CHistoryFile* entry : m_entries) {
            if (entry->GetIdent() == ident)
                return entry;
        }
        return nullptr;
    }
    // A first fill only reads, so deleting and renaming are refused and opening does nothing.
    bool DeleteHistoryEntries(const std::vector<CHistoryFile*>&, const CHistoryList::ReleaseEntries&) override
    {
        return false;
    }
    bool RenameHistoryEntry(CHistoryFile*, const std::wstring&) override { return false; }
    void OpenHistoryEntry(CHistoryFile*) override {}

private:
    const std::vector<CHistoryFile*>& m_entries;
};

}  // namespace

// Runs the ordinary SetModeInit on a tree of its own, with a temporary host and content. Both end
// with this function, which is fine for the items because they keep only idents. What the pane
// needs later, the today item, the filter and the start, is copied out first.
std::unique_ptr<CHistoryTreeContent::FirstFill> CHistoryTreeContent::MakeFirstFill(
    const std::vector<CHistoryFile*>& entries, DATE now, bool checkBoxes)
{
    auto fill = std::make_unique<FirstFill>();
    fill->tree.EnableCheckBoxes(checkBoxes);
    CReadEntries host(entries);
    CHistoryTreeContent content(fill->tree, host);
    fill->start = content.SetModeInit(now);
    fill->today = content.m_today;
    fill->filter = content.m_filter;
    return fill;
}

bool CHistoryTreeContent::TakeFirstFill(FirstFill& fill, DATE& start)
{
    if (m_tree.GetCount() != 0)
        return false;
    const HeldChanges held(m_tree);
    // Emptied as SetModeInit empties it (the count of checked items told), then the fill's items.
    Clear();
    if (!m_tree.TakeItems(fill.tree))
        return false;
    m_mode = HistoryModeRecent;
    m_filter = fill.filter;
    // Taken over as it is, so this relies on the items keeping their handles when they move from
    // one tree to the other.
    m_today = fill.today;
    start = fill.start;
    return true;
}

bool CHistoryTreeContent::SetMode(int mode, const CHistoryFilter& filter)
{
    // Held until the return, so it also covers the hierarchy's inserts in date mode.
    const HeldChanges held(m_tree);
    Clear();
    m_mode = mode;
    m_filter = filter;
    switch (mode) {
    case HistoryModeDate:
        return SetModeDate();
    case HistoryModeType:
        return SetModeType();
    default:
        return false;
    }
}

bool CHistoryTreeContent::SetModeDate()
{
    if (m_hierarchy)
        NsGlobal::Assert(false, __LINE__, "CPaneHistory::SetModeDate", kSourceFile);
    // The hierarchy gets this object as its tree, and AddFiles then makes the year, month, day and
    // entry items through the Insert methods below.
    m_hierarchy = std::make_unique<CHistoryHierarchy>(*this);
    std::vector<CHistoryFile*> entries;
    m_host.QueryHistory(m_filter, entries);
    m_hierarchy->AddFiles(entries);
    return !entries.empty();
}

bool CHistoryTreeContent::SetModeType()
{
    std::vector<CHistoryFile*> entries;
    m_host.QueryHistory(m_filter, entries);
    // Every summary is of one type, "Generic": each distinct label gets one group, and every group holds
    // every entry.
    std::vector<std::wstring> labels;
    if (const CSummaryType::HandleArray* types = CSummaryType::GetSummaryTypes()) {
        for (const CSummaryType* type : *types) {
            if (type == nullptr)
                continue;
            const std::wstring label = SummaryTypeLabel(type->GetName());
            if (std::find(labels.begin(), labels.end(), label) == labels.end())
                labels.push_back(label);
        }
    }
    // With no type known there is still one group to hold the entries.
    if (labels.empty())
        labels.push_back(kGenericLabel);
    if (std::find(entries.begin(), entries.end(), nullptr) != entries.end()) {
        NsGlobal::Assert(false, __LINE__, "CPaneHistory::SetModeType", kSourceFile);
        entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
    }
    std::size_t shown = 0;
    for (const std::wstring& label : labels) {
        const TreeItem group = m_tree.InsertItem(TreeItemNone, label, -1, CPaneHistoryData::SetType(label), TreePos::First);
        for (CHistoryFile* entry : entries)
            AddEntryItem(group, entry);
        // Counts items, not entries: two labels and three entries give 6. With no entries it stays
        // 0 however many groups there are.
        shown += entries.size();
        SortByKey(group, HistorySortByTitle);
    }
    SortByKey(TreeItemNone, HistorySortByType);
    // An empty group is no summary found.
    return shown > 0;
}

void CHistoryTreeContent::OnFileNew(CHistoryFile* entry)
{
    if (entry == nullptr || m_mode == HistoryModeNone || !m_filter.IsAccepted(*entry))
        return;
    switch (m_mode) {
    case HistoryModeRecent:
        // There may be no today group, either because the fill found no entry for today or because
        // the group was removed when its last entry went.
        if (!m_tree.Exists(m_today))
            m_today = m_tree.InsertItem(TreeItemNone, L"Today");
        AddEntryItem(m_today, entry);
        SortByKey(m_today, HistorySortByTitle);
        break;
    case HistoryModeDate:
        if (!m_hierarchy) {
            NsGlobal::Assert(false, __LINE__, "CPaneHistory::OnFileNew", kSourceFile);
            return;
        }
        m_hierarchy->AddFile(entry);
        break;
    case HistoryModeType: {
        // All summaries are one type: the entry joins the first type group, or a new "Generic" one.
        for (TreeItem group : m_tree.GetChildren(TreeItemNone)) {
            if (GetItemKind(group) == HistoryItemType) {
                AddEntryItem(group, entry);
                SortByKey(group, HistorySortByTitle);
                return;
            }
        }
        const CSummaryType* type = entry->GetSummaryType();
        const std::wstring label = SummaryTypeLabel(type != nullptr ? type->GetName() : kGenericLabel);
        const TreeItem group = m_tree.InsertItem(TreeItemNone, label, -1, CPaneHistoryData::SetType(label), TreePos::First);
        AddEntryItem(group, entry);
        SortByKey(TreeItemNone, HistorySortByType);
        break;
    }
    default:
        NsGlobal::Assert(false, __LINE__, "CPaneHistory::OnFileNew", kSourceFile);
        break;
    }
}

void CHistoryTreeContent::SetCheckAll(bool check)
{
    for (TreeItem at = m_tree.GetRootItem(); at != TreeItemNone; at = m_tree.GetNextItemPreorder(at))
        m_tree.SetCheck(at, check);
}

void CHistoryTreeContent::OnFileUpdate(const CHistoryFile* entry)
{
    // This guard matters: GetEntry answers null for groups, so a null entry would match each of
    // them in the walk below.
    if (entry == nullptr)
        return;
    std::vector<TreeItem> items;
    for (TreeItem at = m_tree.GetRootItem(); at != TreeItemNone; at = m_tree.GetNextItemPreorder(at)) {
        // The items are gathered before any is touched, because sorting moves items and would
        // upset a preorder walk under way. An entry can have several items, one in each type
        // group.
        if (GetEntry(at) == entry)
            items.push_back(at);
    }
    for (TreeItem item : items) {
        m_tree.SetItemText(item, entry->GetTitle());
        SortByKey(m_tree.GetParent(item), HistorySortByTitle);
    }
}

void CHistoryTreeContent::GetFiles(std::vector<CHistoryFile*>& out) const
{
    out.clear();
    for (TreeItem at = m_tree.GetRootItem(); at != TreeItemNone; at = m_tree.GetNextItemPreorder(at)) {
        if (CHistoryFile* entry = GetEntry(at))
            out.push_back(entry);
    }
}

bool CHistoryTreeContent::HasCheckedEntries() const
{
    for (TreeItem at = m_tree.GetFirstCheckedItem(); at != TreeItemNone; at = m_tree.GetNextCheckedItem(at)) {
        // A checked group alone does not count, as only entries can be deleted.
        if (GetItemKind(at) == HistoryItemFile)
            return true;
    }
    return false;
}

// Goes through every branch whatever the state of its group, so a checked entry under an unchecked
// group is found too.
void CHistoryTreeContent::CollectCheckedEntries(TreeItem item, std::vector<TreeItem>& items) const
{
    for (TreeItem child : m_tree.GetChildren(item))
        CollectCheckedEntries(child, items);
    if (GetItemKind(item) == HistoryItemFile && m_tree.IsItemChecked(item))
        items.push_back(item);
}

void CHistoryTreeContent::DeleteItemsAndEmptiedParents(const std::vector<TreeItem>& items)
{
    // A parent of several deleted items is looked at once, and only while it is still there and empty.
    std::vector<TreeItem> parents;
    for (TreeItem item : items) {
        // The parents are noted first, since a deleted item can no longer be asked for its own.
        const TreeItem parent = m_tree.GetParent(item);
        if (parent != TreeItemNone)
            parents.push_back(parent);
    }
    m_tree.DeleteItems(items);
    // Each round handles one level and hands the parents of the emptied groups to the next. If
    // both entries of "Today" go, the list holds that group twice, unique leaves it once, it is
    // found empty and deleted, and with no parent above it the loop ends.
    while (!parents.empty()) {
        std::sort(parents.begin(), parents.end());
        parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
        std::vector<TreeItem> emptied;
        std::vector<TreeItem> next;
        for (TreeItem parent : parents) {
            if (!m_tree.Exists(parent) || m_tree.ItemHasChildren(parent))
                continue;
            const TreeItem up = m_tree.GetParent(parent);
            // Forgotten here so that OnFileNew makes a new group instead of using a deleted one.
            if (parent == m_today)
                m_today = TreeItemNone;
            emptied.push_back(parent);
            if (up != TreeItemNone)
                next.push_back(up);
        }
        m_tree.DeleteItems(emptied);
        parents = std::move(next);
    }
}

bool CHistoryTreeContent::DeleteCheckedFiles(std::vector<int>* deletedIdents)
{
    // Asked first, so that the question does not come up when there is nothing to delete.
    if (!HasCheckedEntries())
        return false;
    if (NsGlobal::GetNotices().MessageBox(L"Are you sure you want to delete the selected summaries from History?",
                                          NsNotice::MB_YESNO | NsNotice::MB_ICONQUESTION, L"") != NsNotice::IDYES)
        return false;
    std::vector<TreeItem> items;
    for (TreeItem top : m_tree.GetChildren(TreeItemNone))
        CollectCheckedEntries(top, items);
    std::vector<CHistoryFile*> entries;
    // The items are recorded by ident beforehand, since the callback is given entries, not items.
    std::map<int, TreeItem> itemOfIdent;
    for (TreeItem item : items) {
        if (CHistoryFile* entry = GetEntry(item)) {
            entries.push_back(entry);
            itemOfIdent.emplace(entry->GetIdent(), item);
        }
    }
    // The tree changes only inside this callback and only for the entries released, so whatever
    // the host could not delete stays visible. The callback refers to local variables and must
    // therefore run before DeleteHistoryEntries returns.
    return m_host.DeleteHistoryEntries(entries, [&](const std::vector<CHistoryFile*>& released) {
        if (deletedIdents != nullptr) {
            for (const CHistoryFile* entry : released)
                deletedIdents->push_back(entry->GetIdent());
        }
        // In date mode the items belong to the hierarchy's nodes, so it must remove them itself to
        // stay in step with the tree.
        if (m_mode == HistoryModeDate && m_hierarchy) {
            m_hierarchy->DeleteFiles(released);
            return;
        }
        std::vector<TreeItem> gone;
        for (const CHistoryFile* entry : released) {
            const auto it = itemOfIdent.find(entry->GetIdent());
            if (it != itemOfIdent.end())
                gone.push_back(it->second);
        }
        DeleteItemsAndEmptiedParents(gone);
    });
}

int CHistoryTreeContent::DeleteEntryItem(TreeItem item)
{
    CHistoryFile* entry = GetEntry(item);
    if (entry == nullptr)
        return 0;
    const std::wstring question = L"Are you sure you want to delete from History:\n" + entry->GetTitle() + L"?";
    if (NsGlobal::GetNotices().MessageBox(question, NsNotice::MB_YESNO | NsNotice::MB_ICONQUESTION, L"") !=
        NsNotice::IDYES)
        return 1;
    const bool deleted = m_host.DeleteHistoryEntries({entry}, [&](const std::vector<CHistoryFile*>& released) {
        // Nothing released means nothing to remove, and front() needs at least one entry.
        if (released.empty())
            return;
        if (m_mode == HistoryModeDate && m_hierarchy)
            m_hierarchy->DeleteFileW(released.front(), false);
        else
            m_tree.DeleteItem(item);
    });
    return deleted ? 1 : 0;
}

bool CHistoryTreeContent::RenameEntryItem(TreeItem item, const std::wstring& title)
{
    CHistoryFile* entry = GetEntry(item);
    if (entry == nullptr || m_tree.GetParent(item) == TreeItemNone || title == entry->GetTitle())
        return false;
    // The host stores the title first, so a failed rename leaves the item showing the old one.
    if (!m_host.RenameHistoryEntry(entry, title))
        return false;
    m_tree.SetItemText(item, title);
    return true;
}

bool CHistoryTreeContent::OpenEntry(int ident)
{
    // The entry may have left the history since the ident was sent, so it is looked up now and a
    // missing one is simply not opened.
    CHistoryFile* entry = m_host.FindHistoryEntry(ident);
    if (entry == nullptr)
        return false;
    m_host.OpenHistoryEntry(entry);
    return true;
}

HistoryTreeItem CHistoryTreeContent::InsertRootItem(const std::wstring& text, HistoryItemKind kind, CHistoryDateNode* node)
{
    TreeItemFields fields;
    fields.text = text;
    // The node's ident becomes the item's number, which CompareItems orders years, months and days
    // by. An item without a node gets -1.
    fields.data = CPaneHistoryData::SetDate(kind, node != nullptr ? node->GetIdent() : -1);
    return ToHistoryItem(m_tree.InsertItem(TreeItemNone, std::move(fields), TreePos::First));
}

HistoryTreeItem CHistoryTreeContent::InsertGroupItem(HistoryTreeItem parent, const std::wstring& text,
                                                     HistoryItemKind kind, CHistoryDateNode* node)
{
    TreeItemFields fields;
    fields.text = text;
    fields.data = CPaneHistoryData::SetDate(kind, node != nullptr ? node->GetIdent() : -1);
    return ToHistoryItem(m_tree.InsertItem(FromHistoryItem(parent), std::move(fields)));
}

HistoryTreeItem CHistoryTreeContent::InsertFileItem(HistoryTreeItem parent, CHistoryFile* entry)
{
    if (entry == nullptr)
        return nullptr;
    return ToHistoryItem(AddEntryItem(FromHistoryItem(parent), entry));
}

void CHistoryTreeContent::SortChildren(HistoryTreeItem parent, HistorySortKey key)
{
    SortByKey(FromHistoryItem(parent), key);
}

void CHistoryTreeContent::DeleteItem(HistoryTreeItem item)
{
    m_tree.DeleteItem(FromHistoryItem(item));
}

void CHistoryTreeContent::DeleteItems(const std::vector<HistoryTreeItem>& items)
{
    std::vector<TreeItem> handles;
    handles.reserve(items.size());
    for (HistoryTreeItem item : items)
        handles.push_back(FromHistoryItem(item));
    m_tree.DeleteItems(handles);
}

// Translates the tree's check states into the numbers the hierarchy is given: 1 checked, 2 partly
// checked, 0 for anything else.
int CHistoryTreeContent::GetCheck(HistoryTreeItem item) const
{
    switch (m_tree.GetCheckState(FromHistoryItem(item))) {
    case TreeCheckChecked:
        return 1;
    case TreeCheckPartly:
        return 2;
    default:
        return 0;
    }
}
