// The shared comparators of integral array elements: compare (a, b) reads the two elements at the
// given addresses and answers -1, 0 or 1. One instance per type serves every array; it is made on
// first use and lives until the process ends, so arrays still compare while pools are torn down.
#pragma once

#include <cstdint>
#include <new>

#include "base/IComparator.h"
#include "base/IObject.h"
#include "base/comp/ValueOrder.h"

namespace s::comp {

// The class name of the comparator of each element type.
template <class T>
struct ValueComparatorName;
template <>
struct ValueComparatorName<int8_t> {
  static constexpr char16_t kText[] = u"s_comp_CompS08";
};
template <>
struct ValueComparatorName<uint8_t> {
  static constexpr char16_t kText[] = u"s_comp_CompU08";
};
template <>
struct ValueComparatorName<int32_t> {
  static constexpr char16_t kText[] = u"s_comp_CompS32";
};
template <>
struct ValueComparatorName<uint32_t> {
  static constexpr char16_t kText[] = u"s_comp_CompU32";
};

template <class T>
class ValueComparator : public s::base::IObject, public s::base::IComparator {
 public:
  static constexpr const char16_t* kClassName = ValueComparatorName<T>::kText;
  const char16_t* getClassName() const override { return kClassName; }

  // The one shared instance.
  static ValueComparator* shared() {
    static ValueComparator* const instance = new ValueComparator();
    return instance;
  }

  // A separate comparator, constructed directly (comparators are not pooled); dispose of it with
  // destroy (1).
  s::base::IObject* newInstance() const override { return new (std::nothrow) ValueComparator(); }
  int32_t compare(const void* a, const void* b) override { return orderOf<T>(a, b); }
};

using CompS08 = ValueComparator<int8_t>;
using CompU08 = ValueComparator<uint8_t>;
using CompS32 = ValueComparator<int32_t>;
using CompU32 = ValueComparator<uint32_t>;

}  // namespace s::comp
