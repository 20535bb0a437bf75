// What the benchmarks measure of a run: points of the steady clock and the CPU times of rusage
// as seconds, its peak resident memory in megabytes.
#pragma once

#include <sys/resource.h>
#include <sys/time.h>

#include <chrono>

namespace yaro::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

inline double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

inline double PeakMegabytes(const rusage& usage) {
  return static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;  // ru_maxrss is in KiB
}

}  // namespace yaro::bench
