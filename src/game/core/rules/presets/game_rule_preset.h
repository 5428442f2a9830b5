#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/rules/match_rules.h"
#include "game/core/rules/modifiers/mod_source.h"
#include "game/core/rules/rule_types.h"
#include "game/core/types/piece_category.h"
#include "game/core/xml/xml_document.h"

namespace brambleton {

struct MsgApplyRuleset;

/// Everything that a host can set before a match, under a name: rules, points, piece frequencies and modifiers.
class GameRulePreset : public MatchRules {
public:
    using PointData = brambleton::PointData;
    using BlockData = brambleton::BlockData;

    /// With every type of point disabled, and no block list.
    GameRulePreset();

    /// A preset that comes with the game: data/presets/NAME.xml, read over the default preset. Throws `ContentError`.
    static GameRulePreset LoadPremade(std::string_view name);
    static GameRulePreset GetRulesetFromCurrentRules();

    void Describe(Fields& fields);

    /// Terms, for a preset with `NameHasLocalization`.
    std::string LocalizedName() const { return "RuleBook/Presets/" + Name; }
    std::string LocalizedDescription() const { return LocalizedName() + "Description"; }

    /// What to show to players.
    std::string GetNameString() const;
    std::string GetDescriptionString() const;

    /// A type that the table lacks is disabled and worth nothing.
    const PointTable& Points() const { return points; }
    std::vector<PointBlockType> PointTypes() const { return TypesIn(points); }
    bool PointTypeEnabled(PointBlockType type) const { return Point(type).Enabled; }
    bool AlwaysAwardPointType(PointBlockType type) const { return Point(type).AlwaysAward; }
    int PointTypeValue(PointBlockType type) const { return Point(type).Value; }
    bool PointTypeRequiresWin(PointBlockType type) const { return Point(type).RequiresWin; }
    bool PointTypeAllowedForHotseat(PointBlockType type) const { return Point(type).HotseatAllowed; }
    bool AnyWinnerPointsEnabled() const { return brambleton::AnyWinnerPointsEnabled(points); }

    /// A premade preset has one entry per catalogue index, without a piece where others stand for it in the filter.
    std::vector<BlockData> Blocks() const;
    int BlockFrequency(const Placeable* piece) const;

    /// Takes the live settings, and keeps its name, description and file.
    void LoadRulesFromSettings();
    bool IsCurrentlyApplied(bool checkRules, bool checkPoints, bool checkBlocks, bool checkMods) const;

    XmlDocument GetRulesetXml() const;
    std::string GetRulesetXmlString() const;

    /// Values are clamped to the live bounds. Throws `ParseError` at a malformed flag, fraction or name.
    void LoadRulesetFromXML(const pugi::xml_document& document);

    /// The message that hands this preset to every peer. `Message` is only ever `MsgApplyRuleset`: a template, so that
    /// the rules need not know the network's messages.
    template <class Message = MsgApplyRuleset>
    Message GenerateApplyRulesetMessage(bool loadRules, bool loadPoints, bool loadBlocks, bool loadMods) const {
        Message message;
        message.premadeIdx = PremadeIndex();
        if (!IsPremade) message.rulesetXML = GetRulesetXmlString();
        message.applyRules = loadRules;
        message.applyPoints = loadPoints;
        message.applyBlocks = loadBlocks;
        message.applyMods = loadMods;
        return message;
    }

    // The player's ".ruleset" files. The save defines these, since it knows their folder and the rules do not.

    /// Appends them to the list of presets over the next frames, the newest first.
    static void LoadAllSavedRulesets(bool clearExisting);
    static void getRulesFilenames(std::string extensionFilter, std::function<void(std::vector<std::string>)> onFinish);
    static void LoadRules(const std::string& filename, bool applyOnLoad);

    /// Saves the live settings as a new preset and selects it; an older file is never replaced. The file worker writes
    /// it, so the callbacks come in a later frame: `onNameSanitized` hears of a name that had to change, and
    /// `onRulesetCreated` gets null after a failure.
    static void SaveRules(const std::string& nameInput, const std::string& descriptionInput,
                          std::function<void(const std::string&)> onNameSanitized,
                          std::function<void(std::shared_ptr<GameRulePreset>)> onRulesetCreated);

    /// Saves the live settings in place of a player's preset, and selects them. The old preset goes only once the new
    /// file is written: under an unchanged name the file is replaced whole, under another the old file is deleted
    /// afterwards. After a failure the old preset is as it was, and `onRulesetCreated` gets null.
    static void OverwriteRules(std::shared_ptr<GameRulePreset> old, const std::string& nameInput,
                               const std::string& descriptionInput,
                               std::function<void(const std::string&)> onNameSanitized,
                               std::function<void(std::shared_ptr<GameRulePreset>)> onRulesetCreated);

    /// The full path of a free file; empty for a name that no file can have. Without a list, the disk is asked.
    static std::string getValidFilename(std::string_view suggestedFilename,
                                        const std::vector<std::string>* existingFiles = nullptr);

    /// Ignores a premade preset, without an answer.
    static void DeleteRuleset(std::shared_ptr<GameRulePreset> ruleset, std::function<void(bool deleted)> onFinish);

    std::string Name = "Default";
    std::string Description = "5 points, 12 rounds, all blocks. No points for failure. No points for cooperation.";
    bool IsPremade = false;
    bool NameHasLocalization = false;
    std::string PathToFile;

    /// What lists of presets sort by: the asset's name for a premade preset, `Name` for one read from a file, and
    /// nothing for one saved since the game started, which lists it first among the player's.
    std::string ObjectName;

    ModSource mods;

private:
    /// How a premade preset deals a whole category, so that a new piece needs no change to any preset.
    struct CategoryFrequency {
        PieceCategory category{};
        int frequency = 0;

        void Describe(Fields& fields);
    };

    /// Its place in the list of presets if it is premade, and -1 otherwise.
    int PremadeIndex() const;
    PointData Point(PointBlockType type) const;
    BlockData AuthoredBlock(Ref<Placeable> piece) const;
    bool AreRulesApplied() const;
    bool ArePointsApplied() const;
    bool AreBlocksApplied() const;

    PointTable points;
    std::optional<std::vector<BlockData>> blocks;

    /// Stands in for `blocks` in a premade preset.
    std::optional<std::vector<CategoryFrequency>> categoryFrequencies;
};

}  // namespace brambleton
