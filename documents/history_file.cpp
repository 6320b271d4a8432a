#include "documents/history_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/program_files.h"
#include "foundation/strings.h"
#include "model/summary.h"

namespace {

const char kSourceFile[] = "HistoryFile";
const std::uint32_t kRecordVersion = 1;
const char kSignature[] = "HistoryFile";
const std::size_t kSignatureLength = sizeof kSignature - 1;

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

// Whether any item of the list text, cut at "," and "." and trimmed, equals the text (A to Z ignoring case).
bool ListHasItem(const std::wstring& list, const std::wstring& text)
{
    const std::wstring wanted = NsGlobal::ToLower(text);
    const std::wstring lowered = NsGlobal::ToLower(list);
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = lowered.find_first_of(L",.", start);
        const std::size_t end = cut == std::wstring::npos ? lowered.size() : cut;
        std::size_t first = start;
        std::size_t last = end;
        while (first < last && IsBlank(lowered[first]))
            ++first;
        while (last > first && IsBlank(lowered[last - 1]))
            --last;
        if (lowered.compare(first, last - first, wanted) == 0)
            return true;
        if (cut == std::wstring::npos)
            return false;
        start = cut + 1;
    }
}

// Gives each entry whose ident an earlier entry carries the smallest ident no entry carries. Free
// idents are handed out in rising order and are never an ident of the file, so one scan upward
// through the file's sorted idents serves every duplicate: n log n for the whole list, however many
// entries share an ident.
void MakeIdentsUnique(std::vector<CHistoryFile*>& list)
{
    std::vector<int> taken;
    taken.reserve(list.size());
    for (const CHistoryFile* entry : list)
        taken.push_back(entry->GetIdent());
    std::sort(taken.begin(), taken.end());
    if (std::adjacent_find(taken.begin(), taken.end()) == taken.end())
        return;
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    std::vector<bool> seen(taken.size(), false);
    long long candidate = 0;
    auto next = std::lower_bound(taken.begin(), taken.end(), 0);
    for (CHistoryFile* entry : list) {
        const int ident = entry->GetIdent();
        const auto at = static_cast<std::size_t>(std::lower_bound(taken.begin(), taken.end(), ident) - taken.begin());
        if (!seen[at]) {
            seen[at] = true;
            continue;
        }
        while (next != taken.end() && *next == candidate) {
            ++next;
            ++candidate;
        }
        // A list holds fewer than 2^31 entries, so a free ident always exists.
        const int fresh = static_cast<int>(candidate++);
        GetLog()->Warn("History item ident '" + std::to_string(ident) + "' is taken: the item '" +
                       NsGlobal::ToStdString(entry->GetTitle()) + "' gets '" + std::to_string(fresh) + "'.");
        entry->SetIdent(fresh);
    }
}

}  // namespace

CHistoryFile::CHistoryFile(int ident, const std::wstring& name, const std::wstring& title,
                           const std::wstring& statistic, CSummaryType* summaryType, DATE created)
    : m_ident(ident), m_name(name), m_title(title), m_statistic(statistic), m_summaryType(summaryType),
      m_created(created)
{
    NsGlobal::Trace(L"CHistoryFile::CHistoryFile");
}

CHistoryFile::CHistoryFile(CSummary& summary, const std::wstring& text)
    : m_ident(0), m_name(summary.GetNameSource()), m_title(summary.GetNameSource()),
      m_statistic(summary.GetStatistic()), m_summaryType(summary.GetSummaryType()),
      m_created(NsGlobal::OleDateNow()), m_contentLoaded(true), m_text(text),
      m_concepts(summary.GetConceptsString()), m_namedEntities(summary.GetNamedEntitiesString()),
      m_topics(summary.GetTopics()), m_summarySize(summary.GetSummarySize()),
      m_totalItems(summary.GetTotalItems()), m_structure(NsGlobal::ToCString(summary.GetStructure()))
{
    NsGlobal::Trace(L"CHistoryFile::CHistoryFile");
}

CHistoryFile::CHistoryFile(const CHistoryFile& other)
    : m_ident(other.m_ident), m_name(other.m_name), m_title(other.m_title), m_statistic(other.m_statistic),
      m_summaryType(nullptr), m_created(other.m_created), m_contentLoaded(other.m_contentLoaded),
      m_text(other.m_text), m_concepts(other.m_concepts), m_namedEntities(other.m_namedEntities),
      m_topics(other.m_topics), m_summarySize(other.m_summarySize), m_totalItems(other.m_totalItems),
      m_structure(other.m_structure)
{
    NsGlobal::Trace(L"CHistoryFile::CHistoryFile");
    NsGlobal::Assert(other.m_summaryType == nullptr, __LINE__, "CHistoryFile::CHistoryFile", kSourceFile);
}

