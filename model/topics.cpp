/*
 * Looks up topics in a fixed table of keys and display paths, and formats or splits the dotted
 * names. A topic's number is its row in the table, and the Find functions, GetTopicPath and the
 * flags share that numbering. Lookups scan from the first row and return 0 with the number set, or
 * -1 with it unchanged. The flags are one process-wide set, from which CheckedKeys collects the
 * keys that are switched on.
 */
#include "model/topics.h"

#include "foundation/log.h"
#include "foundation/strings.h"

// Each row pairs a lower-case, underscored key with its readable path, both with a dot after the
// category. Inserting or moving a row renumbers the topics behind it and shifts the meaning of
// flags by index.
const TopicRow TopicTable[TopicCount] = {
    {"Economics.economics", "Economics.Economics"},
    {"Entertainment.fine_arts", "Entertainment.Fine Arts"},
    {"Entertainment.literature", "Entertainment.Literature"},
    {"Entertainment.performing_arts", "Entertainment.Performing Arts"},
    {"Environment.earth", "Environment.Earth"},
    {"Environment.ecology", "Environment.Ecology"},
    {"Environment.natural_disasters", "Environment.Natural Disasters"},
    {"Environment.weather", "Environment.Weather"},
    {"Health.cardiovascular_system", "Health.Cardiovascular System"},
    {"Health.dentistry", "Health.Dentistry"},
    {"Health.digestive_system", "Health.Digestive System"},
    {"Health.healthcare", "Health.Healthcare"},
    {"Health.musculoskeletal_system", "Health.Musculoskeletal System"},
    {"Health.nervous_system", "Health.Nervous System"},
    {"Health.pharmaceuticals", "Health.Pharmaceuticals"},
    {"Health.respiratory_system", "Health.Respiratory System"},
    {"Lifestyle.beauty", "Lifestyle.Beauty"},
    {"Lifestyle.drinks", "Lifestyle.Drinks"},
    {"Lifestyle.food", "Lifestyle.Food"},
    {"Lifestyle.gardening", "Lifestyle.Gardening"},
    {"Lifestyle.pets", "Lifestyle.Pets"},
    {"Lifestyle.travels", "Lifestyle.Travels"},
    {"Science.astronomy", "Science.Astronomy"},
    {"Science.chemistry", "Science.Chemistry"},
    {"Science.mathematics", "Science.Mathematics"},
    {"Science.physics", "Science.Physics"},
    {"Social.education", "Social.Education"},
    {"Social.law", "Social.Law"},
    {"Social.politics", "Social.Politics"},
    {"Social.religion", "Social.Religion"},
    {"Sports.archery", "Sports.Archery"},
    {"Sports.basketball", "Sports.Basketball"},
    {"Sports.bat_and_ball_games", "Sports.Bat-and-Ball Games"},
    {"Sports.biathlon", "Sports.Biathlon"},
    {"Sports.bodybuilding", "Sports.Bodybuilding"},
    {"Sports.combat_sports", "Sports.Combat Sports"},
    {"Sports.fencing", "Sports.Fencing"},
    {"Sports.football", "Sports.Football"},
    {"Sports.golf", "Sports.Golf"},
    {"Sports.handball", "Sports.Handball"},
    {"Sports.hockey", "Sports.Hockey"},
    {"Sports.racquet_sports", "Sports.Racquet Sports"},
    {"Sports.rowing", "Sports.Rowing"},
    {"Sports.volleyball", "Sports.Volleyball"},
    {"Sports.water_sports", "Sports.Water Sports"},
    {"Tech.energy", "Tech.Energy"},
    {"Tech.gadgets", "Tech.Gadgets"},
    {"Tech.information_technology", "Tech.Information Technology"},
    {"Transport.automotive", "Transport.Automotive"},
    {"Transport.aviation", "Transport.Aviation"},
    {"Transport.bikes", "Transport.Bikes"},
    {"Transport.buses", "Transport.Buses"},
    {"Transport.engineering_vehicles", "Transport.Engineering Vehicles"},
    {"Transport.rail_transport", "Transport.Rail Transport"},
    {"Transport.roads", "Transport.Roads"},
    {"Transport.trucks", "Transport.Trucks"},
    {"Transport.watercrafts", "Transport.Watercrafts"},
};

const char* const TopicRootLabel = "General";

const char* const TopicGroupTable[TopicGroupCount] = {
    "Technology", "Environment", "Activities", "Automobile", "Culture",
    "Food", "Health", "Science", "Sports", "Vehicle",
};

// Each pair is a first number and a count, and every range starts where the one before it ends:
// {5, 8} covers 5 to 12, and the next begins at 13. Changing a count means moving the starts of
// all later ranges.
const TopicGroupRangeTable TopicGroupRanges = {
    TopicGroupCount,
    {{0, 1}, {1, 2}, {3, 2}, {5, 8}, {13, 1}, {14, 26}, {40, 19}, {59, 11}, {70, 25}, {95, 14}},
};

namespace {

// Changes only a to z, whatever the locale, so the bytes of multi-byte characters pass through
// untouched.
char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The first row whose selected column equals the text, with the table column lower-cased on request.
int FindRow(const std::string& text, int& number, bool lowerTable, const char* TopicRow::*column)
{
    for (int i = 0; i < TopicCount; ++i) {
        const std::string value = TopicTable[i].*column;
        // Only the table side is lower-cased, so with lowerTable set the caller must pass
        // lower-case text: "sports.golf" finds row 38 in the path column, while "Sports.Golf"
        // finds nothing.
        if ((lowerTable ? NsGlobal::ToLower(value) : value) == text) {
            number = i;
            return 0;
        }
    }
    return -1;
}

}  // namespace

