#pragma once

#include "engine/assets/template.h"

namespace brambleton {

/// Copies the named template as `Instantiate` does, for what is made once for each scene that shows it, such as a
/// book: a file that nothing had read before is read for this copy and forgotten once it is made, rather than kept for
/// the run. The copy's create hooks run after that.
Object& InstantiateAfresh(std::string_view name, const Placement& placement = {});

template <class T>
Ref<T> InstantiateAfresh(const Template<T>& original, const Placement& placement = {}) {
    Object& copy = InstantiateAfresh(original.Name(), placement);
    if constexpr (std::is_same_v<T, Object>) {
        return &copy;
    } else {
        return copy.Find<T>();
    }
}

}  // namespace brambleton
