#pragma once

#include "engine/anim/graph/animation_graph.h"

namespace brambleton {

/// Adds the keys of an `<object>`, a `<frames>` or a component's element to a clip, and any new channels to the graph.
void ReadTracks(const ContentNode& element, AnimationClip& clip, AnimationGraph& graph);

}  // namespace brambleton
