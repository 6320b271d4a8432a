/*
 * Parses bytes into a libxml2 tree and answers DOM-style questions about it through light handles.
 * A Parser builds the tree and hands it to a Document, whose shared pointer is copied into every
 * Node reached from it, so the tree is freed when its last handle goes. NodeView walks the same
 * tree through a bare pointer and counts no reference. Reading methods look at the node's type
 * first, because libxml2 gives the fields of different node types different meanings. Parsing
 * depends on process-wide library state, which is set up once before the first parse.
 */
#include "platform/xml_dom.h"

#include <climits>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <mutex>

namespace XmlDom {

namespace {

// Marks the parser contexts of this file, whose documents may never load anything from outside.
char g_ownContext;
xmlExternalEntityLoader g_previousLoader = nullptr;

// libxml2 reaches every external resource (DTD, parameter or general entity) through this loader.
// Ours refuses them all, whatever the parse options say; other users of the library keep theirs.
xmlParserInputPtr LoadExternalEntity(const char* url, const char* id, xmlParserCtxtPtr ctxt)
{
    // Contexts are recognised by the address of the marker, not its value. Without a context the
    // requester can't be told, so that request is refused too.
    if (ctxt == nullptr || ctxt->_private == &g_ownContext || g_previousLoader == nullptr)
        return nullptr;
    return g_previousLoader(url, id, ctxt);
}

void InitOnce()
{
    // The old loader is stored before ours is installed, so a request arriving right afterwards
    // already finds where to forward. Running this twice would store our own loader as the
    // previous one, and forwarding would then recurse without end.
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        g_previousLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(LoadExternalEntity);
    });
}

std::string ToString(const xmlChar* text)
{
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

}  // namespace

NodeType Node::getNodeType() const
{
    if (m_node == nullptr)
        return NodeType::Null;
    switch (m_node->type) {
    case XML_ELEMENT_NODE: return NodeType::Element;
    case XML_TEXT_NODE: return NodeType::Text;
    case XML_CDATA_SECTION_NODE: return NodeType::CData;
    case XML_COMMENT_NODE: return NodeType::Comment;
    case XML_PI_NODE: return NodeType::ProcessingInstruction;
    case XML_ENTITY_REF_NODE: return NodeType::EntityReference;
    case XML_DOCUMENT_NODE: return NodeType::Document;
    default: return NodeType::Other;
    }
}

std::string Node::getNodeName() const
{
    switch (getNodeType()) {
    case NodeType::Null: return std::string();
    case NodeType::Text: return "#text";
    case NodeType::CData: return "#cdata-section";
    case NodeType::Comment: return "#comment";
    case NodeType::Document: return "#document";
    case NodeType::Element:
        if (m_node->ns != nullptr && m_node->ns->prefix != nullptr)
            return ToString(m_node->ns->prefix) + ":" + ToString(m_node->name);
        return ToString(m_node->name);
    // For a processing instruction this is its target, for an entity reference the entity's name.
    default: return ToString(m_node->name);
    }
}

std::string Node::getNodeValue() const
{
    switch (getNodeType()) {
    case NodeType::Text:
    case NodeType::CData:
    case NodeType::Comment:
    case NodeType::ProcessingInstruction:
        return ToString(m_node->content);
    default: return std::string();
    }
}

std::string Node::getTextContent() const
{
    switch (getNodeType()) {
    case NodeType::Null:
        return std::string();
    case NodeType::Element:
    case NodeType::Document:
        break;
    default:
        return getNodeValue();
    }
    // Text and CDATA below the node in document order. Entity references have no children here, so
    // nothing is expanded.
    std::string out;
    const xmlNode* top = m_node;
    // Walks depth first without recursion, so deep nesting costs no stack. For <a>x<b>y</b>z</a>
    // it takes x, steps down into b for y, climbs back to b, moves on to z and returns "xyz".
    const xmlNode* cur = top->children;
    while (cur != nullptr) {
        if (cur->type == XML_TEXT_NODE || cur->type == XML_CDATA_SECTION_NODE) {
            out += ToString(cur->content);
        } else if (cur->type == XML_ELEMENT_NODE && cur->children != nullptr) {
            cur = cur->children;
            continue;
        }
        // Climbs until a node has a next sibling. Stopping at top keeps the walk from leaving the
        // subtree for top's own siblings.
        while (cur != top && cur->next == nullptr)
            cur = cur->parent;
        if (cur == top)
            break;
        cur = cur->next;
    }
    return out;
}

std::string Node::getAttribute(const std::string& name) const
{
    if (getNodeType() != NodeType::Element)
        return std::string();
    // The lookup goes by local name whatever the namespace: xlink:href is found as "href". The
    // result is an allocated copy, freed below once it is in the string; a missing attribute and
    // an empty one both give an empty string.
    xmlChar* value = xmlGetProp(m_node, reinterpret_cast<const xmlChar*>(name.c_str()));
    std::string out = ToString(value);
    xmlFree(value);
    return out;
}

std::vector<std::pair<std::string, std::string>> Node::getAttributes() const
{
    std::vector<std::pair<std::string, std::string>> out;
    if (getNodeType() != NodeType::Element)
        return out;
    // Namespace declarations are kept apart from this list by libxml2, so xmlns entries don't
    // appear.
    for (const xmlAttr* attr = m_node->properties; attr != nullptr; attr = attr->next) {
        std::string name = ToString(attr->name);
        if (attr->ns != nullptr && attr->ns->prefix != nullptr)
            name = ToString(attr->ns->prefix) + ":" + name;
        // A value may be split into text and entity-reference pieces; the last argument, 1, joins
        // them with the entities replaced. An empty value can come back as null, which ToString
        // turns into an empty string.
        xmlChar* value = xmlNodeListGetString(m_node->doc, attr->children, 1);
        out.emplace_back(std::move(name), ToString(value));
        xmlFree(value);
    }
    return out;
}

