// Feeds arbitrary bytes to the stand-in service's summarizer as the document of a request, with the rest of
// the input (after a zero byte) as the request's options text. Whatever the bytes, the reply must be
// well-formed UTF-8 XML that the program's own reply reader takes.
#include <cstddef>
#include <cstdint>
#include <string>

#include <libxml/parser.h>
#include <libxml/xmlstring.h>

#include "fuzz/fuzz_support.h"
#include "model/summary.h"
#include "tests/support/stand_in_summary.h"

namespace {

FuzzSupport::Seeds MakeSeeds()
{
    FuzzSupport::Seeds seeds;
    seeds.emplace_back("built_in.txt", StandIn::BuiltInText());
    seeds.emplace_back("page.html",
                       "<!DOCTYPE html><html><head><title>T</title><script>x()</script></head><body>"
                       "<h1>Manual</h1><p>The railway&nbsp;plan &amp; the council &#233;t&#xE9;.</p>"
                       "<dl><dt id=\"a\">Term</dt><dd>Its meaning.</dd></dl><pre>a\nb</pre></body></html>");
    // Holds a cut-off two-byte sequence, an encoded surrogate, U+FFFF and a control character,
    // none of which a well-formed XML reply can carry as it is.
    seeds.emplace_back("bytes.txt", std::string("Bad \xC3 \xED\xA0\x80 \xEF\xBF\xBF \x01 bytes. Next one.", 33));
    // The explicit length of 42 covers 41 characters of text and the zero byte that divides
    // document from options; without it the string would end before that byte.
    seeds.emplace_back("options.txt", std::string("Ann Lee met Bob Gray in Riverton in 1999.\0", 42) +
                                          "{\"structure\": \"Patent\", \"topics\": [\"Science.physics\"], "
                                          "\"reorderConcepts\": [{\"term\":\"ann\", \"selection\": [\"\\u00e9\"]}]}");
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::WriteSeedsIfAsked(MakeSeeds());
    xmlInitParser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    // For "ab", a zero byte and "{}", zero is 2: the document is "ab" and the options are "{}".
    // Without a zero byte, zero is npos and substr takes the whole input as the document.
    const std::size_t zero = input.find('\0');
    StandIn::SummaryRequest request;
    request.topicsCount = 10;
    // Ranges from 0 to 6 and depends on the length alone, so a run can be repeated.
    request.restriction = static_cast<int>(size % 7);
    // A failed parse may leave the request partly filled, so it goes back to its defaults, which
    // also drops the topicsCount and restriction set above.
    if (zero != std::string::npos && !StandIn::ParseRequestOptions(input.substr(zero + 1), request))
        request = StandIn::SummaryRequest();
    const std::string reply = StandIn::BuildSummaryResult(input.substr(0, zero), request);

    // The zero byte is looked for first because xmlCheckUTF8 stops at the first one and would not
    // see what follows.
    if (reply.find('\0') != std::string::npos || xmlCheckUTF8(reinterpret_cast<const xmlChar*>(reply.c_str())) == 0)
        FuzzSupport::Fail("the reply is not UTF-8");
    xmlDocPtr doc = xmlReadMemory(reply.data(), static_cast<int>(reply.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr)
        FuzzSupport::Fail("the reply is not well-formed XML");
    xmlFreeDoc(doc);

    CSummary summary;
    summary.Create(L"/docs/report.txt", SOURCE_FILE, 3, false);
    std::string error;
    if (summary.AttachXMLString(reply, error) != 0)
        FuzzSupport::Fail("the program does not read the reply");
    return 0;
}
