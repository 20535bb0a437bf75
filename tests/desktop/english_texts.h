// The program's English texts while the object lives, installed by the function the program uses
// at its start; German again afterwards, as the other tests of the process expect. Windows take
// the language they are created in.
#pragma once

#include <QCoreApplication>

#include "window_system/qt_translation.h"

namespace yaro::testing {

class EnglishTexts {
 public:
  EnglishTexts()
      : installed_(InstallTranslations(*QCoreApplication::instance(), UiLanguage::English)) {}
  ~EnglishTexts() { InstallTranslations(*QCoreApplication::instance(), UiLanguage::German); }
  EnglishTexts(const EnglishTexts&) = delete;
  EnglishTexts& operator=(const EnglishTexts&) = delete;

  // False when the program carries no English translation.
  bool Installed() const { return installed_; }

 private:
  bool installed_;
};

}  // namespace yaro::testing
