#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator_id.h"
#include "engine/anim/graph/animation_state.h"
#include "engine/assets/content_node.h"

namespace brambleton {

enum class ParameterKind { Bool, Int, Float, Trigger };

/// A loaded graph file. It never changes, and all its animators share it. The first state is where they begin.
struct AnimationGraph {
    struct Parameter {
        std::string name;
        int32_t hash;
        ParameterKind kind;
        float initial;
    };

    /// What an event does: call an operation, or post a sound.
    struct Action {
        bool isSound;
        std::string text;
        std::string path;  ///< Of the object that a sound is posted on.
        ContentNode place;
    };

    /// Both answer -1 for an unknown name.
    int FindParameter(AnimatorId id) const;
    int FindState(AnimatorId id) const;

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<AnimationState> states;
    std::vector<Action> actions;
    std::vector<AnimationChannel> channels;
    std::vector<ContentNode> channelPlaces;  ///< Where each is first keyed, for error messages.
};

}  // namespace brambleton