CHistoryFile& CHistoryFile::operator=(const CHistoryFile& other)
{
    NsGlobal::Trace(L"CHistoryFile::operator =");
    if (this == &other)
        return *this;
    m_ident = other.m_ident;
    m_summarySize = other.m_summarySize;
    m_totalItems = other.m_totalItems;
    m_name = other.m_name;
    m_title = other.m_title;
    m_statistic = other.m_statistic;
    m_summaryType = other.m_summaryType;
    m_created = other.m_created;
    m_contentLoaded = other.m_contentLoaded;
    m_text = other.m_text;
    m_concepts = other.m_concepts;
    m_namedEntities = other.m_namedEntities;
    m_topics = other.m_topics;
    return *this;
}

CHistoryFile::~CHistoryFile() = default;

int CHistoryFile::GetIdent() const
{
    return m_ident;
}

DATE CHistoryFile::GetDateTime() const
{
    NsGlobal::Trace(L"CHistoryFile::GetDateTime");
    return m_created;
}

std::wstring CHistoryFile::GetConceptsString() const
{
    NsGlobal::Trace(L"CHistoryFile::GetConceptsString");
    if (!m_contentLoaded)
        LoadContent();
    return m_concepts;
}

std::wstring CHistoryFile::GetNamedEntitiesString() const
{
    NsGlobal::Trace(L"CHistoryFile::GetNamedEntitiesString");
    if (!m_contentLoaded)
        LoadContent();
    return m_namedEntities;
}

std::wstring CHistoryFile::GetTopicsString() const
{
    std::wstring text;
    for (std::size_t i = 0; i < m_topics.size(); ++i) {
        if (i != 0)
            text += L", ";
        text += NsGlobal::ToCString(m_topics[i]);
    }
    return text;
}

std::wstring CHistoryFile::GetName() const
{
    NsGlobal::Trace(L"CHistoryFile::GetName");
    return m_name;
}

std::wstring CHistoryFile::GetStatistic() const
{
    NsGlobal::Trace(L"CHistoryFile::GetStatistic");
    return m_statistic;
}

std::wstring CHistoryFile::GetText() const
{
    NsGlobal::Trace(L"CHistoryFile::GetText");
    if (!m_contentLoaded)
        LoadContent();
    return m_text;
}

std::wstring CHistoryFile::GetTitle() const
{
    NsGlobal::Trace(L"CHistoryFile::GetTitle");
    return m_title;
}

CSummaryType* CHistoryFile::GetSummaryType() const
{
    NsGlobal::Trace(L"CHistoryFile::GetSummaryType");
    return m_summaryType;
}

void CHistoryFile::LoadContent() const
{
    NsGlobal::Trace(L"CHistoryFile::LoadContent");
    NsGlobal::Assert(!m_contentLoaded, __LINE__, "CHistoryFile::LoadContent", kSourceFile);
}

void CHistoryFile::SetContent(const std::wstring& text, const std::wstring& concepts,
                              const std::wstring& namedEntities)
{
    NsGlobal::Trace(L"CHistoryFile::SetContent");
    m_text = text;
    m_concepts = concepts;
    m_namedEntities = namedEntities;
    m_contentLoaded = true;
}

void CHistoryFile::SetTopics(const std::vector<std::string>& topics)
{
    m_topics = topics;
}

const std::vector<std::string>& CHistoryFile::GetTopics() const
{
    return m_topics;
}

void CHistoryFile::SetTotalItemsCount(int count)
{
    m_totalItems = count;
}

void CHistoryFile::SetSummarySize(int size)
{
    m_summarySize = size;
}

void CHistoryFile::SetIdent(int ident)
{
    NsGlobal::Trace(L"CHistoryFile::SetIdent");
    m_ident = ident;
}

void CHistoryFile::SetTitle(const std::wstring& title)
{
    NsGlobal::Trace(L"CHistoryFile::SetTitle");
    m_title = title;
}

bool CHistoryFile::HasConcept(const std::wstring& text) const
{
    return ListHasItem(m_concepts, text);
}

