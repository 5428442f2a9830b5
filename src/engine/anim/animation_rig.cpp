/*
 * Joins the channels and actions of a graph to the fields of real objects and writes clip values
 * into them. The constructor makes one slot for each channel and one bound action for each action,
 * in the graph's order, so the graph's indices serve for both lists. Apply picks the clips around
 * the blend value, takes hold of a channel when a state first keys it, and hands it back its
 * resting value when a state no longer does. BeginState marks where the next fade starts from, so
 * it belongs between the last pose of one state and the first of the next.
 */
#include "engine/anim/animation_rig.h"

#include <span>

#include "engine/audio/audio.h"
#include "engine/system/prefetch.h"

namespace brambleton {
namespace {

// With Skip, a ContentError leaves the slot or action as it was made, that is unbound. Other
// exceptions pass through in either case.
template <class Binder>
void TryBind(const ContentNode& place, AnimationRig::Missing missing, Binder bind) {
    try {
        place.Blame(place.name, bind);
    } catch (const ContentError&) {
        if (missing == AnimationRig::Missing::Throw) throw;
    }
}

/// How much of a rig is fetched ahead: the channels of a rig of a few parts, and the first lines of the objects and
/// components that the first of them write, where an object keeps its pose.
constexpr size_t MostFetched = 256;
constexpr size_t MostTargetsFetched = 4;
constexpr size_t TargetBytes = 256;

struct ClipPair {
    const AnimationClip* lower;
    const AnimationClip* upper;
    float share = 0;
};

// The search needs the blends sorted by value. With blends at 0, 1 and 3, a value of 1.5 gives the
// clips at 1 and 3 with a share of 0.25. Below the first or beyond the last, both sides are the
// same clip, which Apply takes as not blended.
ClipPair ClipsAround(const AnimationState& state, float value) {
    if (state.blends.empty()) return {&state.clip, &state.clip};
    const auto above = std::ranges::upper_bound(state.blends, value, {}, &AnimationState::Blend::value);
    const auto lower = above == state.blends.begin() ? above : above - 1;
    const auto upper = above == state.blends.end() ? lower : above;
    return {&lower->clip, &upper->clip, InverseLerp(lower->value, upper->value, value)};
}

}  // namespace

AnimationRig::AnimationRig(const AnimationGraph& graph, Object& root, Missing missing) : graph(graph) {
    for (size_t channel = 0; channel < graph.channels.size(); ++channel) {
        Slot& slot = slots.emplace_back(Slot{BoundChannel(graph.channels[channel])});
        TryBind(graph.channelPlaces[channel], missing, [&] { slot.target.Bind(root); });
        slot.targetAddress = slot.target.Target();
    }
    for (const AnimationGraph::Action& action : graph.actions) {
        // Added before binding, so an action that fails to bind still fills its place and later
        // indices stay right.
        BoundAction& bound = actions.emplace_back();
        TryBind(action.place, missing, [&] { bound = BindAction(action, root); });
    }
}

AnimationRig::BoundAction AnimationRig::BindAction(const AnimationGraph::Action& action, Object& root) {
    BoundAction bound;
    if (action.isSound) {
        // Checked here so that an unknown sound shows up at binding, not when the event first
        // fires.
        if (!Audio::IsKnown(action.text)) throw ParseError(action.text, "in any sound table");
        bound.soundObject = FieldSource{action.path, nullptr, &root}.FindObject();
    } else {
        FieldTraits<Call>::Load(bound.call, {action.text, nullptr, &root});
    }
    return bound;
}

void AnimationRig::Apply(const AnimationState& state, float time, float blendValue, float fade) {
    const ClipPair clips = ClipsAround(state, blendValue);
    const bool blended = clips.lower != clips.upper;
    // The slots are made with the rig and never added to or taken away.
    const std::span<Slot> all = slots;
    for (size_t channel = 0; channel < all.size(); ++channel) {
        // A blend clip without a track for this channel borrows the one from the state's own clip.
        auto trackIn = [&](const AnimationClip* clip) {
            const AnimationTrack* track = clip->Track(channel);
            return track || clip == &state.clip ? track : state.clip.Track(channel);
        };
        const AnimationTrack* lower = trackIn(clips.lower);
        const TrackPair tracks{lower, blended ? trackIn(clips.upper) : lower, clips.share};
        const bool keyed = tracks.lower || tracks.upper;
        Slot& slot = all[channel];
        // An unkeyed channel is passed over if nothing holds it or if the state keeps what it
        // finds. One still held goes on, to be brought back to rest.
        if ((!keyed && (!slot.held || state.keeps)) || !slot.target.IsBound()) continue;

        // Must come before the first write, or the resting value would be read from the animated
        // pose.
        if (!slot.held) Hold(slot);
        if (slot.target.IsNumber()) {
            ApplyNumber(slot, tracks, time, fade);
            // An unkeyed number stays held while the fade lasts, so it glides back to rest instead
            // of jumping.
            slot.held = keyed || fade < 1;
        } else {
            // Whole values cannot be mixed, so the nearer clip wins: a share of 0.4 takes the
            // lower, 0.5 the upper. They are let go at once, without a fade.
            ApplyWhole(slot, tracks.share < 0.5f ? tracks.lower : tracks.upper, time);
            slot.held = keyed;
        }
    }
}

void AnimationRig::Hold(Slot& slot) {
    slot.held = true;
    if (slot.target.IsNumber()) {
        slot.rest = slot.fadeFrom = slot.target.ReadNumber();
    } else {
        slot.wholeRest = slot.target.ReadWhole();
        slot.wholeShown = nullptr;
    }
}

// A missing track counts as the resting value, and a relative one is added to it. With a rest of
// 2, a relative curve at 0.5 gives 2.5; fading from 1 at a fade of 0.25 then shows 1.375.
void AnimationRig::ApplyNumber(Slot& slot, const TrackPair& tracks, float time, float fade) {
    auto valueOf = [&](const AnimationTrack* track) {
        return track ? track->curve.Evaluate(time) + (track->relative ? slot.rest : 0) : slot.rest;
    };
    float value = valueOf(tracks.lower);
    if (tracks.share > 0) value = Lerp(value, valueOf(tracks.upper), tracks.share);
    slot.shown = fade < 1 ? Lerp(slot.fadeFrom, value, fade) : value;
    slot.target.WriteNumber(slot.shown);
}

/// Only a change of key is written, so game code may overrule a switch in between.
void AnimationRig::ApplyWhole(Slot& slot, const AnimationTrack* track, float time) {
    const FieldValue* value = &slot.wholeRest;
    if (track) {
        const auto next = std::ranges::upper_bound(track->swaps, time, {}, &AnimationTrack::Swap::time);
        // The last swap at or before `time` counts. With swaps at 0.2 and 0.6, time 0.6 shows the
        // second and time 0.1 still the resting value.
        if (next != track->swaps.begin()) value = &next[-1].value;
    }
    if (std::exchange(slot.wholeShown, value->get()) != value->get()) slot.target.WriteWhole(*value);
}

// The fade starts from what was last written, not from what the field holds now. For a slot that
// is not held, Hold replaces this start with the field's present value.
void AnimationRig::BeginState() {
    for (Slot& slot : slots) {
        slot.fadeFrom = slot.shown;
        slot.wholeShown = nullptr;
    }
}

void AnimationRig::Rest() {
    // The empty state keys nothing, so held channels get their resting values back, and a fade of
    // 1 lets go of them at once.
    Apply(AnimationState{}, 0, 0, 1);
}

void AnimationRig::FetchChannels() const {
    Prefetch(slots.data(), std::min(slots.size() * sizeof(Slot), MostFetched));
}

void AnimationRig::FetchTargets() const {
    for (size_t channel = 0; channel < std::min(slots.size(), MostTargetsFetched); ++channel) {
        if (const void* target = slots[channel].targetAddress) Prefetch(target, TargetBytes);
    }
}

// An action is either a sound or a call, so one of these two parts is empty.
void AnimationRig::Perform(int action, Component& sender) const {
    const BoundAction& bound = actions[action];
    if (bound.soundObject) Audio::Post(graph.actions[action].text, bound.soundObject);
    bound.call.Invoke(&sender);
}

}  // namespace brambleton
