/*
 * Keeps each history entry as one serialized record, and loads and saves whole files of such
 * records. An entry's texts are places inside its record, so loaded entries can share one block of
 * file bytes and are saved by copying it; every setter gathers the parts, builds a fresh record
 * through SetRecord and so takes a new stamp. The store remembers the file's identity and the
 * entries' stamps at each load and save, and Save uses them to tell another program's changes from
 * those made here. Load comes before Save when entries already in the file are to be kept.
 */
#include "documents/history_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/program_files.h"
#include "foundation/strings.h"
#include "model/summary.h"

namespace {

const char kSourceFile[] = "HistoryFile";
// The highest version ReadRecord accepts. A record with a lower one is readable, but is built
// again with this version when it is saved.
const std::uint32_t kRecordVersion = 1;
const char kSignature[] = "HistoryFile";
// Without the terminating zero: 12 bytes of array, 11 of signature.
const std::size_t kSignatureLength = sizeof kSignature - 1;

// Unlike isspace this does not depend on the locale, and it takes the negative char values that
// bytes of non-ASCII UTF-8 may have.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether any item of the list text, cut at "," and "." and trimmed, equals the text (A to Z ignoring case).
// The list is 8-bit text, in which the bytes of A to Z, the blanks, "," and "." stand only for themselves.
bool ListHasItem(std::string_view bytes, const std::wstring& text)
{
    // The list as its wide text has it: text read from a file may hold ill-formed parts.
    std::string cleaned;
    std::string_view list = bytes;
    if (!NsGlobal::IsCleanUtf8(bytes.data(), bytes.size())) {
        cleaned = NsGlobal::CleanUtf8(bytes.data(), bytes.size());
        list = cleaned;
    }
    // The wanted text is not trimmed and not cut: with a blank at either end, or a "," or "."
    // inside, it equals no item.
    const std::string wanted = NsGlobal::ToLower(NsGlobal::ToStdString(text));
    std::size_t start = 0;
    for (;;) {
        // With " Bank, River.Lake" the items are "Bank", "River" and "Lake", so "RIVER" is found
        // and "riv" is not. An empty list still has one empty item.
        const std::size_t cut = list.find_first_of(",.", start);
        const std::size_t end = cut == std::string_view::npos ? list.size() : cut;
        std::size_t first = start;
        std::size_t last = end;
        while (first < last && IsBlank(list[first]))
            ++first;
        while (last > first && IsBlank(list[last - 1]))
            --last;
        // The sizes are compared first because std::equal takes only the start of the second
        // range; an item shorter than the wanted text would otherwise be read past its end.
        if (last - first == wanted.size() &&
            std::equal(wanted.begin(), wanted.end(), list.begin() + static_cast<std::ptrdiff_t>(first),
                       [](char a, char b) { return a == LowerAscii(b); }))
            return true;
        if (cut == std::string_view::npos)
            return false;
        start = cut + 1;
    }
}

std::atomic<std::uint64_t> g_lastStamp{0};

// Stamps start at 1 and are never given twice in a run, so equal stamps mean the same record
// content, as in a copied entry. Relaxed order is enough: only the uniqueness of the number
// counts, and no other memory is published through it.
std::uint64_t NewStamp()
{
    return g_lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::wstring Widen(std::string_view bytes)
{
    return NsGlobal::ToCString(bytes.data(), bytes.size());
}

// Whether each ident lies between 0 and twice the count and none is taken twice: one pass over a table of
// them, for the idents this program hands out.
bool IdentsAreUniqueAndSmall(const std::vector<CHistoryFile*>& list)
{
    // For 3 entries the table has 7 places, for idents 0 to 6. A larger or negative ident gives
    // false even when it is unique; the caller then decides by sorting.
    std::vector<char> seen(2 * list.size() + 1, 0);
    for (const CHistoryFile* entry : list) {
        const int ident = entry->GetIdent();
        if (ident < 0 || static_cast<std::size_t>(ident) >= seen.size() || seen[static_cast<std::size_t>(ident)] != 0)
            return false;
        seen[static_cast<std::size_t>(ident)] = 1;
    }
    return true;
}

}  // namespace

// Free idents are handed out in rising order and are never an ident of the file, so one scan upward through
// the file's sorted idents serves every duplicate: n log n for the whole list, however many entries share an
// ident.
void CHistoryFile::MakeIdentsUnique(std::vector<CHistoryFile*>& list)
{
    // The cheap test first: a list that passes needs no sorting and no change. Every entry must be
    // non-null, here and below.
    if (IdentsAreUniqueAndSmall(list))
        return;
    std::vector<int> taken;
    taken.reserve(list.size());
    for (const CHistoryFile* entry : list)
        taken.push_back(entry->GetIdent());
    std::sort(taken.begin(), taken.end());
    if (std::adjacent_find(taken.begin(), taken.end()) == taken.end())
        return;
    // From here taken holds each ident once, and seen has one flag for each of them, at the same
    // index.
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    std::vector<bool> seen(taken.size(), false);
    // Idents 0, 3, 3, 1, 0 give taken = 0, 1, 3. The second 3 steps past 0 and 1 and gets 2; the
    // second 0 steps past 3 and gets 4. The result is 0, 3, 2, 1, 4.
    long long candidate = 0;
    // Negative idents are skipped, since new ones count up from 0. From here on *next is never
    // below candidate, which is what lets the inner loop test for equality alone.
    auto next = std::lower_bound(taken.begin(), taken.end(), 0);
    for (CHistoryFile* entry : list) {
        const int ident = entry->GetIdent();
        const auto at = static_cast<std::size_t>(std::lower_bound(taken.begin(), taken.end(), ident) - taken.begin());
        // The first entry with an ident keeps it; only the later ones are renumbered, so the order
        // of the list decides who changes.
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
        // Gives the entry a new stamp too, so a caller that remembers stamps must do so after this
        // method.
        entry->SetIdent(fresh);
    }
}

CHistoryFile::CHistoryFile() = default;

// The name and title are also kept as wide text, so their getters return them as given and need
// not decode the record. Texts not set here are empty in the record.
CHistoryFile::CHistoryFile(int ident, const std::wstring& name, const std::wstring& title,
                           const std::wstring& statistic, CSummaryType* summaryType, DATE created)
    : m_summaryType(summaryType), m_nameGiven(name), m_hasNameGiven(true), m_titleWide(title), m_hasTitleWide(true)
{
    NsGlobal::Trace(L"CHistoryFile::CHistoryFile");
    // Parts only holds views, so these strings must live until SetRecord has copied them.
    const std::string nameBytes = NsGlobal::ToStdString(name);
    const std::string titleBytes = NsGlobal::ToStdString(title);
    const std::string statisticBytes = NsGlobal::ToStdString(statistic);
    Parts parts;
    parts.ident = ident;
    parts.created = created;
    parts.texts[Name] = nameBytes;
    parts.texts[Title] = titleBytes;
    parts.texts[Statistic] = statisticBytes;
    SetRecord(parts);
}

// Takes a snapshot of the summary: later changes to it do not reach the entry. The date is the
// time of this call, and the ident stays at the default of Parts.
CHistoryFile::CHistoryFile(CSummary& summary, const std::wstring& text)
    : m_summaryType(summary.GetSummaryType()), m_contentLoaded(true), m_nameGiven(summary.GetNameSource()),
      m_hasNameGiven(true), m_titleWide(summary.GetNameSource()), m_hasTitleWide(true)
{
    NsGlobal::Trace(L"CHistoryFile::CHistoryFile");
    const std::string structure = summary.GetStructure();
    // The order must be that of the Text values, as the loop below assigns by index. A text moved
    // here without moving its value would land in another field.
    const std::string bytes[TextCount] = {
        NsGlobal::CleanUtf8(structure.data(), structure.size()),
        NsGlobal::ToStdString(m_nameGiven),
        NsGlobal::ToStdString(m_titleWide),
        NsGlobal::ToStdString(summary.GetStatistic()),
        NsGlobal::ToStdString(text),
        NsGlobal::ToStdString(summary.GetConceptsString()),
        NsGlobal::ToStdString(summary.GetNamedEntitiesString()),
    };
    // Filled completely before the views are taken: a push_back after that could move the strings
    // and leave the views pointing at freed memory.
    std::vector<std::string> topics;
    for (const std::string& topic : summary.GetTopics())
        topics.push_back(NsGlobal::CleanUtf8(topic.data(), topic.size()));
    Parts parts;
    parts.summarySize = static_cast<std::uint32_t>(summary.GetSummarySize());
    parts.totalItems = static_cast<std::uint32_t>(summary.GetTotalItems());
    parts.created = NsGlobal::OleDateNow();
    for (int i = 0; i < TextCount; ++i)
        parts.texts[i] = bytes[i];
    parts.topics.assign(topics.begin(), topics.end());
    SetRecord(parts);
}

// Only an entry without a summary type may be copied this way; TakeFields leaves that member out,
// so the copy starts with its default. The record's bytes are shared, not duplicated.
CHistoryFile::CHistoryFile(const CHistoryFile& other)
{
    NsGlobal::Trace(L"CHistoryFile::CHistoryFile");
    NsGlobal::Assert(other.m_summaryType == nullptr, __LINE__, "CHistoryFile::CHistoryFile", kSourceFile);
    TakeFields(other);
}

CHistoryFile& CHistoryFile::operator=(const CHistoryFile& other)
{
    NsGlobal::Trace(L"CHistoryFile::operator =");
    if (this == &other)
        return *this;
    // The other's record with this entry's own structure, which it keeps as it would be written.
    const std::string structure(TextOf(Structure));
    const std::string ownStructure =
        IsWrittenAsItIs() ? structure : NsGlobal::CleanUtf8(structure.data(), structure.size());
    TakeFields(other);
    // TakeFields does not carry the summary type, so assignment has to do it here.
    m_summaryType = other.m_summaryType;
    // When both structures are equal, no record is built, and the entry keeps sharing the other's
    // bytes and its stamp. When they differ, SetText gives it a record and a stamp of its own.
    if (ownStructure != TextOf(Structure))
        SetText(Structure, ownStructure);
    return *this;
}

void CHistoryFile::TakeFields(const CHistoryFile& other)
{
    // m_record points into the block that m_bytes keeps alive, so the two must be taken together.
    // Sharing works because a setter never writes into a block; it replaces it with a new one.
    m_bytes = other.m_bytes;
    m_record = other.m_record;
    m_recordSize = other.m_recordSize;
    std::copy(std::begin(other.m_textAt), std::end(other.m_textAt), std::begin(m_textAt));
    std::copy(std::begin(other.m_textSize), std::end(other.m_textSize), std::begin(m_textSize));
    m_topicsAt = other.m_topicsAt;
    m_topicCount = other.m_topicCount;
    m_ident = other.m_ident;
    m_summarySize = other.m_summarySize;
    m_totalItems = other.m_totalItems;
    m_created = other.m_created;
    m_contentLoaded = other.m_contentLoaded;
    m_nameGiven = other.m_nameGiven;
    m_hasNameGiven = other.m_hasNameGiven;
    m_titleWide = other.m_titleWide;
    m_hasTitleWide = other.m_hasTitleWide;
    m_topics = other.m_topics;
    m_topicsRead = other.m_topicsRead;
    m_form = other.m_form;
    m_stamp = other.m_stamp;
}

CHistoryFile::~CHistoryFile() = default;

// The view points into the current record and ends with it: do not hold one across a setter, Load
// or an assignment. It may contain zero bytes or ill-formed UTF-8 when the record came from a
// file.
std::string_view CHistoryFile::TextOf(Text text) const
{
    return std::string_view(reinterpret_cast<const char*>(m_record) + m_textAt[text], m_textSize[text]);
}

// Views into the record, nothing copied, so the result is valid only as long as the record is.
CHistoryFile::Parts CHistoryFile::GetParts() const
{
    Parts parts;
    parts.ident = m_ident;
    parts.summarySize = static_cast<std::uint32_t>(m_summarySize);
    parts.totalItems = static_cast<std::uint32_t>(m_totalItems);
    parts.created = m_created;
    for (int i = 0; i < TextCount; ++i)
        parts.texts[i] = TextOf(static_cast<Text>(i));
    // Only the start of the topics is stored, so they are walked one after another, each read
    // moving offset on. The results are not checked because ReadRecord has already read the same
    // fields successfully.
    std::uint32_t offset = m_topicsAt;
    const TlvBytes record(m_record, m_recordSize);
    for (std::uint32_t i = 0; i < m_topicCount; ++i) {
        const std::uint8_t* data = nullptr;
        std::uint32_t length = 0;
        NsGlobal::TlvReadInPlace(record, offset, TlvTagString, data, length);
        parts.topics.emplace_back(reinterpret_cast<const char*>(data), length);
    }
    return parts;
}

std::size_t CHistoryFile::RecordSizeOf(const Parts& parts)
{
    // The fixed part (version, signature, ident, sizes, date), the texts and the topic count, each field with its
    // head, and the topics.
    std::size_t size = 60 + 8 * (TextCount + 1);
    for (const std::string_view& text : parts.texts)
        size += text.size();
    for (const std::string_view& topic : parts.topics)
        size += 8 + topic.size();
    return size;
}

// The size of what Save would append, not always that of the record held: cleaning can change the
// length of texts.
std::size_t CHistoryFile::GetRecordSize() const
{
    if (IsWrittenAsItIs())
        return m_recordSize;
    std::vector<std::string> kept;
    return RecordSizeOf(GetWrittenParts(kept));
}

// Builds the whole record in a new buffer and only then drops the old one, which is why the parts
// may be views into the entry's own present record. The wide name and title and the list of topics
// are not touched; a caller that changes one of those updates its cached form itself.
void CHistoryFile::SetRecord(const Parts& parts)
{
    auto bytes = std::make_shared<TlvBuffer>();
    bytes->reserve(RecordSizeOf(parts));
    NsGlobal::TlvWriteUInt(kRecordVersion, *bytes);
    NsGlobal::TlvWriteShortBytes(reinterpret_cast<const std::uint8_t*>(kSignature),
                                 static_cast<std::uint8_t>(kSignatureLength), *bytes);
    NsGlobal::TlvWriteInt(parts.ident, *bytes);
    NsGlobal::TlvWriteUInt(parts.summarySize, *bytes);
    NsGlobal::TlvWriteUInt(parts.totalItems, *bytes);
    NsGlobal::TlvWriteDouble(parts.created, *bytes);
    for (const std::string_view& text : parts.texts)
        NsGlobal::TlvWriteString(text, *bytes);
    NsGlobal::TlvWriteUInt(static_cast<std::uint32_t>(parts.topics.size()), *bytes);
    for (const std::string_view& topic : parts.topics)
        NsGlobal::TlvWriteString(topic, *bytes);
    // The record just written is read back for its places: it always can be.
    std::uint32_t offset = 0;
    const TlvBytes record(*bytes);
    const int read = ReadRecord(record, offset, std::move(bytes));
    NsGlobal::Assert(read == 0, __LINE__, "CHistoryFile::SetRecord", kSourceFile);
    // Set without looking at the texts, so callers must pass only text that is already in its
    // written form, as GetWrittenParts and the conversions in the setters give it.
    m_form = Form::AsItIs;
    m_stamp = NewStamp();
}

// Goes through GetWrittenParts so that the other texts are in their written form as well, which
// SetRecord relies on.
void CHistoryFile::SetText(Text text, const std::string& bytes)
{
    std::vector<std::string> kept;
    Parts parts = GetWrittenParts(kept);
    parts.texts[text] = bytes;
    SetRecord(parts);
}

// Reads one record at offset. On success offset moves behind it; on failure the result is -1, and
// neither offset nor the entry has changed, since everything goes to local variables first. With
// shared given, the entry points into the caller's bytes and keeps them alive through it; with
// null it copies the record.
int CHistoryFile::ReadRecord(TlvBytes buffer, std::uint32_t& offset, const std::shared_ptr<const void>& shared)
{
    std::uint32_t at = offset;
    std::uint32_t version = 0;
    // A newer version is refused before anything else of the record is interpreted.
    if (NsGlobal::TlvReadUInt(buffer, at, version) != 0 || version > kRecordVersion)
        return -1;
    const std::uint8_t* signature = nullptr;
    std::uint32_t signatureLength = 0;
    if (NsGlobal::TlvReadInPlace(buffer, at, TlvTagShortBytes, signature, signatureLength) != 0 ||
        signatureLength != kSignatureLength || std::memcmp(signature, kSignature, kSignatureLength) != 0)
        return -1;
    std::int32_t ident = 0;
    std::uint32_t summarySize = 0;
    std::uint32_t totalItems = 0;
    double created = 0;
    if (NsGlobal::TlvReadInt(buffer, at, ident) != 0 || NsGlobal::TlvReadUInt(buffer, at, summarySize) != 0 ||
        NsGlobal::TlvReadUInt(buffer, at, totalItems) != 0 || NsGlobal::TlvReadDouble(buffer, at, created) != 0)
        return -1;
    // Places are counted from the start of the record, not of the buffer: with the record at
    // offset 100, a text at 160 gets place 60. That is why they stay right when the record is
    // copied elsewhere.
    const std::uint8_t* const start = buffer.data + offset;
    std::uint32_t textAt[TextCount];
    std::uint32_t textSize[TextCount];
    for (int i = 0; i < TextCount; ++i) {
        const std::uint8_t* data = nullptr;
        std::uint32_t length = 0;
        if (NsGlobal::TlvReadInPlace(buffer, at, TlvTagString, data, length) != 0)
            return -1;
        // An empty text lies just behind its field's head.
        textAt[i] = static_cast<std::uint32_t>((length != 0 ? data : buffer.data + at) - start);
        textSize[i] = length;
    }
    std::uint32_t count = 0;
    if (NsGlobal::TlvReadUInt(buffer, at, count) != 0)
        return -1;
    const std::uint32_t topicsAt = at - offset;
    // Nothing is reserved from the count, so a count larger than the buffer can hold just fails at
    // the first topic that is not there.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* data = nullptr;
        std::uint32_t length = 0;
        if (NsGlobal::TlvReadInPlace(buffer, at, TlvTagString, data, length) != 0)
            return -1;
    }
    // The record can be read: the entry takes it, in the shared bytes or as a copy of its own.
    const std::uint32_t size = at - offset;
    if (shared != nullptr) {
        m_bytes = shared;
        m_record = start;
    } else {
        // The pointer is taken before the move, as copy is empty after it; moving the shared
        // pointer does not move the bytes.
        auto copy = std::make_shared<TlvBuffer>(start, start + size);
        m_record = copy->data();
        m_bytes = std::move(copy);
    }
    m_recordSize = size;
    std::copy(std::begin(textAt), std::end(textAt), std::begin(m_textAt));
    std::copy(std::begin(textSize), std::end(textSize), std::begin(m_textSize));
    m_topicsAt = topicsAt;
    m_topicCount = count;
    m_ident = ident;
    m_summarySize = static_cast<int>(summarySize);
    m_totalItems = static_cast<int>(totalItems);
    m_created = created;
    // Whether its texts are written back as they are is found out when it is first written.
    m_form = version == kRecordVersion ? Form::Unchecked : Form::Rewritten;
    // Also new when the same bytes are read a second time: a stamp tells records apart within this
    // run, not by their content.
    m_stamp = NewStamp();
    offset = at;
    return 0;
}

