/*
 * Replays merges on an unpacked list, changing its logbook in place. Each merge is looked up by
 * identity afresh, because the ones before it shift the dive numbers.
 */
#include "archive/remembered_merges.h"

#include "divelist/dive_merge.h"

namespace yaro {

namespace {

// The dive of the list with that identity, 1 the oldest; 0 when it holds none.
int DiveWithIdentity(const UnpackedTransfer& transfer, const DiveIdentity& identity) {
  for (int dive = 1; dive <= transfer.logbook.diveCount; ++dive) {
    if (DiveIdentityOf(transfer.image, transfer.logbook.logbookTable[dive]) == identity) {
      return dive;
    }
  }
  return 0;
}

// With A B C in the list, A+B and then A+C are both made, since C follows A after the first. In
// the other order A+C is not side by side, and B+C after A+B finds no B.
MergeOutcome ApplyRememberedMerge(UnpackedTransfer& transfer, const RememberedMerge& merge) {
  const int earlier = DiveWithIdentity(transfer, merge.earlier);
  const int later = DiveWithIdentity(transfer, merge.later);
  if (earlier == 0 || later == 0) {
    return MergeOutcome::NotBothHeld;
  }
  if (later != earlier + 1) {
    return MergeOutcome::NotSideBySide;
  }
  return MergeDive(transfer.logbook, later) == MergeResult::Merged ? MergeOutcome::Made
                                                                   : MergeOutcome::Refused;
}

}  // namespace

std::vector<MergeOutcome> ApplyRememberedMerges(UnpackedTransfer& transfer,
                                                const std::vector<RememberedMerge>& merges) {
  std::vector<MergeOutcome> outcomes;
  for (const RememberedMerge& merge : merges) {
    outcomes.push_back(ApplyRememberedMerge(transfer, merge));
  }
  return outcomes;
}

}  // namespace yaro
