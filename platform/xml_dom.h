// XML documents as reference-counted DOM handles over libxml2.
//
// Node names follow the DOM: an element's tag name, "#text" for text, "#cdata-section", "#comment",
// "#document"; node values are the text of text, CDATA, comment and processing-instruction nodes and
// empty for elements and documents. A default-constructed handle is null.
//
// Parsing never touches the network, never loads a DTD or an external entity, does not recover from
// errors and keeps libxml2's limits on huge documents.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace XmlDom {

enum class NodeType { Null, Element, Text, CData, Comment, ProcessingInstruction, EntityReference, Document, Other };

class Node;

// A node seen without a reference to its document: walking and reading through it copies nothing and
// counts no reference, for readers of large documents. It answers as a Node does, and is valid only
// while a handle (a Node or the Document) keeps its document alive.
class NodeView {
public:
    NodeView() = default;
    explicit NodeView(const Node& node);

    explicit operator bool() const { return m_node != nullptr; }
    // Whether getNodeName() would equal name, without building the name.
    bool nameIs(std::string_view name) const;
    // getNodeValue() without a copy: the text of text, CDATA, comment and processing-instruction nodes.
    std::string_view value() const;
    // The same text as a zero-terminated string (empty for other nodes).
    const char* valueChars() const;
    NodeView firstChild() const;
    NodeView nextSibling() const;

private:
    explicit NodeView(_xmlNode* node) : m_node(node) {}
    _xmlNode* m_node = nullptr;
};

class Node {
public:
    Node() = default;

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return !isNull(); }

    NodeType getNodeType() const;
    std::string getNodeName() const;
    std::string getNodeValue() const;
    // The concatenated text of the node and everything below it (textContent).
    std::string getTextContent() const;
    // An attribute of an element, or empty.
    std::string getAttribute(const std::string& name) const;
    // The attributes of an element as (qualified name, value), in document order; empty for other nodes.
    std::vector<std::pair<std::string, std::string>> getAttributes() const;

    bool hasChildNodes() const;
    Node getFirstChild() const;
    Node getNextSibling() const;
    Node getParentNode() const;

    bool operator==(const Node& other) const { return m_node == other.m_node; }
    bool operator!=(const Node& other) const { return m_node != other.m_node; }

protected:
    friend class Document;
    friend class Parser;
    friend class NodeView;
    Node(std::shared_ptr<_xmlDoc> doc, _xmlNode* node) : m_doc(std::move(doc)), m_node(node) {}

    std::shared_ptr<_xmlDoc> m_doc;  // keeps the tree alive as long as any handle into it
    _xmlNode* m_node = nullptr;
};

using Element = Node;

class Document : public Node {
public:
    Document() = default;
    Element getDocumentElement() const;

private:
    friend class Parser;
    explicit Document(std::shared_ptr<_xmlDoc> doc);
};

// Parses a whole document from bytes.
class Parser {
public:
    // True when the bytes are a well-formed document; false otherwise, with the parser's text.
    bool parse(const std::string& bytes);
    bool parse(const char* data, std::size_t size);
    // The parsed document; null when the last parse failed.
    Document getDocument() const { return m_document; }
    const std::string& getErrorText() const { return m_error; }

private:
    Document m_document;
    std::string m_error;
};

}  // namespace XmlDom
