#include "shell/remembered_merges.h"

#include "divelist/dive_merge.h"

namespace yaro {

namespace {

// The dive that the merge appends to the one before it, as the list numbers them now; 0 when the
// two are not side by side.
int NewerDiveOf(const UnpackedTransfer& transfer, const RememberedMerge& merge) {
  for (int dive = 2; dive <= transfer.logbook.diveCount; ++dive) {
    if (MergeToRemember(transfer.image, transfer.logbook, dive) == merge) {
      return dive;
    }
  }
  return 0;
}

}  // namespace

int ApplyRememberedMerges(UnpackedTransfer& transfer, const std::vector<RememberedMerge>& merges) {
  int made = 0;
  for (const RememberedMerge& merge : merges) {
    const int dive = NewerDiveOf(transfer, merge);
    if (dive != 0 && MergeDive(transfer.logbook, dive) == MergeResult::Merged) {
      ++made;
    }
  }
  return made;
}

}  // namespace yaro
