// What the frame does with something dropped on it or on a pane: the rules, free of any window.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/source_kind.h"

// Largest dropped text the frame takes (bytes, before its first zero).
constexpr std::size_t kDropDataMaxBytes = 64 * 1024;

// Shown when anything but exactly one file is dropped.
extern const wchar_t* const kSelectOneFileText;  // "Please select one file for summarization and try again."

struct FileDropDecision {
    bool summarize = false;  // exactly one file: summarize it
    std::wstring path;
    bool countWasZero = false;  // a drop of no files at all is a failed check besides the message
};

FileDropDecision DecideFileDrop(const std::vector<std::wstring>& files);

struct DataDropSource {
    int kind = SOURCE_NONE;  // SOURCE_URL for the address format, SOURCE_CLIPBOARD_TEXT for plain text
    std::wstring text;
};

// Dropped 8-bit text (UTF-8): copied within its size, ended at its first zero, refused when empty or
// over the limit. An address takes its first line without surrounding blanks (a URI list may hold
// more; lines starting with '#' are comments).
std::optional<DataDropSource> DecideDataDrop(const char* data, std::size_t size, bool isAddressFormat);

// A dropped URI list (text/uri-list): the local files it names (file: URIs, percent-decoded) and its
// first other address. Lines starting with '#' are comments. Refused (empty) over the size limit.
struct UriListDrop {
    std::vector<std::wstring> files;
    std::wstring address;
};
UriListDrop ParseUriList(const char* data, std::size_t size);

// The local path of a file: URI ("file:///a%20b" or "file://localhost/a"); empty for anything else
// or a path holding a zero byte.
std::string FileUriToPath(const std::string& uri);
