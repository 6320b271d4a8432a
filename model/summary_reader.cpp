// Reading the service's "summaryResult" reply into a summary.
#include <memory>
#include <string_view>

#include "foundation/log.h"
#include "foundation/strings.h"
#include "model/reply_numbers.h"
#include "model/summary.h"

namespace {

using XmlDom::NodeView;

// The first child of a node whose name is name; null when there is none. Text nodes are named "#text",
// so only elements can match. The reader walks views: nothing is copied and no reference counted
// while the document (held by the caller) lives.
NodeView FindChild(NodeView parent, std::string_view name)
{
    for (NodeView child = parent.firstChild(); child; child = child.nextSibling()) {
        if (child.nameIs(name))
            return child;
    }
    return NodeView();
}

// The value of the element's first child node as a zero-terminated string; empty for an element
// without child nodes.
const char* ElementText(NodeView element)
{
    const NodeView first = element.firstChild();
    return first ? first.valueChars() : "";
}

// Reads one "node" element into a new node; null when "text", "w" or "mp" is missing. The three are
// looked up in one pass over the children; the first of each name counts.
std::unique_ptr<CSummaryNode> ReadSummaryNode(NodeView element, NodeView& children)
{
    NsGlobal::Trace(L"CSummary::ReadSummaryNode");
    NodeView text, weight, selected;
    children = NodeView();
    for (NodeView child = element.firstChild(); child; child = child.nextSibling()) {
        if (!text && child.nameIs("text"))
            text = child;
        else if (!weight && child.nameIs("w"))
            weight = child;
        else if (!selected && child.nameIs("mp"))
            selected = child;
        else if (!children && child.nameIs("children"))
            children = child;
    }
    if (!text || !weight || !selected)
        return nullptr;
    auto node = std::make_unique<CSummaryNode>(false, NsGlobal::ToCString(ElementText(text)),
                                               ReplyNumbers::ParseDouble(ElementText(weight)));
    if (std::string_view(ElementText(selected)) == "true")
        node->SetChecked(true);
    return node;
}

// Appends the nodes of a "children" element to parent, to any depth; a "node" that cannot be read is
// skipped with everything below it. With selfCopies a node that got children also gets, first among
// them, a childless copy of itself.
void ReadSummaryNodes(CSummaryNode& parent, NodeView children, bool selfCopies)
{
    NsGlobal::Trace(L"CSummary::ReadSummaryNodes");
    for (NodeView element = children.firstChild(); element; element = element.nextSibling()) {
        if (!element.nameIs("node"))
            continue;
        NodeView grandChildren;
        std::unique_ptr<CSummaryNode> node = ReadSummaryNode(element, grandChildren);
        if (!node)
            continue;
        CSummaryNode* added = parent.AddChild(std::move(node));
        if (grandChildren) {
            ReadSummaryNodes(*added, grandChildren, selfCopies);
            if (selfCopies)
                added->InsertSelfCopy();
        }
    }
}

// Reads a tree element ("conceptTree" or "namedEntityTree") under a root of the given name.
int ReadTree(NodeView result, const char* element, const wchar_t* rootName, const char* treeName,
             bool selfCopies, const std::string& childrenError, std::unique_ptr<CSummaryTree>& tree,
             std::string& error)
{
    const NodeView treeElement = FindChild(result, element);
    if (!treeElement) {
        error = std::string("CSummary::CreateTree error: cannot find out '") + element + "' node";
        return -1;
    }
    const NodeView children = FindChild(treeElement, "children");
    if (!children) {
        error = "CSummary::CreateTree error: cannot find out 'children' node for " + childrenError;
        return -1;
    }
    // Read straight into the tree's own root: the self copies are made while reading, so the tree
    // needs no second, deep copy of what was read.
    CSummaryNode root(true, rootName, 0.1);
    ReadSummaryNodes(root, children, selfCopies);
    tree = std::make_unique<CSummaryTree>(treeName, std::move(root));
    return 0;
}

// The text of the first child of that name into text; false when there is no such child.
bool ReadChildText(NodeView parent, const char* name, std::string& text)
{
    const NodeView child = FindChild(parent, name);
    if (!child)
        return false;
    text = ElementText(child);
    return true;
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
    const NodeView result(element);
    if (!ReadChildText(result, "structure", m_structure)) {
        error = "CSummary::CreateTree error: cannot find out 'structure' node";
        return -1;
    }
    const NodeView topics = FindChild(result, "topics");
    if (!topics) {
        error = "CSummary::CreateTree error: cannot find out 'topics' node";
        return -1;
    }
    m_topics.clear();
    for (NodeView topic = topics.firstChild(); topic; topic = topic.nextSibling()) {
        if (const NodeView first = topic.firstChild())
            m_topics.emplace_back(first.value());
    }

    const NodeView items = FindChild(result, "items");
    if (!items) {
        error = "CSummary::CreateTree error: cannot find out 'items' node";
        return -1;
    }
    for (NodeView item = items.firstChild(); item; item = item.nextSibling()) {
        if (!item.nameIs("item"))
            continue;
        NodeView text, weight;
        for (NodeView child = item.firstChild(); child && !(text && weight); child = child.nextSibling()) {
            if (!text && child.nameIs("text"))
                text = child;
            else if (!weight && child.nameIs("weight"))
                weight = child;
        }
        if (!text) {
            error = "CSummary::CreateTree error: cannot find out 'items->item->text' node";
            return -1;
        }
        if (!weight) {
            error = "CSummary::CreateTree error: cannot find out 'items->item->weight' node";
            return -1;
        }
        m_items.push_back(SummaryItem{ElementText(text), ReplyNumbers::ParseDouble(ElementText(weight))});
    }

    std::string total;
    if (!ReadChildText(result, "totalItemsCount", total)) {
        error = "CSummary::CreateTree error: cannot find out 'totalItemsCount' node";
        return -1;
    }
    m_totalItems = ReplyNumbers::ParseInt(total);

    if (ReadTree(result, "conceptTree", L"root", ConceptTreeName, true, "concept tree", m_conceptTree, error) != 0)
        return -1;
    if (ReadTree(result, "namedEntityTree", L"rootne", NamedEntityTreeName, false, "namedEntityTree", m_neTree,
                 error) != 0)
        return -1;
    return 0;
}
