// Walking a parsed XML reply: children by name, the texts of simple child elements, and the "message"
// text of an error reply. Names and texts are the document's 8-bit (UTF-8) strings, taken as they are.
#pragma once

#include "platform/xml_dom.h"

#include <list>
#include <string>
#include <vector>

namespace NsGlobal {

// 0 and the first child of the element whose node name equals name byte for byte; -1 (found untouched)
// when none does. Every kind of child is compared; text nodes are named "#text", so only elements match
// an element name.
int FindChildElement(const XmlDom::Element& element, const std::string& name, XmlDom::Node& found);
// The same over the children of any node.
int FindChildNode(const XmlDom::Node& node, const std::string& name, XmlDom::Node& found);

// Empties texts, then appends, for each child that has children of its own, the node value of that
// child's first child. Empty elements, text nodes and comments add nothing.
void GetChildTexts(const XmlDom::Node& node, std::vector<std::string>& texts);
void GetChildTexts(const XmlDom::Node& node, std::list<std::string>& texts);

// Parses a whole XML text and puts the text of the document element's "message" child in message
// (empty when that element has no children; message untouched when there is no such child).
// 0 when the text parses; -1 when the parse fails or gives no document.
int GetXmlMessageText(const std::string& xml, std::string& message);

}  // namespace NsGlobal
