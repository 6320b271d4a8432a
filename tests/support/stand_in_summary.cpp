/*
 * Builds a "summaryResult" XML document from plain text by counting words. BuildSummaryResult
 * cleans the text, splits it into sentences and words, and derives the rest from those: sentence
 * weights, concepts from frequent words, entities from capitalised runs, topics from a word table.
 * ParseRequestOptions reads the JSON options into the SummaryRequest, whose lists raise sentence
 * weights, reorder the two trees and put topics first. ApplyReorder runs after the trees are built
 * and trimmed, so a reorder list can only affect nodes that survived. Ties are settled by name or
 * text position, which keeps the order of results fixed.
 */
#include "tests/support/stand_in_summary.h"

#include "tests/support/stand_in_text.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace StandIn {

namespace {

// Sentences past this cap are dropped while splitting, so they are missing from the word counts
// and from totalItemsCount too.
const std::size_t kMaxSentences = 20000;
const std::size_t kMaxSentenceBytes = 4000;
const std::size_t kMaxConcepts = 10;
const std::size_t kMaxSubConcepts = 3;
const std::size_t kMaxEntitiesPerType = 10;
// How many leading nodes are marked as selected when the request has no reorder list; with a list,
// ApplyReorder does the marking instead.
const std::size_t kSelectedConcepts = 3;
const std::size_t kSelectedEntitiesPerType = 3;
// Used when the request neither asks for a percentage nor gives a positive sentence count.
const int kDefaultSentences = 10;

// Entries are lower case because callers lower a word before the lookup. None is shorter than
// three letters: IsContentWord drops short words by length, and FindEntities tests "a" and "i"
// itself.
const char* const kStopWords[] = {
    "the", "and", "for", "with", "are", "was", "were", "been", "its", "this", "that", "these", "those", "from",
    "but", "not", "have", "has", "had", "she", "they", "you", "his", "her", "their", "our", "will", "would",
    "can", "could", "there", "which", "who", "what", "when", "where", "also", "than", "then", "into", "about",
    "more", "most", "all", "any", "some", "such", "one", "two", "after", "before", "over", "under", "out",
    "does", "did", "just", "may", "might", "must", "should", "very", "each", "other", "only", "said", "him",
    "them", "how", "why", "while", "because", "being", "through", "between", "both", "same", "own", "too",
    "here", "many", "much", "like", "your", "yours", "off", "upon", "onto", "again", "once", "every", "even",
    "still", "yet", "though", "since", "until", "within", "without", "whose", "whom", "shall", "ever", "never"};

// This list and the name lists up to kEvents are compared with a word's original spelling, so
// capitals matter: "March" is a month, "march" is not.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kOrgWords[] = {"Inc",   "Corp",     "Corporation", "Ltd",      "Company",    "University",
                                 "Bank",  "Institute", "Agency",     "Association", "Group",   "Council",
                                 "Ministry", "Committee", "Foundation", "Society"};
const char* const kPlaces[] = {"London", "Paris",  "Berlin",  "Tokyo",  "York",    "Europe",  "Asia",
                               "Africa", "America", "China",  "Japan",  "Germany", "France",  "England",
                               "Russia", "India",   "Canada", "Italy",  "Spain",   "Texas",   "California",
                               "Moscow", "Rome",    "Madrid", "Boston", "Chicago", "Sydney",  "Australia",
                               "Brazil", "Mexico",  "Ireland", "Scotland", "Wales", "Vienna", "Prague"};
const char* const kRegions[] = {"River", "Mountains", "Mountain", "Lake", "Sea", "Ocean", "Valley", "Island", "Bay"};
const char* const kNationalities[] = {"American", "British",  "French",   "German",  "Chinese",  "Japanese",
                                      "Russian",  "Italian",  "Spanish",  "Canadian", "Indian", "European",
                                      "Irish",    "Scottish", "Mexican",  "Brazilian", "Australian"};
const char* const kPositions[] = {"President", "Minister", "Director", "Professor", "Chairman", "Senator",
                                  "King",      "Queen",    "Chancellor", "Governor", "Mayor",   "General"};
const char* const kHonorifics[] = {"Mr", "Mrs", "Ms", "Dr", "Sir"};
const char* const kEvents[] = {"War", "Festival", "Olympics", "Cup", "Games", "Championship", "Summit",
                               "Conference", "Revolution", "Election"};
// Plural and lower case, matched against the lowered word after a number: "5 years" is a duration,
// "1 year" is not.
const char* const kDurationUnits[] = {"seconds", "minutes", "hours", "days", "weeks", "months", "years", "decades"};

