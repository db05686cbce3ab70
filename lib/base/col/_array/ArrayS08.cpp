/*
 * Gives the signed-byte array its pool under the default limit; construction goes through reset.
 */
#include "base/col/_array/ArrayS08.h"

#include "base/thread/EasyPooler.h"

namespace s::col::_array {

S_POOLED_IMPL(ArrayS08, s::thread::EasyPooler::kDefaultLimit)

ArrayS08::ArrayS08() { reset(); }

}  // namespace s::col::_array
