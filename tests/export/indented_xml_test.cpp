// The core's XML text against Qt's QXmlStreamWriter with automatic formatting, which wrote the
// UDDF files before: the same bytes for the same steps, every ASCII character in a text and in an
// attribute, and UTF-8 beyond it.
#include "export/indented_xml.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>
#include <functional>
#include <string>
#include <vector>

namespace yaro {
namespace {

// One step, taken by both writers.
struct Step {
  // Start and Empty use only the name, Attribute and Text use the name and the value, and End uses
  // neither, so unused fields are given as empty strings.
  enum Kind { Start, Attribute, Empty, Text, End } kind;
  std::string name;
  std::string value;
};

// Joins the pieces that IndentedXml hands to its callback. No step opens the document here, while
// OfQt has to call writeStartDocument, so equal results also show that the class writes the XML
// declaration by itself.
std::string OfCore(const std::vector<Step>& steps) {
  std::string text;
  IndentedXml xml([&](std::string_view piece) { text += piece; });
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Start:
        xml.StartElement(step.name);
        break;
      case Step::Attribute:
        xml.Attribute(step.name, step.value);
        break;
      case Step::Empty:
        xml.EmptyElement(step.name);
        break;
      case Step::Text:
        xml.TextElement(step.name, step.value);
        break;
      case Step::End:
        xml.EndElement();
        break;
    }
  }
  xml.EndDocument();
  return text;
}

// Names and values pass through QString, so Qt works on UTF-16 units where the core works on UTF-8
// bytes. Qt writes UTF-8 into the array, so both results can be compared byte by byte.
std::string OfQt(const std::vector<Step>& steps) {
  QByteArray text;
  QXmlStreamWriter xml(&text);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  for (const Step& step : steps) {
    const QString name = QString::fromStdString(step.name);
    const QString value = QString::fromStdString(step.value);
    switch (step.kind) {
      case Step::Start:
        xml.writeStartElement(name);
        break;
      case Step::Attribute:
        xml.writeAttribute(name, value);
        break;
      case Step::Empty:
        xml.writeEmptyElement(name);
        break;
      case Step::Text:
        xml.writeTextElement(name, value);
        break;
      case Step::End:
        xml.writeEndElement();
        break;
    }
  }
  xml.writeEndDocument();
  return text.toStdString();
}

// An attribute step belongs to the element begun just before it, even an empty one: Empty link and
// then Attribute ref give a link with a ref, and the End after them closes personal, not link.
TEST(IndentedXml, NestsAndIndentsAsQtDoes) {
  const std::vector<Step> steps = {
      {Step::Start, "uddf", ""},      {Step::Attribute, "xmlns", "http://x/"},
      {Step::Attribute, "v", "3"},    {Step::Start, "owner", ""},
      {Step::Attribute, "id", "o"},   {Step::Start, "personal", ""},
      {Step::Empty, "firstname", ""}, {Step::Empty, "link", ""},
      {Step::Attribute, "ref", "dc"}, {Step::End, "", ""},
      {Step::Text, "name", "YARO"},   {Step::Text, "version", ""},
      {Step::Start, "samples", ""},   {Step::End, "", ""},
      {Step::Start, "open", ""},      {Step::Start, "deeper", ""},
      {Step::Text, "depth", "18.5"},  // EndDocument closes both
  };
  EXPECT_EQ(OfCore(steps), OfQt(steps));
}

// Starting at 1 takes in the control characters as well as 127. Each character goes into an
// attribute and into a text, because the two can need different escapes.
TEST(IndentedXml, EscapesEveryAsciiCharacterAsQtDoes) {
  for (int c = 1; c < 128; ++c) {
    const std::string text = std::string("a") + static_cast<char>(c) + "b";
    const std::vector<Step> steps = {
        {Step::Start, "e", ""}, {Step::Attribute, "a", text}, {Step::Text, "t", text}};
    EXPECT_EQ(OfCore(steps), OfQt(steps)) << "character " << c;
  }
}

// U+FFFE and U+FFFF are three bytes each for the core but one unit for Qt, and their neighbour
// U+FFFD must stay. U+1F420 takes four bytes in UTF-8 and a surrogate pair in QString.
TEST(IndentedXml, KeepsUtf8AsQtDoesAndLeavesOutItsNonCharacters) {
  for (const std::string text :
       {"Tauchgänge", "\xE2\x82\xAC 5", "\xF0\x9F\x90\xA0", "x\xEF\xBF\xBEy", "\xEF\xBF\xBF",
        "\xEF\xBF\xBD", "]]>", "<a href=\"x\">&amp;</a>"}) {
    const std::vector<Step> steps = {
        {Step::Start, "e", ""}, {Step::Attribute, "a", text}, {Step::Text, "t", text}};
    EXPECT_EQ(OfCore(steps), OfQt(steps)) << text;
  }
}

TEST(IndentedXml, HandsOnPiecesThatMakeTheWholeText) {
  std::vector<std::string> pieces;
  // Each view is copied at once, so the test does not depend on what the writer does with its
  // buffer after the call.
  IndentedXml xml([&](std::string_view piece) { pieces.emplace_back(piece); });
  xml.StartElement("r");
  std::vector<Step> steps = {{Step::Start, "r", ""}};
  for (int i = 0; i < 20000; ++i) {
    xml.TextElement("n", std::to_string(i));
    steps.push_back({Step::Text, "n", std::to_string(i)});
  }
  xml.EndDocument();
  ASSERT_GT(pieces.size(), 2u);
  std::string whole;
  for (const std::string& piece : pieces) {
    // The bound is 64 KiB plus room for the element that crosses it. The 20000 elements make about
    // 329,000 bytes, so the text cannot fit into the two pieces ruled out above.
    EXPECT_LE(piece.size(), 64u * 1024 + 64);
    whole += piece;
  }
  EXPECT_EQ(whole, OfQt(steps));
}

}  // namespace
}  // namespace yaro