// A lower-case word and the topic key its occurrences count towards. Words sharing a key add up,
// and only the exact word counts: "trains" adds nothing for "train".
struct TopicWord {
    const char* word;
    const char* key;
};
const TopicWord kTopicWords[] = {
    {"economy", "Economics.economics"},       {"market", "Economics.economics"},
    {"bank", "Economics.economics"},          {"inflation", "Economics.economics"},
    {"painting", "Entertainment.fine_arts"},  {"novel", "Entertainment.literature"},
    {"book", "Entertainment.literature"},     {"theatre", "Entertainment.performing_arts"},
    {"climate", "Environment.ecology"},       {"forest", "Environment.ecology"},
    {"earthquake", "Environment.natural_disasters"}, {"flood", "Environment.natural_disasters"},
    {"weather", "Environment.weather"},       {"rain", "Environment.weather"},
    {"heart", "Health.cardiovascular_system"}, {"hospital", "Health.healthcare"},
    {"doctor", "Health.healthcare"},          {"patients", "Health.healthcare"},
    {"drug", "Health.pharmaceuticals"},       {"food", "Lifestyle.food"},
    {"garden", "Lifestyle.gardening"},        {"travel", "Lifestyle.travels"},
    {"planet", "Science.astronomy"},          {"star", "Science.astronomy"},
    {"chemistry", "Science.chemistry"},       {"physics", "Science.physics"},
    {"school", "Social.education"},           {"students", "Social.education"},
    {"court", "Social.law"},                  {"law", "Social.law"},
    {"election", "Social.politics"},          {"government", "Social.politics"},
    {"football", "Sports.football"},          {"tennis", "Sports.racquet_sports"},
    {"energy", "Tech.energy"},                {"software", "Tech.information_technology"},
    {"computer", "Tech.information_technology"}, {"internet", "Tech.information_technology"},
    {"car", "Transport.automotive"},          {"aircraft", "Transport.aviation"},
    {"railway", "Transport.rail_transport"},  {"train", "Transport.rail_transport"},
    {"ship", "Transport.watercrafts"},
};

// Takes the array by reference so that its length is deduced and a list can grow without a count
// to update. The match is exact and case-sensitive.
template <std::size_t N>
bool InList(const char* const (&list)[N], const std::string& word)
{
    for (const char* item : list) {
        if (word == item)
            return true;
    }
    return false;
}

bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes from 0x80 up belong to multi-byte UTF-8 characters. Counting them as word bytes keeps
// accented and non-Latin words whole, though non-ASCII punctuation then sticks to its word as
// well.
bool IsWordByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80;
}

// Only A to Z change, so the result has the same length as the input and does not depend on the
// locale; other letters keep their case.
std::string Lower(const std::string& text)
{
    std::string out = text;
    for (char& c : out) {
        if (IsAsciiUpper(c))
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool AllDigits(const std::string& word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), IsAsciiDigit);
}

bool IsStopWord(const std::string& lower)
{
    return InList(kStopWords, lower);
}

// Expects a lowered word, as the stop words are lower case. The length is in bytes, so a
// two-letter word in a non-Latin script can still pass.
bool IsContentWord(const std::string& lower)
{
    return lower.size() >= 3 && !AllDigits(lower) && !IsStopWord(lower);
}

// The document's text as the summarizer reads it: well-formed UTF-8 (stray bytes become U+FFFD), control
// characters other than line feeds and tabs as blanks.
std::string SafeText(const std::string& text)
{
    std::string out = ValidUtf8(text);
    // Only ASCII bytes are replaced, so no multi-byte character can be broken here. A carriage
    // return becomes a blank, which SplitSentences then folds away.
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n' && c != '\t') || u == 0x7F)
            c = ' ';
    }
    return out;
}

// A weight from 0 to 1 with four decimals, the same in every locale.
std::string Weight(double value)
{
    // Written as a negation so that a NaN also becomes 0.
    if (!(value > 0))
        value = 0;
    if (value > 1)
        value = 1;
    // Rounds to whole ten-thousandths, then pads the fraction: 0.0333 gives 333 units and
    // "0.0333"; 1 gives 10000 units and "1.0000".
    long units = static_cast<long>(value * 10000 + 0.5);
    std::string frac = std::to_string(units % 10000);
    return std::to_string(units / 10000) + "." + std::string(4 - frac.size(), '0') + frac;
}

// An element holding a text: every text of a reply goes through XmlText, so no input makes it malformed.
std::string Element(const char* name, const std::string& text)
{
    // The name is written unescaped, so it has to be a valid element name; only the text goes
    // through XmlText.
    return std::string("<") + name + ">" + XmlText(text) + "</" + name + ">";
}

