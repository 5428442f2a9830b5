#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace brambleton {

/// The 32 object layers, named in the data asset "Layers".
namespace Layers {

inline constexpr int Total = 32;

/// Throws for an unknown name. Keep the result in a static where it is needed every frame.
int Index(std::string_view name);

/// Empty for a layer that has no name.
std::string_view Name(int layer);

}  // namespace Layers

/// A set of layers. Written in content as names joined by '|', with "All", "None" and "!Name" to take one out.
struct LayerMask {
    uint32_t bits = 0;

    static const LayerMask All;

    static LayerMask Parse(std::string_view text);
    static LayerMask Named(std::initializer_list<std::string_view> names);
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }

    constexpr bool Has(int layer) const { return (bits >> layer & 1) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

inline constexpr LayerMask LayerMask::All{~0u};

}  // namespace brambleton
