#include "shell/logic/main_frame_json_text.h"

#include "foundation/log.h"
#include "foundation/strings.h"

void QuoteJsonString(const std::string& text, std::string& quoted)
{
    static const char hex[] = "0123456789abcdef";
    quoted.clear();
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\r')
            continue;
        if (c == '\n') {
            quoted += "\\n";
        } else if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            quoted += "\\u00";
            quoted += hex[byte >> 4];
            quoted += hex[byte & 0x0F];
        } else {
            quoted += c;
        }
    }
    quoted += '"';
}

int ReadTextFileAsJsonString(const std::string& path, std::string& quoted, std::string& err)
{
    GetLog()->Info("Opening file '" + path + "' for summarizing.");
    std::string content;
    if (NsGlobal::ReadFileToString(path, content) != 0) {
        err = "Cannot open file '" + path + "'";
        return -1;
    }
    QuoteJsonString(content, quoted);
    return 0;
}