// Walks the text once, gathering a sentence in current and folding white space as it goes. A
// sentence ends at a closing mark followed by white space or the end of the text, or at a blank
// line.
std::vector<std::string> SplitSentences(const std::string& text)
{
    std::vector<std::string> sentences;
    std::string current;
    // Ends the current sentence: trims it, keeps it only if it has at least one word byte (a lone
    // "." is dropped), and clears the buffer either way.
    auto flush = [&]() {
        std::size_t a = current.find_first_not_of(' ');
        if (a != std::string::npos) {
            std::size_t b = current.find_last_not_of(' ');
            std::string s = current.substr(a, b - a + 1);
            bool hasWord = std::any_of(s.begin(), s.end(), [](char c) { return IsWordByte(static_cast<unsigned char>(c)); });
            if (hasWord && sentences.size() < kMaxSentences)
                sentences.push_back(CutUtf8(s, kMaxSentenceBytes));
        }
        current.clear();
    };
    int newlines = 0;
    for (std::size_t i = 0; i < text.size() && sentences.size() < kMaxSentences; ++i) {
        char c = text[i];
        if (c == '\n') {
            // Two line feeds with only blanks between them end a sentence even without a closing
            // mark, so a heading does not run into the paragraph below it.
            if (++newlines >= 2)
                flush();
            // A single line feed is just a wrapped line and becomes one blank.
            if (!current.empty() && current.back() != ' ')
                current += ' ';
            continue;
        }
        // Blanks leave the count alone, so a line holding only spaces still counts as blank.
        if (c != ' ' && c != '\t')
            newlines = 0;
        if (c == '\t')
            c = ' ';
        // Drops leading and repeated blanks, so words are separated by a single blank in the
        // sentences.
        if (c == ' ' && (current.empty() || current.back() == ' '))
            continue;
        current += c;
        if ((c == '.' || c == '!' || c == '?') && (i + 1 == text.size() || text[i + 1] == ' ' ||
                                                   text[i + 1] == '\n' || text[i + 1] == '\t'))
            flush();
    }
    // The last sentence may have no closing mark.
    flush();
    return sentences;
}

