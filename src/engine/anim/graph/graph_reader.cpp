/*
 * Turns a graph's content tree into an AnimationGraph. Parameters and state names are gathered
 * first, so that whatever follows can refer to them by index, in any order of writing. Then the
 * shared transitions are handed out to the states, and last each state reads its own attributes
 * and children. A moment written as "end" stays infinite until SettleTimes knows the length of its
 * state.
 */
#include "engine/anim/graph/graph_reader.h"

#include <fmt/format.h>

#include "engine/anim/animator_state_hook.h"
#include "engine/anim/graph/graph_source.h"
#include "engine/anim/graph/track_reader.h"
#include "engine/system/containers.h"

namespace brambleton {
namespace {

using Condition = AnimationTransition::Condition;
using Test = AnimationTransition::Test;

/// Stands for the end of a state whose length is not known yet.
constexpr float AtEnd = std::numeric_limits<float>::infinity();

constexpr std::pair<std::string_view, ParameterKind> ParameterLists[] = {
    {"bools", ParameterKind::Bool},
    {"ints", ParameterKind::Int},
    {"floats", ParameterKind::Float},
    {"triggers", ParameterKind::Trigger},
};

// Longer signs come first, since they contain the shorter.
constexpr std::pair<std::string_view, Test> Signs[] = {
    {"!=", Test::NotEqual}, {"<=", Test::AtMost}, {">=", Test::AtLeast},
    {"=", Test::Equal},     {"<", Test::Less},    {">", Test::Greater},
};

// Parameters of every kind hold their values as floats, so true and false become 1 and 0.
float ParseValue(std::string_view text) {
    return text == "true" ? 1 : text == "false" ? 0 : ParseNumber<float>(text);
}

float ParseMoment(std::string_view text) {
    const float seconds = text == "end" ? AtEnd : ParseNumber<float>(text);
    // Written as a negation so that NaN is refused too. The infinity of "end" passes.
    if (!(seconds >= 0)) throw ParseError(text, "a time from 0 on, or \"end\"");
    return seconds;
}

/// Loads the attributes alone; the children are the caller's to read.
void LoadAttributes(const Fields& fields, const ContentNode& element) {
    ContentNode bare = PlaceOf(element);
    bare.attributes = element.attributes;
    fields.Load(bare);
    element.Blame(element.name, [&] { fields.CheckRequired(); });
}

// Holds the graph while it is being built. Read moves it out at the end, so one reader serves for
// one graph.
class GraphReader {
public:
    AnimationGraph Read(const ContentNode& root) {
        for (const auto& list : root.attributes)
            root.Blame(list.first, [&] { ReadParameters(list.first, list.second); });
        for (const ContentNode& child : root.children) {
            if (child.name == "state") {
                // Adds just the name and hash. With every state declared before any is read, a
                // transition can lead to a state further down.
                DeclareState(child);
            } else if (child.name != "go") {
                child.Fail("a graph holds state, clip and go");
            }
        }
        if (graph.states.empty()) root.Fail("a graph needs a state");

        // The graph's own transitions come first, so that a reset beats whatever a state would do.
        ForEach(root, "go", &GraphReader::ReadSharedTransition);
        ForEach(root, "state", &GraphReader::ReadState);
        // A member is not moved by a plain return, so without `std::move` the whole graph would be
        // copied.
        return std::move(graph);
    }

private:
    void ForEach(const ContentNode& root, std::string_view name, void (GraphReader::*read)(const ContentNode&)) {
        for (const ContentNode& child : root.children) {
            if (child.name == name) child.Blame(name, [&] { (this->*read)(child); });
        }
    }

    void ReadParameters(std::string_view listName, std::string_view list) {
        // These two attributes are accepted but declare no parameters.
        if (listName == "let" || listName == "extends") return;
        const auto known = std::ranges::find_if(ParameterLists, [&](auto& entry) { return entry.first == listName; });
        if (known == std::end(ParameterLists))
            throw ParseError(listName, "bools, ints, floats, triggers, let or extends");

        for (std::string_view word : SplitWords(list)) {
            // "speed=1.5" declares `speed` with an initial 1.5; a bare "speed" starts at 0.
            const std::vector<std::string_view> sides = Split(word, '=');
            const AnimatorId id = sides[0];
            // The lookup goes by hash, so a different name with the same hash is refused as well.
            if (graph.FindParameter(id) >= 0) throw ParseError(sides[0], "a new parameter");
            const float initial = sides.size() > 1 ? ParseValue(sides[1]) : 0;
            graph.parameters.push_back({std::string(sides[0]), id.Hash(), known->second, initial});
        }
    }

