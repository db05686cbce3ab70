// A growable, pooled array of signed 32-bit values, ordered by their first differing value.
// Texts are signed decimal; markup is the value's eight hexadecimal digits (two's complement).
#pragma once

#include <cstdint>

#include "base/col/_array/ValueArray.h"

namespace s::col::_array {

class ArrayS32 : public ValueArray<int32_t> {
  S_CLASS_NAME(u"s_col__array_ArrayS32")
  S_POOLED(ArrayS32)

 public:
  ArrayS32();
};

}  // namespace s::col::_array
