// SIGUSR1 counted instead of ending the test, so that a test can tell whether a signal that would
// end the program was held back or arrived.
#pragma once

#include <signal.h>

#include <atomic>

namespace yaro::testing {

class CountedSignal {
 public:
  CountedSignal() {
    count_.store(0);
    struct sigaction action {};
    action.sa_handler = [](int) { count_.fetch_add(1); };
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGUSR1, &action, &previous_);
  }
  ~CountedSignal() { ::sigaction(SIGUSR1, &previous_, nullptr); }
  CountedSignal(const CountedSignal&) = delete;
  CountedSignal& operator=(const CountedSignal&) = delete;

  // Sent to this thread; handled at once unless it is blocked.
  void Send() const { ::raise(SIGUSR1); }
  int Arrived() const { return count_.load(); }

 private:
  static inline std::atomic<int> count_{0};
  struct sigaction previous_ {};
};

}  // namespace yaro::testing
