// make-sample-archive FOLDER: an archive of two computers' downloads, as the diver's two years
// with them would leave it, for the pictures of the Tauchbuch window.
#include <cstdio>
#include <filesystem>

#include "archive_builder.h"
#include "archive_on_disk/archive_store.h"

namespace {

void Archive(const std::filesystem::path& folder, const yaro::tools::DiverYears& plan) {
  for (const yaro::tools::BuiltDownload& download : yaro::tools::BuildDiverYears(plan)) {
    yaro::ArchiveDownload(folder, download.image,
                          {download.transferTime, download.merges, yaro::ListEnd::Accepted});
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: make-sample-archive ORDNER\n");
    return 2;
  }
  yaro::tools::DiverYears older;
  older.firstYear = 2023;
  older.years = 2;
  older.dives = 60;
  older.downloads = 8;
  yaro::tools::DiverYears newer = older;
  newer.serialNumber = {0x05, 0x00, 0x01};  // "010005"
  newer.firstYear = 2025;
  newer.years = 1;
  newer.dives = 25;
  newer.downloads = 3;
  Archive(argv[1], older);
  Archive(argv[1], newer);
  return 0;
}
