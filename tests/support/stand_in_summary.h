// The stand-in service's summarizer: a "summaryResult" document built deterministically from a document.
//
// An HTML page is read for its text (stand_in_text.h); any other document is taken as text. Sentences
// are split at '.', '!' and '?' before white space and at blank lines, weighted by the frequency of their
// content words and cut to the requested size (sentences, or a percentage; 10 sentences when no size is
// given), shown in document order. The concept tree holds the most frequent
// content words with their frequent word pairs as sub-concepts; the named-entity tree holds runs of
// capitalised words, years, addresses, ages and durations under their types; topics come from key
// words (keys written as the service writes them); the structure is the one the request names, else one
// found from a few marker words. Without a reorder list the main concepts (the three most frequent) and in
// each entity type the three highest ranked entities are selected; a reorder list instead moves the
// named concepts and entities to the front, selects them (and their selections) and favours sentences
// that mention them. Whatever the bytes, the reply is well-formed UTF-8 XML.
#pragma once

#include "model/reorder_term.h"

#include <string>
#include <vector>

namespace StandIn {

struct SummaryRequest {
    std::string structure;  // the document structure the options name; empty: recognised from the text
    int restriction = -1;
    bool percent = false;
    int topicsCount = 0;  // ReturnedTopicsCount; 0: no topics in the reply
    std::vector<std::string> topics;
    ReorderTermList reorderConcepts;
    ReorderTermList reorderNamedEntities;
};

// The whole reply document for a document's bytes: well-formed XML in UTF-8, whatever the bytes.
std::string BuildSummaryResult(const std::string& document, const SummaryRequest& request);

// The text summarized for an address the test gave no page for.
const std::string& BuiltInText();

// Reads the "options" JSON text of a request (structure, topics, reorder lists) into the request; false
// when it is not valid JSON or not of the expected shape.
bool ParseRequestOptions(const std::string& json, SummaryRequest& request);

}  // namespace StandIn