namespace TopicHelper {

int GetTopicPath(int number, std::vector<std::string>& parts)
{
    NsGlobal::Trace(L"TopicHelper::GetTopicPath");
    if (number < 0 || number >= TopicCount)
        return -1;
    // Row 1 yields "Entertainment" and "Fine Arts". The pieces are added to whatever parts already
    // holds.
    return SplitByChar(TopicTable[number].path, '.', parts);
}

int SplitByChar(const std::string& text, char separator, std::vector<std::string>& parts)
{
    NsGlobal::Trace(L"TopicHelper::SplitByChar");
    std::size_t position = 0;
    for (std::size_t found = text.find(separator); found != std::string::npos;
         found = text.find(separator, position)) {
        // Skips empty pieces between separators, but the piece after the last separator is always
        // added: "a..b." gives "a", "b" and an empty string, and an empty text gives one empty
        // string.
        if (found != position)
            parts.push_back(text.substr(position, found - position));
        position = found + 1;
    }
    parts.push_back(text.substr(position));
    return 0;
}

std::string GetTopicCategory(const std::string& key)
{
    NsGlobal::Trace(L"TopicHelper::GetTopicCategory");
    // Without a dot, find returns npos and substr then yields the whole key.
    return key.substr(0, key.find('.'));
}

int GetTopicGroup(int group, std::int32_t& first, std::uint32_t& count)
{
    NsGlobal::Trace(L"TopicHelper::GetTopicGroup");
    // The bound comes from the table's own count field. A refused group leaves first and count
    // unchanged.
    if (group < 0 || group >= static_cast<int>(TopicGroupRanges.count))
        return -1;
    first = TopicGroupRanges.ranges[group].first;
    count = TopicGroupRanges.ranges[group].count;
    return 0;
}

// Formats the key from the given part to its end, not that part alone. With a space as underscore,
// " / " as separator and capitals on, "Sports.water_sports" gives "Sports / Water sports" for part
// 0 and "Water sports" for part 1.
std::string FormatTopicName(const std::string& key, int part, const std::string& underscore,
                            const std::string& separator, bool capitals)
{
    NsGlobal::Trace(L"TopicHelper::FormatTopicName");
    if (key.empty() || part < 0 || part >= 3)
        return {};
    std::size_t start = 0;
    if (part > 0) {
        std::size_t dot = std::string::npos;
        int dots = 0;
        for (std::size_t i = 0; i < key.size() && dots < part; ++i) {
            if (key[i] == '.') {
                dot = i;
                ++dots;
            }
        }
        // With fewer dots than asked for, the whole key is used: part 1 of "Sports" is still
        // "Sports".
        start = dots == part ? dot + 1 : 0;
    }
    std::string result;
    for (std::size_t i = start; i < key.size(); ++i) {
        const char c = key[i];
        // The first character is copied without being checked for an underscore or dot, and is the
        // first candidate for a capital.
        if (i == start) {
            result += capitals ? ToUpperAscii(c) : c;
        } else if (c == '_') {
            result += underscore;
        } else if (c == '.') {
            // A dot at the very end is dropped. Otherwise the character after the dot is consumed
            // here too, so that it can be capitalized; letters after an underscore keep their
            // case.
            if (i + 1 < key.size()) {
                result += separator;
                ++i;
                result += capitals ? ToUpperAscii(key[i]) : key[i];
            }
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace TopicHelper

namespace NsGlobal {

int FindTopicIndex(const std::string& key, int& number, bool lowerTable)
{
    Trace(L"NsGlobal::FindTopicIndex");
    return FindRow(key, number, lowerTable, &TopicRow::key);
}

int FindTopicIndexByLabel(const std::string& path, int& number, bool lowerTable)
{
    Trace(L"NsGlobal::FindTopicIndexByLabel");
    return FindRow(path, number, lowerTable, &TopicRow::path);
}

int FindTopicIndexByLeaf(const std::string& text, int& number)
{
    Trace(L"NsGlobal::FindTopicIndexByLeaf");
    for (int i = 0; i < TopicCount; ++i) {
        // Made anew for each row because GetTopicPath appends; a shared vector would keep growing.
        std::vector<std::string> parts;
        TopicHelper::GetTopicPath(i, parts);
        // The match is exact, case included, and the first row wins: "Golf" gives 38, "golf" gives
        // -1.
        if (!parts.empty() && parts.back() == text) {
            number = i;
            return 0;
        }
    }
    return -1;
}

int FindTopicGroupIndex(const std::string& text, int& number)
{
    Trace(L"NsGlobal::FindTopicGroupIndex");
    // Both sides are lower-cased, so case does not matter here: "HEALTH" gives 6.
    const std::string lowered = ToLower(text);
    for (int i = 0; i < TopicGroupCount; ++i) {
        if (ToLower(TopicGroupTable[i]) == lowered) {
            number = i;
            return 0;
        }
    }
    return -1;
}

}  // namespace NsGlobal

bool TopicFlags::flags[TopicCount] = {};

void TopicFlags::ClearAll()
{
    for (bool& flag : flags)
        flag = false;
}

std::vector<std::string> TopicFlags::CheckedKeys()
{
    std::vector<std::string> keys;
    // Keys come out in table order, regardless of the order in which the flags were set.
    for (int i = 0; i < TopicCount; ++i) {
        if (flags[i])
            keys.emplace_back(TopicTable[i].key);
    }
    return keys;
}
