#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/system/math/math.h"

namespace brambleton {

namespace Util_String {

/// Trims UTF-8 text and turns each inner run of white space, Unicode's included, into one blank.
std::string CompactWhitespaces(std::string_view text);

}  // namespace Util_String

namespace Util_ListT {

/// Fills the gap with the last element, so the order is lost. Does nothing to an empty list.
template <class T>
void SwapRemove(std::vector<T>& list, size_t index) {
    if (list.empty()) return;
    std::swap(list.at(index), list.back());
    list.pop_back();
}

}  // namespace Util_ListT

namespace Util_Vector3 {

/// Per component. The bounds may be crossed: then `min` wins below it and `max` elsewhere.
Vec3 Clamp(Vec3 v, Vec3 min, Vec3 max);

}  // namespace Util_Vector3

}  // namespace brambleton
