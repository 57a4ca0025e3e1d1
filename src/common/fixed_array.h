#pragma once
// Fixed-size arrays indexed from 1, as the series and file tables are
// numbered; every index is checked against the bound.
#include <array>
#include <stdexcept>
#include <string>

namespace rwm {

struct IndexOutOfRange : std::out_of_range {
  explicit IndexOutOfRange(long index)
      : std::out_of_range("index " + std::to_string(index) + " outside its array") {}
};

template <typename T, int N>
class FixedArray {
 public:
  static constexpr int size = N;
  T& operator()(long index) {
    check(index);
    return values_[index - 1];
  }
  const T& operator()(long index) const {
    check(index);
    return values_[index - 1];
  }
  void fill(const T& value) { values_.fill(value); }
  // Element 1 is data()[0].
  T* data() { return values_.data(); }
  const T* data() const { return values_.data(); }

 private:
  static void check(long index) {
    if (index < 1 || index > N) throw IndexOutOfRange(index);
  }
  std::array<T, N> values_{};
};

}  // namespace rwm
