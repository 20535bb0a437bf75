// XML text as Qt's QXmlStreamWriter writes it with automatic formatting, for elements that hold
// either elements or text: each element on a line of its own, four spaces a level, a text
// element on one line, handed on in pieces so that no XML text is held whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace yaro {

// Takes the text piece after piece, in its order.
using TextPieceSink = std::function<void(std::string_view piece)>;

// The text of an element or of an attribute, escaped as Qt escapes it: &, <, > and " as entities,
// in an attribute also tab, line feed and carriage return; the other control characters and the
// non-characters U+FFFE and U+FFFF left out. The text is UTF-8.
std::string EscapedText(std::string_view text);
std::string EscapedAttribute(std::string_view value);

class IndentedXml {
 public:
  // Starts with the XML declaration, version 1.0 in UTF-8.
  explicit IndentedXml(TextPieceSink sink);

  void StartElement(std::string_view name);
  // An attribute of the element just started, or just written empty.
  void Attribute(std::string_view name, std::string_view value);
  void EmptyElement(std::string_view name);
  void TextElement(std::string_view name, std::string_view text);
  // Ends the innermost open element; one that holds nothing is written empty.
  void EndElement();
  // Ends every open element and the last line, and hands on what is left.
  void EndDocument();

 private:
  enum class OpenTag { None, OfStartedElement, OfEmptyElement };

  void CloseOpenTag();
  void NewLineAtDepth(std::size_t depth);
  void HandOnWhenFull();

  TextPieceSink sink_;
  std::string pending_;
  std::vector<std::string> openElements_;
  OpenTag openTag_ = OpenTag::None;
};

}  // namespace yaro
