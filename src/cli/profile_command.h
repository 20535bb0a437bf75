// yaro-cli profile: the depth profile of one dive of the list, after the merges, as CSV on the
// standard output or as a new PNG or SVG picture.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/options.h"
#include "decoding/profile_samples.h"

namespace yaro::cli {

// "time_s,depth_m", then one line per point: whole seconds, a comma, the depth in metres.
std::string ProfileCsv(const std::vector<ProfilePoint>& points);

// Reads, checks and unpacks the image, relates the clock to the transfer time, makes the merges
// and writes the profile of options.dive. Returns the exit code; messages go to err.
int RunProfile(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace yaro::cli
