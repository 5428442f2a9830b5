/*
 * Loads graphs by name, keeping each for the rest of the run, and finds their parameters and
 * states by hash.
 */
#include "engine/anim/graph/animation_graph.h"

#include "engine/anim/animation_graph_field.h"
#include "engine/anim/graph/graph_reader.h"
#include "engine/anim/graph/graph_source.h"
#include "engine/system/containers.h"

namespace brambleton {
namespace {

// Compares hashes alone, not names. The result is a position in the list, which is how conditions
// and transitions refer to parameters and states.
template <class Named>
int IndexOfHash(const std::vector<Named>& list, AnimatorId id) {
    const auto found = std::ranges::find(list, id.Hash(), &Named::hash);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

int AnimationGraph::FindParameter(AnimatorId id) const {
    return IndexOfHash(parameters, id);
}
int AnimationGraph::FindState(AnimatorId id) const {
    return IndexOfHash(states, id);
}

const AnimationGraph& LoadAnimationGraph(std::string_view name) {
    // Never destroyed: its keys hold images and the like, whose own caches may go first at exit.
    static auto& loaded = *new StringMap<AnimationGraph>();
    if (auto found = loaded.find(name); found != loaded.end()) return found->second;

    // Read in full before it enters the map, so a graph that throws leaves no entry and the next
    // call tries again.
    AnimationGraph graph = ReadAnimationGraph(LoadGraphSource(name));
    graph.name = name;
    return loaded.emplace(name, std::move(graph)).first->second;
}

}  // namespace brambleton