bool Node::hasChildNodes() const
{
    // Entity references keep their expansion out of the tree: only real children count.
    return m_node != nullptr && m_node->type != XML_ENTITY_REF_NODE && m_node->children != nullptr;
}

Node Node::getFirstChild() const
{
    if (!hasChildNodes())
        return Node();
    return Node(m_doc, m_node->children);
}

Node Node::getNextSibling() const
{
    if (m_node == nullptr || m_node->type == XML_DOCUMENT_NODE || m_node->next == nullptr)
        return Node();
    return Node(m_doc, m_node->next);
}

Node Node::getParentNode() const
{
    // The root element's parent is the document node, so a climb passes through the document
    // before it ends in a null handle.
    if (m_node == nullptr || m_node->parent == nullptr)
        return Node();
    return Node(m_doc, m_node->parent);
}

NodeView::NodeView(const Node& node) : m_node(node.m_node) {}

bool NodeView::nameIs(std::string_view name) const
{
    if (m_node == nullptr)
        return name.empty();
    const auto chars = [](const xmlChar* text) {
        return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
    };
    switch (m_node->type) {
    case XML_TEXT_NODE: return name == "#text";
    case XML_CDATA_SECTION_NODE: return name == "#cdata-section";
    case XML_COMMENT_NODE: return name == "#comment";
    case XML_DOCUMENT_NODE: return name == "#document";
    case XML_ELEMENT_NODE:
        // Compares in place: for "svg:rect" with prefix "svg", 8 > 3, the first three characters
        // match, name[3] is the colon and the rest is "rect". The size test comes first so that
        // name[prefix.size()] stays in range.
        if (m_node->ns != nullptr && m_node->ns->prefix != nullptr) {
            const std::string_view prefix = chars(m_node->ns->prefix);
            return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                   name[prefix.size()] == ':' && name.substr(prefix.size() + 1) == chars(m_node->name);
        }
        return name == chars(m_node->name);
    default: return name == chars(m_node->name);
    }
}

const char* NodeView::valueChars() const
{
    if (m_node == nullptr || m_node->content == nullptr)
        return "";
    switch (m_node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return reinterpret_cast<const char*>(m_node->content);
    default: return "";
    }
}

std::string_view NodeView::value() const
{
    return std::string_view(valueChars());
}

NodeView NodeView::firstChild() const
{
    // Entity references keep their expansion out of the tree, as Node::hasChildNodes has it.
    if (m_node == nullptr || m_node->type == XML_ENTITY_REF_NODE)
        return NodeView();
    return NodeView(m_node->children);
}

NodeView NodeView::nextSibling() const
{
    if (m_node == nullptr || m_node->type == XML_DOCUMENT_NODE)
        return NodeView();
    return NodeView(m_node->next);
}

// The cast works because xmlDoc and xmlNode begin with the same fields, among them type, children,
// parent and next. The pointer is copied rather than moved: argument order is unspecified, and a
// move could empty doc before doc.get() is read.
Document::Document(std::shared_ptr<_xmlDoc> doc)
    : Node(doc, reinterpret_cast<_xmlNode*>(doc.get()))
{
}

Element Document::getDocumentElement() const
{
    if (!m_doc)
        return Element();
    // Comments and processing instructions before the root element are skipped.
    xmlNode* root = xmlDocGetRootElement(m_doc.get());
    if (root == nullptr)
        return Element();
    return Element(m_doc, root);
}

bool Parser::parse(const std::string& bytes)
{
    return parse(bytes.data(), bytes.size());
}

bool Parser::parse(const char* data, std::size_t size)
{
    InitOnce();
    // The old result is dropped first, so a failed parse leaves a null document. Handles taken
    // from an earlier parse still keep their own tree.
    m_document = Document();
    m_error.clear();
    // The library takes the length as an int; the bound makes the cast below lossless.
    if (size > static_cast<std::size_t>(INT_MAX)) {
        m_error = "document too large";
        return false;
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (ctxt == nullptr) {
        m_error = "out of memory";
        return false;
    }
    ctxt->_private = &g_ownContext;
    // No entity substitution, no DTD loading, no recovery and the default size limits.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // Empty input may come with a null pointer, so it is replaced by a valid one.
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, size == 0 ? "" : data, static_cast<int>(size), nullptr, nullptr, options);
    const bool ok = doc != nullptr && ctxt->wellFormed != 0;
    if (!ok) {
        // The error belongs to the context, so its text is copied before the context is freed.
        const xmlError* err = xmlCtxtGetLastError(ctxt);
        m_error = (err != nullptr && err->message != nullptr) ? std::string(err->message) : "not well-formed";
        // libxml2 ends its messages with a line break.
        while (!m_error.empty() && (m_error.back() == '\n' || m_error.back() == '\r'))
            m_error.pop_back();
        // Freeing the context doesn't free the tree.
        if (doc != nullptr)
            xmlFreeDoc(doc);
        xmlFreeParserCtxt(ctxt);
        return false;
    }
    xmlFreeParserCtxt(ctxt);
    m_document = Document(std::shared_ptr<_xmlDoc>(doc, [](_xmlDoc* d) { xmlFreeDoc(d); }));
    return true;
}

}  // namespace XmlDom
