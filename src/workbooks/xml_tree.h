#pragma once
// An XML member of a workbook parsed with libxml2 (no network, no DTD
// loading, libxml2's limits on entity expansion kept), and the few walks
// the readers need: elements by local name, whatever their namespace.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace lexi::workbooks {

using XmlNode = _xmlNode;

class XmlTree {
 public:
  // Raises WorkbookError naming `member` when the text is not well-formed.
  XmlTree(std::string_view text, const std::string& member);
  ~XmlTree();
  XmlTree(const XmlTree&) = delete;
  XmlTree& operator=(const XmlTree&) = delete;

  XmlNode* Root() const;

 private:
  _xmlDoc* document_ = nullptr;
};

// The element's local name ("sheet" of <x:sheet>).
std::string_view LocalName(const XmlNode* node);
// Whether the node is an element of that local name.
bool IsElement(const XmlNode* node, std::string_view name);
// The element children of `node`, in order.
std::vector<XmlNode*> Children(const XmlNode* node);
// The first element child of that local name, or null.
XmlNode* Child(const XmlNode* node, std::string_view name);
// Every descendant element of that local name, in document order (not
// looking inside a match).
std::vector<XmlNode*> Descendants(const XmlNode* node, std::string_view name);
// An attribute by local name, whatever its namespace.
std::optional<std::string> Attribute(const XmlNode* node, std::string_view name);
// All the text inside `node`.
std::string TextOf(const XmlNode* node);
// Whether the node is text (or CDATA), and its text.
bool IsText(const XmlNode* node);
std::string_view NodeText(const XmlNode* node);
// Every child node, elements and text alike.
std::vector<XmlNode*> AllChildren(const XmlNode* node);

}  // namespace lexi::workbooks
