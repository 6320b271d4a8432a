// The stand-in service's summarizer: a "summaryResult" document built deterministically from a text.
//
// Sentences are split at '.', '!' and '?' before white space and at blank lines, weighted by the
// frequency of their content words and cut to the requested size (sentences, or a percentage; 10
// sentences when no size is given), shown in document order. The concept tree holds the most frequent
// content words with their frequent word pairs as sub-concepts; the named-entity tree holds runs of
// capitalised words, years, addresses, ages and durations under their types; topics come from key
// words; the structure from a few marker words. Reorder lists move the named concepts and entities to
// the front, mark them (and their selections) as selected, and favour sentences that mention them.
#pragma once

#include "model/reorder_term.h"

#include <string>
#include <vector>

namespace StandIn {

struct SummaryRequest {
    int restriction = -1;
    bool percent = false;
    int topicsCount = 0;  // ReturnedTopicsCount; 0: no topics in the reply
    std::vector<std::string> topics;
    ReorderTermList reorderConcepts;
    ReorderTermList reorderNamedEntities;
};

// The whole reply document, UTF-8; text that is not UTF-8 or holds control characters is made safe.
std::string BuildSummaryResult(const std::string& text, const SummaryRequest& request);

// The text summarized for an address the test gave no page for.
const std::string& BuiltInText();

// Reads the "options" JSON text of a request into the request; false when it is not valid JSON or not
// of the expected shape.
bool ParseRequestOptions(const std::string& json, SummaryRequest& request);

}  // namespace StandIn
