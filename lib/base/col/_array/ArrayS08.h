// A growable, pooled array of signed bytes; equal-size arrays order by their first differing value.
// Texts are signed decimal; markup is the byte's two hexadecimal digits, so negative values stay
// two digits wide.
#pragma once

#include <cstdint>

#include "base/col/_array/ValueArray.h"

namespace s::col::_array {

class ArrayS08 : public ValueArray<int8_t> {
  S_CLASS_NAME(u"s_col__array_ArrayS08")
  S_POOLED(ArrayS08)

 public:
  ArrayS08();
};

}  // namespace s::col::_array