bool CHistoryFile::HasNamedEntity(const std::wstring& text) const
{
    return ListHasItem(m_namedEntities, text);
}

void CHistoryFile::SetStructure(const std::wstring& structure)
{
    m_structure = structure;
}

std::wstring CHistoryFile::GetStructure() const
{
    return m_structure;
}

int CHistoryFile::Save(TlvBuffer& buffer) const
{
    NsGlobal::TlvWriteUInt(kRecordVersion, buffer);
    NsGlobal::TlvWriteShortBytes(reinterpret_cast<const std::uint8_t*>(kSignature),
                                 static_cast<std::uint8_t>(kSignatureLength), buffer);
    NsGlobal::TlvWriteInt(m_ident, buffer);
    NsGlobal::TlvWriteUInt(static_cast<std::uint32_t>(m_summarySize), buffer);
    NsGlobal::TlvWriteUInt(static_cast<std::uint32_t>(m_totalItems), buffer);
    NsGlobal::TlvWriteDouble(m_created, buffer);
    for (const std::wstring* text :
         {&m_structure, &m_name, &m_title, &m_statistic, &m_text, &m_concepts, &m_namedEntities})
        NsGlobal::TlvWriteString(*text, buffer);
    NsGlobal::TlvWriteUInt(static_cast<std::uint32_t>(m_topics.size()), buffer);
    for (const auto& topic : m_topics)
        NsGlobal::TlvWriteString(NsGlobal::ToCString(topic), buffer);
    return 0;
}

int CHistoryFile::Load(const TlvBuffer& buffer, std::uint32_t& offset)
{
    std::uint32_t version = 0;
    if (NsGlobal::TlvReadUInt(buffer, offset, version) != 0 || version > kRecordVersion)
        return -1;
    TlvBuffer signature;
    if (NsGlobal::TlvReadShortBytes(buffer, offset, signature) != 0 || signature.size() != kSignatureLength ||
        std::memcmp(signature.data(), kSignature, kSignatureLength) != 0)
        return -1;
    std::uint32_t summarySize = 0;
    std::uint32_t totalItems = 0;
    if (NsGlobal::TlvReadInt(buffer, offset, m_ident) != 0 ||
        NsGlobal::TlvReadUInt(buffer, offset, summarySize) != 0)
        return -1;
    m_summarySize = static_cast<int>(summarySize);
    if (NsGlobal::TlvReadUInt(buffer, offset, totalItems) != 0)
        return -1;
    m_totalItems = static_cast<int>(totalItems);
    if (NsGlobal::TlvReadDouble(buffer, offset, m_created) != 0)
        return -1;
    for (std::wstring* text : {&m_structure, &m_name, &m_title, &m_statistic, &m_text, &m_concepts, &m_namedEntities}) {
        if (NsGlobal::TlvReadString(buffer, offset, *text) != 0)
            return -1;
    }
    std::uint32_t count = 0;
    if (NsGlobal::TlvReadUInt(buffer, offset, count) != 0)
        return -1;
    // Each topic takes at least 8 bytes, so a count larger than that cannot be honest: no reserve by it.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::wstring topic;
        if (NsGlobal::TlvReadString(buffer, offset, topic) != 0)
            return -1;
        m_topics.push_back(NsGlobal::ToStdString(topic));
    }
    return 0;
}

int CHistoryFile::SaveAll(const std::vector<CHistoryFile*>& list, TlvBuffer& buffer)
{
    for (const CHistoryFile* entry : list) {
        if (entry != nullptr)
            entry->Save(buffer);
    }
    return 0;
}

std::uint32_t CHistoryFile::ReadRecords(const TlvBuffer& buffer, std::vector<CHistoryFile*>* list)
{
    const CHistoryFile blank(0, L"", L"", L"", nullptr, 0);
    std::uint32_t offset = 0;
    for (;;) {
        auto entry = std::make_unique<CHistoryFile>(blank);
        std::uint32_t next = offset;
        if (entry->Load(buffer, next) != 0)
            return offset;
        if (list != nullptr)
            list->push_back(entry.release());
        offset = next;
    }
}

int CHistoryFile::SmallestFreeIdent(const std::set<int>& taken)
{
    int candidate = 0;
    for (int ident : taken) {
        if (ident < candidate)
            continue;
        if (ident != candidate)
            break;
        ++candidate;
    }
    return candidate;
}

