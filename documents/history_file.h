// One kept summary of the history, its tagged record in the history file, and the history file itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "documents/ole_date.h"
#include "foundation/serializer.h"

class CSummary;
class CSummaryType;
struct stat;

// An entry keeps its record as the history file holds it, and reads its fields from there when asked: a
// history read from the file shares the file's bytes, so that thousands of entries take little more than the
// file's size in memory, and writing it back copies each record as it is. A change gives the entry a record of
// its own. Name and title as they were given stay as given; the title read from the file is widened once.
class CHistoryFile {
public:
    // From parts: no content, no topics, sizes 0.
    CHistoryFile(int ident, const std::wstring& name, const std::wstring& title, const std::wstring& statistic,
                 CSummaryType* summaryType, DATE created);
    // A summary being stored for the first time, with its text as the user last saw it: ident 0, name
    // and title the summary's source name, stored now, content present.
    CHistoryFile(CSummary& summary, const std::wstring& text);
    // Every field of the source but its summary type, which the copy never carries.
    CHistoryFile(const CHistoryFile& other);
    // Every field but the structure, which this entry keeps.
    CHistoryFile& operator=(const CHistoryFile& other);
    virtual ~CHistoryFile();

    virtual int GetIdent() const;
    virtual DATE GetDateTime() const;
    virtual std::wstring GetConceptsString() const;
    virtual std::wstring GetNamedEntitiesString() const;
    // The topic keys joined by ", ".
    virtual std::wstring GetTopicsString() const;
    virtual std::wstring GetName() const;
    virtual std::wstring GetStatistic() const;
    virtual std::wstring GetText() const;
    virtual std::wstring GetTitle() const;
    virtual CSummaryType* GetSummaryType() const;
    // Content always travels with the record: the hook only checks it is not called needlessly.
    virtual void LoadContent() const;
    virtual void SetContent(const std::wstring& text, const std::wstring& concepts,
                            const std::wstring& namedEntities);
    virtual void SetTopics(const std::vector<std::string>& topics);
    virtual const std::vector<std::string>& GetTopics() const;
    virtual void SetTotalItemsCount(int count);
    virtual void SetSummarySize(int size);
    virtual void SetIdent(int ident);
    virtual void SetTitle(const std::wstring& title);
    // Whether an item of the concept (named-entity) list equals the text, ignoring the case of A to Z.
    virtual bool HasConcept(const std::wstring& text) const;
    virtual bool HasNamedEntity(const std::wstring& text) const;
    virtual void SetStructure(const std::wstring& structure);
    virtual std::wstring GetStructure() const;
    // Appends the record to the buffer; 0.
    virtual int Save(TlvBuffer& buffer) const;
    // Reads one record at offset and moves the offset past it; 0, or -1 when it cannot be read (the entry
    // then stays as it was).
    virtual int Load(TlvBytes buffer, std::uint32_t& offset);

    int GetSummarySize() const { return m_summarySize; }
    int GetTotalItemsCount() const { return m_totalItems; }
    bool IsContentLoaded() const { return m_contentLoaded; }
    // The size of the record Save appends.
    std::size_t GetRecordSize() const;
    // A number that every change of what the record holds renews, unique in the process: two entries with the
    // same stamp hold the same record (a copy keeps its source's stamp).
    std::uint64_t GetStamp() const { return m_stamp; }

