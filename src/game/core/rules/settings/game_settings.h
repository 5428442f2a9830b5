#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/rules/match_rules.h"
#include "game/core/rules/rule_types.h"
#include "game/core/rules/settings/game_tuning.h"
#include "game/core/rules/settings/online_options.h"
#include "game/core/rules/settings/rule_limits.h"

namespace brambleton {

class GameRulePreset;
struct SaveOverrides;

/// The live rules of the match, the presets that fill them, and the game-wide tuning: the data asset
/// "GameWideSettings". Every peer has its own, and the tablet's messages keep the rules equal.
class GameSettings : public RuleLimits, public GameTuning, public OnlineOptions {
public:
    using PresetPtr = std::shared_ptr<GameRulePreset>;

    /// Starts afresh from the asset, with the default rules.
    static void LoadGameSettingsAsset(std::function<void()> onSuccess = {}, std::function<void()> onFail = {});

    /// Ahead of the boot sequence this warns and loads the asset on the spot.
    static GameSettings& GetInstance();

    void Describe(Fields& fields);

    // The rules that an online lobby advertises. Each setter refreshes the lobby; the numbers are clamped.

    brambleton::GameMode GameMode() const { return gameMode; }
    void SetGameMode(brambleton::GameMode mode);
    brambleton::GameLimitType GameLimitType() const { return gameLimitType; }
    void SetGameLimitType(brambleton::GameLimitType type);
    int MaxScore() const { return maxScore; }
    void SetMaxScore(int scoreUnits);
    int MaxTime() const { return maxTime; }
    void SetMaxTime(int seconds);
    int MaxRounds() const { return maxRounds; }
    void SetMaxRounds(int rounds);

    // The point table. A type without an entry, such as `suicide`, is disabled, and setting it only warns.

    const PointTable& Points() const { return points; }
    std::vector<PointBlockType> PointTypes() const { return TypesIn(points); }
    bool PointTypeEnabled(PointBlockType type) const;
    bool AlwaysAwardPointType(PointBlockType type) const;
    int PointTypeValue(PointBlockType type) const;
    bool PointTypeRequiresWin(PointBlockType type) const;
    bool PointTypeAllowedForHotseat(PointBlockType type) const;
    void SetPointTypeEnabled(PointBlockType type, bool enabled);
    void SetAlwaysAwardPointType(PointBlockType type, bool alwaysAward);
    void SetPointTypeValue(PointBlockType type, int value);
    bool AnyWinnerPointsEnabled() const { return brambleton::AnyWinnerPointsEnabled(points); }

    // The piece filter: how often each piece is dealt. A piece with a `FilterOverride` is represented by those.

    const OrderedMap<Ref<Placeable>, BlockData>& ItemFilter() const { return itemFilter; }

    /// Warns, and leaves it for a later call, while there is no catalogue.
    static void EnsureItemFilterBuilt();

    /// These take a catalogue index.
    int GetBlockFrequency(int serializeIndex);
    void SetBlockFrequency(int serializeIndex, int frequency);

    /// How many pieces can be dealt.
    int AvailableBlocks() const;

    /// The live rules as one record; setting them clamps as the setters above do.
    MatchRules Rules() const;
    void SetRules(const MatchRules& rules);

    // Copying from a preset. Unless it says so, none of these changes which preset is selected.

    void ReadGameRules(const GameRulePreset& preset);
    void ReadPointSettings(const GameRulePreset& preset);
    void ReadBlockSettings(const GameRulePreset& preset);
    void ReadModifiers(const GameRulePreset& preset);
    void ReadAllSettings(const GameRulePreset& preset);
    void SetAllDefaults();
    void PartialLoadPreset(int index, bool loadRules, bool loadPoints, bool loadBlocks, bool loadModifiers);

    /// For a preset that is not premade. The rules count as custom afterwards.
    void ApplyTemporaryRuleset(const GameRulePreset& ruleset, bool loadRules, bool loadPoints, bool loadBlocks,
                               bool loadModifiers);

    // The list of presets: the premade ones, the default first, then the player's.

    GameRulePreset& DefaultRuleset() const { return *RulePresets.front(); }
    const std::vector<PresetPtr>& RulePresetList() const { return rulePresetList; }

    /// -1 if it is not listed.
    int GetRulesetIndex(const GameRulePreset* preset) const;

    /// Null outside the list.
    PresetPtr GetRulesetByIndex(int index) const;

