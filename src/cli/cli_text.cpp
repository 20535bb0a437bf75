#include "cli/cli_text.h"

#include <QCoreApplication>

namespace yaro::cli {

std::string Tr(const char* context, const char* german) {
  return QCoreApplication::translate(context, german).toStdString();
}

}  // namespace yaro::cli
