/*
 * Advances the animators that have something to do, and runs the state machine of each. Wake puts
 * an animator on the list of its clock; AdvanceAll takes that whole list, and Advance works
 * through hooks, poses, events, transitions, loops and time, one step per turn, until its seconds
 * are used up. One that still moves lists itself again, while the others stay off until something
 * wakes them. State index, time, next event and the hook, pose and transition flags are shared by
 * all the steps, and Enter resets them together.
 */
#include <cmath>

#include "engine/anim/animation_rig.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_state_hook.h"
#include "engine/scene/frame/frame.h"
#include "engine/scene/lifecycle/guard.h"
#include "engine/system/prefetch.h"

namespace brambleton {
namespace {

// Seconds of clip for each second of the clock. At this rate a loop of 0.1 s comes round 10,000
// times in a second.
constexpr double TopRate = 1000;
// Counts turns of the loop in Advance, which events that restart their own state could otherwise
// keep going without using any time.
constexpr int MaxMovesPerAdvance = 100'000;

/// The state of an animator without a graph.
const AnimationState NoState;

// One list for each enumerator of Clock, so the array must grow with the enum.
std::vector<Ref<Animator>>& AwakeAnimators(Animator::Clock clock) {
    static std::vector<Ref<Animator>> lists[3];
    return lists[ToInt(clock)];
}

bool Holds(const AnimationTransition::Condition& condition, float value) {
    using enum AnimationTransition::Test;
    switch (condition.test) {
        case Equal: return value == condition.value;
        case NotEqual: return value != condition.value;
        case Less: return value < condition.value;
        case AtMost: return value <= condition.value;
        case Greater: return value > condition.value;
        case AtLeast: return value >= condition.value;
    }
    return false;
}

void AdvanceInStep() {
    Animator::AdvanceAll(Animator::Clock::Step);
}

void AdvanceInFrame() {
    Animator::AdvanceAll(Animator::Clock::Frame);
    Animator::AdvanceAll(Animator::Clock::Unscaled);
}

}  // namespace

FRAME_TASK(StepAnimation, AdvanceInStep);
FRAME_TASK(Animation, AdvanceInFrame);

// These two are read many times in each advance, so they stand beside it, where the compiler can fold them in.
const AnimationState& Animator::State() const {
    // The index means something only with a graph; the empty state spares callers a test for null.
    return graph ? graph->states[stateIndex] : NoState;
}

std::vector<float>& Animator::Values() const {
    // Empty stands for not yet filled. A graph without parameters comes through here each time and
    // adds nothing.
    if (values.empty()) [[unlikely]]
        FillValues();
    return values;
}

[[gnu::noinline]] void Animator::FillValues() const {
    if (!graph) return;
    for (const AnimationGraph::Parameter& parameter : graph->parameters) values.push_back(parameter.initial);
}

void Animator::AdvanceAll(Clock clock) {
    static std::vector<Ref<Animator>> due;
    due.clear();
    // The swap leaves an empty list behind, so whatever wakes during this pass waits for the next
    // one. The buffer is shared by all clocks, so one pass must end before another begins.
    due.swap(AwakeAnimators(clock));
    // Makes the order of advancing independent of the order of waking.
    if (!std::is_sorted(due.begin(), due.end())) std::sort(due.begin(), due.end());

    const double seconds = clock == Clock::Unscaled ? Time::UnscaledDelta() : Time::Delta();
    // The animators, their rigs, channels and objects lie all over the heap. Each is asked for a few turns before it
    // is read, and each stage reads only what an earlier stage asked for.
    auto fetchAhead = [&](size_t i) {
        // Gives null past the end of the list. Were PrefetchDistance 8, the four stages would look
        // 8, 6, 4 and 2 turns ahead.
        auto ahead = [&](size_t turns) { return i + turns < due.size() ? due[i + turns].Get() : nullptr; };
        if (const Animator* animator = ahead(PrefetchDistance)) PrefetchWhole(animator);
        if (const Animator* animator = ahead(PrefetchDistance * 3 / 4); animator && animator->rig) {
            PrefetchWhole(animator->rig.get());
            Prefetch(animator->values.data(), 64);
        }
        if (const Animator* animator = ahead(PrefetchDistance / 2); animator && animator->rig) {
            animator->rig->FetchChannels();
        }
        if (const Animator* animator = ahead(PrefetchDistance / 4); animator && animator->rig) {
            animator->rig->FetchTargets();
        }
    };
    for (size_t i = 0; i < due.size(); ++i) {
        fetchAhead(i);
        const Ref<Animator>& animator = due[i];
        // It may have been destroyed since it woke, even by an animator earlier in this pass.
        if (!animator) continue;
        // Cleared before advancing, or a Wake from inside Advance would be ignored and the
        // animator would drop off the list.
        animator->awake = false;
        Guard(animator, "An animation", [&] { animator->Advance(seconds); });
    }
}

void Animator::Wake() {
    // The flag keeps an animator from being listed twice.
    if (awake || !graph || !IsActiveAndEnabled()) return;
    awake = true;
    AwakeAnimators(clock).push_back(this);
}

/// Does one thing at a time and looks afresh after each, because hooks, events and even poses run game code, which may
/// steer this animator or destroy it. A state is not left before time has passed in it, so transitions cannot spin.
void Animator::Advance(double seconds) {
    // Turns null if game code destroys this animator, and is tested at the top of each turn before
    // any member is read.
    const Ref<Animator> self = this;
    bool mayLeave = true;
    for (int moves = 0; self && IsActiveAndEnabled() && rig; ++moves) {
        if (moves == MaxMovesPerAdvance) throw std::runtime_error("its events start it over without end");
        const AnimationState& state = State();
        // Looked for only where the answer decides, as it is the dearest of the tests.
        const AnimationTransition* transition = nullptr;
        bool lookedForTransition = false;
        auto openTransition = [&] {
            // Searches at most once a turn. A search that finds nothing is remembered in
            // `noneOpen` across turns and advances, until something that could change the answer
            // clears it.
            if (!std::exchange(lookedForTransition, true) && mayLeave && !noneOpen) {
                transition = FindOpenTransition();
                noneOpen = !transition;
            }
            return transition;
        };

        if (hookDue) {
            RunStateHook();
        } else if (poseStale && (seconds <= 0 || IsEventDue() || openTransition())) {
            // Posed only when the time is used up, or just before an event or a transition, so
            // that game code finds the objects where the clip has them at that moment. Poses in
            // between are skipped.
            ApplyPose();
        } else if (IsEventDue()) {
            FireNextEvent();
        } else if (openTransition()) {
            Take(*transition);
            mayLeave = false;
        } else if (state.loops && state.length > 0 && time >= state.length) {
            // Time stops exactly at the clip's end, so nothing is lost by starting from 0. Events
            // and transitions due at the end have had their turn by now, and the hook does not run
            // again for a new round.
            time = 0;
            nextEvent = 0;
            poseStale = true;
            noneOpen = false;
        } else if (seconds > 0) {
            seconds -= MoveToNextMark(seconds);
            mayLeave = true;
        } else {
            // After a transition with no time left, the new state has not been searched for a way
            // out, so it needs another advance even if it does not move.
            if (!mayLeave || IsMoving()) Wake();
            return;
        }
    }
}

bool Animator::IsMoving() const {
    // A fade goes on after the clip has ended, so either of the two is enough.
    return (time < State().length && Rate() > 0) || (fadeLeft > 0 && speed > 0);
}

double Animator::Rate() const {
    const AnimationState& state = State();
    // The three factors multiply: 2 for the animator, 0.5 for the state and 3 for the parameter
    // give 3. A negative product becomes 0.
    const double rate = speed * state.speed * (state.speedParameter < 0 ? 1 : Values()[state.speedParameter]);
    return rate > 0 ? std::min(rate, TopRate) : 0;
}

/// Goes no further than the next event, the next moment at which a transition may open, or the clip's end. Returns the
/// seconds that this used.
double Animator::MoveToNextMark(double seconds) {
    const AnimationState& state = State();
    // What `IsMoving` says, with the rate worked out once.
    const double rate = Rate();
    poseStale |= (time < state.length && rate > 0) || (fadeLeft > 0 && speed > 0);

    if (rate > 0 && time < state.length) {
        float mark = nextEvent < state.events.size() ? state.events[nextEvent].time : state.length;
        for (const AnimationTransition& transition : state.transitions) {
            if (transition.after > time) mark = std::min(mark, transition.after);
        }
        const double secondsToMark = (mark - time) / rate;
        // At time 0.5 with a mark at 0.8 and a rate of 2, the mark is 0.15 s away. Given 0.2 s,
        // time becomes 0.8 and 0.15 is returned, leaving 0.05 for the next turn. Setting the mark
        // itself, not a sum, makes sure the event or transition there counts as reached.
        time = secondsToMark <= seconds ? mark : time + seconds * rate;
        noneOpen = false;
        seconds = std::min(seconds, secondsToMark);
    }
    // Fades follow the animator's own speed, not the state's or its parameter's. If the clip
    // stands still, the whole of `seconds` goes to the fade.
    if (speed > 0) fadeLeft = std::max(0.0f, fadeLeft - static_cast<float>(seconds) * speed);
    return seconds;
}

void Animator::Enter(int state, double startTime, float fadeSeconds) {
    stateIndex = state;
    time = startTime;
    noneOpen = false;
    const std::vector<AnimationEvent>& events = State().events;
    // Events before the start are left out, but one exactly at the start is still due. With events
    // at 0 and 0.5, a start at 0.5 makes the second one next.
    nextEvent = std::ranges::lower_bound(events, static_cast<float>(time), {}, &AnimationEvent::time) - events.begin();
    fadeLength = fadeLeft = fadeSeconds;
    hookDue = poseStale = true;
    // There may be no rig yet, as when a state is played before creation.
    if (rig) rig->BeginState();
    Wake();
}

const AnimationTransition* Animator::FindOpenTransition() const {
    const std::vector<float>& parameters = Values();
    auto holds = [&](const auto& condition) { return Holds(condition, parameters[condition.parameter]); };
    for (const AnimationTransition& transition : State().transitions) {
        // The first open transition in the graph's order wins. One without conditions opens by
        // time alone.
        if (time >= transition.after && std::ranges::all_of(transition.conditions, holds)) return &transition;
    }
    return nullptr;
}

void Animator::Take(const AnimationTransition& transition) {
    for (const AnimationTransition::Condition& condition : transition.conditions) {
        // Uses up only the triggers that this transition tests; others stay set for later.
        if (graph->parameters[condition.parameter].kind == ParameterKind::Trigger) Values()[condition.parameter] = 0;
    }
    const AnimationState& target = graph->states[transition.target];
    double startTime = 0;
    if (target.offsetParameter >= 0) {
        const double share = Values()[target.offsetParameter];
        // Only the fraction counts, so any value lands inside the clip: for a clip of 2 s, 1.25
        // starts at 0.5 s and -0.25 at 1.5 s.
        startTime = (share - std::floor(share)) * target.length;
    }
    Enter(transition.target, startTime, transition.fade);
}

// Called right after Enter, it treats the hook and the events at the starting point as already
// done.
void Animator::PassOverWhatIsDue() {
    hookDue = false;
    while (IsEventDue()) ++nextEvent;
}

void Animator::RunStateHook() {
    // Cleared first, so that a hook which enters another state leaves that state's own hook due.
    hookDue = false;
    if (const AnimatorStateHook* hook = State().hook) Guard(this, "A state hook", [&] { hook->OnStateEnter(*this); });
}

bool Animator::IsEventDue() const {
    return nextEvent < State().events.size() && State().events[nextEvent].time <= time;
}

void Animator::FireNextEvent() {
    // Moved on before the event runs: it cannot fire twice, and if it enters another state, the
    // position set there stands.
    const int action = State().events[nextEvent++].action;
    // The event may swap the graph or destroy the animator; this copy keeps the rig alive until
    // Perform returns.
    const std::shared_ptr<AnimationRig> keptRig = rig;
    Guard(this, "An animation event", [&] { keptRig->Perform(action, *this); });
}

void Animator::ApplyPose() {
    // Cleared before writing, so that code run by a write can mark the pose stale again.
    poseStale = false;
    const AnimationState& state = State();
    const float blendValue = state.blendParameter < 0 ? 0 : Values()[state.blendParameter];
    // `fadeLeft` starts at `fadeLength` and only shrinks, so the division happens only with a
    // length above 0. With 0.1 left of 0.4, the share before easing is 0.75.
    const float fade = fadeLeft > 0 ? Eased(Ease::Smooth, 1 - fadeLeft / fadeLength) : 1;
    const std::shared_ptr<AnimationRig> keptRig = rig;
    keptRig->Apply(state, static_cast<float>(time), blendValue, fade);
}

}  // namespace brambleton
