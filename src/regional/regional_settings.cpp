/*
 * Asks Qt for the system locale's decimal point.
 */
#include "regional/regional_settings.h"

#include <QLocale>

namespace yaro {

std::string RegionalDecimalSeparator() {
  return QLocale::system().decimalPoint().toStdString();
}

}  // namespace yaro
