#pragma once

#include <vector>

#include "engine/anim/bound_channel.h"
#include "engine/anim/graph/animation_graph.h"
#include "engine/assets/call.h"

namespace brambleton {

/// A graph joined to one animator's objects: it strikes poses and carries out events.
///
/// A channel's resting value is what it had when a state took hold of it. It returns there when a state lets go.
class AnimationRig {
public:
    /// A copy may have lost parts that its template had, so only the template and new graphs are held to all of them.
    enum class Missing { Throw, Skip };

    AnimationRig(const AnimationGraph& graph, Object& root, Missing missing);

    /// `fade` runs from 0, the pose at `BeginState`, to 1, the state's own.
    void Apply(const AnimationState& state, float time, float blendValue, float fade);

    /// Takes the present pose as the start of a fade, and has every channel written afresh.
    void BeginState();

    /// Lets go of every channel.
    void Rest();

    void Perform(int action, Component& sender) const;

    /// Asks the processor for its channels, which `Apply` reads next. Reads nothing else that may be far away.
    void FetchChannels() const;

    /// Asks the processor for the objects that its channels write, once the channels are at hand.
    void FetchTargets() const;

private:
    struct Slot {
        BoundChannel target;
        bool held = false;
        float rest = 0;
        float shown = 0;
        float fadeFrom = 0;
        FieldValue wholeRest;
        const void* wholeShown = nullptr;
        /// Where the target lay when bound, only to be fetched ahead: it may be gone since.
        const void* targetAddress = nullptr;
    };

    struct BoundAction {
        Call call;
        Ref<Object> soundObject;
    };

    /// The tracks on both sides of the blend value; the same one twice where nothing is blended.
    struct TrackPair {
        const AnimationTrack* lower;
        const AnimationTrack* upper;
        float share;  ///< Of the upper.
    };

    static BoundAction BindAction(const AnimationGraph::Action& action, Object& root);
    static void Hold(Slot& slot);
    static void ApplyNumber(Slot& slot, const TrackPair& tracks, float time, float fade);
    static void ApplyWhole(Slot& slot, const AnimationTrack* track, float time);

    const AnimationGraph& graph;
    std::vector<Slot> slots;
    std::vector<BoundAction> actions;
};

}  // namespace brambleton
