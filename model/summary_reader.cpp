// Reading the service's "summaryResult" reply into a summary.
#include <memory>

#include "foundation/log.h"
#include "foundation/strings.h"
#include "foundation/xml_helpers.h"
#include "model/reply_numbers.h"
#include "model/summary.h"

namespace {

// The first child of a node whose name is name; null when there is none. Text nodes are named "#text",
// so only elements can match.
XmlDom::Node FindChild(const XmlDom::Node& parent, const char* name)
{
    XmlDom::Node found;
    NsGlobal::FindChildNode(parent, name, found);
    return found;
}

// The value of the element's first child node; empty for an element without child nodes.
std::string ElementText(const XmlDom::Node& element)
{
    const XmlDom::Node first = element.getFirstChild();
    return first ? first.getNodeValue() : std::string();
}

// The text of the first child of that name into text; false when there is no such child.
bool ReadChildText(const XmlDom::Node& parent, const char* name, std::string& text)
{
    const XmlDom::Node child = FindChild(parent, name);
    if (!child)
        return false;
    text = ElementText(child);
    return true;
}

// Reads one "node" element's own fields; -1 when "text", "w" or "mp" is missing.
int ReadSummaryNode(CSummaryNode& node, const XmlDom::Node& element)
{
    NsGlobal::Trace(L"CSummary::ReadSummaryNode");
    if (element.getNodeName() != "node")
        return -1;
    std::string text, weight, selected;
    if (!ReadChildText(element, "text", text) || !ReadChildText(element, "w", weight) ||
        !ReadChildText(element, "mp", selected))
        return -1;
    node.SetName(NsGlobal::ToCString(text));
    node.SetWeight(ReplyNumbers::ParseDouble(weight));
    if (selected == "true")
        node.SetChecked(true);
    return 0;
}

// Appends the nodes of a "children" element to parent, to any depth; a "node" that cannot be read is
// skipped with everything below it.
void ReadSummaryNodes(CSummaryNode& parent, const XmlDom::Node& children)
{
    NsGlobal::Trace(L"CSummary::ReadSummaryNodes");
    for (XmlDom::Node element = children.getFirstChild(); element; element = element.getNextSibling()) {
        if (element.getNodeName() != "node")
            continue;
        auto node = std::make_unique<CSummaryNode>(false, std::wstring(), 0.0);
        if (ReadSummaryNode(*node, element) != 0)
            continue;
        CSummaryNode* added = parent.AddChild(std::move(node));
        if (const XmlDom::Node grandChildren = FindChild(element, "children"))
            ReadSummaryNodes(*added, grandChildren);
    }
}

// Reads a tree element ("conceptTree" or "namedEntityTree") under a root of the given name.
int ReadTree(const XmlDom::Node& result, const char* element, const wchar_t* rootName, const char* treeName,
             bool selfCopies, const std::string& childrenError, std::unique_ptr<CSummaryTree>& tree,
             std::string& error)
{
    const XmlDom::Node treeElement = FindChild(result, element);
    if (!treeElement) {
        error = std::string("CSummary::CreateTree error: cannot find out '") + element + "' node";
        return -1;
    }
    const XmlDom::Node children = FindChild(treeElement, "children");
    if (!children) {
        error = "CSummary::CreateTree error: cannot find out 'children' node for " + childrenError;
        return -1;
    }
    CSummaryNode root(true, rootName, 0.1);
    ReadSummaryNodes(root, children);
    tree = std::make_unique<CSummaryTree>(treeName, &root, selfCopies);
    return 0;
}

}  // namespace

int CSummary::AttachXMLString(const std::string& reply, std::string& error)
{
    NsGlobal::Trace(L"CSummary::AttachXMLString");
    ClearContent();
    XmlDom::Parser parser;
    if (!parser.parse(reply)) {
        error = "CSummary::AttachXMLString: Cannot parse XML data";
        return -1;
    }
    const XmlDom::Document document = parser.getDocument();
    if (!document) {
        error = "CSummary::AttachXMLString: xml: doc is null";
        return -1;
    }
    return CreateTree(document.getDocumentElement(), error);
}

int CSummary::CreateTree(const XmlDom::Element& element, std::string& error)
{
    NsGlobal::Trace(L"CSummary::CreateTree");
    const std::string elementName = element ? element.getNodeName() : std::string();
    if (elementName != "summaryResult") {
        error = "CSummary::CreateTree error: 'summaryResult' expected, '" + elementName + "' received";
        return -1;
    }
    if (!ReadChildText(element, "structure", m_structure)) {
        error = "CSummary::CreateTree error: cannot find out 'structure' node";
        return -1;
    }
    const XmlDom::Node topics = FindChild(element, "topics");
    if (!topics) {
        error = "CSummary::CreateTree error: cannot find out 'topics' node";
        return -1;
    }
    NsGlobal::GetChildTexts(topics, m_topics);

    const XmlDom::Node items = FindChild(element, "items");
    if (!items) {
        error = "CSummary::CreateTree error: cannot find out 'items' node";
        return -1;
    }
    for (XmlDom::Node item = items.getFirstChild(); item; item = item.getNextSibling()) {
        if (item.getNodeName() != "item")
            continue;
        SummaryItem sentence;
        if (!ReadChildText(item, "text", sentence.text)) {
            error = "CSummary::CreateTree error: cannot find out 'items->item->text' node";
            return -1;
        }
        std::string weight;
        if (!ReadChildText(item, "weight", weight)) {
            error = "CSummary::CreateTree error: cannot find out 'items->item->weight' node";
            return -1;
        }
        sentence.weight = ReplyNumbers::ParseDouble(weight);
        m_items.push_back(std::move(sentence));
    }

    std::string total;
    if (!ReadChildText(element, "totalItemsCount", total)) {
        error = "CSummary::CreateTree error: cannot find out 'totalItemsCount' node";
        return -1;
    }
    m_totalItems = ReplyNumbers::ParseInt(total);

    if (ReadTree(element, "conceptTree", L"root", ConceptTreeName, true, "concept tree", m_conceptTree, error) != 0)
        return -1;
    if (ReadTree(element, "namedEntityTree", L"rootne", NamedEntityTreeName, false, "namedEntityTree", m_neTree,
                 error) != 0)
        return -1;
    return 0;
}
