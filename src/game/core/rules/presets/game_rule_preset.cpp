/*
 * Builds rule presets, reads them from data or from the live settings, and compares them with
 * those settings. A premade preset carries a frequency per piece category, which Blocks expands
 * into a list over the catalogue, while one taken from the live settings carries an explicit block
 * list that takes precedence. IsCurrentlyApplied compares rules, points, blocks and modifiers
 * separately, so a caller can leave parts out.
 */
#include "game/core/rules/presets/game_rule_preset.h"

#include "engine/assets/data_asset.h"
#include "engine/assets/localization.h"
#include "game/core/rules/rule_catalogue.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

namespace {

/// The point table of a preset that no file has replaced, in order, and the element that authors each entry.
constexpr std::pair<PointBlockType, std::string_view> DefaultPoints[] = {
    {PointBlockType::win, "winDefault"},     {PointBlockType::soloWin, "winSoloDefault"},
    {PointBlockType::trap, "trapDefault"},   {PointBlockType::comeback, "comebackDefault"},
    {PointBlockType::coin, "coinDefault"},   {PointBlockType::winDead, "postmortemDefault"},
    {PointBlockType::first, "firstDefault"}, {PointBlockType::second, "secondDefault"},
    {PointBlockType::third, "thirdDefault"}, {PointBlockType::fourth, "fourthDefault"},
};

}  // namespace

GameRulePreset::GameRulePreset() {
    // Describe only reads points that already have an entry, so without this loop a file's point
    // elements would be passed over.
    for (const auto& [type, element] : DefaultPoints) points[type].Type = type;
}

GameRulePreset GameRulePreset::LoadPremade(std::string_view name) {
    auto preset = LoadData<GameRulePreset>("presets/Default");
    // Reads into the preset that already holds the defaults, so a premade file need only state
    // what differs from them.
    LoadData(fmt::format("presets/{}", name), Fields::Of(preset));
    // Name also forms the translation terms: "Party" gives "RuleBook/Presets/Party" and
    // "RuleBook/Presets/PartyDescription".
    preset.Name = preset.ObjectName = name;
    preset.IsPremade = preset.NameHasLocalization = true;
    // An empty list still marks the preset as having blocks. Blocks then lists the catalogue with
    // each piece's own frequency, where a missing list would give no entries and AreBlocksApplied
    // would be false.
    if (!preset.categoryFrequencies) preset.categoryFrequencies.emplace();
    return preset;
}

GameRulePreset GameRulePreset::GetRulesetFromCurrentRules() {
    GameRulePreset preset;
    preset.LoadRulesFromSettings();
    return preset;
}

void GameRulePreset::CategoryFrequency::Describe(Fields& fields) {
    fields.Optional("category", category);
    fields.Optional("frequency", frequency);
}

void GameRulePreset::Describe(Fields& fields) {
    MatchRules::Describe(fields);
    // The "blocks" element fills the category frequencies, not the member called blocks, which
    // only the live settings fill in this file.
    fields.Optional("blocks", categoryFrequencies);
    fields.Optional("mods", mods);
    for (const auto& [type, element] : DefaultPoints) {
        if (PointData* point = points.find(type)) fields.Optional(element, *point);
    }
}

std::string GameRulePreset::GetNameString() const {
    return NameHasLocalization ? Localization::Translate(LocalizedName()) : Name;
}

std::string GameRulePreset::GetDescriptionString() const {
    return NameHasLocalization ? Localization::Translate(LocalizedDescription()) : Description;
}

PointData GameRulePreset::Point(PointBlockType type) const {
    const PointData* point = points.find(type);
    return point ? *point : PointData{type};
}

