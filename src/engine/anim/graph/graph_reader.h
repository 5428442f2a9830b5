#pragma once

#include "engine/anim/graph/animation_graph.h"

namespace brambleton {

/// Reads what `LoadGraphSource` gives. Throws `ContentError`.
AnimationGraph ReadAnimationGraph(const ContentNode& root);

}  // namespace brambleton
