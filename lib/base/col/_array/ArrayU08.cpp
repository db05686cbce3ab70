/*
 * Gives the unsigned-byte array its pool under the default limit; construction goes through reset.
 */
#include "base/col/_array/ArrayU08.h"

#include "base/thread/EasyPooler.h"

namespace s::col::_array {

S_POOLED_IMPL(ArrayU08, s::thread::EasyPooler::kDefaultLimit)

ArrayU08::ArrayU08() { reset(); }

}  // namespace s::col::_array
