// A fixed array indexed from 1, so that code reads with the entry and position numbers of the
// device's tables instead of scattered "- 1".
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace yaro {

template <typename T, int N>
class OneBasedArray {
 public:
  static constexpr int kFirst = 1;
  static constexpr int kLast = N;

  T& operator[](int index) { return items_[Slot(index)]; }
  const T& operator[](int index) const { return items_[Slot(index)]; }

  static constexpr bool Contains(int index) { return index >= kFirst && index <= kLast; }

  void Fill(const T& value) { items_.fill(value); }

  friend bool operator==(const OneBasedArray&, const OneBasedArray&) = default;

 private:
  static std::size_t Slot(int index) {
    if (!Contains(index)) {
      ThrowOutside(index);
    }
    return static_cast<std::size_t>(index - 1);
  }

  // Out of line, so that Slot stays small enough to be inlined into every access.
  [[noreturn, gnu::noinline]] static void ThrowOutside(int index) {
    throw std::out_of_range("index " + std::to_string(index) + " outside 1.." + std::to_string(N));
  }

  std::array<T, N> items_{};
};

}  // namespace yaro
