// A UDDF file read back with Qt's stream reader, and checked by xmllint against the schema
// that the repository carries.
#pragma once

#include <QByteArray>
#include <QXmlStreamReader>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_folder.h"

namespace yaro::testing {

inline constexpr const char* kUddfNamespace = "http://www.streit.cc/uddf/3.2/";

struct XmlElement {
  std::string path;  // from the root on, "uddf/generator/name"
  std::string namespaceUri;
  std::map<std::string, std::string> attributes;
  std::string text;  // its own characters, empty for one that holds elements
};

// Every element in the order of the file; throws when the XML is not well-formed.
inline std::vector<XmlElement> ReadElements(const QByteArray& document) {
  std::vector<XmlElement> elements;
  std::vector<std::size_t> open;
  QXmlStreamReader reader(document);
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      XmlElement element;
      element.path = (open.empty() ? "" : elements[open.back()].path + "/") +
                     reader.name().toString().toStdString();
      element.namespaceUri = reader.namespaceUri().toString().toStdString();
      for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        element.attributes[attribute.name().toString().toStdString()] =
            attribute.value().toString().toStdString();
      }
      open.push_back(elements.size());
      elements.push_back(element);
    } else if (reader.isCharacters() && !reader.isWhitespace()) {
      elements[open.back()].text += reader.text().toString().toStdString();
    } else if (reader.isEndElement()) {
      open.pop_back();
    }
  }
  if (reader.hasError()) {
    throw std::runtime_error("not well-formed: " + reader.errorString().toStdString());
  }
  return elements;
}

// The texts of the elements at the path, in the order of the file.
inline std::vector<std::string> TextsAt(const std::vector<XmlElement>& elements,
                                        const std::string& path) {
  std::vector<std::string> texts;
  for (const XmlElement& element : elements) {
    if (element.path == path) {
      texts.push_back(element.text);
    }
  }
  return texts;
}

// The values of an attribute of the elements at the path that have it, in the order of the file.
inline std::vector<std::string> AttributesAt(const std::vector<XmlElement>& elements,
                                             const std::string& path,
                                             const std::string& attribute) {
  std::vector<std::string> values;
  for (const XmlElement& element : elements) {
    const auto found = element.attributes.find(attribute);
    if (element.path == path && found != element.attributes.end()) {
      values.push_back(found->second);
    }
  }
  return values;
}

// What xmllint says about the UDDF text against the UDDF 3.2.3 schema; exit code 0 when valid.
inline ProcessResult ValidateAgainstSchema(const QByteArray& document) {
  TempFolder folder;
  const std::string path = folder.File("dives.uddf");
  WriteText(path, document.toStdString());
  const char* source = std::getenv("YARO_SOURCE_DIR");
  if (source == nullptr) {
    throw std::runtime_error("YARO_SOURCE_DIR names no source folder");
  }
  const std::string schema = std::string(source) + "/tests/support/uddf_3.2.3.xsd";
  return RunProcess(YARO_XMLLINT_PATH, {"--noout", "--nonet", "--schema", schema, path});
}

// The memory images the file carries in dcdump, read apart from our own code: Qt's Base64, then
// the bzip2 program.
inline std::vector<std::vector<std::uint8_t>> DumpedImages(
    const std::vector<XmlElement>& elements) {
  std::vector<std::vector<std::uint8_t>> images;
  for (const std::string& text :
       TextsAt(elements, "uddf/divecomputercontrol/divecomputerdump/dcdump")) {
    TempFolder folder;
    const std::string packed = folder.File("image.bz2");
    WriteText(packed, QByteArray::fromBase64(QByteArray::fromStdString(text)).toStdString());
    const ProcessResult unpacked = RunProcess(YARO_BZIP2_PATH, {"-d", "-c", packed});
    if (unpacked.exitCode != 0) {
      throw std::runtime_error("bzip2 cannot unpack the dump: " + unpacked.err);
    }
    images.emplace_back(unpacked.out.begin(), unpacked.out.end());
  }
  return images;
}

}  // namespace yaro::testing
