// The stand-in service's reading of a document and its writing of reply text.
//
// A document arrives as bytes of any kind. An HTML page (told by its opening markup, whatever the file was
// called) is read for its text: scripts, styles and markup go, character references are decoded, and every
// block (paragraph, heading, list item, table cell, line break...) ends the sentence before it. Any other
// document is taken as text.
//
// Every text that enters a reply passes through XmlText: the result is well-formed UTF-8 holding only
// characters XML 1.0 allows, escaped for element content and attribute values, whatever bytes it was given.
#pragma once

#include <cstddef>
#include <string>

namespace StandIn {

// Whether the bytes open like an HTML page: after white space, a byte-order mark, an XML declaration and
// comments, a doctype naming html or one of the elements that start a page.
bool LooksLikeHtml(const std::string& bytes);

// The text of an HTML page, UTF-8, with a blank line after every block.
std::string HtmlToText(const std::string& html);

// The document's text: HtmlToText for a page, the bytes themselves otherwise.
std::string DocumentText(const std::string& bytes);

// Well-formed UTF-8: each byte that does not begin a well-formed sequence becomes U+FFFD.
std::string ValidUtf8(const std::string& bytes);

// At most maxBytes of valid UTF-8 text, cut before a character that would not fit whole.
std::string CutUtf8(const std::string& text, std::size_t maxBytes);

// Bytes as XML element or attribute text: valid UTF-8, characters XML 1.0 forbids (control characters
// but tab, line feed and carriage return; U+FFFE, U+FFFF) dropped, and & < > " ' escaped.
std::string XmlText(const std::string& bytes);

}  // namespace StandIn
