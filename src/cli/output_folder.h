// The folders that yaro-cli's files go into, looked at before the image is read or received: a
// download that found a missing folder only after the device had sent would lose the image.
#pragma once

#include <iosfwd>

#include "cli/options.h"

namespace yaro::cli {

// For the first of the logbook, the UDDF file and the dump whose folder is missing, is no folder
// or may not be written, writes "Fehler bei Dateizugriff !" and "Die Datei … kann nicht angelegt
// werden: …" with the reason to err and returns true.
bool RefuseOutputsWithoutAFolder(const Options& options, std::ostream& err);

}  // namespace yaro::cli
