// The options of one summarize request and the texts they become in the request's query.
#pragma once

#include "model/reorder_term.h"

#include <cstdint>
#include <string>
#include <vector>

// The structure text of a request that leaves the service to recognise the document's structure.
extern const char kAutoDetectStructure[];

struct SummarizeOptions {
    std::string structure;                    // the document structure: a document type's service name, or
                                              // kAutoDetectStructure
    std::vector<std::string> topics;          // topic keys to look for
    int requestTopics = 1;                    // non-zero: the reply should carry recognised topics
    std::int32_t summaryRestriction = -1;     // the summary size: sentences, or a percentage
    bool usePercentRestriction = false;       // the size is a percentage
    ReorderTermList reorderConcepts;          // concepts to move up, with their chosen sub-concepts
    ReorderTermList reorderNamedEntities;     // entity types to move up, with their chosen entities
};

namespace NsGlobal {

// A query value: every byte other than an ASCII letter, digit, '-', '.', '_' or '~' as "%XX".
std::string PercentEncodeQueryValue(const std::string& value);

// The query options of a request, appended to query: the restriction, the percent flag, the two tree
// switches, the topic count and, when a structure is chosen or any list is not empty, "&options=" with the
// encoded options text.
void AppendQueryOptions(const SummarizeOptions& options, std::string& query);

// The options text of the query (before percent-encoding; its strings are JSON-escaped): {"structure": "...",
// "topics": [...], "reorderConcepts": [...], "reorderNamedEntities": [...]} with the structure only when one is
// chosen (not empty, not kAutoDetectStructure) and only the lists that are not empty; empty when none is left.
std::string BuildQueryOptionsText(const SummarizeOptions& options);

// The full options object (structure, topics, restriction, percent flag, reorder lists, fullTextTrees),
// appended to text; with no structure and empty lists "&options={restriction...}" instead.
void AppendOptionsJson(const SummarizeOptions& options, std::string& text);

// "Authorization error: check your key" for 401, "server error" for any other status.
std::string GetHttpStatusText(int status);

}  // namespace NsGlobal
