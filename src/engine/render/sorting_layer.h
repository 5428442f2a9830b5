#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace brambleton {

/// One of the layers that the data asset "SortingLayers" lists from back to front. Starts as "Default".
class SortingLayer {
public:
    SortingLayer() = default;

    /// Throws for an unknown name.
    static SortingLayer Parse(std::string_view name);
    static SortingLayer Named(std::string_view name) { return Parse(name); }
    static bool Exists(std::string_view name);

    const std::string& Name() const;

    /// The lesser layer lies behind.
    auto operator<=>(const SortingLayer&) const = default;

private:
    int placesAfterDefault = 0;
};

}  // namespace brambleton
