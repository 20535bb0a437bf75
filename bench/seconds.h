// Times of the benchmarks as seconds: points of the steady clock and the CPU times of rusage.
#pragma once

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

}  // namespace yaro::bench
