// The errors of each layer as the desktop shows them: in German exactly their what(), in English
// with their paths, numbers and reasons filled in.
#include "regional/translated_text.h"

#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "archive/archive_record.h"
#include "decoding/decoded_transfer.h"
#include "decoding/unpacked_transfer.h"
#include "desktop/english_texts.h"
#include "files/atomic_file.h"
#include "files/image_file.h"
#include "files/regular_file.h"
#include "image/logbook_entry.h"
#include "memory_dump/memory_dump.h"
#include "settings/settings_text.h"
#include "support/temp_folder.h"

namespace yaro {
namespace {

using testing::TempFolder;

// The tests' folder stands for "F" in the expected texts.
struct ErrorCase {
  const char* name;
  // Has to throw; the tests take whatever comes out of it as the error to examine.
  std::function<void(const TempFolder&)> fail;
  const char* german;
  const char* english;
};

// Replaces each "F/" in the text, so with a folder /tmp/x "F/kurz.bin" becomes "/tmp/x/kurz.bin".
// A new case must not contain "F/" in any other sense; "UDDF-Datei" is left alone because no slash
// follows its F.
QString Expected(const char* text, const TempFolder& folder) {
  return QString::fromUtf8(text).replace("F/",
                                         QString::fromStdString(folder.path().string()) + "/");
}

class TranslatedErrorTest : public ::testing::TestWithParam<ErrorCase> {
 protected:
  // What the case throws.
  std::exception_ptr Thrown() {
    // Keeps the exception as a pointer so that it outlives the catch block with its real type and
    // can be rethrown several times, once for what() and again for the translation.
    try {
      GetParam().fail(folder_);
    } catch (...) {
      return std::current_exception();
    }
    // ASSERT and FAIL cannot be used in a function that returns a value, so the failure is
    // recorded and null returned. The callers stop on null, as rethrowing a null pointer is
    // undefined.
    ADD_FAILURE() << "nothing thrown";
    return nullptr;
  }

  static QString Translated(const std::exception_ptr& thrown) {
    try {
      std::rethrow_exception(thrown);
    } catch (const std::exception& error) {
      // Caught by reference, so the error arrives with its derived type; a copy as std::exception
      // would lose the type and its message.
      return TranslatedError(error);
    }
  }

