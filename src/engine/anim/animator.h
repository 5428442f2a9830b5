#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_graph_field.h"
#include "engine/anim/animator_id.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class AnimationRig;
struct AnimationState;
struct AnimationTransition;
enum class ParameterKind;

/// Plays a graph from assets/animation/ on its object and those below (see docs/engine/animation.md).
///
/// It runs whether or not anything is drawn, and fires every event exactly once, however long the frame. Changes take
/// effect when it next advances. Disabling it holds it where it is; deactivating its object sends it back to the first
/// state and clears the triggers. A parameter or state that the graph lacks logs an error; with no graph at all,
/// setters do nothing and getters answer zero.
class Animator : public Component {
public:
    enum class Clock {
        Frame,
        Step,      ///< In the physics step, for whatever carries or hits bodies.
        Unscaled,  ///< Every frame, heedless of slow motion.
    };

    static constexpr int HookPriority = -1000;

    void Describe(Fields& fields) override;
    void Validate() const override;

    const AnimationGraph* Graph() const { return graph; }

    /// Swaps the clips, as for another animal. Parameters and the state carry over where the new graph has their
    /// names. Throws if the graph does not fit these objects.
    void SetGraph(const AnimationGraph* newGraph);

    bool HasParameter(AnimatorId parameter) const;
    bool GetBool(AnimatorId parameter) const;
    int GetInt(AnimatorId parameter) const;
    float GetFloat(AnimatorId parameter) const;
    void SetBool(AnimatorId parameter, bool value);
    void SetInt(AnimatorId parameter, int value);
    void SetFloat(AnimatorId parameter, float value);

    /// A trigger stays set until a transition uses it up.
    void SetTrigger(AnimatorId parameter);
    void ClearTrigger(AnimatorId parameter);

    /// At 0 time stands still, but transitions that need no time are still taken. It never runs backwards.
    float Speed() const { return speed; }
    void SetSpeed(float newSpeed);

    /// Jumps into a state at `progress`, from 0 to 1. Events before that point are left out.
    void Play(AnimatorId state, float progress = 0);

    const std::string& StateName() const;
    bool IsInState(AnimatorId state) const;

    /// How far the state has come, from 0 to 1; in a loop, through the present round.
    float Progress() const;

    std::vector<std::string> StateNames() const;

    /// In seconds, at speed 1.
    float StateLength(AnimatorId state) const;

    /// For tools: shows a moment of a state at once, without hooks or events, and disables the animator.
    void Pose(AnimatorId state, float seconds);

    /// Advances the animators that keep this clock. For the frame to call.
    static void AdvanceAll(Clock clock);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override {
        noneOpen = false;
        Wake();
    }

    const AnimationState& State() const;
    int FindState(AnimatorId state) const;
    float* FindValue(AnimatorId parameter, ParameterKind kind) const;
    float GetValue(AnimatorId parameter, ParameterKind kind) const;
    void SetValue(AnimatorId parameter, ParameterKind kind, float value);
    std::vector<float>& Values() const;
    void FillValues() const;

    void Wake();
    void Advance(double seconds);
    bool IsMoving() const;
    double Rate() const;
    double MoveToNextMark(double seconds);
    void Enter(int state, double startTime, float fadeSeconds);
    const AnimationTransition* FindOpenTransition() const;
    void Take(const AnimationTransition& transition);
    void PassOverWhatIsDue();
    void RunStateHook();
    bool IsEventDue() const;
    void FireNextEvent();
    void ApplyPose();

    const AnimationGraph* graph = nullptr;
    float speed = 1;
    Clock clock = Clock::Frame;

    std::shared_ptr<AnimationRig> rig;
    mutable std::vector<float> values;  ///< By parameter; filled on first use, which may precede creation.
    int stateIndex = 0;
    double time = 0;  ///< Seconds into the state's clip.
    size_t nextEvent = 0;
    float fadeLength = 0;
    float fadeLeft = 0;
    bool hookDue = true;
    bool poseStale = true;
    /// No transition is open: the last search found none, and neither the state, its time nor a parameter has changed
    /// since.
    bool noneOpen = false;
    bool awake = false;  ///< Listed for the next advance. One that has nothing to do is not even visited.
};

}  // namespace brambleton
