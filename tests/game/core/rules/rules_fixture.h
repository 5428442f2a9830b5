#pragma once

#include <gmock/gmock.h>

#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "support/engine_test.h"
#include "support/expected_log.h"

namespace brambleton {

/// The game's own settings, with a catalogue in which positions in the filter and catalogue indices differ.
class RulesTest : public EngineTest {
protected:
    enum Piece { Plank, LongPlank, Saw, Bomb, Flag };

    struct SmallCatalogue : PlaceableMetadataList {
        SmallCatalogue() {
            Add("plank", "BaseRarity='Common'");
            Add("long_plank", "FilterOverride='rules/plank'");
            Add("saw", "Category='TRAP'");
            Add("bomb", "Category='BOMB' BaseRarity='Rare'");
            Add("flag", "Category='TRAP' BaseRarity='NeverPick'");
        }
        void Add(const std::string& name, const std::string& fields) {
            Templates::Define("rules/" + name,
                              fmt::format("<object name='Piece'><Placeable Name='{}' {}/></object>", name, fields));
            allBlockTemplates.emplace_back("rules/" + name);
        }
    };

    static GameRulePreset PresetFrom(std::string_view xml) {
        GameRulePreset preset;
        preset.LoadRulesetFromXML(*ParseXml(xml));
        return preset;
    }

    std::vector<int> Frequencies() {
        std::vector<int> frequencies;
        for (Piece piece : {Plank, Saw, Bomb, Flag}) frequencies.push_back(settings.GetBlockFrequency(piece));
        return frequencies;
    }

    /// The next test's rules are made from its own catalogue, not from this small one.
    ~RulesTest() override {
        Modifiers::LoadModifiersAsset();
        GameSettings::LoadGameSettingsAsset();
    }

    /// The rules as the game loads them, whatever an earlier test in the same process made of them.
    static GameSettings& FreshSettings() {
        Modifiers::LoadModifiersAsset();
        GameSettings::LoadGameSettingsAsset();
        return GameSettings::GetInstance();
    }

    SmallCatalogue catalogue;
    GameSettings& settings = FreshSettings();
    Modifiers& mods = Modifiers::GetInstance();
};

}  // namespace brambleton
