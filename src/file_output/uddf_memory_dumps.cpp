#include "file_output/uddf_memory_dumps.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "decoding/date_time_text.h"
#include "files/file_errors.h"
#include "memory_dump/memory_dump.h"

namespace yaro {

namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;

// The namespace of UDDF 3.2, the one our files are written in; an element of another namespace
// is not UDDF's, whatever its name.
constexpr auto kUddfNamespace = u"http://www.streit.cc/uddf/3.2/";

bool IsUddfElement(const QXmlStreamReader& xml, QStringView name) {
  return xml.name() == name && xml.namespaceUri() == kUddfNamespace;
}

[[noreturn]] void ThrowUnreadable(const std::string& path, const CoreText& why) {
  throw FileAccessError(CoreText(
      MarkedText("yaro::CoreTexts", "Die Datei %1 ist keine lesbare UDDF-Datei: %2"), {path, why}));
}

[[noreturn]] void ThrowLongerThan(const std::string& path, std::size_t bytes) {
  ThrowUnreadable(path, CoreText(MarkedText("yaro::CoreTexts", "ein Wert länger als %1 Bytes"),
                                 {std::to_string(bytes)}));
}

// The line is the one the reader has reached, so this must be called before anything more is read.
CoreText ErrorInLine(const QXmlStreamReader& xml) {
  return CoreText(MarkedText("yaro::CoreTexts", "Fehler in Zeile %1"),
                  {std::to_string(xml.lineNumber())});
}

// Where the UDDF file's bytes come from, a piece at a time; an empty piece at its end.
using DocumentPieces = std::function<QByteArray()>;

// The tokens of a UDDF text that is handed to Qt's reader a piece at a time, so that the reader
// holds hardly more than the token it reads; a token that would need more than
// kMostUddfValueBytes is refused.
class BoundedTokens {
 public:
  BoundedTokens(DocumentPieces pieces, const std::string& path)
      : pieces_(std::move(pieces)), path_(path) {}

  // The next token; EndDocument after the root element. Throws FileAccessError.
  QXmlStreamReader::TokenType Next() {
    while (true) {
      const QXmlStreamReader::TokenType token = xml_.readNext();
      if (xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        if (xml_.hasError()) {
          ThrowUnreadable(path_, ErrorInLine(xml_));
        }
        handedSinceToken_ = 0;
        return token;
      }
      if (handedSinceToken_ > kMostUddfValueBytes) {
        ThrowLongerThan(path_, kMostUddfValueBytes);
      }
      const QByteArray piece = pieces_();
      if (piece.isEmpty()) {
        ThrowUnreadable(path_, ErrorInLine(xml_));
      }
      handedSinceToken_ += static_cast<std::size_t>(piece.size());
      xml_.addData(piece);
    }
  }

  const QXmlStreamReader& Xml() const { return xml_; }

 private:
  DocumentPieces pieces_;
  const std::string& path_;
  QXmlStreamReader xml_;
  std::size_t handedSinceToken_ = 0;
};

// Which dcdump texts are kept.
struct KeptTexts {
  bool all = false;
  std::optional<std::size_t> only;  // that of this dump alone