    // Every entry's record in list order; 0.
    static int SaveAll(const std::vector<CHistoryFile*>& list, TlvBuffer& buffer);
    // Appends a heap entry for each record up to the first one that cannot be read; 0. A record that
    // cannot be read before the end of the buffer is logged with its offset. An entry whose ident an
    // earlier one carries gets the smallest free ident, with a warning line. readBytes, when given,
    // receives the offset where reading stopped (the buffer's size when every record was read).
    static int LoadAll(TlvBytes buffer, std::vector<CHistoryFile*>& list, std::uint32_t* readBytes = nullptr);
    // The offset of the first record that cannot be read (the buffer's size when all can), quietly.
    static std::uint32_t GetReadableSize(TlvBytes buffer);
    // Reads records from offset from of the bytes, appending them to list when it is given; the offset where it
    // stopped (the first record that cannot be read, the bytes' size when all can). Quietly, idents as they
    // are. With stop, it ends early once stop is true. The entries share the bytes when shared is given (it
    // keeps them, and maybe more behind them, alive), else each keeps a copy of its record.
    static std::uint32_t ReadRecords(TlvBytes buffer, std::vector<CHistoryFile*>* list,
                                     const std::shared_ptr<const void>& shared = nullptr,
                                     const std::atomic<bool>* stop = nullptr, std::uint32_t from = 0);
    // Gives each entry whose ident an earlier entry carries the smallest ident no entry carries, with a warning
    // line.
    static void MakeIdentsUnique(std::vector<CHistoryFile*>& list);
    // The smallest non-negative ident that no ident of the set equals.
    static int SmallestFreeIdent(const std::set<int>& taken);

private:
    // The texts of a record, in record order.
    enum Text { Structure, Name, Title, Statistic, Body, Concepts, NamedEntities, TextCount };
    // What a record holds, its texts as 8-bit text that lies elsewhere.
    struct Parts {
        int ident = 0;
        std::uint32_t summarySize = 0;
        std::uint32_t totalItems = 0;
        DATE created = 0;
        std::string_view texts[TextCount];
        std::vector<std::string_view> topics;
    };

    CHistoryFile();
    // Every field of the other entry but its summary type.
    void TakeFields(const CHistoryFile& other);
    // The record at offset when it can be read (its place, its texts' places and its numbers); -1 otherwise.
    int ReadRecord(TlvBytes buffer, std::uint32_t& offset, const std::shared_ptr<const void>& shared);
    Parts GetParts() const;
    // Whether the record is written back byte for byte (else with version 1 and each text as it is read into
    // wide text and written back); found out once.
    bool IsWrittenAsItIs() const;
    // The parts as the record is written back; kept holds the texts made for it.
    Parts GetWrittenParts(std::vector<std::string>& kept) const;
    // The size of the record made from the parts.
    static std::size_t RecordSizeOf(const Parts& parts);
    // Makes the entry's record of its own from the parts and takes its numbers; a new stamp.
    void SetRecord(const Parts& parts);
    // One text of the record, as it lies there.
    std::string_view TextOf(Text text) const;
    // Sets one text of the record.
    void SetText(Text text, const std::string& bytes);

    std::shared_ptr<const void> m_bytes;  // holds the record
    const std::uint8_t* m_record = nullptr;
    std::uint32_t m_recordSize = 0;
    std::uint32_t m_textAt[TextCount] = {};  // from the record's start
    std::uint32_t m_textSize[TextCount] = {};
    std::uint32_t m_topicsAt = 0;  // the first topic's field
    std::uint32_t m_topicCount = 0;
    int m_ident = 0;
    int m_summarySize = 0;
    int m_totalItems = 0;
    DATE m_created = 0;
    CSummaryType* m_summaryType = nullptr;
    bool m_contentLoaded = false;
    // The name and title as given, or widened from the record once asked for (the title only); the topics
    // read from the record once asked for.
    std::wstring m_nameGiven;
    bool m_hasNameGiven = false;
    mutable std::wstring m_titleWide;
    mutable bool m_hasTitleWide = false;
    mutable std::vector<std::string> m_topics;
    mutable bool m_topicsRead = false;
    // A record read from a file is written back as it is unless it is of version 0 or holds a text that is not
    // well-formed UTF-8 (or holds a zero byte).
    enum class Form { AsItIs, Unchecked, Rewritten };
    mutable Form m_form = Form::AsItIs;
    std::uint64_t m_stamp = 0;
};

