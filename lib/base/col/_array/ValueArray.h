// What the pooled arrays of integral values share: typed access to their elements, their texts and
// markup, and their comparator. Each array class names its type and adds its pool.
#pragma once

#include <cstdint>
#include <cstring>

#include "base/col/_array/ArrayBase.h"
#include "base/comp/ValueComparator.h"
#include "base/str/strbuffer/StrBuffer.h"

namespace s::col::_array {

// Per element type: its kind number, the shift of its size, its text and its markup.
template <class T>
struct ValueTraits;

template <>
struct ValueTraits<int8_t> {
  static constexpr uint32_t kKind = 3;
  static constexpr uint32_t kSizeShift = 0;
  static void text(s::str::strbuffer::StrBuffer* out, int8_t value) { out->appendS32(value); }
  // Two hexadecimal digits, so negative values stay two digits wide.
  static void markup(s::str::strbuffer::StrBuffer* out, int8_t value) {
    uint8_t bits = static_cast<uint8_t>(value);
    out->appendHexBytes(&bits, 1);
  }
};

template <>
struct ValueTraits<uint8_t> {
  static constexpr uint32_t kKind = 2;
  static constexpr uint32_t kSizeShift = 0;
  static void text(s::str::strbuffer::StrBuffer* out, uint8_t value) { out->appendU32(value); }
  static void markup(s::str::strbuffer::StrBuffer* out, uint8_t value) { out->appendHexBytes(&value, 1); }
};

template <>
struct ValueTraits<int32_t> {
  static constexpr uint32_t kKind = 5;
  static constexpr uint32_t kSizeShift = 2;
  static void text(s::str::strbuffer::StrBuffer* out, int32_t value) { out->appendS32(value); }
  // Eight hexadecimal digits of the two's complement.
  static void markup(s::str::strbuffer::StrBuffer* out, int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    out->appendHex32(&bits, 1);
  }
};

template <>
struct ValueTraits<uint32_t> {
  static constexpr uint32_t kKind = 4;
  static constexpr uint32_t kSizeShift = 2;
  static void text(s::str::strbuffer::StrBuffer* out, uint32_t value) { out->appendU32(value); }
  static void markup(s::str::strbuffer::StrBuffer* out, uint32_t value) { out->appendHex32(&value, 1); }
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
