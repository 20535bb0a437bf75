// The command line's own texts in the language chosen at its start. They are written in German;
// their English is in translations/yaro_en.ts, all under the context "yaro::cli".
#pragma once

#include <QString>
#include <string>

namespace yaro::cli {

// The text in the language chosen at the start (ChooseTextLanguage). lupdate reads each call as one
// of QCoreApplication::translate (scripts/translations), so the context is written out at every
// call.
std::string Tr(const char* context, const char* german);

// The text with its %1, %2, … taken by the values, all in one pass: a value that holds a "%1"
// itself, as a path may, stays as it is.
template <typename... Values>
std::string Filled(const std::string& text, const Values&... values) {
  return QString::fromStdString(text).arg(QString::fromStdString(values)...).toStdString();
}

}  // namespace yaro::cli
