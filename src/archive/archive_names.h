// The names of the archive's files: one folder per dive computer, named by its serial number,
// and in it one image per download, named by the transfer time, with its record beside it.
// "034721/2026-12-25_16-01-31.bin" and "034721/2026-12-25_16-01-31.txt"; a second download in the
// same second is "…_2", a third "…_3". Images that failed the check go to "failed/", named the
// same way.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/local_date_time.h"

namespace yaro {

inline constexpr const char* kFailedFolderName = "failed";
inline constexpr const char* kImageExtension = ".bin";
inline constexpr const char* kRecordExtension = ".txt";

// The last number of a download within one second: more cannot come from one diver.
inline constexpr int kLastNumberInASecond = 99;

// How many images that failed the check are kept, the newest ones.
inline constexpr std::size_t kFailedImagesKept = 20;

// "2026-12-25_16-01-31" for the first download of that second, "2026-12-25_16-01-31_2" for the
// second (number 2), and so on.
std::string DownloadName(const LocalDateTime& transferTime, int number);

// What a file name of the archive tells: the transfer time to the second and the number within
// it. None for a name of another form.
struct ParsedDownloadName {
  LocalDateTime transferTime;
  int number = 1;
};
std::optional<ParsedDownloadName> ReadDownloadName(std::string_view name);

// A file in the failed folder: its name and when it was last written.
struct FailedFolderFile {
  std::string name;
  std::filesystem::file_time_type written;
};

// Of the files in the failed folder, those to remove so that the image just written and the
// kept - 1 written last of the others stay. They go by when they were written, not by the time in
// their names, which a PC clock set wrong puts anywhere; of those written at the same moment the
// older name goes first. Names of another form are no images of ours and are never named.
std::vector<std::string> FailedImagesToRemove(const std::vector<FailedFolderFile>& files,
                                              const std::string& justWritten, std::size_t kept);

}  // namespace yaro
