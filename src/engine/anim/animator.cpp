/*
 * The side of Animator that game code and the component system call: fields, lifecycle,
 * parameters, and jumps between states and graphs. Most calls only change stored values, the state
 * or the time, then call Wake, and the next advance does the rest. Pose is different in showing
 * its result at once, and SetGraph puts the old graph's channels back to rest right away.
 * Parameters of every kind are stored as floats in one list, in the order of the graph's
 * parameters, and the typed getters and setters all reach it through FindValue.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animation_rig.h"
#include "engine/system/log.h"

namespace brambleton {
namespace {

// An id made by FromHash has no text, so its number has to do.
std::string Spell(AnimatorId id) {
    return id.Name().empty() ? std::to_string(id.Hash()) : std::string(id.Name());
}

}  // namespace

REGISTER_COMPONENT(Animator);

void Animator::Describe(Fields& fields) {
    fields.Optional("graph", graph);
    fields.Optional("speed", speed);
    fields.Optional("clock", clock);
}

void Animator::Validate() const {
    // The rig is thrown away at once; building it is the test that each channel and action finds
    // its target.
    if (graph) AnimationRig(*graph, GetObject(), AnimationRig::Missing::Throw);
}

void Animator::OnCreate() {
    // SetGraph or Pose may have made the rig before creation, and that one is kept.
    if (graph && !rig) rig = std::make_shared<AnimationRig>(*graph, GetObject(), AnimationRig::Missing::Skip);
}

void Animator::OnEnable() {
    poseStale = true;
    Wake();
}

void Animator::OnDisable() {
    // Only the component was switched off, so the state, the time and the triggers are left as
    // they are.
    if (!graph || GetObject().IsActive()) return;
    for (size_t i = 0; i < graph->parameters.size(); ++i) {
        if (graph->parameters[i].kind == ParameterKind::Trigger) Values()[i] = 0;
    }
    // The Wake inside does nothing while the object is inactive; OnEnable lists the animator
    // again.
    Enter(0, 0, 0);
}

void Animator::SetGraph(const AnimationGraph* newGraph) {
    if (newGraph == graph) return;
    noneOpen = false;
    // Built before the old graph is touched: if it throws, the old graph, rig and values are still
    // in place.
    auto newRig =
        newGraph ? std::make_shared<AnimationRig>(*newGraph, GetObject(), AnimationRig::Missing::Throw) : nullptr;
    // Channels go back to rest before the new rig takes hold of any, or it would take an animated
    // pose for the resting values. The copied pointer keeps the old rig alive even if a write runs
    // code that swaps the graph again.
    if (auto oldRig = rig) oldRig->Rest();

    // Progress and state name are read from the old graph, so both must be taken before it is
    // exchanged.
    const float progress = Progress();
    const int sameState = newGraph ? newGraph->FindState(StateName()) : -1;
    // Emptying the list makes the next Values() fill it with the new graph's initial values, over
    // which the old ones are then laid by name.
    const std::vector<float> oldValues = std::exchange(Values(), {});
    const AnimationGraph* oldGraph = std::exchange(graph, newGraph);
    rig = std::move(newRig);
    if (!graph) return;

    for (size_t i = 0; i < oldValues.size(); ++i) {
        const int same = graph->FindParameter(oldGraph->parameters[i].name);
        if (same >= 0) Values()[same] = oldValues[i];
    }
    if (sameState < 0) return Enter(0, 0, 0);

    // It is the same visit to the state, so what has happened in it does not happen again.
    const bool begun = !hookDue;
    // The share of the clip carries over, not the seconds: 0.5 s into a clip of 1 s becomes 1 s
    // into one of 2 s.
    Enter(sameState, progress * graph->states[sameState].length, 0);
    if (begun) PassOverWhatIsDue();
}

// The result points into the value list, so it must not be kept across a change of graph.
float* Animator::FindValue(AnimatorId parameter, ParameterKind kind) const {
    if (!graph) return nullptr;
    const int index = graph->FindParameter(parameter);
    if (index >= 0 && graph->parameters[index].kind == kind) return &Values()[index];
    Log::Error("The graph {} on {} has no {} \"{}\"", graph->name, GetObject().Path(), ToLower(EnumName(kind)),
               Spell(parameter));
    return nullptr;
}

float Animator::GetValue(AnimatorId parameter, ParameterKind kind) const {
    const float* value = FindValue(parameter, kind);
    return value ? *value : 0;
}

void Animator::SetValue(AnimatorId parameter, ParameterKind kind, float value) {
    float* stored = FindValue(parameter, kind);
    // Setting the same value again wakes nothing, so game code may do it every frame at little
    // cost.
    if (!stored || *stored == value) return;
    *stored = value;
    noneOpen = false;
    // A parameter affects the pose directly only through blending; otherwise it can only open a
    // transition or alter the rate.
    poseStale |= State().blendParameter >= 0;
    Wake();
}

bool Animator::HasParameter(AnimatorId parameter) const {
    return graph && graph->FindParameter(parameter) >= 0;
}
bool Animator::GetBool(AnimatorId parameter) const {
    return GetValue(parameter, ParameterKind::Bool) != 0;
}
int Animator::GetInt(AnimatorId parameter) const {
    return RoundToInt(GetValue(parameter, ParameterKind::Int));
}
float Animator::GetFloat(AnimatorId parameter) const {
    return GetValue(parameter, ParameterKind::Float);
}
void Animator::SetBool(AnimatorId parameter, bool value) {
    SetValue(parameter, ParameterKind::Bool, value);
}
void Animator::SetInt(AnimatorId parameter, int value) {
    SetValue(parameter, ParameterKind::Int, value);
}
void Animator::SetFloat(AnimatorId parameter, float value) {
    SetValue(parameter, ParameterKind::Float, value);
}
void Animator::SetTrigger(AnimatorId parameter) {
    SetValue(parameter, ParameterKind::Trigger, 1);
}
void Animator::ClearTrigger(AnimatorId parameter) {
    SetValue(parameter, ParameterKind::Trigger, 0);
}

void Animator::SetSpeed(float newSpeed) {
    // At speed 0 an animator may have dropped off the list, so a new speed must put it back.
    if (std::exchange(speed, newSpeed) != newSpeed) Wake();
}

int Animator::FindState(AnimatorId state) const {
    if (!graph) return -1;
    const int index = graph->FindState(state);
    if (index < 0) Log::Error("The graph {} on {} has no state \"{}\"", graph->name, GetObject().Path(), Spell(state));
    return index;
}

// With a progress of 0.5, a state of 2 s starts at 1 s, without a fade. The state's hook still
// runs at the next advance.
void Animator::Play(AnimatorId state, float progress) {
    const int index = FindState(state);
    if (index >= 0) Enter(index, Clamp01(progress) * graph->states[index].length, 0);
}

const std::string& Animator::StateName() const {
    return State().name;
}
bool Animator::IsInState(AnimatorId state) const {
    return FindState(state) == stateIndex;
}
float Animator::Progress() const {
    // A state without length counts as finished, which also avoids dividing by zero.
    return State().length > 0 ? static_cast<float>(time) / State().length : 1;
}

std::vector<std::string> Animator::StateNames() const {
    std::vector<std::string> names;
    if (graph) std::ranges::transform(graph->states, std::back_inserter(names), &AnimationState::name);
    return names;
}

float Animator::StateLength(AnimatorId state) const {
    const int index = FindState(state);
    return index < 0 ? 0 : graph->states[index].length;
}

void Animator::Pose(AnimatorId state, float seconds) {
    const int index = FindState(state);
    if (index < 0) return;
    OnCreate();
    // Disabled before entering, so the Wake in Enter does not list it and no advance moves it off
    // this pose.
    SetEnabled(false);
    Enter(index, std::clamp(seconds, 0.0f, graph->states[index].length), 0);
    PassOverWhatIsDue();
    ApplyPose();
}

}  // namespace brambleton
