/*
 * Holds the fixed table of instruments and finds one by its name. An entry sets just what differs
 * from the defaults in Instrument, so one without an envelope is struck. Partials fill their array
 * from the front in rising ratio, and SynthNote stops at the first with gain 0 or too high a
 * pitch, so a new entry must keep to that order.
 */
#include "engine/audio/synth/instrument.h"

#include <string>

#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

using enum Instrument::Envelope;

// The gains are balanced so that any two instruments sound about equally loud.
constexpr Instrument Instruments[] = {
    {.name = "wood",
     .partials = {{{1, 0.8f, 0}, {2.76f, 0.3f, 9}, {5.4f, 0.12f, 22}}},
     .noise = {.gain = 0.25f, .ratio = 3, .damping = 45}},
    {.name = "rubber", .partials = {{{1, 0.85f, 0}, {2, 0.25f, 2}, {3, 0.08f, 5}}}, .bend = -0.3f},
    {.name = "drum",
     .partials = {{{1, 1, 0}, {1.6f, 0.2f, 8}}},
     .noise = {.gain = 0.2f, .ratio = 6, .damping = 30},
     .bend = 1},
    {.name = "bell", .partials = {{{1, 0.55f, 0}, {2, 0.2f, 2}, {3.01f, 0.12f, 5}, {4.2f, 0.08f, 10}}}},
    {.name = "metal",
     .partials = {{{1, 0.35f, 0}, {1.47f, 0.3f, 1}, {2.09f, 0.22f, 2}, {2.56f, 0.16f, 4}, {4.07f, 0.1f, 7}}},
     .noise = {.gain = 0.2f, .ratio = 4, .damping = 40}},
    {.name = "pluck", .partials = {{{1, 0.55f, 0}, {2, 0.3f, 3}, {3, 0.2f, 6}, {4, 0.12f, 10}, {5, 0.06f, 15}}}},
    {.name = "flute",
     .envelope = Held,
     .partials = {{{1, 0.42f, 0}, {2, 0.06f, 0}, {3, 0.03f, 0}}},
     .noise = {.gain = 0.03f, .ratio = 2, .sharpness = 3}},
    {.name = "horn",
     .envelope = Held,
     .partials = {{{1, 0.3f, 0}, {2, 0.22f, 0}, {3, 0.14f, 0.5f}, {4, 0.08f, 1}, {5, 0.04f, 1.5f}}},
     .bend = -0.06f},
    {.name = "buzz", .envelope = Held, .buzz = 0.45f},
    {.name = "voice", .envelope = Held, .partials = {{{1, 0.16f, 0}}}, .buzz = 0.6f, .speaks = true, .bend = -0.1f},
    {.name = "whoosh", .envelope = Swell, .noise = {.gain = 0.42f, .sharpness = 2}},
    {.name = "puff", .noise = {.gain = 0.55f, .sharpness = 0.9f}},
    {.name = "rumble", .envelope = Held, .noise = {.gain = 0.4f, .sharpness = 1.2f}},
    {.name = "crackle", .envelope = Held, .noise = {.gain = 0.16f, .sharpness = 2.5f, .grainsPerSecond = 90}},
};

}  // namespace

// Compares names exactly, case included. The entry lives as long as the program, so a RecipeLayer
// can keep its address.
const Instrument& Instrument::Named(std::string_view name) {
    // Gathered during the search, so that by the time of the throw it names every instrument and
    // always agrees with the table.
    std::string choices = "one of";
    for (const Instrument& instrument : Instruments) {
        if (instrument.name == name) return instrument;
        choices.append(" ").append(instrument.name);
    }
    throw ParseError(name, choices);
}

}  // namespace brambleton