// Looks at the texts once and remembers the answer in m_form, so a const call may write that
// member. Loading a large history thus does not pay for checking it.
bool CHistoryFile::IsWrittenAsItIs() const
{
    if (m_form == Form::Unchecked) {
        bool clean = true;
        const Parts parts = GetParts();
        for (const std::string_view& text : parts.texts)
            clean = clean && NsGlobal::IsCleanUtf8(text.data(), text.size());
        for (const std::string_view& topic : parts.topics)
            clean = clean && NsGlobal::IsCleanUtf8(topic.data(), topic.size());
        m_form = clean ? Form::AsItIs : Form::Rewritten;
    }
    return m_form == Form::AsItIs;
}

// The parts as Save writes them. They may be views into kept or into the record, so both must
// outlive the result.
CHistoryFile::Parts CHistoryFile::GetWrittenParts(std::vector<std::string>& kept) const
{
    Parts parts = GetParts();
    if (IsWrittenAsItIs())
        return parts;
    // As the texts were read into wide text and written back: up to the first zero, an ill-formed part as
    // U+FFFD.
    kept.clear();
    // Reserved for every text and topic at once, because the views point into these strings. A
    // short string keeps its bytes inside the object, so growing the vector would leave earlier
    // views dangling.
    kept.reserve(TextCount + parts.topics.size());
    for (std::string_view& text : parts.texts) {
        kept.push_back(NsGlobal::CleanUtf8(text.data(), text.size()));
        text = kept.back();
    }
    for (std::string_view& topic : parts.topics) {
        kept.push_back(NsGlobal::CleanUtf8(topic.data(), topic.size()));
        topic = kept.back();
    }
    return parts;
}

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
    return Widen(TextOf(Concepts));
}