// Words with their original case.
std::vector<std::string> Words(const std::string& sentence)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : sentence) {
        if (IsWordByte(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

// A name with its number of occurrences, the form in which map entries are ranked by ByCount.
struct Counted {
    std::string name;
    int count = 0;
};

// Count descending, then name ascending.
bool ByCount(const Counted& a, const Counted& b)
{
    // The names in a list come from map keys and are therefore distinct, so no two entries compare
    // equal and std::sort gives one possible order.
    return a.count != b.count ? a.count > b.count : a.name < b.name;
}

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool ContainsIgnoringCase(const std::vector<std::string>& list, const std::string& item)
{
    const std::string lower = Lower(item);
    return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return Lower(s) == lower; });
}

// One entry of the concept or entity tree. The weight is a share of the largest count at its level
// or in its tree; selected is written as the "mp" element.
struct Node {
    std::string name;
    double weight = 0;
    bool selected = false;
    std::vector<Node> children;
};

// Writes a list of nodes and, through itself, their children. The outermost list is written even
// when empty, so each tree has a "children" element.
void WriteNodes(const std::vector<Node>& nodes, std::string& out)
{
    out += "<children>";
    for (const Node& n : nodes) {
        out += "<node>" + Element("text", n.name) + Element("w", Weight(n.weight)) +
               Element("mp", n.selected ? "true" : "false");
        // A leaf gets no "children" element of its own.
        if (!n.children.empty())
            WriteNodes(n.children, out);
        out += "</node>";
    }
    out += "</children>";
}

// Moves the nodes a reorder list names to the front, in the list's order, and marks them.
void ApplyReorder(std::vector<Node>& nodes, const ReorderTermList& list)
{
    std::vector<Node> front;
    for (const ReorderTerm& term : list) {
        // Names are compared exactly, case included. A term that is absent, or that was already
        // moved by an earlier entry, is skipped.
        auto it = std::find_if(nodes.begin(), nodes.end(), [&](const Node& n) { return n.name == term.term; });
        if (it == nodes.end())
            continue;
        // Copied before the erase, which invalidates the iterator. With nodes A, B, C and a list
        // naming C then A, the result is C, A, B.
        Node node = *it;
        nodes.erase(it);
        node.selected = true;
        // The chosen children come first but keep their own ranking; the order within the
        // selection list has no effect.
        std::vector<Node> chosen, rest;
        for (Node& child : node.children) {
            if (Contains(term.selection, child.name)) {
                child.selected = true;
                chosen.push_back(child);
            } else {
                rest.push_back(child);
            }
        }
        chosen.insert(chosen.end(), rest.begin(), rest.end());
        node.children = chosen;
        front.push_back(node);
    }
    front.insert(front.end(), nodes.begin(), nodes.end());
    nodes = front;
}

// The entity type of a run of capitalised words, or empty when the run is not an entity.
std::string EntityType(const std::vector<std::string>& run)
{
    // The run must not be empty. The tests below go from specific to general and the first match
    // wins, so their order decides the type of a run that fits several.
    const std::string& last = run.back();
    for (const std::string& w : run) {
        if (InList(kMonths, w))
            return "NE-date";
    }
    // Tested before the places, so "York University" is an organisation and not a location.
    if (InList(kOrgWords, last))
        return "NE-org";
    // A short word in capitals and digits is taken for an acronym, such as "NASA" or "G20".
    if (run.size() == 1 && last.size() >= 2 && last.size() <= 6 &&
        std::all_of(last.begin(), last.end(), [](char c) { return IsAsciiUpper(c) || IsAsciiDigit(c); }))
        return "NE-org";
    if (InList(kEvents, last))
        return "NE-event";
    if (InList(kRegions, last))
        return "NE-loc-misc";
    // A place anywhere in the run is enough, whereas the organisation, event and region tests look
    // at the last word only.
    for (const std::string& w : run) {
        if (InList(kPlaces, w))
            return "NE-loc";
    }
    if (run.size() == 1 && InList(kNationalities, last))
        return "NE-nat";
    if (run.size() == 1 && InList(kPositions, last))
        return "NE-pos";
    // Two or more capitalised words that matched nothing above are taken for a person's name; a
    // single one is left out.
    if (run.size() >= 2)
        return "NE-person";
    return std::string();
}

// The order of the types in the reply. A type missing from this list is not written, so one newly
// added to FindEntities must be added here too.
const char* const kTypeOrder[] = {"NE-person", "NE-org", "NE-loc",   "NE-title", "NE-pos",   "NE-age",
                                  "NE-date",   "NE-dur", "NE-nat",   "NE-event", "NE-url",   "NE-loc-misc"};

// Counts mentions by type and name. Both maps are sorted, and an inner map is created only along
// with its first count, so none is empty.
struct Entities {
    std::map<std::string, std::map<std::string, int>> byType;  // type -> name -> count
    void Add(const std::string& type, const std::string& name)
    {
        // Ignoring empty strings lets callers pass the result of EntityType, or a name that may be
        // empty, without a check.
        if (!type.empty() && !name.empty())
            ++byType[type][name];
    }
};

// Goes over the sentences twice: first to learn which words are capitalised in mid-sentence, then
// to collect addresses and, from the word list, numbers and capitalised runs. The first pass must
// finish before the second starts, since a later sentence can vouch for the first word of an
// earlier one.
void FindEntities(const std::vector<std::string>& sentences, Entities& entities)
{
    // Words seen capitalised inside a sentence: a sentence's first word counts only when one of them.
    std::set<std::string> inner;
    for (const std::string& s : sentences) {
        std::vector<std::string> words = Words(s);
        // Starts at 1 because the first word of a sentence is capitalised whatever it is.
        for (std::size_t i = 1; i < words.size(); ++i) {
            if (IsAsciiUpper(words[i][0]))
                inner.insert(words[i]);
        }
    }
    for (const std::string& s : sentences) {
        // Addresses first: they are not words.
        std::size_t from = 0;
        // Takes at most 1000 addresses from one sentence.
        for (int guard = 0; guard < 1000; ++guard) {
            std::size_t at = s.find("http://", from);
            std::size_t www = s.find("www.", from);
            if (at == std::string::npos || (www != std::string::npos && www < at))
                at = www;
            if (at == std::string::npos)
                break;
            std::size_t end = s.find_first_of(" \t\n", at);
            std::string url = s.substr(at, end == std::string::npos ? std::string::npos : end - at);
            while (!url.empty() && (url.back() == '.' || url.back() == ',' || url.back() == ')'))
                url.pop_back();
            entities.Add("NE-url", url);
            from = end == std::string::npos ? s.size() : end;
        }

        std::vector<std::string> words = Words(s);
        std::size_t i = 0;
        while (i < words.size()) {
            const std::string& w = words[i];
            const std::string lower = Lower(w);
            // Numbers: years, ages ("N years old") and durations ("N days").
            if (AllDigits(w)) {
                // Empty strings stand for words past the end, so the comparisons below need no
                // bounds checks.
                const std::string next = i + 1 < words.size() ? Lower(words[i + 1]) : std::string();
                const std::string after = i + 2 < words.size() ? Lower(words[i + 2]) : std::string();
                // Must come before the duration test, because "years" is also a duration unit and
                // "52 years old" would otherwise become the duration "52 years".
                if (next == "years" && after == "old") {
                    entities.Add("NE-age", w + " years old");
                    i += 3;
                    continue;
                }
                if (InList(kDurationUnits, next)) {
                    entities.Add("NE-dur", w + " " + next);
                    i += 2;
                    continue;
                }
                // Four digits starting with 1 or 2 are read as a year, such as 1998. Other numbers
                // fall through and are passed over below, since a digit is not a capital.
                if (w.size() == 4 && (w[0] == '1' || w[0] == '2')) {
                    entities.Add("NE-date", w);
                    ++i;
                    continue;
                }
            }
            // Decides whether a run may start here. In the built-in text "Helen" opens the seventh
            // sentence and counts because the second has it in mid-sentence; "Engineers" opens the
            // fourth and is passed over, as it is capitalised nowhere else.
            if (!IsAsciiUpper(w[0]) || (IsStopWord(lower) && !InList(kMonths, w)) || lower == "a" ||
                lower == "i" || (i == 0 && inner.count(w) == 0 && !InList(kPlaces, w) && !InList(kMonths, w))) {
                ++i;
                continue;
            }
            std::vector<std::string> run;
            // Collects up to six capitalised words in a row and stops at a stop word. It moves i
            // along, so the words taken are not looked at again.
            while (i < words.size() && IsAsciiUpper(words[i][0]) && !IsStopWord(Lower(words[i])) && run.size() < 6)
                run.push_back(words[i++]);
            // The loop above may reject even its first word; stepping over that word keeps the
            // scan from staying on it for ever.
            if (run.empty()) {
                ++i;
                continue;
            }
            // "Mr Smith", "President Jones": the honorific goes, the position is an entity of its own.
            if (run.size() >= 2 && InList(kHonorifics, run[0])) {
                run.erase(run.begin());
                // One word left is a surname and is recorded here. With more, the empty name is
                // ignored and the rest goes on to EntityType: "Dr Helen Carter" is recorded once,
                // as "Helen Carter".
                entities.Add("NE-person", run.size() == 1 ? run[0] : std::string());
                if (run.size() == 1)
                    continue;
            } else if (run.size() >= 2 && InList(kPositions, run[0])) {
                entities.Add("NE-pos", run[0]);
                run.erase(run.begin());
                if (run.size() == 1) {
                    entities.Add("NE-person", run[0]);
                    continue;
                }
            }
            std::string name;
            for (const std::string& part : run)
                name += (name.empty() ? "" : " ") + part;
            entities.Add(EntityType(run), name);
        }
    }
}

const char* const kStructures[] = {"General", "Patent", "ResearchPaper", "NewsArticle", "FictionBook", "Review"};

// Whether the text names one of the document structures the service knows.
bool IsStructure(const std::string& name)
{
    return std::any_of(std::begin(kStructures), std::end(kStructures), [&](const char* s) { return name == s; });
}

// Guesses the structure from telltale words. The keys of freq are lowered whole words, and the
// first rule that fits wins; the built-in text holds "reported" and "according" and gives
// "NewsArticle".
std::string DetectStructure(const std::map<std::string, int>& freq)
{
    auto has = [&](const char* word) { return freq.count(word) > 0; };
    if (has("abstract") && (has("references") || has("conclusion")))
        return "ResearchPaper";
    if (has("claim") && has("invention"))
        return "Patent";
    if (has("chapter"))
        return "FictionBook";
    if (has("review") || has("rating"))
        return "Review";
    if (has("reported") || has("according"))
        return "NewsArticle";
    return "General";
}

// A tiny JSON reader for the options text: just enough to check it and pick out its lists.
struct Json {
    // A value of null keeps this default, so it needs no assignment when read.
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    // The decoded characters of a string, or the digits of a number as written; empty for the
    // other kinds.
    std::string text;
    std::vector<Json> items;
    // Kept in document order, with repeated keys kept as separate entries.
    std::vector<std::pair<std::string, Json>> members;
};

// A recursive-descent reader in which m_pos is the next unread byte. A method that returns false
// may leave its output half filled, and reading must not go on after that. It holds a reference to
// the text, which has to outlive the reader.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : m_text(text) {}

    // Only blanks may follow the value, so "{} x" is refused.
    bool ReadDocument(Json& value)
    {
        if (!Read(value, 0))
            return false;
        SkipBlanks();
        return m_pos == m_text.size();
    }

private:
    void SkipBlanks()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n' ||
                                         m_text[m_pos] == '\r'))
            ++m_pos;
    }
    // Compares a prefix only. In "truex" the word is accepted and the leftover "x" makes the
    // caller fail.
    bool Literal(const char* word)
    {
        std::string w(word);
        if (m_text.compare(m_pos, w.size(), w) != 0)
            return false;
        m_pos += w.size();
        return true;
    }
    // Called with a value from four hex digits, so at most 0xFFFF, for which three bytes are
    // enough. For example, 0xE9 gives the bytes 0xC3 0xA9.
    static void AppendUtf8(std::string& out, std::uint32_t cp)
    {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // Expects the opening quote at m_pos and leaves m_pos just after the closing one. Text that
    // ends before the closing quote is a failure.
    bool ReadString(std::string& out)
    {
        if (m_pos >= m_text.size() || m_text[m_pos] != '"')
            return false;
        ++m_pos;
        while (m_pos < m_text.size()) {
            unsigned char c = static_cast<unsigned char>(m_text[m_pos++]);
            if (c == '"')
                return true;
            if (c < 0x20)
                return false;  // control characters must be escaped
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (m_pos >= m_text.size())
                return false;
            char e = m_text[m_pos++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                // Checked once for all four digits, so the loop below can read without further
                // bounds checks.
                if (m_pos + 4 > m_text.size())
                    return false;
                std::uint32_t cp = 0;
                for (int k = 0; k < 4; ++k) {
                    char h = m_text[m_pos++];
                    // Each digit shifts the earlier ones up by four bits: "0041" ends as 0x41, the
                    // letter A.
                    cp <<= 4;
                    if (h >= '0' && h <= '9')
                        cp |= static_cast<std::uint32_t>(h - '0');
                    else if (h >= 'a' && h <= 'f')
                        cp |= static_cast<std::uint32_t>(h - 'a' + 10);
                    else if (h >= 'A' && h <= 'F')
                        cp |= static_cast<std::uint32_t>(h - 'A' + 10);
                    else
                        return false;
                }
                AppendUtf8(out, cp);
                break;
            }
            default: return false;
            }
        }
        return false;
    }
    // Reads one value of any kind, calling itself for the items of arrays and objects, and leaves
    // m_pos just after the value.
    bool Read(Json& value, int depth)
    {
        // Limits the recursion, so deeply nested brackets end in a refusal and not in an exhausted
        // stack.
        if (depth > 32)
            return false;
        SkipBlanks();
        if (m_pos >= m_text.size())
            return false;
        char c = m_text[m_pos];
        if (c == '"') {
            value.kind = Json::String;
            return ReadString(value.text);
        }
        if (c == '[' || c == '{') {
            const bool object = c == '{';
            value.kind = object ? Json::Object : Json::Array;
            ++m_pos;
            SkipBlanks();
            // The empty list or object is handled here, because the loop below demands an item on
            // every turn. For the same reason a comma before the closing bracket is refused.
            if (m_pos < m_text.size() && m_text[m_pos] == (object ? '}' : ']')) {
                ++m_pos;
                return true;
            }
            // Also limits the size: a list or object with more than 100000 entries is refused.
            for (int guard = 0; guard < 100000; ++guard) {
                Json item;
                std::string key;
                if (object) {
                    SkipBlanks();
                    if (!ReadString(key))
                        return false;
                    SkipBlanks();
                    if (m_pos >= m_text.size() || m_text[m_pos] != ':')
                        return false;
                    ++m_pos;
                }
                if (!Read(item, depth + 1))
                    return false;
                if (object)
                    value.members.emplace_back(key, item);
                else
                    value.items.push_back(item);
                SkipBlanks();
                if (m_pos >= m_text.size())
                    return false;
                char sep = m_text[m_pos++];
                if (sep == (object ? '}' : ']'))
                    return true;
                if (sep != ',')
                    return false;
            }
            return false;
        }
        // Only the kind is kept, not which of the two words it was.
        if (Literal("true") || Literal("false")) {
            value.kind = Json::Bool;
            return true;
        }
        if (Literal("null"))
            return true;
        // Anything else must be a number. Its characters are gathered without checking their
        // arrangement, and a character that cannot belong to a number leaves the run empty, which
        // is a failure.
        std::size_t start = m_pos;
        while (m_pos < m_text.size() && (IsAsciiDigit(m_text[m_pos]) || m_text[m_pos] == '-' ||
                                         m_text[m_pos] == '+' || m_text[m_pos] == '.' || m_text[m_pos] == 'e' ||
                                         m_text[m_pos] == 'E'))
            ++m_pos;
        value.kind = Json::Number;
        value.text = m_text.substr(start, m_pos - start);
        return m_pos > start;
    }

    const std::string& m_text;
    std::size_t m_pos = 0;
};

