// A growable, pooled array of unsigned bytes; equal-size arrays order by their first differing byte.
// Texts are decimal; markup is two hexadecimal digits per byte.
#pragma once

#include <cstdint>

#include "base/col/_array/ValueArray.h"

namespace s::col::_array {

class ArrayU08 : public ValueArray<uint8_t> {
  S_CLASS_NAME(u"s_col__array_ArrayU08")
  S_POOLED(ArrayU08)

 public:
  ArrayU08();
};

}  // namespace s::col::_array
