/*
 * Builds the text in one buffer, pending_, and passes it to the sink once a finished element
 * leaves 64 KiB or more there. A start tag is first left without its closing bracket so that
 * Attribute can still add to it; openTag_ records this, and the next element or end closes it.
 * openElements_ keeps the names for the end tags, and its size gives the indentation. EndDocument
 * must come last, or the rest of the buffer never reaches the sink.
 */
#include "export/indented_xml.h"

#include <utility>

namespace yaro {

namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;
constexpr std::string_view kIndent = "    ";

enum class Where { Text, Attribute };

// U+FFFE and U+FFFF in UTF-8; no character, so Qt leaves them out.
bool IsNonCharacterAt(std::string_view text, std::size_t i) {
  // The length is tested before the third byte is read. U+FFFD, EF BF BD, begins with the same two
  // bytes and is kept.
  return text.substr(i, 2) == "\xEF\xBF" && i + 2 < text.size() &&
         (text[i + 2] == '\xBE' || text[i + 2] == '\xBF');
}

// Tab, line feed and carriage return as an attribute keeps them: as character references.
std::string_view WhitespaceReference(char c) {
  return c == '\t' ? "&#9;" : c == '\n' ? "&#10;" : "&#13;";
}

std::string Escaped(std::string_view text, Where where) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<') {
      escaped += "&lt;";
    } else if (c == '>') {
      escaped += "&gt;";
    } else if (c == '&') {
      escaped += "&amp;";
    } else if (c == '"') {
      escaped += "&quot;";
    } else if (c == '\t' || c == '\n' || c == '\r') {
      // An XML parser turns a literal tab or line break in an attribute into a space; a character
      // reference survives.
      if (where == Where::Attribute) {
        escaped += WhitespaceReference(c);
      } else {
        escaped += c;
      }
    } else if (IsNonCharacterAt(text, i)) {
      // With the loop's own step this passes all three bytes.
      i += 2;
    } else if (static_cast<unsigned char>(c) >= 0x20) {
      // Without the cast, the bytes of multi-byte characters would be negative where char is
      // signed, and would be dropped.
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string EscapedText(std::string_view text) {
  return Escaped(text, Where::Text);
}

std::string EscapedAttribute(std::string_view value) {
  return Escaped(value, Where::Attribute);
}

IndentedXml::IndentedXml(TextPieceSink sink) : sink_(std::move(sink)) {
  pending_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
}

void IndentedXml::StartElement(std::string_view name) {
  CloseOpenTag();
  NewLineAtDepth(openElements_.size());
  pending_ += '<';
  pending_ += name;
  openElements_.emplace_back(name);
  openTag_ = OpenTag::OfStartedElement;
}

void IndentedXml::Attribute(std::string_view name, std::string_view value) {
  // Goes straight to the end of the buffer, so it is valid only while a tag is still open.
  pending_ += ' ';
  pending_ += name;
  pending_ += "=\"";
  pending_ += EscapedAttribute(value);
  pending_ += '"';
}

void IndentedXml::EmptyElement(std::string_view name) {
  CloseOpenTag();
  NewLineAtDepth(openElements_.size());
  pending_ += '<';
  pending_ += name;
  openTag_ = OpenTag::OfEmptyElement;
}

void IndentedXml::TextElement(std::string_view name, std::string_view text) {
  CloseOpenTag();
  NewLineAtDepth(openElements_.size());
  pending_ += '<';
  pending_ += name;
  pending_ += '>';
  pending_ += EscapedText(text);
  pending_ += "</";
  pending_ += name;
  pending_ += '>';
  HandOnWhenFull();
}

// Needs an open element, as back() and pop_back() on an empty vector are undefined.
void IndentedXml::EndElement() {
  if (openTag_ == OpenTag::OfStartedElement) {
    pending_ += "/>";
    openTag_ = OpenTag::None;
  } else {
    CloseOpenTag();
    // The ending element is still on the stack, so one level less lines its end tag up with its
    // start tag: with three open, eight spaces.
    NewLineAtDepth(openElements_.size() - 1);
    pending_ += "</";
    pending_ += openElements_.back();
    pending_ += '>';
  }
  openElements_.pop_back();
  HandOnWhenFull();
}

void IndentedXml::EndDocument() {
  while (!openElements_.empty()) {
    EndElement();
  }
  CloseOpenTag();
  pending_ += '\n';
  sink_(pending_);
  pending_.clear();
}

void IndentedXml::CloseOpenTag() {
  if (openTag_ == OpenTag::OfStartedElement) {
    pending_ += '>';
  } else if (openTag_ == OpenTag::OfEmptyElement) {
    pending_ += "/>";
  }
  openTag_ = OpenTag::None;
}

void IndentedXml::NewLineAtDepth(std::size_t depth) {
  pending_ += '\n';
  for (std::size_t level = 0; level < depth; ++level) {
    pending_ += kIndent;
  }
}

void IndentedXml::HandOnWhenFull() {
  // Tested only after a whole element, so one long text can make a piece far larger than 64 KiB.
  if (pending_.size() >= kPieceBytes && openTag_ == OpenTag::None) {
    sink_(pending_);
    pending_.clear();
  }
}

}  // namespace yaro