// Appends to out, and stops at the first item that is not a string; the items before it stay in
// out.
bool ReadStrings(const Json& array, std::vector<std::string>& out)
{
    if (array.kind != Json::Array)
        return false;
    for (const Json& item : array.items) {
        if (item.kind != Json::String)
            return false;
        out.push_back(item.text);
    }
    return true;
}

// Each item must be an object with a string "term"; "selection" is optional but must be a list of
// strings if present. Other members are ignored.
bool ReadReorderList(const Json& array, ReorderTermList& out)
{
    if (array.kind != Json::Array)
        return false;
    for (const Json& item : array.items) {
        if (item.kind != Json::Object)
            return false;
        ReorderTerm term;
        bool hasTerm = false;
        for (const auto& member : item.members) {
            if (member.first == "term" && member.second.kind == Json::String) {
                term.term = member.second.text;
                hasTerm = true;
            } else if (member.first == "selection") {
                if (!ReadStrings(member.second, term.selection))
                    return false;
            }
        }
        // Also reached when "term" is there but is not a string.
        if (!hasTerm)
            return false;
        out.push_back(term);
    }
    return true;
}

}  // namespace

// Returns false for malformed JSON, a root that is not an object, or a known member of the wrong
// type; by then request may already hold the members read earlier. Lists are appended to what
// request holds, and unknown members are ignored.
bool ParseRequestOptions(const std::string& json, SummaryRequest& request)
{
    Json root;
    if (!JsonReader(json).ReadDocument(root) || root.kind != Json::Object)
        return false;
    for (const auto& member : root.members) {
        bool ok = true;
        if (member.first == "structure") {
            // Only the type is checked. A name outside kStructures is accepted here, and
            // BuildSummaryResult then detects the structure itself.
            ok = member.second.kind == Json::String;
            request.structure = member.second.text;
        } else if (member.first == "topics")
            ok = ReadStrings(member.second, request.topics);
        else if (member.first == "reorderConcepts")
            ok = ReadReorderList(member.second, request.reorderConcepts);
        else if (member.first == "reorderNamedEntities")
            ok = ReadReorderList(member.second, request.reorderNamedEntities);
        if (!ok)
            return false;
    }
    return true;
}

