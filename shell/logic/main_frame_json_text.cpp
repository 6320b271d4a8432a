/*
 * Loads a whole file into memory and quotes it through the same function that callers can use
 * directly, so both ways escape alike.
 */
#include "shell/logic/main_frame_json_text.h"

#include "foundation/json_writer.h"
#include "foundation/log.h"
#include "foundation/strings.h"

void QuoteJsonString(const std::string& text, std::string& quoted)
{
    quoted = JsonQuote(text, JsonLineBreaks::TextLines);
}

int ReadTextFileAsJsonString(const std::string& path, std::string& quoted, std::string& err)
{
    GetLog()->Info("Opening file '" + path + "' for summarizing.");
    std::string content;
    // On failure only err is written and quoted keeps its old value.
    if (NsGlobal::ReadFileToString(path, content) != 0) {
        err = "Cannot open file '" + path + "'";
        return -1;
    }
    QuoteJsonString(content, quoted);
    return 0;
}
