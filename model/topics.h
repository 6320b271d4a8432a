// The topics the service recognises: dotted keys with display paths (the levels of the topic pane's
// tree), the topic groups of the ribbon, and the look-ups over them. The row of a topic (0 to 56) is
// its number and the index of the topic pane's flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int TopicCount = 57;
constexpr int TopicGroupCount = 10;

struct TopicRow {
    const char* key;
    const char* path;
};

extern const TopicRow TopicTable[TopicCount];
// The label of the topic tree's root item.
extern const char* const TopicRootLabel;
extern const char* const TopicGroupTable[TopicGroupCount];

// Runs of topic numbers, one per group. The runs reach beyond the topic table: users take only the
// numbers below TopicCount.
struct TopicGroupRange {
    std::int32_t first;
    std::uint32_t count;
};
struct TopicGroupRangeTable {
    std::uint32_t count;
    TopicGroupRange ranges[TopicGroupCount];
};
extern const TopicGroupRangeTable TopicGroupRanges;

// The topics the user checked in the topic pane, one flag per row of the topic table, shared by the whole
// process: the topic pane writes them, the ribbon state clears them and a request lists the keys of the set
// ones. User-interface thread only.
struct TopicFlags {
    static bool flags[TopicCount];
    static void ClearAll();
    // The keys of the set flags, in table order.
    static std::vector<std::string> CheckedKeys();
};

namespace TopicHelper {

// Appends the parts of the topic's display path; -1 (nothing appended) for a number outside the table.
int GetTopicPath(int number, std::vector<std::string>& parts);
// Appends the parts of the text split at the character: empty parts between separators are skipped,
// the part after the last separator is always appended. Answers 0.
int SplitByChar(const std::string& text, char separator, std::vector<std::string>& parts);
// The part before the first ".", or the whole text.
std::string GetTopicCategory(const std::string& key);
// The run of topic numbers of a group; -1 for a group outside the table.
int GetTopicGroup(int group, std::int32_t& first, std::uint32_t& count);
// A readable form of a key from its part-th dotted part on: "_" becomes the underscore text, "." the
// separator; with capitals, the first letter and each letter after a "." are upper-cased.
std::string FormatTopicName(const std::string& key, int part, const std::string& underscore,
                            const std::string& separator, bool capitals);

}  // namespace TopicHelper

namespace NsGlobal {

// The first row whose key equals the given key (0), else -1. With lowerTable each table key is
// lower-cased before the comparison; the given key never is.
int FindTopicIndex(const std::string& key, int& number, bool lowerTable);
// The same over the display paths.
int FindTopicIndexByLabel(const std::string& path, int& number, bool lowerTable);
// The first topic whose last display-path part equals the text exactly.
int FindTopicIndexByLeaf(const std::string& text, int& number);
// The first group whose name equals the text, both lower-cased.
int FindTopicGroupIndex(const std::string& text, int& number);

}  // namespace NsGlobal
