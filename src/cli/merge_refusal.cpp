/*
 * Carries out the --merge numbers one after another and words the refusal when one cannot be made.
 * MergeInOrder stops at the first result other than Merged, and MergeRefusalMessage builds the
 * sentence around the clause that Reason supplies.
 */
#include "cli/merge_refusal.h"

#include "cli/cli_text.h"

namespace yaro::cli {

namespace {

// Each text is a clause without a capital or a full stop, since it is put behind the colon of the
// refusal, which adds the stop. Merged is no refusal and falls through to the last line.
std::string Reason(MergeResult reason, int diveCount) {
  switch (reason) {
    case MergeResult::NoSuchDive:
      return diveCount == 0 ? Tr("yaro::cli", "die Liste hat keine Tauchgänge")
                            : Filled(Tr("yaro::cli", "die Liste hat nur die Tauchgänge 1 bis %1"),
                                     std::to_string(diveCount));
    case MergeResult::FirstDive:
      return Tr("yaro::cli", "vor ihm liegt kein Tauchgang");
    case MergeResult::NoSurfaceInterval:
      return Tr("yaro::cli", "für ihn ist keine Oberflächenpause gespeichert");
    case MergeResult::IntervalTooLong:
      return Tr("yaro::cli", "die Oberflächenpause vor ihm ist länger als 10 Minuten");
    case MergeResult::DiveTimeTooLong:
      return Tr("yaro::cli", "beide Tauchzeiten zusammen wären länger als 259 Minuten");
    case MergeResult::AirUsedTooLarge:
      return Tr("yaro::cli",
                "der Luftverbrauch beider Tauchgänge zusammen wäre größer als 255 bar");
    case MergeResult::ProfileBufferFull:
      return Tr("yaro::cli", "das zusammengefügte Profil passt nicht mehr in den Profilspeicher");
    case MergeResult::Merged:
      break;
  }
  return Tr("yaro::cli", "unbekannter Grund");
}

}  // namespace

std::string MergeRefusalMessage(int dive, MergeResult reason, int diveCount, std::size_t n,
                                std::size_t count) {
  // A number counts in the list as the earlier merges left it, so the place among them matters.
  const std::string which = count > 1 ? Filled(Tr("yaro::cli", ", die %1. von %2 Angaben"),
                                               std::to_string(n), std::to_string(count))
                                      : "";
  // If the second of two merges is refused, which reads ", die 2. von 2 Angaben"; a lone merge
  // leaves it empty.
  return Filled(
      Tr("yaro::cli", "Tauchgang %1 wird nicht an den vorigen angefügt (--merge %1%2): %3."),
      std::to_string(dive), which, Reason(reason, diveCount));
}

std::optional<std::string> MergeInOrder(UnpackedLogbook& logbook, const std::vector<int>& merges) {
  for (std::size_t n = 0; n < merges.size(); ++n) {
    const MergeResult result = MergeDive(logbook, merges[n]);
    if (result != MergeResult::Merged) {
      // diveCount is read after the earlier merges, so the range in the message fits the list the
      // refused number was tried on. Those earlier merges stay made in logbook.
      return MergeRefusalMessage(merges[n], result, logbook.diveCount, n + 1, merges.size());
    }
  }
  return std::nullopt;
}

}  // namespace yaro::cli
