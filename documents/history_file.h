// One kept summary of the history, its tagged record in the history file, and the history file itself.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "documents/ole_date.h"
#include "foundation/serializer.h"

class CSummary;
class CSummaryType;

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
    // Reads one record at offset and moves the offset past it; 0, or -1 when it cannot be read (fields
    // read before the failure stay).
    virtual int Load(const TlvBuffer& buffer, std::uint32_t& offset);

    int GetSummarySize() const { return m_summarySize; }
    int GetTotalItemsCount() const { return m_totalItems; }
    bool IsContentLoaded() const { return m_contentLoaded; }

    // Every entry's record in list order; 0.
    static int SaveAll(const std::vector<CHistoryFile*>& list, TlvBuffer& buffer);
    // Appends a heap entry for each record up to the first one that cannot be read; 0. A record that
    // cannot be read before the end of the buffer is logged with its offset. An entry whose ident an
    // earlier one carries gets the smallest free ident, with a warning line. readBytes, when given,
    // receives the offset where reading stopped (the buffer's size when every record was read).
    static int LoadAll(const TlvBuffer& buffer, std::vector<CHistoryFile*>& list,
                       std::uint32_t* readBytes = nullptr);
    // The offset of the first record that cannot be read (the buffer's size when all can), quietly.
    static std::uint32_t GetReadableSize(const TlvBuffer& buffer);
    // The smallest non-negative ident that no ident of the set equals.
    static int SmallestFreeIdent(const std::set<int>& taken);

private:
    // Reads records from the start, appending them to list when it is given; the offset where it stopped.
    static std::uint32_t ReadRecords(const TlvBuffer& buffer, std::vector<CHistoryFile*>* list);

    int m_ident = 0;
    std::wstring m_name;
    std::wstring m_title;
    std::wstring m_statistic;
    CSummaryType* m_summaryType = nullptr;
    DATE m_created = 0;
    bool m_contentLoaded = false;
    std::wstring m_text;
    std::wstring m_concepts;
    std::wstring m_namedEntities;
    std::vector<std::string> m_topics;
    int m_summarySize = 0;
    int m_totalItems = 0;
    std::wstring m_structure;
};

// The history file on disk, read whole and rewritten whole and atomically. When the file holds records
// that cannot be read, the first rewrite (which drops that unread tail) first keeps the file's bytes as
// "<path>.bak"; a backup already there is never replaced. A store that has not loaded the file checks
// it at its first save.
//
// Another program may write the file while this one runs. The store remembers the file as it last read or
// wrote it (its inode, size and modification time, and each entry's record); a save that finds the file
// changed since reads it again first and writes the list together with what the other program did: its
// new entries join at the end (with a free ident when the list's own new entry took theirs), and its
// changes to an entry the list left as it was replace that entry. The list's own additions, deletions and
// changes stay; an entry the other program removed but the list still holds is written again.
class CHistoryStore {
public:
    explicit CHistoryStore(const std::string& path);
    ~CHistoryStore();
    CHistoryStore(const CHistoryStore&) = delete;
    CHistoryStore& operator=(const CHistoryStore&) = delete;

    // Appends the file's entries to list; 0 (also when no history was ever written), or -1 with "Cannot open
    // history: <reason>" or "Cannot load history: <reason>" in err (the list keeps what was read).
    int Load(std::vector<CHistoryFile*>& list, std::string& err);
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
    // Remembers the file behind the descriptor (-1: no file) and the entries it holds now.
    void Remember(int fd, const std::vector<const CHistoryFile*>& entries);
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
