/*
 * Gives the signed 32-bit array its pool under the default limit; construction goes through reset.
 */
#include "base/col/_array/ArrayS32.h"

#include "base/thread/EasyPooler.h"

namespace s::col::_array {

S_POOLED_IMPL(ArrayS32, s::thread::EasyPooler::kDefaultLimit)

ArrayS32::ArrayS32() { reset(); }

}  // namespace s::col::_array