std::uint32_t CHistoryFile::GetReadableSize(const TlvBuffer& buffer)
{
    return ReadRecords(buffer, nullptr);
}

int CHistoryFile::LoadAll(const TlvBuffer& buffer, std::vector<CHistoryFile*>& list, std::uint32_t* readBytes)
{
    const std::uint32_t offset = ReadRecords(buffer, &list);
    if (offset < buffer.size()) {
        GetLog()->Error("Cannot read history record at offset '" + std::to_string(offset) + "': '" +
                        std::to_string(buffer.size() - offset) + "' bytes of the history file are not loaded.");
    }
    MakeIdentsUnique(list);
    if (readBytes != nullptr)
        *readBytes = offset;
    return 0;
}

namespace {

// One entry's record as a number: two entries with the same number hold the same record.
std::size_t RecordHash(const CHistoryFile& entry)
{
    TlvBuffer bytes;
    entry.Save(bytes);
    return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

// The file as the store last read or wrote it.
struct CHistoryStore::FileState {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    std::map<int, std::size_t> records;  // ident -> RecordHash

    // Whether the file now is still the one remembered (a missing one counts as an empty one).
    bool IsSame(const struct stat& now) const
    {
        if (!exists)
            return now.st_size == 0;
        return now.st_dev == device && now.st_ino == inode && now.st_size == size &&
               now.st_mtim.tv_sec == modified.tv_sec && now.st_mtim.tv_nsec == modified.tv_nsec;
    }
};

CHistoryStore::CHistoryStore(const std::string& path) : m_path(path) {}

CHistoryStore::~CHistoryStore() = default;

void CHistoryStore::Remember(int fd, const std::vector<const CHistoryFile*>& entries)
{
    auto state = std::make_unique<FileState>();
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0) {
        state->exists = true;
        state->device = st.st_dev;
        state->inode = st.st_ino;
        state->size = st.st_size;
        state->modified = st.st_mtim;
    }
    for (const CHistoryFile* entry : entries)
        state->records[entry->GetIdent()] = RecordHash(*entry);
    m_known = std::move(state);
}

void CHistoryStore::MergeOutside(const TlvBuffer& original, const std::vector<CHistoryFile*>& list,
                                 std::vector<const CHistoryFile*>& written, std::vector<CHistoryFile*>& outside) const
{
    std::vector<CHistoryFile*> theirs;
    CHistoryFile::LoadAll(original, theirs);
    std::map<int, const CHistoryFile*> listed;
    std::set<int> taken;
    for (const CHistoryFile* entry : list) {
        listed.emplace(entry->GetIdent(), entry);
        taken.insert(entry->GetIdent());
    }
    for (const CHistoryFile* entry : theirs)
        taken.insert(entry->GetIdent());
    for (const auto& record : m_known->records)
        taken.insert(record.first);

    std::size_t added = 0;
    std::size_t replaced = 0;
    for (CHistoryFile* entry : theirs) {
        const int ident = entry->GetIdent();
        const auto before = m_known->records.find(ident);
        if (before == m_known->records.end()) {
            // Written by the other program: it joins the list, under an ident of its own.
            if (listed.count(ident) != 0) {
                const int free = CHistoryFile::SmallestFreeIdent(taken);
                taken.insert(free);
                entry->SetIdent(free);
            }
            written.push_back(entry);
            outside.push_back(entry);
            ++added;
            continue;
        }
        const std::size_t hash = RecordHash(*entry);
        const auto mine = listed.find(ident);
        if (hash != before->second && mine != listed.end() && RecordHash(*mine->second) == before->second) {
            // Changed by the other program only: its content is kept.
            std::replace(written.begin(), written.end(), mine->second, static_cast<const CHistoryFile*>(entry));
            outside.push_back(entry);
            ++replaced;
            continue;
        }
        // As it was, or changed or deleted here too: the list's own stays.
        delete entry;
    }
    GetLog()->Info("History file '" + m_path + "' was changed by another program: '" + std::to_string(added) +
                   "' new and '" + std::to_string(replaced) + "' changed entries of it are kept.");
}

int CHistoryStore::Load(std::vector<CHistoryFile*>& list, std::string& err)
{
    int fd = -1;
    std::string reason;
    if (NsGlobal::OpenFileRead(m_path, fd, reason) != 0) {
        // Before the first summary is kept there is no file: the history is empty, nothing went wrong.
        struct stat st;
        if (lstat(m_path.c_str(), &st) != 0 && errno == ENOENT) {
            Remember(-1, {});
            return 0;
        }
        err = "Cannot open history: " + reason;
        return -1;
    }
    TlvBuffer buffer;
    const int read = NsGlobal::ReadWholeFile(fd, buffer, reason);
    if (read != 0) {
        NsGlobal::CloseFile(fd);
        err = "Cannot load history: " + reason;
        return -1;
    }
    const std::size_t first = list.size();
    std::uint32_t readBytes = 0;
    CHistoryFile::LoadAll(buffer, list, &readBytes);
    m_tail = readBytes < buffer.size() ? Tail::Unread : Tail::None;
    Remember(fd, std::vector<const CHistoryFile*>(list.begin() + static_cast<std::ptrdiff_t>(first), list.end()));
    NsGlobal::CloseFile(fd);
    return 0;
}

int CHistoryStore::Save(const std::vector<CHistoryFile*>& list, std::string& err)
{
    std::vector<CHistoryFile*> outside;
    const int result = Save(list, outside, err);
    for (CHistoryFile* entry : outside)
        delete entry;
    return result;
}

int CHistoryStore::Save(const std::vector<CHistoryFile*>& list, std::vector<CHistoryFile*>& outside,
                        std::string& err)
{
    int fd = -1;
    std::string reason;
    if (NsGlobal::OpenOrCreateFile(m_path, fd, reason) != 0) {
        err = "Cannot open/create to history: " + reason;
        return -1;
    }
    // A file that changed since it was last read or written is read again, and what the other program
    // wrote is kept.
    struct stat now {};
    const bool changed = m_known != nullptr && fstat(fd, &now) == 0 && !m_known->IsSame(now);
    TlvBuffer original;
    if (m_tail != Tail::None || changed) {
        bool kept = NsGlobal::ReadWholeFile(fd, original, reason) == 0;
        if (kept && CHistoryFile::GetReadableSize(original) < original.size())
            kept = KeepBackup(original, reason) == 0;
        if (!kept) {
            NsGlobal::CloseFile(fd);
            err = "Cannot write to history: " + reason;
            return -2;
        }
    }
    std::vector<const CHistoryFile*> written(list.begin(), list.end());
    std::vector<CHistoryFile*> found;
    if (changed)
        MergeOutside(original, list, written, found);
    TlvBuffer buffer;
    for (const CHistoryFile* entry : written)
        entry->Save(buffer);
    if (NsGlobal::RewriteFile(fd, buffer.data(), buffer.size(), reason) != 0) {
        NsGlobal::CloseFile(fd);
        for (CHistoryFile* entry : found)
            delete entry;
        err = "Cannot write to history: " + reason;
        return -2;
    }
    m_tail = Tail::None;
    Remember(fd, written);
    NsGlobal::CloseFile(fd);
    outside.insert(outside.end(), found.begin(), found.end());
    return 0;
}

int CHistoryStore::KeepBackup(const TlvBuffer& original, std::string& err) const
{
    const std::string backup = GetBackupPath();
    struct stat st {};
    if (lstat(backup.c_str(), &st) == 0) {
        GetLog()->Info("History backup '" + backup + "' is kept as it was.");
        return 0;
    }
    // Written beside it first and linked into place, so a backup is either whole or absent and an
    // existing one is never replaced.
    const std::string temporary = backup + ".tmp";
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    auto fail = [&](const char* step) {
        err = std::string(step) + NsGlobal::ToStdString(NsGlobal::GetLastErrorString());
        if (fd >= 0)
            close(fd);
        unlink(temporary.c_str());
        return -1;
    };
    if (fd < 0)
        return fail("Cannot create history backup: ");
    std::size_t done = 0;
    while (done < original.size()) {
        const ssize_t n = write(fd, original.data() + done, original.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail("Cannot write history backup: ");
        done += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0)
        return fail("Cannot write history backup: ");
    if (link(temporary.c_str(), backup.c_str()) != 0 && errno != EEXIST)
        return fail("Cannot write history backup: ");
    close(fd);
    unlink(temporary.c_str());
    GetLog()->Info("History file kept as '" + backup + "' before its unread records are dropped.");
    return 0;
}

namespace NsGlobal {

std::string GetHistoryFilePath()
{
    return GetProgramFilePath(ProgramFolder::Data, "quillet_history.bin");
}

}  // namespace NsGlobal
