/*
 * Turns a set of summarize options into request text in two forms. AppendQueryOptions writes query
 * parameters and packs the structure, topics and reorder lists into one percent-encoded JSON
 * object, while AppendOptionsJson writes JSON that holds the restriction as well. Both build their
 * objects with the same small helpers, which append to a string the caller has opened with "{" and
 * closes itself.
 */
#include "client/summarize_options.h"

#include "foundation/json_writer.h"
#include "foundation/strings.h"

const char kAutoDetectStructure[] = "autodetect";

namespace NsGlobal {

namespace {

// ["a", "b"]
std::string JsonStringArray(const std::vector<std::string>& items)
{
    // An empty list gives "[]"; the separator goes before each item but the first, so no comma
    // trails.
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += ::JsonQuote(items[i]);
    }
    return text + "]";
}

// [{"term":"x", "selection": ["a"]}, ...]; termBlank puts a blank after the colon of "term".
std::string ReorderListText(const ReorderTermList& list, bool termBlank)
{
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += std::string("{\"term\":") + (termBlank ? " " : "") + ::JsonQuote(list[i].term);
        text += ", \"selection\": " + JsonStringArray(list[i].selection) + "}";
    }
    return text + "]";
}

// Expects text to start with just "{": a length above 1 means a member is already there and a
// comma is needed. value must be finished JSON, so strings are quoted by the caller while numbers
// and true go in as they are.
void AddMember(std::string& text, const char* name, const std::string& value)
{
    if (text.size() > 1)
        text += ", ";
    text += "\"";
    text += name;
    text += "\": ";
    text += value;
}

}  // namespace

std::string PercentEncodeQueryValue(const std::string& value)
{
    return PercentEncode(value);
}

std::string BuildQueryOptionsText(const SummarizeOptions& options)
{
    // A chosen structure goes with the request; "autodetect" leaves the service to recognise it, as no
    // structure at all does.
    const bool structure = !options.structure.empty() && options.structure != kAutoDetectStructure;
    // With nothing to say the result is an empty string and not "{}", which lets
    // AppendQueryOptions leave out the options parameter.
    if (!structure && options.topics.empty() && options.reorderConcepts.empty() && options.reorderNamedEntities.empty())
        return std::string();
    std::string text = "{";
    if (structure)
        AddMember(text, "structure", ::JsonQuote(options.structure));
    if (!options.topics.empty())
        AddMember(text, "topics", JsonStringArray(options.topics));
    if (!options.reorderConcepts.empty())
        AddMember(text, "reorderConcepts", ReorderListText(options.reorderConcepts, false));
    if (!options.reorderNamedEntities.empty())
        AddMember(text, "reorderNamedEntities", ReorderListText(options.reorderNamedEntities, false));
    return text + "}";
}

void AppendQueryOptions(const SummarizeOptions& options, std::string& query)
{
    query += "&summaryRestriction=" + std::to_string(options.summaryRestriction);
    if (options.usePercentRestriction)
        query += "&usePercentRestriction=true";
    query += "&LoadConceptsTree=true";
    query += "&LoadNamedEntityTree=true";
    // Naming topics asks for them as well, even when requestTopics is 0; the count sent is fixed
    // at 10.
    if (options.requestTopics != 0 || !options.topics.empty())
        query += "&ReturnedTopicsCount=10";
    const std::string text = BuildQueryOptionsText(options);
    // The JSON holds quotes, braces and free text, where a '&' would end the parameter early, so
    // the whole object is encoded.
    if (!text.empty())
        query += "&options=" + PercentEncodeQueryValue(text);
}

void AppendOptionsJson(const SummarizeOptions& options, std::string& text)
{
    const std::string restriction = std::to_string(options.summaryRestriction);
    // With only a restriction to send, the text gets a whole parameter: for 20 it is
    // &options={"restriction": 20}. In the other case below a bare object is appended, without the
    // "&options=" prefix.
    if (options.structure.empty() && options.topics.empty() && options.reorderConcepts.empty() &&
        options.reorderNamedEntities.empty()) {
        std::string object = "{";
        AddMember(object, "restriction", restriction);
        if (options.usePercentRestriction)
            AddMember(object, "usePercentRestriction", "true");
        text += "&options=" + object + "}";
        return;
    }
    std::string object = "{";
    // Any structure that is not empty is written here, "autodetect" included, whereas
    // BuildQueryOptionsText leaves that one out.
    if (!options.structure.empty())
        AddMember(object, "structure", ::JsonQuote(options.structure));
    if (!options.topics.empty())
        AddMember(object, "topics", JsonStringArray(options.topics));
    AddMember(object, "restriction", restriction);
    if (options.usePercentRestriction)
        AddMember(object, "usePercentRestriction", "true");
    if (!options.reorderConcepts.empty())
        AddMember(object, "reorderConcepts", ReorderListText(options.reorderConcepts, true));
    if (!options.reorderNamedEntities.empty())
        AddMember(object, "reorderNamedEntities", ReorderListText(options.reorderNamedEntities, true));
    AddMember(object, "fullTextTrees", "true");
    text += object + "}";
}

// Meant for a status already known to be a refusal: everything but 401, even 200, gives "server
// error".
std::string GetHttpStatusText(int status)
{
    return status == 401 ? "Authorization error: check your key" : "server error";
}

}  // namespace NsGlobal
