/*
 * Finds the divecomputerdump elements of a UDDF text and turns a chosen one into a memory image
 * and a transfer time. ReadUddfDumpEntries loads the file and passes it to UddfDumpEntries, which
 * walks the XML tokens and lets ReadDump collect the strings of one dump. These strings stay
 * unjudged until ImageOfDump or TransferTimeOfDump is called, so one dump with bad contents does
 * not keep the others from being listed. Broken XML ends in FileAccessError, bad contents in
 * MemoryDumpError.
 */
#include "file_output/uddf_memory_dumps.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "decoding/date_time_text.h"
#include "file_output/memory_dump.h"
#include "files/file_errors.h"
#include "files/regular_file.h"

namespace yaro {

namespace {

[[noreturn]] void ThrowUnreadable(const std::string& path, const CoreText& why) {
  throw FileAccessError(CoreText(
      MarkedText("yaro::CoreTexts", "Die Datei %1 ist keine lesbare UDDF-Datei: %2"), {path, why}));
}

// The line is the one the reader has reached, so this must be called before anything more is read.
CoreText ErrorInLine(const QXmlStreamReader& xml) {
  return CoreText(MarkedText("yaro::CoreTexts", "Fehler in Zeile %1"),
                  {std::to_string(xml.lineNumber())});
}

// The reader must stand on a start tag and is left on the matching end tag, where the loop in
// ReadDump can go on. Without IncludeChildElements a nested element would raise an XML error.
std::string Text(QXmlStreamReader& xml) {
  return xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
}

// The children of one divecomputerdump, up to its end tag.
UddfDumpEntry ReadDump(QXmlStreamReader& xml) {
  UddfDumpEntry entry;
  // Ends at the dump's end tag, but also at an XML error; the half-filled entry is then discarded
  // by the error check in UddfDumpEntries.
  while (xml.readNextStartElement()) {
    const QStringView name = xml.name();
    if (name == u"link") {
      // The attributes belong to the current start tag, so they are taken before the skip moves
      // on. A missing ref gives an empty string.
      entry.computerLink = xml.attributes().value("ref").toString().toStdString();
      xml.skipCurrentElement();
    } else if (name == u"datetime") {
      entry.dateTime = Text(xml);
    } else if (name == u"dcdump") {
      entry.dcdump = Text(xml);
    } else {
      // Without the skip the loop would step into the unknown element and take its end tag for the
      // end of the dump.
      xml.skipCurrentElement();
    }
  }
  return entry;
}

}  // namespace

std::vector<UddfDumpEntry> UddfDumpEntries(const QByteArray& document, const std::string& path) {
  QXmlStreamReader xml(document);
  if (!xml.readNextStartElement() || xml.name() != u"uddf") {
    // Well-formed XML with another root sets no error, so that case needs a reason of its own.
    ThrowUnreadable(path, xml.hasError()
                              ? ErrorInLine(xml)
                              : CoreText(MarkedText("yaro::CoreTexts", "kein Element uddf")));
  }
  std::vector<UddfDumpEntry> entries;
  bool inControl = false;
  // atEnd is also true after an error, so damaged XML ends the loop too.
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement && xml.name() == u"divecomputercontrol") {
      inControl = true;
    } else if (token == QXmlStreamReader::EndElement && xml.name() == u"divecomputercontrol") {
      inControl = false;
    } else if (token == QXmlStreamReader::StartElement && inControl &&
               xml.name() == u"divecomputerdump") {
      // ReadDump stops on the end tag of the dump, so the next token read here is whatever follows
      // it.
      entries.push_back(ReadDump(xml));
    }
  }
  // A dump read before a damaged part is no proof that the file holds no other.
  if (xml.hasError()) {
    ThrowUnreadable(path, ErrorInLine(xml));
  }
  return entries;
}

std::vector<UddfDumpEntry> ReadUddfDumpEntries(const std::string& path) {
  const FileStart file = ReadRegularFile(path, kMostUddfFileBytes);
  // Checked before parsing, as a cut-off text would be reported as an XML error instead of as too
  // large.
  if (file.longer) {
    ThrowUnreadable(path, CoreText(MarkedText("yaro::CoreTexts", "größer als %1 MiB"),
                                   {std::to_string(kMostUddfFileBytes / (1024 * 1024))}));
  }
  const QByteArray document(reinterpret_cast<const char*>(file.bytes.data()),
                            static_cast<qsizetype>(file.bytes.size()));
  return UddfDumpEntries(document, path);
}

MemoryImage ImageOfDump(const UddfDumpEntry& entry) {
  const std::vector<std::uint8_t> bytes = MemoryDumpBytes(entry.dcdump, kImageSize);
  if (bytes.size() != kImageSize) {
    throw MemoryDumpError(CoreText(
        MarkedText("yaro::CoreTexts", "Das Speicherabbild der UDDF-Datei hat %1 statt %2 Bytes."),
        {std::to_string(bytes.size()), std::to_string(kImageSize)}));
  }
  MemoryImage image{};
  // std::copy checks no bounds; the size comparison above is what keeps it within the image.
  std::copy(bytes.begin(), bytes.end(), image.begin());
  return image;
}

LocalDateTime TransferTimeOfDump(const UddfDumpEntry& entry) {
  const std::optional<LocalDateTime> time = DateTimeOfText(entry.dateTime, 'T');
  if (!time) {
    throw MemoryDumpError(CoreText(MarkedText("yaro::CoreTexts",
                                              "Die Übertragungszeit „%1“ des Speicherabbilds der "
                                              "UDDF-Datei ist kein gültiger Zeitpunkt."),
                                   {entry.dateTime}));
  }
  return *time;
}

CoreText NoDumpMessage(const std::string& path) {
  return CoreText(
      MarkedText("yaro::CoreTexts",
                 "Die Datei %1 enthält kein Speicherabbild des Tauchcomputers (divecomputerdump)."),
      {path});
}

std::string DumpDescription(const UddfDumpEntry& entry) {
  // Unlike TransferTimeOfDump this does not throw: an unreadable time is shown in quotation marks,
  // so that the dump can still be listed.
  const auto time = DateTimeOfText(entry.dateTime, 'T');
  const std::string timeText = time ? TextOfDateTime(*time, ' ') : "„" + entry.dateTime + "“";
  return timeText + "  " + entry.computerLink;
}

}  // namespace yaro
