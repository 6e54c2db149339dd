/*
 * Parses XML with libxml2 and offers small helpers to walk the result. An XmlTree owns the parsed
 * document, and the node pointers handed out by Root and the search functions point into it, so
 * they must not be used once the tree is gone. Names are compared without their namespace prefix
 * throughout. Attribute and TextOf return copies, while LocalName and NodeText return views into
 * the document.
 */
#include "workbooks/xml_tree.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>

#include "cli/app/translation.h"
#include "workbooks/workbook.h"

namespace lexi::workbooks {

XmlTree::XmlTree(std::string_view text, const std::string& member) {
  // xmlReadMemory takes the length as an int, so a longer text is refused before the cast could
  // change its size.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) {
    throw WorkbookError(cli::Format(cli::Tr("%s is not readable XML"), member.c_str()));
  }
  // The flags forbid network access and keep libxml2 from printing its own messages; malformed XML
  // comes back as a null document.
  document_ = xmlReadMemory(text.data(), static_cast<int>(text.size()), member.c_str(), nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (document_ == nullptr || xmlDocGetRootElement(document_) == nullptr) {
    // The destructor does not run when the constructor throws, so a document without a root is
    // freed here.
    if (document_ != nullptr) xmlFreeDoc(document_);
    throw WorkbookError(cli::Format(cli::Tr("%s is not readable XML"), member.c_str()));
  }
}

XmlTree::~XmlTree() { xmlFreeDoc(document_); }

XmlNode* XmlTree::Root() const { return xmlDocGetRootElement(document_); }

std::string_view LocalName(const XmlNode* node) {
  return node->name != nullptr ? reinterpret_cast<const char*>(node->name) : "";
}

bool IsElement(const XmlNode* node, std::string_view name) {
  return node->type == XML_ELEMENT_NODE && LocalName(node) == name;
}

// Unlike Children, keeps text, comments and other nodes, in document order, for callers that need
// mixed content.
std::vector<XmlNode*> AllChildren(const XmlNode* node) {
  std::vector<XmlNode*> children;
  for (XmlNode* child = node->children; child != nullptr; child = child->next) {
    children.push_back(child);
  }
  return children;
}

std::vector<XmlNode*> Children(const XmlNode* node) {
  std::vector<XmlNode*> children;
  for (XmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) children.push_back(child);
  }
  return children;
}

XmlNode* Child(const XmlNode* node, std::string_view name) {
  for (XmlNode* child = node->children; child != nullptr; child = child->next) {
    if (IsElement(child, name)) return child;
  }
  return nullptr;
}

namespace {

void CollectDescendants(const XmlNode* node, std::string_view name, std::vector<XmlNode*>& found) {
  for (XmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (LocalName(child) == name) {
      found.push_back(child);
    } else {
      // The search goes deeper only below elements that do not match, so a match nested inside
      // another match is not reported.
      CollectDescendants(child, name, found);
    }
  }
}

}  // namespace

std::vector<XmlNode*> Descendants(const XmlNode* node, std::string_view name) {
  std::vector<XmlNode*> found;
  CollectDescendants(node, name, found);
  return found;
}

std::optional<std::string> Attribute(const XmlNode* node, std::string_view name) {
  for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
    if (reinterpret_cast<const char*>(attribute->name) != name) continue;
    // The value may be split into text and entity nodes; the 1 asks for entities to be replaced by
    // their text. An empty attribute can give null here and returns an empty string, distinct from
    // the nullopt of an absent one.
    xmlChar* value = xmlNodeListGetString(node->doc, attribute->children, 1);
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
  }
  return std::nullopt;
}

std::string TextOf(const XmlNode* node) {
  // Joins the text of all nodes below this one into a newly allocated string, which has to be
  // freed after copying.
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

bool IsText(const XmlNode* node) {
  return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

std::string_view NodeText(const XmlNode* node) {
  // Reads this node's own content only: an element has none and gives an empty view, even with
  // text inside it.
  return node->content != nullptr ? reinterpret_cast<const char*>(node->content) : "";
}

}  // namespace lexi::workbooks
