#pragma once

#include <string_view>

#include "engine/assets/field_types.h"

namespace brambleton {

struct AnimationGraph;

/// "props/bell" is animation/props/bell.xml; "character/body animal=horse" also sets one of the file's variables.
/// Loads on first use and keeps the graph for the run. Throws if it is missing or malformed.
const AnimationGraph& LoadAnimationGraph(std::string_view name);

/// A field of type `const AnimationGraph*` is written as such a name, or left blank for none.
template <>
struct FieldTraits<const AnimationGraph*> {
    static void Load(const AnimationGraph*& graph, const FieldSource& source) {
        graph = source.text.empty() ? nullptr : &LoadAnimationGraph(source.text);
    }
};

}  // namespace brambleton