// Ten sentences, as many as the default limit, so a default summary returns all of them. "railway"
// occurs six times and "plan" five, which puts them at the head of the concepts; editing the text
// shifts such counts. The string lives until the program ends, so the reference stays valid.
const std::string& BuiltInText()
{
    static const std::string text =
        "The city council of Riverton approved a new railway plan on Monday. "
        "Mayor Helen Carter said the railway plan would connect the harbour district with the airport. "
        "According to the council, the railway plan will cost 40 million dollars over 5 years. "
        "Engineers from Northline Transit Group reported that the first trains could run in 2027. "
        "Residents of Riverton welcomed the railway plan, but some shop owners worry about the construction. "
        "The harbour district has waited for a railway connection since 1998. "
        "Helen Carter, 52 years old, promised regular public meetings during the construction. "
        "More information is published at www.riverton.example. "
        "The British engineering firm Keller Bridges Ltd will design the bridges of the new line. "
        "Many commuters expect shorter journeys once the railway plan is complete.";
    return text;
}

// Works in stages that depend on each other: word counts first, then sentence scores, concepts,
// entities and topics, and the XML last. A text without sentences still gives a complete document,
// with empty lists and a total of 0.
std::string BuildSummaryResult(const std::string& document, const SummaryRequest& request)
{
    const std::string text = SafeText(DocumentText(document));
    const std::vector<std::string> sentences = SplitSentences(text);

    // Word frequencies and the word pairs of each content word.
    std::map<std::string, int> freq;
    std::map<std::string, int> pairs;
    std::vector<std::vector<std::string>> sentenceWords;
    sentenceWords.reserve(sentences.size());
    for (const std::string& s : sentences) {
        std::vector<std::string> words = Words(s);
        for (std::string& w : words)
            w = Lower(w);
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Counts stop words too; those who read freq filter them out where it matters.
            ++freq[words[i]];
            // A pair needs two neighbouring content words in one sentence, so a stop word between
            // them prevents it.
            if (i + 1 < words.size() && IsContentWord(words[i]) && IsContentWord(words[i + 1]))
                ++pairs[words[i] + " " + words[i + 1]];
        }
        sentenceWords.push_back(std::move(words));
    }

    // Terms the request favours.
    std::set<std::string> favoured;
    for (const ReorderTerm& t : request.reorderConcepts) {
        // Lowered because the terms are searched for in lowered sentences.
        favoured.insert(Lower(t.term));
        for (const std::string& s : t.selection)
            favoured.insert(Lower(s));
    }
    // Only the selections count here: the term itself is an entity type such as "NE-person", not a
    // word of the text.
    for (const ReorderTerm& t : request.reorderNamedEntities) {
        for (const std::string& s : t.selection)
            favoured.insert(Lower(s));
    }

    // Sentence weights.
    std::vector<double> scores(sentences.size(), 0.0);
    double top = 0;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        double sum = 0;
        int count = 0;
        for (const std::string& w : sentenceWords[i]) {
            if (IsContentWord(w)) {
                sum += freq[w];
                ++count;
            }
        }
        // The average frequency of the content words, with 2 added to the divisor to hold back
        // very short sentences: one word of frequency 6 scores 6/3 = 2, four such words 24/6 = 4.
        // The 0.01 keeps every score above zero.
        double score = count > 0 ? sum / (count + 2) : 0.01;
        const std::string lowerSentence = Lower(sentences[i]);
        for (const std::string& f : favoured) {
            // A substring match, not a whole-word one. The score is doubled once, however many
            // terms match.
            if (!f.empty() && lowerSentence.find(f) != std::string::npos) {
                score *= 2;
                break;
            }
        }
        scores[i] = score;
        top = std::max(top, score);
    }

    const int total = static_cast<int>(sentences.size());
    int wanted = kDefaultSentences;
    if (request.percent) {
        int pct = std::min(std::max(request.restriction, 0), 100);
        // Rounds up: 25 percent of 10 sentences is (250 + 99) / 100 = 3. The next line lifts 0
        // percent to one sentence.
        wanted = static_cast<int>((static_cast<long>(total) * pct + 99) / 100);
        wanted = std::max(wanted, 1);
    } else if (request.restriction > 0) {
        wanted = request.restriction;
    }
    // Applied last, so an empty text brings even the minimum of one down to 0 and the resize below
    // can only shrink.
    wanted = std::min(wanted, total);
    std::vector<std::size_t> order(sentences.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Ranks sentence indices by score, with ties left in text order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
    order.resize(static_cast<std::size_t>(wanted));
    // Puts the chosen sentences back in text order. With scores 1, 3, 2 and two wanted, the
    // ranking is 1, 2, 0, the cut leaves 1, 2, and those are written in that order.
    std::sort(order.begin(), order.end());

    // Concepts: the most frequent content words, with their frequent pairs below them.
    std::vector<Counted> words;
    for (const auto& f : freq) {
        // A word used only once is not a concept.
        if (IsContentWord(f.first) && f.second >= 2)
            words.push_back({f.first, f.second});
    }
    std::sort(words.begin(), words.end(), ByCount);
    if (words.size() > kMaxConcepts)
        words.resize(kMaxConcepts);
    std::vector<Node> concepts;
    // A double, so the divisions below are not integer ones. In the built-in text "plan" weighs
    // 5/6, written as 0.8333.
    const double topWord = words.empty() ? 1.0 : words.front().count;
    for (const Counted& word : words) {
        // Without a reorder list the service selects its main concepts itself.
        const bool main = request.reorderConcepts.empty() && concepts.size() < kSelectedConcepts;
        Node node{word.name, word.count / topWord, main, {}};
        std::vector<Counted> subs;
        for (const auto& p : pairs) {
            const std::string& pair = p.first;
            // Each pair was joined with one blank and words hold none, so the blank is always
            // found and splits the pair exactly.
            const std::size_t blank = pair.find(' ');
            // Comparing the length as well keeps "rail" from matching "railway plan".
            const bool first = blank == word.name.size() && pair.compare(0, blank, word.name) == 0;
            const bool second = pair.compare(blank + 1, std::string::npos, word.name) == 0;
            // A pair may appear under both of its words: "railway plan" is a child of "railway"
            // and of "plan".
            if (p.second >= 2 && (first || second))
                subs.push_back({pair, p.second});
        }
        std::sort(subs.begin(), subs.end(), ByCount);
        for (std::size_t k = 0; k < subs.size() && k < kMaxSubConcepts; ++k)
            node.children.push_back(Node{subs[k].name, subs[k].count / topWord, false, {}});
        concepts.push_back(node);
    }
    ApplyReorder(concepts, request.reorderConcepts);

    // Named entities under their types.
    Entities entities;
    FindEntities(sentences, entities);
    std::vector<Node> types;
    int topType = 1;
    // A pass of its own, because a type's weight is relative to the most mentioned type, which
    // must be known before the first node is made.
    for (const auto& t : entities.byType) {
        int sum = 0;
        for (const auto& e : t.second)
            sum += e.second;
        topType = std::max(topType, sum);
    }
    for (const char* type : kTypeOrder) {
        auto it = entities.byType.find(type);
        if (it == entities.byType.end())
            continue;
        std::vector<Counted> list;
        int sum = 0;
        int topEntity = 1;
        for (const auto& e : it->second) {
            list.push_back({e.first, e.second});
            sum += e.second;
            topEntity = std::max(topEntity, e.second);
        }
        std::sort(list.begin(), list.end(), ByCount);
        // The cut comes after the sum, so entities left out still count towards the weight of
        // their type.
        if (list.size() > kMaxEntitiesPerType)
            list.resize(kMaxEntitiesPerType);
        // Types are weighed against the busiest type, entities against the top one of their own
        // type. With sums of 8 and 2 the types weigh 1 and 0.25.
        Node node{type, static_cast<double>(sum) / topType, false, {}};
        for (const Counted& e : list) {
            // Without a reorder list the service selects the entities it ranks highest in each type.
            const bool top = request.reorderNamedEntities.empty() && node.children.size() < kSelectedEntitiesPerType;
            node.children.push_back(Node{e.name, static_cast<double>(e.count) / topEntity, top, {}});
        }
        types.push_back(node);
    }
    ApplyReorder(types, request.reorderNamedEntities);

    // Topics: the requested ones, then those the text's words point to.
    std::vector<std::string> topics;
    if (request.topicsCount > 0) {
        // A topic repeated in the request, in whatever case, is kept once, in its first spelling.
        for (const std::string& key : request.topics) {
            if (!ContainsIgnoringCase(topics, key))
                topics.push_back(key);
        }
        std::map<std::string, int> scoresByTopic;
        // Adds up the words of each topic: "law" twice and "court" once give Social.law a count of
        // 3.
        for (const TopicWord& tw : kTopicWords) {
            auto f = freq.find(tw.word);
            if (f != freq.end())
                scoresByTopic[tw.key] += f->second;
        }
        std::vector<Counted> found;
        for (const auto& s : scoresByTopic)
            found.push_back({s.first, s.second});
        std::sort(found.begin(), found.end(), ByCount);
        for (const Counted& c : found) {
            if (!ContainsIgnoringCase(topics, c.name))
                topics.push_back(c.name);
        }
        // Cutting from the end means requested topics are the last to go. With the built-in text,
        // a count of 3 and "Science.physics" requested, the result is that topic and then
        // Transport.rail_transport.
        if (topics.size() > static_cast<std::size_t>(request.topicsCount))
            topics.resize(static_cast<std::size_t>(request.topicsCount));
    }

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<summaryResult>\n";
    // The requested structure is used only when it matches a known name exactly.
    out += Element("structure", IsStructure(request.structure) ? request.structure : DetectStructure(freq)) + "\n";
    out += "<topics>";
    for (const std::string& t : topics)
        out += Element("topic", t);
    out += "</topics>\n<items>";
    // Divides by the best score, so that sentence gets 1.0000. Any sentence makes top positive,
    // and without sentences this loop does not run.
    for (std::size_t i : order)
        out += "<item>" + Element("text", sentences[i]) + Element("weight", Weight(scores[i] / top)) + "</item>";
    out += "</items>\n";
    // The number of sentences found in the text, not the number written above.
    out += Element("totalItemsCount", std::to_string(total)) + "\n";
    out += "<conceptTree>";
    WriteNodes(concepts, out);
    out += "</conceptTree>\n<namedEntityTree>";
    WriteNodes(types, out);
    out += "</namedEntityTree>\n</summaryResult>\n";
    return out;
}

}  // namespace StandIn
