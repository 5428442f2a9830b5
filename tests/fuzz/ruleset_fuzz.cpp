
#include "fuzz/fuzz_target.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/xml/xml_document.h"

namespace brambleton::fuzz {
namespace {

/// Bytes, stored or unpacked, as the game reads a ruleset file.
constexpr size_t MaxRulesetSize = 1 << 20;

/// A ruleset file, plain or packed. Whatever loads is clamped into the bounds, so a saved copy must read back the same.
void FuzzOne(const uint8_t* data, size_t size) {
    const XmlDocument document = GetXmlDocFromBytes(std::span(data, size), MaxRulesetSize);
    if (!document || !document->child("Ruleset")) return;
    GameRulePreset preset;
    try {
        preset.LoadRulesetFromXML(*document);
    } catch (const std::runtime_error&) {
        return;  // Skipped with a message to the player.
    }
    const std::string saved = preset.GetRulesetXmlString();
    GameRulePreset again;
    again.LoadRulesetFromXML(*ParseXml(saved));
    if (again.GetRulesetXmlString() != saved) {
        Finding(fmt::format("A saved ruleset reads back otherwise:\n{}\n{}\n", saved, again.GetRulesetXmlString()));
    }
}

/// The premade rulesets, written as the game writes a player's own, plain and packed.
std::vector<Input> Written(const std::vector<Input>&) {
    std::vector<Input> written;
    for (const char* name : {"Default", "Mayhem", "Race", "Trappers", "MoonWalk"}) {
        GameRulePreset preset = GameRulePreset::LoadPremade(name);
        preset.IsPremade = false;
        const std::string xml = preset.GetRulesetXmlString();
        written.emplace_back(xml.begin(), xml.end());
        written.push_back(GetCompressedBytesFromXmlString(xml));
    }
    return written;
}

/// The ruleset's elements and attributes, and values past the bounds.
const std::vector<std::string> Words = {"<Ruleset ", "<rules>",          "<points>", "<blocks>", "<mods>",
                                        "Name=\"",   "Premade=\"true\"", "value=\"", "\"-1\"",   "\"1e30\"",
                                        "\"nan\"",   "\"2147483648\"",   "</",       "/>"};

RegisterTarget target{{.name = "ruleset", .run = FuzzOne, .moreSeeds = Written, .tokens = Words}};

}  // namespace
}  // namespace brambleton::fuzz