  // The fixture is built anew for each test, so files written by one case do not meet those of
  // another, and the folder is still there when the expected texts are made from its path.
  TempFolder folder_;
};

TEST_P(TranslatedErrorTest, SaysItsWhatInGerman) {
  const std::exception_ptr thrown = Thrown();
  ASSERT_TRUE(thrown);
  try {
    std::rethrow_exception(thrown);
  } catch (const std::exception& error) {
    // Compares what() itself first, so that a wrong message at its origin can be told from a wrong
    // translation in the check after it.
    EXPECT_EQ(QString::fromStdString(error.what()), Expected(GetParam().german, folder_));
  }
  EXPECT_EQ(Translated(thrown), Expected(GetParam().german, folder_));
}

TEST_P(TranslatedErrorTest, SaysItInEnglishWithItsArguments) {
  // The error is thrown before the English texts are set up and translated afterwards. Its message
  // must therefore be put into English when it is shown, from what the exception carries, not when
  // it is thrown.
  const std::exception_ptr thrown = Thrown();
  ASSERT_TRUE(thrown);
  const testing::EnglishTexts english;
  ASSERT_TRUE(english.Installed());
  EXPECT_EQ(Translated(thrown), Expected(GetParam().english, folder_));
}

void WriteTenBytes(const TempFolder& folder) {
  // Ten bytes where an image has 2051: the file exists and can be read, so the failure is about
  // its size, and both numbers appear in the message.
  testing::WriteText(folder.File("kurz.bin"), "0123456789");
  ReadImageFile(folder.File("kurz.bin"));
}

void ReadAFolder(const TempFolder& folder) {
  std::filesystem::create_directory(folder.File("ordner"));
  ReadRegularFile(folder.File("ordner"), 10);
}

void DecodeABadInterval(const TempFolder&) {
  UnpackedTransfer transfer;
  transfer.logbook.diveCount = 1;
  LogbookEntry& entry = transfer.logbook.logbookTable[1];
  // The flag marks the entry as having an interval, so that its hours are decoded. Both halves of
  // 0xAB are above 9 and hence no decimal digits, where 0x23 would stand for 23. The entry's index
  // 1 is the number named in the message.
  entry[entry::kFlags] = entry::kHasIntervalBit;
  entry[entry::kIntervalHours] = 0xAB;
  DecodeTransfer(transfer);
}

void WriteIntoAMissingFolder(const TempFolder& folder) {
  const std::array<std::uint8_t, 1> byte{1};
  // The folder "fehlt" is not created beforehand, so there is no place in which the file could be
  // made.
  WriteFileAtomically(folder.File("fehlt/a.log"), byte, ExistingFile::Keep);
}

// The names given here become parts of the test names, for which GoogleTest allows letters, digits
// and underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Errors, TranslatedErrorTest,
    ::testing::Values(
        ErrorCase{"NoSuchFile",
                  [](const TempFolder& f) { ReadRegularFile(f.File("fehlt.bin"), 10); },
                  "Die Datei F/fehlt.bin kann nicht gelesen werden: Die Datei oder der Ordner ist "
                  "nicht vorhanden",
                  "The file F/fehlt.bin cannot be read: The file or folder does not exist"},
        ErrorCase{"AFolderForAFile", ReadAFolder,
                  "Die Datei F/ordner kann nicht gelesen werden: Sie ist ein Ordner, keine "
                  "gewöhnliche Datei",
                  "The file F/ordner cannot be read: It is a folder, not a regular file"},
        ErrorCase{"NoImage", WriteTenBytes,
                  "Die Datei F/kurz.bin ist kein Speicherabbild: 10 statt 2051 Bytes",
                  "The file F/kurz.bin is not a memory image: 10 instead of 2051 bytes"},
        ErrorCase{"LogbookInAMissingFolder", WriteIntoAMissingFolder,
                  "Die Datei F/fehlt/a.log kann nicht angelegt werden: Die Datei oder der Ordner "
                  "ist nicht vorhanden",
                  "The file F/fehlt/a.log cannot be created: The file or folder does not exist"},
        ErrorCase{"BadInterval", DecodeABadInterval,
                  "Logbuch-Eintrag 1: Stunden der Oberflächenpause 0xAB ist keine gültige BCD-Zahl",
                  "Logbook entry 1: surface interval hours 0xAB is not a valid BCD number"},
        ErrorCase{"PortNumber", [](const TempFolder&) { ReadPortNumber("\r\nCOM1"); },
                  "Ungültige Portnummer in YARO.CFG: \"COM1\"",
                  "Invalid port number in YARO.CFG: \"COM1\""},
        ErrorCase{"LaterRecord",
                  [](const TempFolder&) { ReadArchiveRecord("yaro-archive-record 2\n"); },
                  "Zeile 1 des Übertragungsprotokolls nennt die Version 2; diese Version von YARO "
                  "liest nur die Version 1.",
                  "Line 1 of the transfer record names version 2; this version of YARO reads only "
                  "version 1."},
        ErrorCase{"DumpNoBase64", [](const TempFolder&) { MemoryDumpBytes("*", 2051); },
                  "Das Speicherabbild der UDDF-Datei ist kein gültiges Base64.",
                  "The memory image of the UDDF file is not valid Base64."},
        // What a file gives, its name or a quoted line, is shown with its control characters
        // and stray bytes as \xHH, its umlauts as they are.
        ErrorCase{"ControlSequencesInARecordLine",
                  [](const TempFolder&) {
                    ReadArchiveRecord(
                        "yaro-archive-record 1\ntransfer-time 2026-12-25 16:01:31\n"
                        "end \x1B]0;PWNED\a\x1B[2J\xFF\n");
                  },
                  "Zeile 3 des Übertragungsprotokolls ist nicht lesbar: „end "
                  "\\x1B]0;PWNED\\x07\\x1B[2J\\xFF“.",
                  "Line 3 of the transfer record cannot be read: “end "
                  "\\x1B]0;PWNED\\x07\\x1B[2J\\xFF”."},
        ErrorCase{"ControlSequencesInAFileName",
                  [](const TempFolder& f) {
                    // The file has to exist under this very name for the reading to get as far as
                    // the size check, whose message then quotes the name. The ü stays as it is
                    // although it consists of two bytes above 0x7F.
                    testing::WriteText(f.File("kürzer\x1B]0;PWNED\a\x1B[2J.bin"), "0123456789");
                    ReadImageFile(f.File("kürzer\x1B]0;PWNED\a\x1B[2J.bin"));
                  },
                  "Die Datei F/kürzer\\x1B]0;PWNED\\x07\\x1B[2J.bin ist kein Speicherabbild: "
                  "10 statt 2051 Bytes",
                  "The file F/kürzer\\x1B]0;PWNED\\x07\\x1B[2J.bin is not a memory image: 10 "
                  "instead of 2051 bytes"},
        // A message of ours without a template, and anyone else's, stay as they are.
        ErrorCase{
            "OursWithoutATemplate",
            [](const TempFolder&) { throw YaroError("An COM 3 ist kein Gerät angeschlossen."); },
            "An COM 3 ist kein Gerät angeschlossen.", "An COM 3 ist kein Gerät angeschlossen."},
        ErrorCase{"NotOurs", [](const TempFolder&) { throw std::out_of_range("index 0"); },
                  "index 0", "index 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
