// Arrays numbered from 1, for the game's tables that are numbered that way
// (task entries 1..6, buttons 1..7, fish slots 1..7). A wrong number throws
// instead of reaching past the array.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace core {

template <class T, size_t N>
class OneBasedArray {
 public:
  static constexpr size_t Size = N;

  T& operator[](size_t number) { return items_[Index(number)]; }
  const T& operator[](size_t number) const { return items_[Index(number)]; }
  void Fill(const T& value) { items_.fill(value); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static size_t Index(size_t number) {
    if (number < 1 || number > N) throw std::out_of_range("number outside 1.." + std::to_string(N));
    return number - 1;
  }
  std::array<T, N> items_{};
};

}  // namespace core
