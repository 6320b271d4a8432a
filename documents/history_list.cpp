/*
 * Keeps the history entries in memory and rewrites the whole file after a change. Entries come in
 * by a direct read in Load, or from a thread that fills a BackgroundRead, which Load joins and
 * takes over. The changing methods alter memory first, call Write, and undo the change when it
 * fails. Append and EraseAt keep the ordered vector, the ident set and the ident map in step. A
 * successful Write can itself replace or append entries through Reload, when another program has
 * written to the file.
 */
#include "documents/history_list.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

#include "documents/history_filter.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/notices.h"
#include "foundation/strings.h"

namespace {

const char kSourceFile[] = "HistoryList";
const wchar_t kSavedText[] = L"Summary was saved to history";

}  // namespace

// A read of the history file on a thread of its own, with a store and entries of its own. The thread writes
// them before it ends; the list reads them once it has joined the thread.
struct CHistoryList::BackgroundRead {
    explicit BackgroundRead(const std::string& path) : store(path) {}
    ~BackgroundRead()
    {
        for (CHistoryFile* entry : entries)
            delete entry;
    }

    // Must be joined before the struct is destroyed: a std::thread that is still joinable ends the
    // program in its destructor.
    std::thread thread;
    std::atomic<bool> stop{false};
    std::mutex lock;  // the end's call and a stop do not cross
    Loaded loaded;
    CHistoryStore store;
    std::vector<CHistoryFile*> entries;
    // The entries' idents, made on the thread too: the list takes them as they are.
    std::set<int> idents;
    std::unordered_map<int, CHistoryFile*> byIdent;
    int result = 0;
    std::string err;
};

CHistoryList::CHistoryList(const std::string& path) : m_store(path) {}

CHistoryList::~CHistoryList()
{
    StopLoading();
    for (CHistoryFile* entry : m_entries)
        delete entry;
}

int CHistoryList::Load()
{
    if (m_loaded)
        return 0;
    if (m_reading)
        return TakeBackgroundRead();
    // Set before the result is known, so a failed read is not tried again: the next Load answers
    // 0.
    m_loaded = true;
    std::vector<CHistoryFile*> read;
    std::string err;
    const int result = m_store.Load(read, err);
    for (CHistoryFile* entry : read)
        Append(entry);
    return ReportLoad(result, err);
}

void CHistoryList::LoadInBackground(Loaded loaded)
{
    if (m_loaded || m_reading)
        return;
    GetLog()->Info("Loading history from '" + m_store.GetPath() + "'.");
    m_reading = std::make_unique<BackgroundRead>(m_store.GetPath());
    m_reading->loaded = std::move(loaded);
    BackgroundRead* reading = m_reading.get();
    // Captures the struct's heap address, which stays the same when TakeBackgroundRead moves the
    // pointer out of m_reading.
    reading->thread = std::thread([reading] {
        reading->result = reading->store.Load(reading->entries, reading->err, &reading->stop);
        reading->byIdent.reserve(reading->entries.size());
        for (CHistoryFile* entry : reading->entries) {
            // The end hint makes the insert cheap while idents ascend; another order gives the
            // same set, only slower.
            reading->idents.insert(reading->idents.end(), entry->GetIdent());
            reading->byIdent.emplace(entry->GetIdent(), entry);
        }
        // Held during the callback, so loaded must call neither StopLoading, which takes the same
        // lock, nor Load, which would join the thread it runs on.
        const std::lock_guard<std::mutex> guard(reading->lock);
        if (!reading->stop && reading->loaded)
            reading->loaded(reading->entries);
    });
}

void CHistoryList::StopLoading()
{
    if (!m_reading)
        return;
    {
        const std::lock_guard<std::mutex> guard(m_reading->lock);
        m_reading->stop = true;
        m_reading->loaded = nullptr;
    }
    // The guard's scope has ended by now: joining with the lock held would hang, since the thread
    // needs it before it can finish.
    m_reading->thread.join();
    m_reading.reset();
    GetLog()->Info("History loading stopped.");
}

