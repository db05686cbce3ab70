// What the pooled arrays of integral values share: typed access to their elements, their texts and
// markup, and their comparator. Each array class names its type and adds its pool.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "base/col/_array/ArrayBase.h"
#include "base/comp/ValueComparator.h"
#include "base/str/strbuffer/StrBuffer.h"

namespace s::col::_array {

// Per element type (signed and unsigned bytes and 32-bit integers): its kind number, the shift of its
// size, its text (decimal) and its markup (two hexadecimal digits a byte of its two's complement, so
// negative values keep their width).
template <class T>
struct ValueTraits {
  static_assert(std::is_integral_v<T> && (sizeof(T) == 1 || sizeof(T) == 4), "bytes and 32-bit integers only");
  using Bits = std::make_unsigned_t<T>;

  static constexpr uint32_t kKind = (sizeof(T) == 1 ? 2 : 4) + (std::is_signed_v<T> ? 1 : 0);
  static constexpr uint32_t kSizeShift = sizeof(T) == 1 ? 0 : 2;
  static void text(s::str::strbuffer::StrBuffer* out, T value) {
    if constexpr (std::is_signed_v<T>)
      out->appendS32(value);
    else
      out->appendU32(value);
  }
  static void markup(s::str::strbuffer::StrBuffer* out, T value) {
    Bits bits = static_cast<Bits>(value);
    if constexpr (sizeof(T) == 1)
      out->appendHexBytes(&bits, 1);
    else
      out->appendHex32(&bits, 1);
  }
};

template <class T>
class ValueArray : public ArrayBase {
 public:
  T get(uint32_t i) const { return data()[i]; }
  void set(uint32_t i, T value) { data()[i] = value; }
  void add(T value) { append(&value, 1, 0); }
  T* data() { return reinterpret_cast<T*>(items); }
  const T* data() const { return reinterpret_cast<const T*>(items); }

  uint32_t elementKind() const override { return ValueTraits<T>::kKind; }
  // One address per element type.
  const void* elementKindTag() const override {
    static const char tag = 0;
    return &tag;
  }
  void appendElementText(StrBuffer* text, const void* element) const override {
    ValueTraits<T>::text(text, valueAt(element));
  }
  void appendElementMarkup(StrBuffer* text, const void* element) const override {
    ValueTraits<T>::markup(text, valueAt(element));
  }
  s::base::IComparator* getComparator() const override { return s::comp::ValueComparator<T>::shared(); }

 protected:
  ValueArray() : ArrayBase(ValueTraits<T>::kSizeShift) {}

 private:
  static T valueAt(const void* element) {
    T value;
    std::memcpy(&value, element, sizeof value);
    return value;
  }
};

}  // namespace s::col::_array
