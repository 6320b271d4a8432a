/*
 * Turns raw drops into plain decisions: a list of paths, one piece of 8-bit text, or a URI list.
 * Both text readers first measure the data up to its first zero, refuse it when empty or too long,
 * and only then copy it and walk it line by line. ParseUriList passes its file lines to
 * FileUriToPath and keeps the first other line as the address.
 */
#include "shell/logic/main_frame_drop_rules.h"

#include <cstring>

#include "foundation/strings.h"
#include "model/source_kind.h"

const wchar_t* const kSelectOneFileText = L"Please select one file for summarization and try again.";

FileDropDecision DecideFileDrop(const std::vector<std::wstring>& files)
{
    FileDropDecision decision;
    // One empty path is neither summarized nor counted as a drop of zero files.
    if (files.size() == 1 && !files[0].empty()) {
        decision.summarize = true;
        decision.path = files[0];
    }
    decision.countWasZero = files.empty();
    return decision;
}

namespace {

std::string FirstAddressLine(const std::string& text)
{
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = NsGlobal::Trim(text.substr(pos, end - pos));
        if (!line.empty() && line[0] != '#')
            return line;
        pos = end + 1;
    }
    return std::string();
}

}  // namespace

std::optional<DataDropSource> DecideDataDrop(const char* data, std::size_t size, bool isAddressFormat)
{
    if (data == nullptr || size == 0)
        return std::nullopt;
    // The search is bounded by size because the data need not end in a zero.
    const void* zero = std::memchr(data, 0, size);
    const std::size_t length = zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - data) : size;
    // The limit counts the bytes before the zero, not the buffer: 70000 bytes with a zero at 10
    // are accepted.
    if (length == 0 || length > kDropDataMaxBytes)
        return std::nullopt;
    std::string text(data, length);
    if (isAddressFormat) {
        text = FirstAddressLine(text);
        if (text.empty())
            return std::nullopt;
    }
    DataDropSource source;
    source.kind = isAddressFormat ? SOURCE_URL : SOURCE_CLIPBOARD_TEXT;
    source.text = NsGlobal::ToCString(text);
    return source;
}

std::string FileUriToPath(const std::string& uri)
{
    std::string rest;
    if (uri.compare(0, 8, "file:///") == 0)
        rest = uri.substr(7);
    else if (uri.compare(0, 17, "file://localhost/") == 0)
        rest = uri.substr(16);
    else
        return std::string();
    const std::string path = NsGlobal::PercentDecode(rest);
    // An encoded zero would cut the path short further on: such a name is refused whole.
    if (path.find('\0') != std::string::npos)
        return std::string();
    return path;
}

UriListDrop ParseUriList(const char* data, std::size_t size)
{
    UriListDrop drop;
    if (data == nullptr)
        return drop;
    const void* zero = std::memchr(data, 0, size);
    const std::size_t length = zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - data) : size;
    if (length == 0 || length > kDropDataMaxBytes)
        return drop;
    const std::string text(data, length);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = NsGlobal::Trim(text.substr(pos, end - pos));
        // Advanced before the checks below, so that a skipped line cannot be read again forever.
        pos = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        // A file: line that yields no path, such as one naming another host, is dropped and never
        // becomes the address.
        if (line.compare(0, 5, "file:") == 0) {
            const std::string path = FileUriToPath(line);
            if (!path.empty())
                drop.files.push_back(NsGlobal::ToCString(path));
        } else if (drop.address.empty()) {
            drop.address = NsGlobal::ToCString(line);
        }
    }
    return drop;
}