int CHistoryList::TakeBackgroundRead()
{
    const std::unique_ptr<BackgroundRead> reading = std::move(m_reading);
    reading->thread.join();
    m_loaded = true;
    m_store = std::move(reading->store);
    // Reload can have appended entries before the load. Into an empty list the three containers
    // are swapped whole and the loop below finds nothing; otherwise the read entries are appended
    // one by one behind those present.
    if (m_entries.empty()) {
        m_entries.swap(reading->entries);
        m_idents.swap(reading->idents);
        m_byIdent.swap(reading->byIdent);
    }
    for (CHistoryFile* entry : reading->entries)
        Append(entry);
    // The list owns these entries now; left in the struct they would be deleted with it on return.
    reading->entries.clear();
    return ReportLoad(reading->result, reading->err);
}

int CHistoryList::ReportLoad(int result, const std::string& err) const
{
    if (result != 0) {
        GetLog()->Error(err);
        return -1;
    }
    GetLog()->Info("Loaded '" + std::to_string(m_entries.size()) + "' history items.");
    return 0;
}

CHistoryFile* CHistoryList::FindByIdent(int ident) const
{
    const auto found = m_byIdent.find(ident);
    return found != m_byIdent.end() ? found->second : nullptr;
}

bool CHistoryList::Contains(const CHistoryFile* entry) const
{
    // Reads the entry's ident, so the pointer must still lead to a living object. A copy carrying
    // a listed ident gives false.
    return entry != nullptr && FindByIdent(entry->GetIdent()) == entry;
}

void CHistoryList::Query(const CHistoryFilter& filter, std::vector<CHistoryFile*>& out) const
{
    for (CHistoryFile* entry : m_entries) {
        if (filter.IsAccepted(*entry))
            out.push_back(entry);
    }
}

int CHistoryList::Save()
{
    Load();
    return Write() ? 0 : -1;
}

CHistoryFile* CHistoryList::Add(std::unique_ptr<CHistoryFile> entry)
{
    if (entry == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CHistoryList::Add", kSourceFile);
        return nullptr;
    }
    // Comes before the ident is chosen: the idents from the file must be in m_idents, or the new
    // entry could get one already in use.
    Load();
    CHistoryFile* added = entry.release();
    added->SetIdent(CHistoryFile::SmallestFreeIdent(m_idents));
    Append(added);
    if (!Write()) {
        // A failed Write takes in no outside entries, so the new entry is still the last one.
        EraseAt(m_entries.size() - 1);
        delete added;
        return nullptr;
    }
    m_currentIdent = added->GetIdent();
    NotifySaved(*added);
    return added;
}

CHistoryFile* CHistoryList::Overwrite(const CHistoryFile& fresh)
{
    CHistoryFile* entry = FindByIdent(fresh.GetIdent());
    // The listed entry itself is refused as well: its changes would already be in place, and the
    // copy taken below could not restore the earlier content.
    if (entry == nullptr || entry == &fresh) {
        NsGlobal::Assert(false, __LINE__, "CHistoryList::Overwrite", kSourceFile);
        return nullptr;
    }
    const CHistoryFile before(*entry);
    *entry = fresh;
    if (!Write()) {
        *entry = before;
        return nullptr;
    }
    m_currentIdent = entry->GetIdent();
    NotifySaved(*entry);
    return entry;
}

CHistoryFile* CHistoryList::Reload(std::unique_ptr<CHistoryFile> fresh, bool& added)
{
    added = false;
    if (fresh == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CHistoryList::Reload", kSourceFile);
        return nullptr;
    }
    if (CHistoryFile* entry = FindByIdent(fresh->GetIdent())) {
        *entry = *fresh;
        // Here fresh still owns its object and deletes it on return; only the append path below
        // releases it.
        return entry;
    }
    added = true;
    CHistoryFile* entry = fresh.release();
    Append(entry);
    return entry;
}

bool CHistoryList::Rename(int ident, const std::wstring& title)
{
    CHistoryFile* entry = FindByIdent(ident);
    if (entry == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CHistoryList::Rename", kSourceFile);
        return false;
    }
    const std::wstring before = entry->GetTitle();
    entry->SetTitle(title);
    if (!Write()) {
        entry->SetTitle(before);
        return false;
    }
    return true;
}

