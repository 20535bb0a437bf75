/*
 * Wraps a DiskArchive whose messages are collected in a list instead of being shown at once. Keep,
 * NewDives and RecordTheEnd pass straight through to it; the constructors and Opened do the real
 * work of tying both to one list.
 */
#include "web_binding/page_archive.h"

#include <memory>
#include <utility>

namespace yaro {

namespace {

// The callback holds its own share of the list, so it stays valid when the PageArchive that owns
// the other share is moved.
DiskArchive::Tell Keeping(const std::shared_ptr<std::vector<CoreText>>& told) {
  return [told](const CoreText& sentence) { told->push_back(sentence); };
}

}  // namespace

PageArchive::PageArchive(DiskArchive disk, std::shared_ptr<std::vector<CoreText>> told)
    : disk_(std::move(disk)), told_(std::move(told)) {}

PageArchive::PageArchive(const std::filesystem::path& folder, ArchiveChoices choices)
    : PageArchive(std::make_shared<std::vector<CoreText>>(), folder, choices) {}

// The list comes in as a parameter because it must exist before the DiskArchive, whose callback
// already needs it.
PageArchive::PageArchive(std::shared_ptr<std::vector<CoreText>> told,
                         const std::filesystem::path& folder, ArchiveChoices choices)
    : PageArchive(DiskArchive(folder, choices, Keeping(told)), told) {}

PageArchive PageArchive::Opened(const std::filesystem::path& folder, ArchiveChoices choices,
                                const std::string& archivedImage) {
  auto told = std::make_shared<std::vector<CoreText>>();
  return PageArchive(DiskArchive::Reopened(folder, choices, Keeping(told), archivedImage), told);
}

void PageArchive::Keep(const MemoryImage& image, bool passedCheck,
                       const LocalDateTime& transferTime) {
  disk_.Keep(image, passedCheck, transferTime);
}

std::optional<std::vector<bool>> PageArchive::NewDives(const MemoryImage& image) {
  return disk_.NewDives(image);
}

void PageArchive::RecordTheEnd(ListEnd end, const std::vector<RememberedMerge>& merges) {
  disk_.RecordTheEnd(end, merges);
}

}  // namespace yaro