  bool Of(std::size_t dump) const { return all || only == dump; }
};

constexpr std::size_t kEveryDump = std::numeric_limits<std::size_t>::max();

// Appends the text, refused beyond most bytes.
void Append(std::string& value, QStringView text, std::size_t most, const std::string& path) {
  value += text.toString().toStdString();
  if (value.size() > most) {
    ThrowLongerThan(path, most);
  }
}

// The children of one divecomputerdump, up to its end tag: the ref of its link, the text of its
// datetime and, when kept, of its dcdump, each with the text of their own children.
UddfDumpEntry ReadDump(BoundedTokens& tokens, bool keepDcdump, const std::string& path) {
  enum class Collecting { Nothing, DateTime, Dcdump };
  UddfDumpEntry entry;
  Collecting collecting = Collecting::Nothing;
  int depth = 0;  // below the dump
  while (true) {
    const QXmlStreamReader::TokenType token = tokens.Next();
    const QXmlStreamReader& xml = tokens.Xml();
    if (token == QXmlStreamReader::StartElement && ++depth == 1) {
      collecting = Collecting::Nothing;
      if (IsUddfElement(xml, u"link")) {
        entry.computerLink.clear();
        Append(entry.computerLink, xml.attributes().value("ref"), kMostUddfShownBytes, path);
      } else if (IsUddfElement(xml, u"datetime")) {
        entry.dateTime.clear();
        collecting = Collecting::DateTime;
      } else if (IsUddfElement(xml, u"dcdump")) {
        entry.dcdump.clear();
        collecting = keepDcdump ? Collecting::Dcdump : Collecting::Nothing;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (depth == 0) {
        return entry;
      }
      if (--depth == 0) {
        collecting = Collecting::Nothing;
      }
    } else if (token == QXmlStreamReader::Characters ||
               token == QXmlStreamReader::EntityReference) {
      if (collecting == Collecting::DateTime) {
        Append(entry.dateTime, xml.text(), kMostUddfShownBytes, path);
      } else if (collecting == Collecting::Dcdump) {
        Append(entry.dcdump, xml.text(), kMostUddfValueBytes, path);
      }
    }
  }
}

// Every divecomputerdump of a divecomputercontrol, in their order.
// The dumps up to the count asked for; then the rest of the file goes unread.
std::vector<UddfDumpEntry> DumpEntries(DocumentPieces pieces, const std::string& path,
                                       const KeptTexts& kept, std::size_t count = kEveryDump) {
  BoundedTokens tokens(std::move(pieces), path);
  QXmlStreamReader::TokenType token = tokens.Next();
  while (token != QXmlStreamReader::StartElement && token != QXmlStreamReader::EndDocument) {
    token = tokens.Next();
  }
  if (token != QXmlStreamReader::StartElement || tokens.Xml().name() != u"uddf") {
    ThrowUnreadable(path, CoreText(MarkedText("yaro::CoreTexts", "kein Element uddf")));
  }
  if (!IsUddfElement(tokens.Xml(), u"uddf")) {
    ThrowUnreadable(path, CoreText(MarkedText("yaro::CoreTexts",
                                              "das Element uddf steht nicht im Namensraum %1"),
                                   {QString::fromUtf16(kUddfNamespace).toStdString()}));
  }
  std::vector<UddfDumpEntry> entries;
  bool inControl = false;
  // A dump read before a damaged part is no proof that the file holds no other: read to the end.
  while ((token = tokens.Next()) != QXmlStreamReader::EndDocument) {
    const QXmlStreamReader& xml = tokens.Xml();
    if (token == QXmlStreamReader::StartElement && IsUddfElement(xml, u"divecomputercontrol")) {
      inControl = true;
    } else if (token == QXmlStreamReader::EndElement &&
               IsUddfElement(xml, u"divecomputercontrol")) {
      inControl = false;
    } else if (token == QXmlStreamReader::StartElement && inControl &&
               IsUddfElement(xml, u"divecomputerdump")) {
      if (entries.size() == kMostUddfDumps) {
        ThrowUnreadable(path,
                        CoreText(MarkedText("yaro::CoreTexts", "mehr als %1 Speicherabbilder"),
                                 {std::to_string(kMostUddfDumps)}));
      }
      entries.push_back(ReadDump(tokens, kept.Of(entries.size()), path));
      if (entries.size() == count) {
        break;
      }
    }
  }
  return entries;
}

DocumentPieces PiecesOf(RegularFileReader& file) {
  return [&file] {
    QByteArray piece(kPieceBytes, Qt::Uninitialized);
    const std::size_t count =
        file.Read(std::span(reinterpret_cast<std::uint8_t*>(piece.data()), kPieceBytes));
    piece.resize(static_cast<qsizetype>(count));
    return piece;
  };
}

}  // namespace

std::vector<UddfDumpEntry> UddfDumpEntries(const QByteArray& document, const std::string& path) {
  qsizetype handed = 0;
  const DocumentPieces pieces = [&] {
    const QByteArray piece = document.mid(handed, kPieceBytes);
    handed += piece.size();
    return piece;
  };
  return DumpEntries(pieces, path, KeptTexts{.all = true, .only = std::nullopt});
}

UddfDumpFile::UddfDumpFile(const std::string& path, std::optional<std::size_t> keptDump)
    : path_(path),
      file_(path),
      entries_(DumpEntries(PiecesOf(file_), path_, KeptTexts{.all = false, .only = keptDump})),
      keptDump_(keptDump) {}

UddfDumpEntry UddfDumpFile::WithItsDump(std::size_t index) {
  if (index == keptDump_ && index < entries_.size()) {
    return entries_[index];
  }
  file_.Rewind();
  const std::vector<UddfDumpEntry> read =
      DumpEntries(PiecesOf(file_), path_, KeptTexts{.all = false, .only = index}, index + 1);
  if (read.size() <= index) {
    throw MemoryDumpError(NoDumpMessage(path_));
  }
  return read[index];
}

MemoryImage ImageOfDump(const UddfDumpEntry& entry) {
  return MemoryDumpImage(entry.dcdump);
}

LocalDateTime TransferTimeOfDump(const UddfDumpEntry& entry) {
  return MemoryDumpTime(entry.dateTime);
}

CoreText NoDumpMessage(const std::string& path) {
  return CoreText(
      MarkedText("yaro::CoreTexts",
                 "Die Datei %1 enthält kein Speicherabbild des Tauchcomputers (divecomputerdump)."),
      {path});
}

CoreText DumpDescription(const UddfDumpEntry& entry) {
  const auto time = DateTimeOfText(entry.dateTime, 'T');
  if (!time) {
    // Quoted in the diver's language's marks.
    return CoreText(MarkedText("yaro::CoreTexts", "„%1“  %2"),
                    {entry.dateTime, entry.computerLink});
  }
  return CoreText(MarkedText("yaro::CoreTexts", "%1  %2"),
                  {TextOfDateTime(*time, ' '), entry.computerLink});
}

}  // namespace yaro