// The history file on disk, read whole and rewritten whole and atomically. When the file holds records
// that cannot be read, the first rewrite (which drops that unread tail) first keeps the file's bytes as
// "<path>.bak"; a backup already there is never replaced. A store that has not loaded the file checks
// it at its first save.
//
// Another program may write the file while this one runs. The store remembers the file as it last read or
// wrote it (its inode, size and modification time, taken before reading, and the stamp of each entry it read
// or wrote); a save that finds the file changed since reads it again first and writes the list together with
// what the other program did: its new entries join at the end (with a free ident when the list's own new
// entry took theirs), and its changes to an entry the list left as it was (the same stamp) replace that entry.
// The list's own additions, deletions and changes stay; an entry the other program removed but the list still
// holds is written again.
//
// The file is read in pieces, each piece's records read into entries as it comes, so that a load holds little
// more than the entries it makes; it may run on a thread of its own, with a store of its own that the list's
// store then takes over (move).
class CHistoryStore {
public:
    explicit CHistoryStore(const std::string& path);
    ~CHistoryStore();
    CHistoryStore(const CHistoryStore&) = delete;
    CHistoryStore& operator=(const CHistoryStore&) = delete;
    CHistoryStore(CHistoryStore&&) noexcept;
    CHistoryStore& operator=(CHistoryStore&&) noexcept;

    // Appends the file's entries to list; 0 (also when no history was ever written), or -1 with "Cannot open
    // history: <reason>" or "Cannot load history: <reason>" in err, adding nothing. When stop becomes true (from
    // any thread) the load ends soon with -1, adding nothing. After a file that could not be read, the next
    // save reads it again and keeps what it holds beside the list, as another program's entries (or fails).
    int Load(std::vector<CHistoryFile*>& list, std::string& err, const std::atomic<bool>* stop = nullptr);
    // Replaces the file's content with the list's records; 0, -1 with "Cannot open/create to history:
    // <reason>" when the file cannot be opened, -2 with "Cannot write to history: <reason>" when it
    // could not be written (the old content stays).
    int Save(const std::vector<CHistoryFile*>& list, std::string& err);
    // As Save; the entries another program wrote since the last read or write and that the file now holds
    // beside the list's (see above) are appended to outside as heap entries, the caller's to take over: a
    // new one, or the fresh content of a listed entry with its ident. Nothing is appended on failure.
    int Save(const std::vector<CHistoryFile*>& list, std::vector<CHistoryFile*>& outside, std::string& err);

    // Whether the last load left records unread that the next save would drop.
    bool HasUnreadTail() const { return m_tail == Tail::Unread; }
    const std::string& GetPath() const { return m_path; }
    std::string GetBackupPath() const { return m_path + ".bak"; }

private:
    struct FileState;
    int KeepBackup(const TlvBuffer& original, std::string& err) const;
    // The file could not be read: its entries count as another program's at the next save; -1 with why in err.
    int Unreadable(const std::string& why, std::string& err);
    // Remembers the file as the status tells (null: no file) and the entries it holds now.
    void Remember(const struct stat* file, const std::vector<const CHistoryFile*>& entries);
    // The records another program wrote into the file (original) since it was remembered, merged into what
    // is written (see the class): records to append and entries that replace listed ones go to outside.
    void MergeOutside(const TlvBuffer& original, const std::vector<CHistoryFile*>& list,
                      std::vector<const CHistoryFile*>& written, std::vector<CHistoryFile*>& outside) const;

    std::string m_path;
    enum class Tail { Unknown, None, Unread };
    Tail m_tail = Tail::Unknown;
    std::unique_ptr<FileState> m_known;  // null until the file was read or written
};

namespace NsGlobal {
// "quillet_history.bin" beside the program, or in the user's data folder for an installed program
// (foundation/program_files.h).
std::string GetHistoryFilePath();
}  // namespace NsGlobal