std::wstring CHistoryFile::GetNamedEntitiesString() const
{
    NsGlobal::Trace(L"CHistoryFile::GetNamedEntitiesString");
    if (!m_contentLoaded)
        LoadContent();
    return Widen(TextOf(NamedEntities));
}

// Topics "a" and "b" give "a, b"; no topics give an empty text.
std::wstring CHistoryFile::GetTopicsString() const
{
    std::wstring text;
    const std::vector<std::string>& topics = GetTopics();
    for (std::size_t i = 0; i < topics.size(); ++i) {
        if (i != 0)
            text += L", ";
        text += NsGlobal::ToCString(topics[i]);
    }
    return text;
}

std::wstring CHistoryFile::GetName() const
{
    NsGlobal::Trace(L"CHistoryFile::GetName");
    // A name given to a constructor is returned exactly as it was given; after Load it is decoded
    // from the record on each call.
    return m_hasNameGiven ? m_nameGiven : Widen(TextOf(Name));
}

std::wstring CHistoryFile::GetStatistic() const
{
    NsGlobal::Trace(L"CHistoryFile::GetStatistic");
    return Widen(TextOf(Statistic));
}

std::wstring CHistoryFile::GetText() const
{
    NsGlobal::Trace(L"CHistoryFile::GetText");
    if (!m_contentLoaded)
        LoadContent();
    return Widen(TextOf(Body));
}

