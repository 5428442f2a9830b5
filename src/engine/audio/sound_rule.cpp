/*
 * Turns one element of a sound table into a checked `SoundRule`. The element's name decides the
 * kind, and the kind decides which fields are bound to members of the rule; loading then fills
 * those members in place. The recipe is parsed after that, and `Check` comes last, since it looks
 * at the finished rule.
 */
#include "engine/audio/sound_rule.h"

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/assets/content_node.h"
#include "engine/assets/fields.h"

namespace brambleton {
namespace {

using Kind = SoundRule::Kind;

// Compares with the enumerator's name in lower case, so `Kind::Ambience` is written "ambience" and
// a new kind is recognised without a change here.
Kind KindOf(const ContentNode& element) {
    for (Kind kind : EnumValues<Kind>()) {
        if (element.name == ToLower(EnumName(kind))) return kind;
    }
    element.Fail("a sound table holds sound, loop, ambience, music, stop, set, silent and variant");
}

// The defaults that depend on the kind are set before loading, so that a value in the table
// replaces them: a sound without "vary" gets 0.5 semitones, a loop keeps 0.
void DescribeSynthesised(SoundRule& rule, Fields& fields, std::string& recipe) {
    if (rule.kind == Kind::Sound) rule.vary = 0.5f;
    if (rule.kind == Kind::Ambience) rule.fade = 1;
    fields.Required("recipe", recipe);
    fields.Optional("gain", rule.gain);
    fields.Optional("vary", rule.vary);
    fields.Optional("spread", rule.spread);
    fields.Optional("switch", rule.switchName);
    fields.Optional("gainBy", rule.gainBy);
    fields.Optional("pitchBy", rule.pitchBy);
    // A sound ends by itself, so it is not offered the fields about ending.
    if (rule.kind == Kind::Sound) return;
    fields.Optional("until", rule.until);
    fields.Optional("fade", rule.fade);
    fields.Optional("shared", rule.shared);
}

void DescribeMusic(SoundRule& rule, Fields& fields) {
    fields.Required("tune", rule.tune);
    fields.Optional("gain", rule.gain);
    fields.Optional("gainBy", rule.gainBy);
    fields.Optional("once", rule.once);
    fields.Optional("switch", rule.switchName);
    fields.Optional("cases", rule.cases);
}

void DescribeSet(SoundRule& rule, Fields& fields) {
    fields.Optional("switch", rule.switchName);
    fields.Optional("parameter", rule.parameter);
    fields.Required("value", rule.value);
}

void Check(const SoundRule& rule) {
    auto requireTune = [](const std::string& tune) { Assets::Require(fmt::format("music/{}.abc", tune)); };
    if (rule.kind == Kind::Music) requireTune(rule.tune);
    for (const SoundRule::TuneCase& tuneCase : rule.cases) requireTune(tuneCase.tune);

    if (rule.kind == Kind::Sound && rule.recipe->IsEndless()) {
        throw std::runtime_error("a recipe that holds or repeats belongs in a loop");
    }
    // True when both names are missing and also when both are given, so exactly one must be there.
    if (rule.kind == Kind::Set && rule.switchName.empty() == rule.parameter.empty()) {
        throw std::runtime_error("name either a switch or a parameter");
    }
    // The number itself is dropped. Parsing it here makes a bad one fail while the table loads
    // rather than when the event is posted.
    if (!rule.parameter.empty()) ParseNumber<float>(rule.value);
}

}  // namespace

// Cuts at the first space: "Lava_Height 0: 0.2, 100: 1" gives the parameter "Lava_Height" and the
// curve "0: 0.2, 100: 1".
ParameterCurve ParameterCurve::Parse(std::string_view text) {
    const size_t space = text.find(' ');
    if (space == text.npos) throw ParseError(text, "a parameter and a curve");
    return {std::string(text.substr(0, space)), Curve::Parse(text.substr(space + 1))};
}

SoundRule::TuneCase SoundRule::TuneCase::Parse(std::string_view text) {
    const std::vector<std::string_view> sides = SplitList(text, '=');
    if (sides.size() != 2) throw ParseError(text, "a case such as Night=lullaby");
    return {std::string(sides[0]), std::string(sides[1])};
}

SoundRule SoundRule::Read(const ContentNode& element) {
    SoundRule rule{KindOf(element)};
    std::string recipe;
    Fields fields;
    fields.Required("event", rule.events);
    switch (rule.kind) {
        case Kind::Sound:
        case Kind::Loop:
        case Kind::Ambience: DescribeSynthesised(rule, fields, recipe); break;
        case Kind::Music: DescribeMusic(rule, fields); break;
        case Kind::Stop: fields.Optional("what", rule.what); break;
        case Kind::Set: DescribeSet(rule, fields); break;
        case Kind::Silent: break;
    }
    // Loading, parsing and checking all run inside `Blame`, so that their plain errors are
    // reported against this element.
    element.Blame(element.name, [&] {
        fields.Load(element);
        fields.CheckRequired();
        // Shared and constant, since the voices started from this rule are handed the same recipe.
        if (!recipe.empty()) rule.recipe = std::make_shared<const Recipe>(Recipe::Parse(recipe));
        Check(rule);
    });
    return rule;
}

}  // namespace brambleton
