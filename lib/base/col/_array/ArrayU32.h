// A growable, pooled array of unsigned 32-bit values, ordered by their first differing value.
// Texts are decimal; markup is eight hexadecimal digits per value.
#pragma once

#include <cstdint>

#include "base/col/_array/ValueArray.h"

namespace s::col::_array {

class ArrayU32 : public ValueArray<uint32_t> {
  S_CLASS_NAME(u"s_col__array_ArrayU32")
  S_POOLED(ArrayU32)

 public:
  ArrayU32();
};

}  // namespace s::col::_array
