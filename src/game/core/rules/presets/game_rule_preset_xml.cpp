/*
 * Turns a rule preset into a "Ruleset" XML document and fills a preset from one. Rules, points,
 * blocks and mods each have a section of their own, and the helpers above the two main methods
 * handle points and blocks. Pieces are stored by catalogue index, so blocks mean something only
 * against the catalogue that is installed at that moment. Loading replaces what the document
 * mentions, then clamps rules, points and modifiers whether or not their sections were present.
 */
#include "engine/system/log.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/rule_catalogue.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/xml/xml_attributes.h"

namespace brambleton {

namespace {

/// By catalogue index; empty while there is no catalogue.
std::vector<Ref<Placeable>> CataloguePieces() {
    const IRuleCatalogue* catalogue = IRuleCatalogue::Find();
    return catalogue ? catalogue->Pieces() : std::vector<Ref<Placeable>>();
}

void WritePoints(pugi::xml_node parent, const PointTable& points) {
    for (const auto& [type, point] : points) {
        pugi::xml_node node = parent.append_child("point");
        AddAttribute(node, "Type", type);
        AddAttribute(node, "AlwaysAward", point.AlwaysAward);
        AddAttribute(node, "Enabled", point.Enabled);
        AddAttribute(node, "HotseatAllowed", point.HotseatAllowed);
        AddAttribute(node, "RequiresWin", point.RequiresWin);
        AddAttribute(node, "Value", point.Value);
    }
}

// Builds a whole new table, so a type that the section does not list ends up without an entry. For
// a repeated type the first element counts, and a type that is not declared is dropped.
PointTable ReadPoints(pugi::xml_node parent) {
    PointTable points;
    for (pugi::xml_node node : parent.children()) {
        // Any other kind of node has no attributes and would pass for a `win` entry with default
        // values, keeping a real one after it out.
        if (node.type() != pugi::node_element) continue;
        PointData point;
        point.Type = ParseAttrEnum(node, "Type", PointBlockType::win);
        point.AlwaysAward = ParseAttrBool(node, "AlwaysAward", false);
        point.Enabled = ParseAttrBool(node, "Enabled", true);
        point.HotseatAllowed = ParseAttrBool(node, "HotseatAllowed", true);
        // The fallback depends on the type, so Type has to be read first: without the attribute, a
        // trap point needs no win and the others do.
        point.RequiresWin = ParseAttrBool(node, "RequiresWin", point.Type != PointBlockType::trap);
        // Without a Value the point is worth 50 units, which players see as one whole point.
        point.Value = ParseAttrInt(node, "Value", ScoreUnitsPerPoint);
        if (IsDeclared(point.Type) && !points.contains(point.Type)) points[point.Type] = point;
    }
    return points;
}

void ClampPoints(PointTable& points, const RuleLimits& bounds) {
    for (auto& [type, point] : points) Limit(point.Value, bounds.minPointValue, bounds.maxPointValue);
}

void WriteBlocks(pugi::xml_node parent, const std::vector<BlockData>& blocks) {
    std::vector<Ref<Placeable>> catalogue = CataloguePieces();
    for (const BlockData& block : blocks) {
        // An entry without a piece, as at a gap in the catalogue, has no index to be stored under.
        if (!block.BlockPlaceable) continue;
        pugi::xml_node node = parent.append_child("block");
        AddAttribute(node, "BlockID", IndexOf(catalogue, block.BlockPlaceable));
        // Follows from the frequency. ReadBlocks goes by Frequency alone, so a piece that is
        // switched off comes back through its 0.
        AddAttribute(node, "Enabled", block.Enabled());
        AddAttribute(node, "Frequency", block.Frequency);
    }
}

/// One entry per catalogue index. Pieces that the file leaves out are as in the default preset.
std::vector<BlockData> ReadBlocks(pugi::xml_node parent) {
    std::vector<Ref<Placeable>> catalogue = CataloguePieces();
    std::vector<BlockData> blocks = GameSettings::GetInstance().DefaultRuleset().Blocks();
    // Gives each catalogue index a slot, so that any id that passes the check below can be used on
    // `blocks` and `seen` alike.
    blocks.resize(catalogue.size());
    std::vector<bool> seen(catalogue.size());
    for (pugi::xml_node node : parent.children()) {
        int id = ParseAttrID(node, "BlockID", -1);
        // A missing BlockID reads as -1 and is skipped here, as are ids beyond the catalogue and
        // ids of gaps.
        if (!IsValidIndex(catalogue, id) || !catalogue[id]) continue;
        if (seen[id]) {
            Log::Error("Duplicate entry in preset data for block ID {}", id);
            continue;
        }
        seen[id] = true;
        // A listed piece starts from the frequency of its rarity, not from the default preset. A
        // rare piece without a Frequency attribute gets 2, and one with Frequency 12 gets 9.
        BlockData& block = blocks[id] = BlockData::For(catalogue[id]);
        block.Frequency = std::clamp(ParseAttrInt(node, "Frequency", block.Frequency), 0, BlockData::MaxFrequency);
    }
    return blocks;
}

}  // namespace

XmlDocument GameRulePreset::GetRulesetXml() const {
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node root = document->append_child("Ruleset");
    AddAttribute(root, "Name", Name);
    AddAttribute(root, "Description", Description);
    AddAttribute(root, "Premade", IsPremade);
    AddAttribute(root, "saveFormatVersion", 1);
    WriteRules(root.append_child("rules"));
    WritePoints(root.append_child("points"), points);
    // A preset that says nothing of the pieces leaves them as they are, and so does its copy.
    if (blocks || categoryFrequencies) WriteBlocks(root.append_child("blocks"), Blocks());
    mods.WriteToXmlNode(root.append_child("mods"));
    return document;
}

std::string GameRulePreset::GetRulesetXmlString() const {
    return GetXmlString(*GetRulesetXml());
}

// Sections may come in any order, and one that is absent leaves that part of the preset as it was.
// Name, Description and the premade flag are overwritten in any case.
void GameRulePreset::LoadRulesetFromXML(const pugi::xml_document& document) {
    pugi::xml_node root = document.document_element();
    Name = ParseAttrStr(root, "Name", "???");
    Description = ParseAttrStr(root, "Description", "???");
    // One attribute sets both flags: the name of a premade preset has a localization, while a
    // player's preset shows its name as written.
    IsPremade = NameHasLocalization = ParseAttrBool(root, "Premade", false);
    for (pugi::xml_node section : root.children()) {
        std::string_view name = section.name();
        if (name == "rules") ReadRules(section, GameSettings::GetInstance());
        if (name == "points") points = ReadPoints(section);
        if (name == "blocks") blocks = ReadBlocks(section);
        if (name == "mods") mods.ReadFromXmlNode(section);
    }
    // What a missing section leaves must lie inside the bounds as well, or a saved copy would read back otherwise.
    const GameSettings& bounds = GameSettings::GetInstance();
    ClampRules(bounds);
    ClampPoints(points, bounds);
    mods.ClampNumericValues();
}

}  // namespace brambleton