    void DeclareState(const ContentNode& element) {
        const AnimatorId id = element.RequiredAttribute("name");
        if (graph.FindState(id) >= 0) element.Fail(fmt::format("there are two states \"{}\"", id.Name()));
        graph.states.push_back({.name = std::string(id.Name()), .hash = id.Hash()});
    }

    int RequireState(std::string_view name) const {
        const int state = graph.FindState(name);
        if (state < 0) throw ParseError(name, "a state of this graph");
        return state;
    }

    int RequireParameter(std::string_view name) const {
        const int parameter = graph.FindParameter(name);
        if (parameter < 0) throw ParseError(name, "a parameter of this graph");
        return parameter;
    }

    void ReadState(const ContentNode& element) {
        // The reference stays valid because no state is added to the graph during this pass.
        AnimationState& state = graph.states[RequireState(element.RequiredAttribute("name"))];
        std::optional<float> length;
        std::string next, speedBy, offsetBy, blendBy, hook;
        // The calls below just tie attribute names to variables. LoadAttributes fills them, so
        // their values count only after it.
        Fields fields;
        fields.Required("name", state.name);
        fields.Optional("length", length);
        fields.Optional("loop", state.loops);
        fields.Optional("keep", state.keeps);
        fields.Optional("speed", state.speed);
        fields.Optional("speedBy", speedBy);
        fields.Optional("offsetBy", offsetBy);
        fields.Optional("blendBy", blendBy);
        fields.Optional("next", next);
        fields.Optional("hook", hook);
        LoadAttributes(fields, element);

        if (!speedBy.empty()) state.speedParameter = RequireParameter(speedBy);
        if (!offsetBy.empty()) state.offsetParameter = RequireParameter(offsetBy);
        if (!blendBy.empty()) state.blendParameter = RequireParameter(blendBy);
        if (!hook.empty()) state.hook = &AnimatorStateHook::Named(hook);
        for (const ContentNode& child : element.children) child.Blame(child.name, [&] { ReadStatePart(child, state); });
        // Added after the state's own `go` elements, so it comes last in priority. It has no
        // conditions and waits for the end of the state.
        if (!next.empty()) state.transitions.push_back({.target = RequireState(next), .after = AtEnd});
        // Fails if one is present without the other; both or neither will do.
        if (blendBy.empty() != state.blends.empty()) element.Fail("blendBy and blend go together");
        // Has to come last, as it needs the state's keys, blends, events and transitions,
        // including the shared ones added earlier.
        SettleTimes(state, length);
    }

    void ReadStatePart(const ContentNode& element, AnimationState& state) {
        if (element.name == "go") {
            state.transitions.push_back(ReadTransition(element, {}));
        } else if (element.name == "call" || element.name == "sound") {
            ReadEvent(element, state);
        } else if (element.name == "blend") {
            AnimationState::Blend blend{ParseNumber<float>(element.RequiredAttribute("at"))};
            for (const ContentNode& child : element.children) ReadTracks(child, blend.clip, graph);
            state.blends.push_back(std::move(blend));
        } else {
            // Any other element is taken for tracks of the state's main clip.
            ReadTracks(element, state.clip, graph);
        }
    }

    void ReadEvent(const ContentNode& element, AnimationState& state) {
        AnimationGraph::Action action{.isSound = element.name == "sound", .path = ".", .place = PlaceOf(element)};
        std::string times = "0";
        Fields fields;
        fields.Optional("at", times);
        fields.Required(action.isSound ? "event" : "do", action.text);
        if (action.isSound) fields.Optional("path", action.path);
        LoadAttributes(fields, element);

        // The action is appended after this loop, so the present count is the index it will get.
        // Two times in `at` make two events that share one action.
        for (std::string_view time : SplitList(times))
            state.events.push_back({ParseMoment(time), Count(graph.actions)});
        graph.actions.push_back(std::move(action));
    }

