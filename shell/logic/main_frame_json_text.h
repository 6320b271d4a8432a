// A document's text as a JSON string literal, for requests that carry text in JSON.
#pragma once

#include <string>

// The text between double quotes: carriage returns dropped, a line feed written as \n, a double quote
// and a backslash escaped, every other control character as \u00XX, so the result is always valid JSON.
void QuoteJsonString(const std::string& text, std::string& quoted);

// Logs "Opening file '<path>' for summarizing." and gives the file's text quoted as above. -1 with
// "Cannot open file '<path>'" when the file cannot be read.
int ReadTextFileAsJsonString(const std::string& path, std::string& quoted, std::string& err);
