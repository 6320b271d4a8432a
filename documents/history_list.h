// The program's history while it runs: every kept entry in the order of the history file, newly added
// entries at the end.
//
// The list owns its entries. Each is a heap object whose address stays valid until the list itself
// deletes it, which only its delete operations do; documents, the date hierarchy and the history pane hold
// plain pointers to entries (or their idents) and never delete one. One history store serves the whole
// run, so a damaged tail found when the file was loaded is kept as "<file>.bak" at the first write.
//
// Every change is written to the file at once, always the whole list. A change that cannot be written is
// undone in memory, so that the list and the file stay as they were; the user is shown why, and no
// success notice follows. A list that has not read the file yet reads it before its first write, so that
// no write replaces entries it never read: when the file is being read on a thread of its own, the write
// waits for that read and takes its entries first. User-interface thread only, but for the reading thread,
// which works on a store and entries of its own that the list takes over once it has ended.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "documents/history_file.h"

class CHistoryFilter;

class CHistoryList {
public:
    // Told about entries that have left the list and the file, before they are deleted: whoever holds
    // them (their windows, the history pane) lets go of them now.
    using ReleaseEntries = std::function<void(const std::vector<CHistoryFile*>& entries)>;

    explicit CHistoryList(const std::string& path = NsGlobal::GetHistoryFilePath());
    ~CHistoryList();
    CHistoryList(const CHistoryList&) = delete;
    CHistoryList& operator=(const CHistoryList&) = delete;

    // Reads the history file into the list, once (later calls change nothing and answer 0). 0 when it was
    // read, -1 when it could not be (none on the first run); logged either way, never shown. While a read
    // started by LoadInBackground runs, waits for it and takes what it read.
    int Load();
    bool IsLoaded() const { return m_loaded; }
    // Starts reading the history file on a thread of its own, when the list has neither read it nor begun to.
    // Once that read is over (read, or failed), loaded is called on its thread with the entries read, which
    // it may look at (and widen their texts) but keeps none of; the list takes them at its next Load, which
    // then waits for nothing.
    using Loaded = std::function<void(const std::vector<CHistoryFile*>& entries)>;
    void LoadInBackground(Loaded loaded);
    // A read on its thread stops soon and adds nothing: the list stays unread (a later Load reads the file
    // itself). Waits for the thread; loaded is not called once this has returned.
    void StopLoading();
    // Whether a read started by LoadInBackground has not been taken yet.
    bool IsLoading() const { return m_reading != nullptr; }

    // The entries in file order.
    const std::vector<CHistoryFile*>& GetEntries() const { return m_entries; }
    std::size_t GetCount() const { return m_entries.size(); }
    // The entry with the ident, or null.
    CHistoryFile* FindByIdent(int ident) const;
    // Whether the entry is one of the list's (by address).
    bool Contains(const CHistoryFile* entry) const;
    // Appends to out, in file order, the entries the filter accepts (CHistoryFilter::IsAccepted: both ends
    // of the date range included).
    void Query(const CHistoryFilter& filter, std::vector<CHistoryFile*>& out) const;
    // The ident of the entry last added or overwritten; 0 at start.
    int GetCurrentIdent() const { return m_currentIdent; }

    // Writes the whole list; 0, or -1 after showing why it failed.
    int Save();
    // Takes a new entry, gives it the smallest ident no entry carries, appends it and writes the history;
    // then tells the user "Summary was saved to history" with the entry's title. The entry, or null when
    // it could not be written (the entry is deleted and the list is as it was).
    CHistoryFile* Add(std::unique_ptr<CHistoryFile> entry);
    // A summary stored again: copies the fresh entry over the entry with the same ident (the entry keeps
    // its ident, its address and its structure) and writes the history; then the same notice as Add. The
    // entry, or null when there is none with that ident or when it could not be written (the entry as it
    // was).
    CHistoryFile* Overwrite(const CHistoryFile& fresh);
    // Takes an entry as the history file holds it now (written there by another program): it replaces the
    // content of the entry with its ident (which keeps its address), or joins the list at its end. Nothing
    // is written and no one is told. The entry of the list; added says whether it is a new one.
    CHistoryFile* Reload(std::unique_ptr<CHistoryFile> fresh, bool& added);
    // Gives the entry a new title and writes the history; false when there is no such entry or it could
    // not be written (the old title stays).
    bool Rename(int ident, const std::wstring& title);
    // Takes the entries with these idents out of the list and writes the history; idents of no entry are
    // passed over. Once the file holds the rest, release is told about the entries taken out, and then
    // they are deleted. False when it could not be written: nothing is taken out and nothing released.
    bool Delete(const std::set<int>& idents, const ReleaseEntries& release = ReleaseEntries());
    // Merges entries made elsewhere (heap objects the list takes over): one whose ident an entry of the
    // list carries is deleted and the listed one used in its place; any other is appended. Appends the
    // entry used for each to out. Appended entries are written at once; when that fails they are taken
    // out and deleted again, out keeps only the entries that stay, and the result is false.
    bool Merge(const std::vector<CHistoryFile*>& given, std::vector<CHistoryFile*>& out);

    const std::string& GetPath() const { return m_store.GetPath(); }

    // Told about each entry that another program wrote into the file and that a write of the list took
    // over (see CHistoryStore): a new one at the end of the list (added), or a listed one with its content.
    using OutsideEntry = std::function<void(CHistoryFile* entry, bool added)>;
    void SetOutsideEntryHandler(OutsideEntry handler) { m_outsideEntry = std::move(handler); }

private:
    // Writes the whole list; on failure logs and shows the reason. true when written.
    bool Write();
    void Append(CHistoryFile* entry);
    // Takes the entry at the position out of the list, without deleting it.
    void EraseAt(std::size_t index);
    void NotifySaved(const CHistoryFile& entry) const;

    // Takes the entries and the store of the read on its thread, which has ended; its result.
    int TakeBackgroundRead();
    // Logs the count of entries read, or why the file could not be read; the result.
    int ReportLoad(int result, const std::string& err) const;

    struct BackgroundRead;
    std::unique_ptr<BackgroundRead> m_reading;
    CHistoryStore m_store;
    std::vector<CHistoryFile*> m_entries;
    std::set<int> m_idents;
    // The listed entries by ident, for lookups in constant time.
    std::unordered_map<int, CHistoryFile*> m_byIdent;
    int m_currentIdent = 0;
    bool m_loaded = false;
    OutsideEntry m_outsideEntry;
};