    // Fixes the state's length and replaces each "end" with it. Without a given length, the latest
    // key or finite moment decides: keys up to 0.8, an event at 1.2 and a transition at "end" give
    // a length of 1.2, and the transition opens at 1.2.
    static void SettleTimes(AnimationState& state, std::optional<float> length) {
        // Points into the two vectors, so neither may grow or be sorted until the last use of
        // these pointers.
        std::vector<float*> moments;
        for (AnimationEvent& event : state.events) moments.push_back(&event.time);
        for (AnimationTransition& transition : state.transitions) moments.push_back(&transition.after);

        float lastMoment = 0;
        // An infinite moment is passed over, or it would make the state endless.
        for (const float* moment : moments) lastMoment = *moment == AtEnd ? lastMoment : std::max(lastMoment, *moment);
        float lastKey = state.clip.length;
        for (const AnimationState::Blend& blend : state.blends) lastKey = std::max(lastKey, blend.clip.length);
        state.length = length.value_or(std::max(lastKey, lastMoment));
        // Can fail only for a given length: 1 with an event at 1.2, say, or a negative one. The
        // negation catches NaN as well.
        if (!(lastMoment <= state.length)) throw std::runtime_error("an event or a transition lies beyond the length");

        // Finite moments are already within the length, so this changes just the infinite ones.
        for (float* moment : moments) *moment = std::min(*moment, state.length);
        // Events at the same time keep their written order. Transitions are left unsorted, since
        // their order is their priority.
        std::ranges::stable_sort(state.events, {}, &AnimationEvent::time);
        std::ranges::stable_sort(state.blends, {}, &AnimationState::Blend::value);
    }

    void ReadSharedTransition(const ContentNode& element) {
        std::string from;
        Fields fields;
        fields.Optional("from", from);
        // ReadTransition works on a copy of `fields`, but that copy still refers to `from`, which
        // is therefore filled once this returns.
        const AnimationTransition transition = ReadTransition(element, fields);
        // Each state gets its own copy, so an "end" in it later becomes that state's own length. A
        // state listed here gets the transition even if it is the target.
        for (std::string_view name : SplitWords(from))
            graph.states[RequireState(name)].transitions.push_back(transition);
        if (!from.empty()) return;

        // A condition that goes on holding must not start its own state over and over.
        const bool triggered = std::ranges::any_of(transition.conditions, [&](const Condition& condition) {
            return graph.parameters[condition.parameter].kind == ParameterKind::Trigger;
        });
        // With a bool `hurt`, a transition to "Hurt" when "hurt" goes to every state but "Hurt".
        // With a trigger of that name it goes to "Hurt" too, which can then restart.
        for (int state = 0; state < Count(graph.states); ++state) {
            if (triggered || state != transition.target) graph.states[state].transitions.push_back(transition);
        }
    }

    // Takes `fields` by value so that a caller can add attributes of its own, as
    // ReadSharedTransition does with `from`.
    AnimationTransition ReadTransition(const ContentNode& element, Fields fields) const {
        AnimationTransition transition;
        std::string target, conditions;
        std::optional<std::string> after;
        fields.Required("to", target);
        fields.Optional("when", conditions);
        fields.Optional("after", after);
        fields.Optional("fade", transition.fade);
        LoadAttributes(fields, element);

        transition.target = RequireState(target);
        // Without `after`, a transition with conditions may be taken at once, while one without
        // any waits for the end instead of leaving the state immediately.
        transition.after = after ? ParseMoment(*after) : conditions.empty() ? AtEnd : 0;
        for (std::string_view word : SplitWords(conditions)) transition.conditions.push_back(ParseCondition(word));
        return transition;
    }

    Condition ParseCondition(std::string_view word) const {
        // The first sign in the table that occurs anywhere in the word splits it. "speed>=2" gives
        // `speed`, AtLeast and 2; if "=" were tried first, the name would come out as "speed>".
        for (const auto& [sign, test] : Signs) {
            const size_t at = word.find(sign);
            if (at == word.npos) continue;
            return {RequireParameter(word.substr(0, at)), test, ParseValue(word.substr(at + sign.size()))};
        }
        // Reached only when the word holds no sign, so "!=" is not mistaken for this. "!grounded"
        // holds while the value is 0, and plain "grounded" while it is anything else.
        if (word.starts_with('!')) return {RequireParameter(word.substr(1)), Test::Equal, 0};
        return {RequireParameter(word), Test::NotEqual, 0};
    }

    AnimationGraph graph;
};

}  // namespace

AnimationGraph ReadAnimationGraph(const ContentNode& root) {
    return GraphReader().Read(root);
}

}  // namespace brambleton