    /// Null, and -1, while the rules are custom.
    PresetPtr GetCurrentRuleset() const;
    int RulesetIndex() const { return rulesetInd; }
    bool HasDirtyRuleset() const { return rulesetInd == CustomRules; }
    void OnRulesDirty() { rulesetInd = CustomRules; }

    /// These select a preset and apply all of it. An index outside the list throws.
    PresetPtr ToPreset(int index);
    PresetPtr ToDefaultPreset() { return ToPreset(0); }
    PresetPtr ToLastPreset() { return ToPreset(Count(rulePresetList) - 1); }
    PresetPtr ToPrevPreset() { return ToPreset(PrevIndex()); }
    PresetPtr NextPreset() const { return GetRulesetByIndex(NextIndex()); }

    void AddRulePreset(PresetPtr ruleset, bool applyNow);
    void RemoveRulePreset(const GameRulePreset& ruleset);

    /// Drops the player's presets from the list and selects the default.
    void ResetToPremadeRulesets();

    // Moments of the game.

    void OnGameStart();
    void OnTreehouseStart();
    void ResetModsToDefaults();

    /// Takes the main user's online and camera options.
    void ApplySaveFileOverrides();
    void ApplyOverridesFrom(const SaveOverrides& save);

    // Translated texts.

    static std::string GetPointLimitValueString(int maxScore);
    static std::string GetLengthLimitValueString(brambleton::GameLimitType type, int maxRounds, int maxTime);
    static std::string GetPlacementTimerValueString(bool usePlaceTimer, float placeTime);
    static std::string GetRunTimerValueString(int runTimerLimit);
    static std::string GetDoublePartyBoxValueString(brambleton::DoublePartyBox value);
    static std::string GetRespawnModeValueString(RespawnMode mode, int numRespawns);
    static std::string GetPartyBoxModeValueString(PartyBoxMode value);

    /// One line for each rule that differs from the default and matters here; empty if there is none.
    std::string GetRulesListString() const;
    bool HaveNonDefaultRules() const;

    // The version, for "1.2.3.4".

    std::string VersionNumberProd() const;    ///< "1.2.3"
    std::string VersionNumberDev() const;     ///< "1.2.3d"
    std::string VersionNumber() const;        ///< One of those two, as fits this build.
    std::string VersionNumberToShow() const;  ///< Always four parts.
    std::string MatchmakingNumber() const;    ///< "1.2", with ".m" while mobile players are kept apart.

    /// Volumes in 0..1.
    static inline float Music = 1;
    static inline float Sound = 1;
    static inline bool Debug = true;

    // The other live rules, as in `MatchRules`.
    float PlaceTime = 30;  ///< Seconds.
    bool UsePlaceTimer = true;
    int RunTimerLimit = 0;  ///< Seconds; off below 1.
    int CreativePiecesPerRound = 1;
    brambleton::DoublePartyBox DoublePartyBox = brambleton::DoublePartyBox::TwoPlayers;
    RespawnMode respawnMode = RespawnMode::Off;
    int numRespawns = 3;
    PartyBoxMode partyBoxMode = PartyBoxMode::Standard;
    bool competitiveRandomizer = false;

    // Kept for the treehouse and the main menu.
    bool ModeLocked = false;
    bool LockPartyButton = false;
    bool WasUsingCustomRules = false;
    bool SplashScreenOnce = false;

private:
    static constexpr int CustomRules = -1;

    void StartFromDefaults();
    void ReadChosen(const GameRulePreset& preset, bool rules, bool pointTable, bool blocks, bool modifiers);
    void BuildItemFilter();
    BlockData* FindFilterEntry(int serializeIndex);
    int NextIndex() const { return (rulesetInd + 1) % Count(rulePresetList); }
    int PrevIndex() const;

    brambleton::GameMode gameMode = brambleton::GameMode::FREEPLAY;
    brambleton::GameLimitType gameLimitType = brambleton::GameLimitType::NONE;
    int maxScore = 0;
    int maxTime = 0;
    int maxRounds = 0;
    PointTable points;
    OrderedMap<Ref<Placeable>, BlockData> itemFilter;
    bool itemFilterBuilt = false;

    std::vector<PresetPtr> RulePresets;
    std::vector<PresetPtr> rulePresetList;
    int rulesetInd = 0;

    std::string versionNumber;
    bool startedFromDefaults = false;
};

}  // namespace brambleton