std::vector<BlockData> GameRulePreset::Blocks() const {
    if (blocks) return *blocks;

    std::vector<BlockData> authored;
    const IRuleCatalogue* catalogue = IRuleCatalogue::Find();
    if (!categoryFrequencies || !catalogue) return authored;
    for (const Ref<Placeable>& piece : catalogue->Pieces()) {
        // A blank entry keeps the place of a missing piece or of one that others stand for, so
        // that positions still match catalogue indices.
        authored.push_back(piece && catalogue->FilterOverride(*piece).empty() ? AuthoredBlock(piece) : BlockData());
    }
    return authored;
}

// Needs categoryFrequencies and an installed catalogue, both of which Blocks has checked. A
// category without a rule leaves the piece its own frequency.
BlockData GameRulePreset::AuthoredBlock(Ref<Placeable> piece) const {
    BlockData block = BlockData::For(piece);
    PieceCategory category = IRuleCatalogue::Find()->Category(*piece);
    auto rule = std::ranges::find(*categoryFrequencies, category, &CategoryFrequency::category);
    // What is never dealt by nature stays out of the box in every premade preset.
    if (block.Enabled() && rule != categoryFrequencies->end()) block.Frequency = rule->frequency;
    return block;
}

// Each call builds the whole list anew for a premade preset, so code that asks about many pieces
// should call Blocks once instead. A piece that is not listed counts as 0.
int GameRulePreset::BlockFrequency(const Placeable* piece) const {
    for (const BlockData& block : Blocks()) {
        if (block.BlockPlaceable.Get() == piece) return block.Frequency;
    }
    return 0;
}

void GameRulePreset::LoadRulesFromSettings() {
    const GameSettings& live = GameSettings::GetInstance();
    // Assigns only the MatchRules part, which is how the name, description and file path survive.
    static_cast<MatchRules&>(*this) = live.Rules();
    points = live.Points();
    // Starts an empty list even if one was there, and from then on Blocks ignores any category
    // frequencies.
    blocks.emplace();
    for (const auto& [piece, block] : live.ItemFilter()) blocks->push_back(block);
    mods.ReadFromModSettings();
}

bool GameRulePreset::IsCurrentlyApplied(bool checkRules, bool checkPoints, bool checkBlocks, bool checkMods) const {
    // A part that is not checked counts as applied, so with all four flags false the answer is
    // true.
    return (!checkRules || AreRulesApplied()) && (!checkPoints || ArePointsApplied()) &&
           (!checkBlocks || AreBlocksApplied()) && (!checkMods || mods.IsCurrentlyApplied());
}

bool GameRulePreset::AreRulesApplied() const {
    return PlaysLike(GameSettings::GetInstance().Rules());
}

bool GameRulePreset::ArePointsApplied() const {
    const GameSettings& live = GameSettings::GetInstance();
    // Goes through this preset's own entries; a type that only the live table has is not compared.
    return std::ranges::all_of(points, [&](const PointTable::Entry& entry) {
        const auto& [type, point] = entry;
        return point.Enabled == live.PointTypeEnabled(type) && point.Value == live.PointTypeValue(type) &&
               point.AlwaysAward == live.AlwaysAwardPointType(type);
    });
}

bool GameRulePreset::AreBlocksApplied() const {
    // Without this, a preset that says nothing about blocks would match any filter, as all_of is
    // true for an empty list.
    if (!blocks && !categoryFrequencies) return false;
    const auto& filter = GameSettings::GetInstance().ItemFilter();
    return std::ranges::all_of(Blocks(), [&](const BlockData& block) {
        const BlockData* live = filter.find(block.BlockPlaceable);
        // Blank placeholder entries match anything. A real piece must be in the live filter with
        // the same frequency.
        return !block.BlockPlaceable || (live && live->Frequency == block.Frequency);
    });
}

int GameRulePreset::PremadeIndex() const {
    // GenerateApplyRulesetMessage sends this index, and adds the XML only for a preset that is not
    // premade, where the index is -1.
    return IsPremade ? GameSettings::GetInstance().GetRulesetIndex(this) : -1;
}

}  // namespace brambleton
