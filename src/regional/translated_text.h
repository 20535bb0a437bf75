// The core's texts in the diver's language: the template translated by the installed translator
// (the German one stays when there is none), then its arguments, each translated the same way
// when it is a text of its own.
#pragma once

#include <QString>
#include <exception>

#include "texts/core_text.h"

namespace yaro {

QString TranslatedText(const CoreText& text);
// A fixed text of the core (a message, a status line, a caption), translated.
QString TranslatedText(MarkedText german);

// The text of one of our errors, translated; any other error's message as it is.
QString TranslatedError(const std::exception& error);

}  // namespace yaro