bool CHistoryList::Delete(const std::set<int>& idents, const ReleaseEntries& release)
{
    // The list without the entries is written first; the entries go only once the file holds the rest.
    std::vector<CHistoryFile*> kept;
    std::vector<CHistoryFile*> taken;
    kept.reserve(m_entries.size());
    for (CHistoryFile* entry : m_entries)
        (idents.count(entry->GetIdent()) != 0 ? taken : kept).push_back(entry);
    // An ident without an entry is reported but does not stop the rest: for idents 3 and 9 with
    // only 3 listed, entry 3 is still deleted.
    if (taken.size() != idents.size())
        NsGlobal::Assert(false, __LINE__, "CHistoryList::Delete", kSourceFile);
    if (taken.empty())
        return true;
    // After the swap kept holds the full old list. The ident set and map stay untouched until the
    // write succeeds, so a second swap undoes everything.
    std::swap(m_entries, kept);
    if (!Write()) {
        std::swap(m_entries, kept);
        return false;
    }
    for (const CHistoryFile* entry : taken) {
        m_idents.erase(entry->GetIdent());
        m_byIdent.erase(entry->GetIdent());
    }
    // Called when lookups no longer find the entries but their objects still exist, so the
    // receiver can still read them.
    if (release)
        release(taken);
    for (CHistoryFile* entry : taken)
        delete entry;
    return true;
}

bool CHistoryList::Merge(const std::vector<CHistoryFile*>& given, std::vector<CHistoryFile*>& out)
{
    Load();
    // What the caller already had in out lies before this position and is left alone when a failed
    // write is undone.
    const std::size_t firstOut = out.size();
    std::vector<CHistoryFile*> appended;
    for (CHistoryFile* entry : given) {
        if (entry == nullptr) {
            NsGlobal::Assert(false, __LINE__, "CHistoryList::Merge", kSourceFile);
            continue;
        }
        // Also catches repeats within given: of two new entries with ident 5 the first is
        // appended, the second deleted, and out gets the first twice. The same pointer given again
        // must not be deleted, hence the address test.
        if (CHistoryFile* listed = FindByIdent(entry->GetIdent())) {
            if (listed != entry)
                delete entry;
            out.push_back(listed);
            continue;
        }
        Append(entry);
        appended.push_back(entry);
        out.push_back(entry);
    }
    if (appended.empty() || Write())
        return true;
    for (CHistoryFile* entry : appended) {
        EraseAt(static_cast<std::size_t>(std::find(m_entries.begin(), m_entries.end(), entry) - m_entries.begin()));
        // Takes out each occurrence, as a repeated ident can have put the entry into out more than
        // once.
        out.erase(std::remove(out.begin() + static_cast<std::ptrdiff_t>(firstOut), out.end(), entry), out.end());
        delete entry;
    }
    return false;
}

bool CHistoryList::Write()
{
    std::string err;
    std::vector<CHistoryFile*> outside;
    if (m_store.Save(m_entries, outside, err) == 0) {
        // What another program wrote meanwhile is in the file now: the list holds it too.
        for (CHistoryFile* fresh : outside) {
            // The listed entry takes the file's record whole, its structure too (which an assignment keeps).
            if (CHistoryFile* listed = FindByIdent(fresh->GetIdent()))
                listed->SetStructure(fresh->GetStructure());
            bool added = false;
            // Reload may delete fresh, which is why its structure is taken over beforehand.
            CHistoryFile* entry = Reload(std::unique_ptr<CHistoryFile>(fresh), added);
            // Runs inside the caller's change: during Add, for instance, m_currentIdent is not
            // updated yet.
            if (m_outsideEntry)
                m_outsideEntry(entry, added);
        }
        return true;
    }
    GetLog()->Error(err);
    NsGlobal::GetNotices().MessageBox(NsGlobal::ToCString(err), NsNotice::MB_OK);
    return false;
}

void CHistoryList::Append(CHistoryFile* entry)
{
    m_entries.push_back(entry);
    m_idents.insert(entry->GetIdent());
    m_byIdent.emplace(entry->GetIdent(), entry);
}

void CHistoryList::EraseAt(std::size_t index)
{
    if (index >= m_entries.size())
        return;
    // The ident is read from the entry, so both lookups are cleared while the vector still holds
    // it.
    m_idents.erase(m_entries[index]->GetIdent());
    m_byIdent.erase(m_entries[index]->GetIdent());
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void CHistoryList::NotifySaved(const CHistoryFile& entry) const
{
    NsGlobal::GetNotices().Alert(std::wstring(kSavedText) + L"\n" + entry.GetTitle(), NsNotice::AlertMessage, 1);
}
