/*
 * Gives the unsigned 32-bit array its pool under the default limit; construction goes through
 * reset.
 */
#include "base/col/_array/ArrayU32.h"

#include "base/thread/EasyPooler.h"

namespace s::col::_array {

S_POOLED_IMPL(ArrayU32, s::thread::EasyPooler::kDefaultLimit)

ArrayU32::ArrayU32() { reset(); }

}  // namespace s::col::_array
