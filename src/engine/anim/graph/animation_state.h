#pragma once

#include <string>
#include <vector>

#include "engine/anim/graph/animation_clip.h"

namespace brambleton {

class AnimatorStateHook;

struct AnimationTransition {
    enum class Test { Equal, NotEqual, Less, AtMost, Greater, AtLeast };

    struct Condition {
        int parameter;
        Test test;
        float value;
    };

    int target = 0;
    std::vector<Condition> conditions;  ///< All must hold.
    float after = 0;                    ///< Seconds into the clip before it may be taken.
    float fade = 0;                     ///< Seconds.
};

struct AnimationEvent {
    float time;
    int action;  ///< Among the graph's.
};

struct AnimationState {
    /// The pose for one value of the blend parameter.
    struct Blend {
        float value;
        AnimationClip clip;
    };

    std::string name;
    int32_t hash = 0;
    AnimationClip clip;
    float length = 0;
    bool loops = false;
    bool keeps = false;  ///< Channels that it has no keys for stay as they were, instead of going back to rest.
    float speed = 1;
    int speedParameter = -1;
    int offsetParameter = -1;  ///< A float: the share of the state's length at which it is entered.
    int blendParameter = -1;
    std::vector<Blend> blends;                     ///< By rising value.
    std::vector<AnimationEvent> events;            ///< In order of time.
    std::vector<AnimationTransition> transitions;  ///< The first that is open wins.
    const AnimatorStateHook* hook = nullptr;
};

}  // namespace brambleton
