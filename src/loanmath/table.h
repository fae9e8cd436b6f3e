// A fixed-size table indexed from 1, as the program numbers payments and years. Every access is
// bounds-checked: an index outside 1..N throws instead of touching memory outside the table.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

namespace quill {

template <class T, int N>
class Table1 {
 public:
  static constexpr int kSize = N;
  T& operator[](int index) { return rows_.at(Slot(index)); }
  const T& operator[](int index) const { return rows_.at(Slot(index)); }
  static constexpr bool Contains(int index) { return index >= 1 && index <= N; }
  void Fill(const T& value) { rows_.fill(value); }

 private:
  static std::size_t Slot(int index) {
    if (!Contains(index)) {
      throw std::out_of_range("table index " + std::to_string(index));
    }
    return static_cast<std::size_t>(index - 1);
  }
  std::array<T, N> rows_{};
};

}  // namespace quill