std::wstring CHistoryFile::GetTitle() const
{
    NsGlobal::Trace(L"CHistoryFile::GetTitle");
    // Decoded at the first call and kept. SetTitle replaces the kept text and Load discards it, so
    // it never outlives the title it was made from.
    if (!m_hasTitleWide) {
        m_titleWide = Widen(TextOf(Title));
        m_hasTitleWide = true;
    }
    return m_titleWide;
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

// Sets three texts with one new record and one new stamp, where three calls of SetText would build
// the record three times.
void CHistoryFile::SetContent(const std::wstring& text, const std::wstring& concepts,
                              const std::wstring& namedEntities)
{
    NsGlobal::Trace(L"CHistoryFile::SetContent");
    const std::string bytes[3] = {NsGlobal::ToStdString(text), NsGlobal::ToStdString(concepts),
                                  NsGlobal::ToStdString(namedEntities)};
    std::vector<std::string> kept;
    Parts parts = GetWrittenParts(kept);
    parts.texts[Body] = bytes[0];
    parts.texts[Concepts] = bytes[1];
    parts.texts[NamedEntities] = bytes[2];
    SetRecord(parts);
    m_contentLoaded = true;
}

// The record gets the cleaned topics while m_topics keeps them as given, so GetTopics returns the
// given ones until the entry is loaded again.
void CHistoryFile::SetTopics(const std::vector<std::string>& topics)
{
    std::vector<std::string> recorded;
    recorded.reserve(topics.size());
    for (const std::string& topic : topics)
        recorded.push_back(NsGlobal::CleanUtf8(topic.data(), topic.size()));
    std::vector<std::string> kept;
    Parts parts = GetWrittenParts(kept);
    parts.topics.assign(recorded.begin(), recorded.end());
    SetRecord(parts);
    m_topics = topics;
    m_topicsRead = true;
}

// The reference is to a member: a later SetTopics, Load or assignment changes what it shows.
const std::vector<std::string>& CHistoryFile::GetTopics() const
{
    if (!m_topicsRead) {
        m_topics.clear();
        for (const std::string_view& topic : GetParts().topics)
            m_topics.push_back(NsGlobal::CleanUtf8(topic.data(), topic.size()));
        m_topicsRead = true;
    }
    return m_topics;
}

void CHistoryFile::SetTotalItemsCount(int count)
{
    std::vector<std::string> kept;
    Parts parts = GetWrittenParts(kept);
    // Stored unsigned and turned back into an int by ReadRecord: -1 is written as 4294967295 and
    // read as -1 again.
    parts.totalItems = static_cast<std::uint32_t>(count);
    SetRecord(parts);
}

void CHistoryFile::SetSummarySize(int size)
{
    std::vector<std::string> kept;
    Parts parts = GetWrittenParts(kept);
    parts.summarySize = static_cast<std::uint32_t>(size);
    SetRecord(parts);
}

void CHistoryFile::SetIdent(int ident)
{
    NsGlobal::Trace(L"CHistoryFile::SetIdent");
    std::vector<std::string> kept;
    Parts parts = GetWrittenParts(kept);
    // The ident is part of the record, so even this small change builds it anew, and the store
    // then sees the entry as changed here.
    parts.ident = ident;
    SetRecord(parts);
}

void CHistoryFile::SetTitle(const std::wstring& title)
{
    NsGlobal::Trace(L"CHistoryFile::SetTitle");
    SetText(Title, NsGlobal::ToStdString(title));
    m_titleWide = title;
    m_hasTitleWide = true;
}

bool CHistoryFile::HasConcept(const std::wstring& text) const
{
    return ListHasItem(TextOf(Concepts), text);
}

bool CHistoryFile::HasNamedEntity(const std::wstring& text) const
{
    return ListHasItem(TextOf(NamedEntities), text);
}

void CHistoryFile::SetStructure(const std::wstring& structure)
{
    SetText(Structure, NsGlobal::ToStdString(structure));
}

std::wstring CHistoryFile::GetStructure() const
{
    return Widen(TextOf(Structure));
}

// Appends the record to the buffer and leaves the entry as it is, stamp included, so saving does
// not make an entry look changed.
int CHistoryFile::Save(TlvBuffer& buffer) const
{
    if (IsWrittenAsItIs()) {
        buffer.insert(buffer.end(), m_record, m_record + m_recordSize);
        return 0;
    }
    // The record to write is built in a temporary entry. SetRecord marks that one as written as it
    // is, so the call below takes the branch above and goes no deeper.
    CHistoryFile written;
    std::vector<std::string> kept;
    written.SetRecord(GetWrittenParts(kept));
    return written.Save(buffer);
}

int CHistoryFile::Load(TlvBytes buffer, std::uint32_t& offset)
{
    // No shared owner is passed, so the entry copies its record and the buffer may go once this
    // returns.
    if (ReadRecord(buffer, offset, nullptr) != 0)
        return -1;
    // Name, title and topics are read from the new record when asked for.
    m_hasNameGiven = false;
    m_hasTitleWide = false;
    m_topicsRead = false;
    return 0;
}

// Null entries are skipped, in both loops. The sizes are added up first so that the buffer grows
// at most once.
int CHistoryFile::SaveAll(const std::vector<CHistoryFile*>& list, TlvBuffer& buffer)
{
    std::size_t size = buffer.size();
    for (const CHistoryFile* entry : list) {
        if (entry != nullptr)
            size += entry->GetRecordSize();
    }
    buffer.reserve(size);
    for (const CHistoryFile* entry : list) {
        if (entry != nullptr)
            entry->Save(buffer);
    }
    return 0;
}

// Reads records from a given offset until one cannot be read, and returns where that was: the end
// of the buffer, the start of a cut or damaged record, or where a stop was noticed. The caller has
// to tell these apart. The entries put into the list belong to the caller.
std::uint32_t CHistoryFile::ReadRecords(TlvBytes buffer, std::vector<CHistoryFile*>* list,
                                        const std::shared_ptr<const void>& shared,
                                        const std::atomic<bool>* stop, std::uint32_t from)
{
    std::uint32_t offset = from;
    for (std::size_t count = 0;; ++count) {
        // A look at stop now and then is enough: a record takes well under a microsecond.
        if (stop != nullptr && count % 256 == 0 && stop->load(std::memory_order_relaxed))
            return offset;
        std::unique_ptr<CHistoryFile> entry(new CHistoryFile());
        if (entry->ReadRecord(buffer, offset, shared) != 0)
            return offset;
        // Without a list the entry is deleted at the end of each round, and only the offset
        // counts.
        if (list != nullptr)
            list->push_back(entry.release());
    }
}

// The set is sorted, so one pass finds the first gap: with -2, 0, 1 and 3 taken, -2 is skipped, 0
// and 1 move the candidate to 2, and 3 ends the search with 2.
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

std::uint32_t CHistoryFile::GetReadableSize(TlvBytes buffer)
{
    return ReadRecords(buffer, nullptr);
}

// An unreadable rest is logged but still gives 0; a caller that must know compares readBytes with
// the size. New entries are added behind those already in the list, and the idents are made unique
// over all of them.
int CHistoryFile::LoadAll(TlvBytes buffer, std::vector<CHistoryFile*>& list, std::uint32_t* readBytes)
{
    const std::uint32_t offset = ReadRecords(buffer, &list);
    if (offset < buffer.size) {
        GetLog()->Error("Cannot read history record at offset '" + std::to_string(offset) + "': '" +
                        std::to_string(buffer.size - offset) + "' bytes of the history file are not loaded.");
    }
    MakeIdentsUnique(list);
    if (readBytes != nullptr)
        *readBytes = offset;
    return 0;
}

namespace {

// The file is written in pieces of a megabyte, and read in pieces small enough that their records are read
// while the processor's cache still holds them.
constexpr std::size_t kPieceSize = 1 << 20;
constexpr std::size_t kReadPiece = 1 << 18;

// The record an entry writes.
TlvBuffer RecordOf(const CHistoryFile& entry)
{
    TlvBuffer bytes;
    entry.Save(bytes);
    return bytes;
}

}  // namespace

// The file as the store last read or wrote it.
struct CHistoryStore::FileState {
    // Not known: the file could not be read. Whatever it holds then counts as another program's.
    bool unknown = false;
    // Also false when the file could not be examined after a save. A file with content then counts
    // as changed, and the next save reads it again.
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    // The ident and the stamp of each entry as the file held it.
    std::vector<std::pair<int, std::uint64_t>> stamps;

    // Whether the file now is still the one remembered (a missing one counts as an empty one).
    bool IsSame(const struct stat& now) const
    {
        if (unknown)
            return false;
        // Save creates a missing file before it compares, so the empty file it has just made must
        // not look like another program's work.
        if (!exists)
            return now.st_size == 0;
        // Device and inode notice a file put in the place of the old one; size and modification
        // time, down to the nanosecond, notice one written in place.
        return now.st_dev == device && now.st_ino == inode && now.st_size == size &&
               now.st_mtim.tv_sec == modified.tv_sec && now.st_mtim.tv_nsec == modified.tv_nsec;
    }
};

CHistoryStore::CHistoryStore(const std::string& path) : m_path(path) {}

// Defined here and not in the class, as FileState is a complete type only from this point on.
CHistoryStore::~CHistoryStore() = default;

CHistoryStore::CHistoryStore(CHistoryStore&&) noexcept = default;

CHistoryStore& CHistoryStore::operator=(CHistoryStore&&) noexcept = default;

// A null file stands for a missing one. Call it only when the entries have their final idents and
// stamps, since later comparisons rest on these pairs.
void CHistoryStore::Remember(const struct stat* file, const std::vector<const CHistoryFile*>& entries)
{
    auto state = std::make_unique<FileState>();
    if (file != nullptr) {
        state->exists = true;
        state->device = file->st_dev;
        state->inode = file->st_ino;
        state->size = file->st_size;
        state->modified = file->st_mtim;
    }
    state->stamps.reserve(entries.size());
    for (const CHistoryFile* entry : entries)
        state->stamps.emplace_back(entry->GetIdent(), entry->GetStamp());
    m_known = std::move(state);
}

// Decides for each record of the changed file whether it is kept. written starts as the list and
// gets the other program's entries; outside gets those same entries, which the caller then owns.
// The list itself is not altered, and an entry missing from the file but still in the list is
// written again. m_known must be set.
void CHistoryStore::MergeOutside(const TlvBuffer& original, const std::vector<CHistoryFile*>& list,
                                 std::vector<const CHistoryFile*>& written, std::vector<CHistoryFile*>& outside) const
{
    std::vector<CHistoryFile*> theirs;
    CHistoryFile::LoadAll(original, theirs);
    std::map<int, const CHistoryFile*> listed;
    // Holds the idents of the list, of the file and of the last known state together, so that a
    // new ident is not one that an entry deleted here had.
    std::set<int> taken;
    for (const CHistoryFile* entry : list) {
        listed.emplace(entry->GetIdent(), entry);
        taken.insert(entry->GetIdent());
    }
    for (const CHistoryFile* entry : theirs)
        taken.insert(entry->GetIdent());
    // Empty when the last load failed, so every record in the file then counts as new and is kept.
    const std::map<int, std::uint64_t> known(m_known->stamps.begin(), m_known->stamps.end());
    for (const auto& record : known)
        taken.insert(record.first);

    std::size_t added = 0;
    std::size_t replaced = 0;
    for (CHistoryFile* entry : theirs) {
        const int ident = entry->GetIdent();
        const auto before = known.find(ident);
        if (before == known.end()) {
            // Written by the other program: it joins the list, under an ident of its own.
            if (listed.count(ident) != 0) {
                // With 0 and 1 known, this program and the other may both have added an entry 2.
                // The list's keeps 2, and the other program's gets 3.
                const int free = CHistoryFile::SmallestFreeIdent(taken);
                taken.insert(free);
                entry->SetIdent(free);
            }
            written.push_back(entry);
            outside.push_back(entry);
            ++added;
            continue;
        }
        const auto mine = listed.find(ident);
        // The list's entry as the file held it (its stamp unchanged), and the other program's record differs
        // from it: changed by the other program only, whose content is kept.
        if (mine != listed.end() && mine->second->GetStamp() == before->second &&
            RecordOf(*entry) != RecordOf(*mine->second)) {
            // Put at the same place, so the order in the file stays. The ident is the same, which
            // is how the caller finds the entry of its list that this one supersedes.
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

// Adds the file's entries to the list, which owns nothing of them on failure: the list is changed
// only at the very end. A missing file gives 0 and no entries; a failure or a stop gives -1 and a
// reason in err.
int CHistoryStore::Load(std::vector<CHistoryFile*>& list, std::string& err, const std::atomic<bool>* stop)
{
    int fd = -1;
    std::string reason;
    if (NsGlobal::OpenFileRead(m_path, fd, reason) != 0) {
        // Before the first summary is kept there is no file: the history is empty, nothing went wrong.
        struct stat st;
        // lstat does not follow links, so a link that leads nowhere is reported as an error and
        // not taken for an empty history.
        if (lstat(m_path.c_str(), &st) != 0 && errno == ENOENT) {
            Remember(nullptr, {});
            return 0;
        }
        return Unreadable("Cannot open history: " + reason, err);
    }
    // The file as it is before it is read: a change made while it is read is a change since.
    struct stat file {};
    if (fstat(fd, &file) != 0) {
        // The text of the error is fetched before the file is closed, as closing may change errno.
        const std::string why = NsGlobal::ToStdString(NsGlobal::GetLastErrorString());
        NsGlobal::CloseFile(fd);
        return Unreadable("Cannot load history: " + why, err);
    }
    // The entries share the file's bytes, read whole: piece by piece, each piece's records read while its bytes
    // are fresh in the processor's cache.
    // The block is not cleared first: each piece is read into it before anything looks at it.
    const std::size_t size = static_cast<std::size_t>(file.st_size);
    const std::shared_ptr<std::uint8_t> block(new std::uint8_t[std::max<std::size_t>(size, 1)],
                                              std::default_delete<std::uint8_t[]>());
    std::uint8_t* const bytes = block.get();
    // Each entry holds a share of this block, so the whole file's bytes stay in memory while even
    // one entry still uses its loaded record. An entry that is changed moves to a record of its
    // own.
    const std::shared_ptr<const void> shared = block;
    std::vector<CHistoryFile*> entries;
    const auto drop = [&entries] {
        for (CHistoryFile* entry : entries)
            delete entry;
    };
    std::uint32_t readBytes = 0;
    for (std::size_t filled = 0; filled < size;) {
        // Stopping counts as a failed load: with only part of the entries known, the store must
        // not take the file's content as read.
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            drop();
            NsGlobal::CloseFile(fd);
            return Unreadable("Cannot load history: the load was stopped", err);
        }
        const ssize_t n = read(fd, bytes + filled, std::min(kReadPiece, size - filled));
        // A signal interrupted the read before any byte came, so the same piece is asked for
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;  // the file ended early: it shrank while being read
            const std::string why = NsGlobal::ToStdString(NsGlobal::GetLastErrorString());
            drop();
            NsGlobal::CloseFile(fd);
            return Unreadable("Cannot load history: Cannot read whole file: " + why, err);
        }
        filled += static_cast<std::size_t>(n);
        // Only the filled bytes are shown to the reader. A record cut by the end of a piece fails
        // and is tried again with more bytes: if the first piece ends at 262144 within a record
        // that starts at 262000, the next round begins at 262000.
        readBytes = CHistoryFile::ReadRecords(TlvBytes(bytes, filled), &entries, shared, stop, readBytes);
    }
    NsGlobal::CloseFile(fd);
    // Asked once more because a stop during the last piece also leaves readBytes short, and the
    // rest would then be taken for an unreadable tail.
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
        drop();
        return Unreadable("Cannot load history: the load was stopped", err);
    }
    if (readBytes < size) {
        GetLog()->Error("Cannot read history record at offset '" + std::to_string(readBytes) + "': '" +
                        std::to_string(size - readBytes) + "' bytes of the history file are not loaded.");
    }
    // Before Remember, as renumbering changes both idents and stamps; remembered earlier, the
    // entries would look changed at the next save.
    CHistoryFile::MakeIdentsUnique(entries);
    // An unread tail makes the next Save keep a copy of the file before writing it without those
    // bytes.
    m_tail = readBytes < size ? Tail::Unread : Tail::None;
    Remember(&file, std::vector<const CHistoryFile*>(entries.begin(), entries.end()));
    list.insert(list.end(), entries.begin(), entries.end());
    return 0;
}

int CHistoryStore::Unreadable(const std::string& why, std::string& err)
{
    // What the file holds is not known: a later save reads it again and keeps its entries (see MergeOutside),
    // never writing the list over entries it could not read.
    m_known = std::make_unique<FileState>();
    // IsSame is false from now on, which sends the next save through the merge.
    m_known->unknown = true;
    err = why;
    return -1;
}

// For a caller that does not need the other program's entries: they are in the file, but their
// objects are deleted here. A caller that goes on saving its list takes them through the other
// overload, since a later save writes the list it is given.
int CHistoryStore::Save(const std::vector<CHistoryFile*>& list, std::string& err)
{
    std::vector<CHistoryFile*> outside;
    const int result = Save(list, outside, err);
    for (CHistoryFile* entry : outside)
        delete entry;
    return result;
}

// Looks at the file, keeps a copy of unreadable bytes, merges, and only then writes. The result is
// -1 when the file cannot be opened and -2 when it cannot be read, copied or written; outside gets
// entries only on success, and they belong to the caller.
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
    // m_known is null until the first load or save; such a store has nothing to compare with and
    // merges nothing.
    const bool changed = m_known != nullptr && fstat(fd, &now) == 0 && !m_known->IsSame(now);
    TlvBuffer original;
    if (m_tail != Tail::None || changed) {
        bool kept = NsGlobal::ReadWholeFile(fd, original, reason) == 0;
        // Bytes that are not readable as records would be lost in the rewrite, so they are copied
        // first. Should reading or copying fail, the save is given up before the file is touched.
        if (kept && CHistoryFile::GetReadableSize(original) < original.size())
            kept = KeepBackup(original, reason) == 0;
        if (!kept) {
            NsGlobal::CloseFile(fd);
            err = "Cannot write to history: " + reason;
            return -2;
        }
    }
    // Does not own its entries: they belong to the list or to found, and both must last until the
    // file is written and remembered.
    std::vector<const CHistoryFile*> written(list.begin(), list.end());
    std::vector<CHistoryFile*> found;
    if (changed)
        MergeOutside(original, list, written, found);
    // The records go out in pieces of about a megabyte, one buffer for all: no copy of the whole history is
    // made in memory.
    const auto produce = [&written](const NsGlobal::FilePiece& put) {
        TlvBuffer piece;
        piece.reserve(kPieceSize);
        for (const CHistoryFile* entry : written) {
            entry->Save(piece);
            // Tested after a whole entry is added, so a piece may exceed a megabyte and a record
            // is never split between two. clear keeps the memory for the next piece.
            if (piece.size() >= kPieceSize) {
                if (!put(piece.data(), piece.size()))
                    return false;
                piece.clear();
            }
        }
        return piece.empty() || put(piece.data(), piece.size());
    };
    if (NsGlobal::RewriteFile(fd, produce, reason) != 0) {
        NsGlobal::CloseFile(fd);
        // m_known and m_tail are left as they were, so the next save compares with the same
        // earlier state and merges again if needed.
        for (CHistoryFile* entry : found)
            delete entry;
        err = "Cannot write to history: " + reason;
        return -2;
    }
    m_tail = Tail::None;
    struct stat file {};
    // Taken from the still open file after the writing, so the remembered size and time are those
    // of this save and the next one does not mistake it for another program's.
    Remember(fstat(fd, &file) == 0 ? &file : nullptr, written);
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
    // A temporary file left by an interrupted run would make the exclusive open below fail.
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // The message is built first, because close and unlink may change errno.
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
        // A write may take fewer bytes than asked, so it goes on from what is done; an interrupted
        // one is repeated.
        const ssize_t n = write(fd, original.data() + done, original.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail("Cannot write history backup: ");
        done += static_cast<std::size_t>(n);
    }
    // The bytes are brought to the disk before the backup gets its name; otherwise a crash could
    // leave a complete name with incomplete content.
    if (fsync(fd) != 0)
        return fail("Cannot write history backup: ");
    // Unlike rename, link fails when the name exists. If a backup appeared since the check above,
    // it stays and counts as success.
    if (link(temporary.c_str(), backup.c_str()) != 0 && errno != EEXIST)
        return fail("Cannot write history backup: ");
    close(fd);
    unlink(temporary.c_str());
    GetLog()->Info("History file kept as '" + backup + "' before its unread records are dropped.");
    return 0;
}

namespace NsGlobal {

// Gives the path only. CHistoryStore takes its path from its caller, so a store can be used on
// another file.
std::string GetHistoryFilePath()
{
    return GetProgramFilePath(ProgramFolder::Data, "quillet_history.bin");
}

}  // namespace NsGlobal
