#pragma once
// A fixed-size array indexed from 1, as FixedArray, for a table too large to
// zero at start-up: its storage comes from the system already zeroed
// (calloc), and a page of it costs nothing until a value is written there.
// For types that need no constructor or destructor and whose bytes all zero
// are their zero, such as arrays of numbers. Every index is checked against
// the bound.
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

#include "common/fixed_array.h"

namespace rwm {

template <typename T, int N>
class ZeroedArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "zeroed bytes must be a whole value");

 public:
  static constexpr int size = N;

  ZeroedArray() : values_(static_cast<T*>(std::calloc(N, sizeof(T)))) {
    if (!values_) throw std::bad_alloc();
  }

  T& operator()(long index) {
    check(index);
    return values_.get()[index - 1];
  }
  const T& operator()(long index) const {
    check(index);
    return values_.get()[index - 1];
  }

 private:
  static void check(long index) {
    if (index < 1 || index > N) throw IndexOutOfRange(index);
  }
  struct Free {
    void operator()(T* values) const { std::free(values); }
  };
  std::unique_ptr<T, Free> values_;
};

}  // namespace rwm
