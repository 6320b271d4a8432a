/*
 * Reads simple values out of an XML tree by walking sibling links one level deep, never descending
 * further. GetXmlMessageText parses a text and looks up its message through FindChildElement,
 * which relies on FindChildNode; both GetChildTexts overloads share one template.
 */
#include "foundation/xml_helpers.h"

#include "foundation/log.h"

namespace NsGlobal {

namespace {

template <class List>
void CollectChildTexts(const XmlDom::Node& node, List& texts)
{
    texts.clear();
    for (XmlDom::Node child = node.getFirstChild(); !child.isNull(); child = child.getNextSibling()) {
        // The guard skips childless nodes, such as whitespace between elements. Only the first
        // child's value is taken, so <a>one<b/>two</a> adds "one".
        if (child.hasChildNodes())
            texts.push_back(child.getFirstChild().getNodeValue());
    }
}

}  // namespace

int FindChildNode(const XmlDom::Node& node, const std::string& name, XmlDom::Node& found)
{
    Trace(L"NsGlobal::FindChildNode");
    for (XmlDom::Node child = node.getFirstChild(); !child.isNull(); child = child.getNextSibling()) {
        if (child.getNodeName() == name) {
            // The first match in document order wins; later children of the same name are not
            // looked at.
            found = child;
            return 0;
        }
    }
    return -1;
}

int FindChildElement(const XmlDom::Element& element, const std::string& name, XmlDom::Node& found)
{
    Trace(L"NsGlobal::FindChildElement");
    return FindChildNode(element, name, found);
}

void GetChildTexts(const XmlDom::Node& node, std::vector<std::string>& texts)
{
    Trace(L"NsGlobal::GetChildTexts");
    CollectChildTexts(node, texts);
}

void GetChildTexts(const XmlDom::Node& node, std::list<std::string>& texts)
{
    Trace(L"NsGlobal::GetChildTexts");
    CollectChildTexts(node, texts);
}

int GetXmlMessageText(const std::string& xml, std::string& message)
{
    Trace(L"NsGlobal::GetXmlMessageText");
    XmlDom::Parser parser;
    if (!parser.parse(xml))
        return -1;
    const XmlDom::Document document = parser.getDocument();
    if (document.isNull())
        return -1;
    XmlDom::Node found;
    // A missing child still ends in 0, so a caller that must notice it has to preset message.
    if (FindChildElement(document.getDocumentElement(), "message", found) == 0)
        message = found.hasChildNodes() ? found.getFirstChild().getNodeValue() : std::string();
    return 0;
}

}  // namespace NsGlobal
