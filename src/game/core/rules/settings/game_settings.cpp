/*
 * Keeps the live rules and fills them from the presets in the settings asset. The first
 * GetInstance call after loading copies the default preset into them, and later calls return the
 * same settings. Setters for advertised rules store the value and then refresh the online lobby,
 * while point rules go through a table lookup that copes with missing types. The rest applies
 * modifiers and game speed at the start of a match or the treehouse, takes over saved options and
 * formats the version.
 */
#include "game/core/rules/settings/game_settings.h"

#include "engine/scene/frame/time.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/online_rules.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/settings_asset.h"
#include "game/core/rules/settings/settings_save.h"

namespace brambleton {

/// The settings list their presets by name.
template <>
struct FieldTraits<GameSettings::PresetPtr> {
    // The asset holds just a name; the preset itself is loaded here and shared from then on by
    // pointer.
    static void Load(GameSettings::PresetPtr& preset, const FieldSource& source) {
        preset = std::make_shared<GameRulePreset>(GameRulePreset::LoadPremade(source.text));
    }
};

namespace {

SettingsAsset<GameSettings> asset("GameWideSettings");

/// Where the bounds cross, the lower one wins.
int Bounded(int value, int lowest, int highest) {
    // With a lowest of 10 and a highest of 5, a value of 7 gives 10. `std::clamp` has undefined
    // behaviour for such bounds.
    return std::max(lowest, std::min(value, highest));
}

template <class Rule>
void SetAdvertisedRule(Rule& rule, Rule value) {
    // Stored before the lobby is refreshed, so that the refresh finds the new value. Without an
    // online layer the rule is just stored.
    rule = value;
    if (const IOnlineRules* online = IOnlineRules::Find()) online->UpdateLobbyRuleData();
}

/// Null, with a warning that begins with `failure`, for a type that has no entry.
auto* FindPoint(auto& points, PointBlockType type, std::string_view failure) {
    // `auto` makes the result const or not after the table passed in, so the const getters and the
    // setters share this lookup. Callers must check for null.
    auto* point = points.find(type);
    if (!point) {
        Log::Warning(
            "{}: {}. Type does not exist in dictionary. If this is not one of the unused types, verify that the points "
            "are being set up properly.",
            failure, EnumName(type));
    }
    return point;
}

/// Parts that the version lacks are 0.
std::string FirstParts(std::string_view version, size_t count) {
    std::vector<std::string_view> parts = SplitList(version, '.');
    parts.resize(count, "0");
    return fmt::to_string(fmt::join(parts, "."));
}

}  // namespace

void GameSettings::LoadGameSettingsAsset(std::function<void()> onSuccess, std::function<void()> onFail) {
    Log::Info("[GameSettings] Loading GameWideSettings HERE.");
    asset.Reload(onSuccess, onFail);
}

GameSettings& GameSettings::GetInstance() {
    if (!asset.IsLoaded()) {
        Log::Warning("[GameSettings] Tried accessing GameWideSettings before loading its corresponding asset.");
        LoadGameSettingsAsset();
    }
    GameSettings& settings = asset.Get();
    // Not part of loading, because the default rules need the modifiers, which the boot sequence loads later.
    if (!std::exchange(settings.startedFromDefaults, true)) settings.StartFromDefaults();
    return settings;
}

void GameSettings::Describe(Fields& fields) {
    fields.Required("versionNumber", versionNumber);
    // DefaultRuleset takes the first of these, so the asset has to list at least one, with the
    // default in front.
    fields.Required("RulePresets", RulePresets);
    RuleLimits::Describe(fields);
    GameTuning::Describe(fields);
    OnlineOptions::Describe(fields);
}

void GameSettings::StartFromDefaults() {
    // Copies the pointers, not the presets: both lists share the premade ones, and the player's
    // can be added to this list without touching RulePresets.
    rulePresetList = RulePresets;
    rulesetInd = 0;
    ReadGameRules(DefaultRuleset());
    ReadPointSettings(DefaultRuleset());
    ReadModifiers(DefaultRuleset());
    // Pieces need the catalogue, which may not be installed yet, so they are left to a call that
    // can be repeated later.
    EnsureItemFilterBuilt();
}

void GameSettings::SetGameMode(brambleton::GameMode mode) {
    SetAdvertisedRule(gameMode, mode);
}

void GameSettings::SetGameLimitType(brambleton::GameLimitType type) {
    SetAdvertisedRule(gameLimitType, type);
}

// Counted in score units: a limit of 5 points is passed as 250.
void GameSettings::SetMaxScore(int scoreUnits) {
    SetAdvertisedRule(maxScore, Bounded(scoreUnits, minMaxScore, maxMaxScore));
}

void GameSettings::SetMaxTime(int seconds) {
    SetAdvertisedRule(maxTime, Bounded(seconds, minMaxTime, maxMaxTime));
}

void GameSettings::SetMaxRounds(int rounds) {
    SetAdvertisedRule(maxRounds, Bounded(rounds, minMaxRounds, maxMaxRounds));
}

bool GameSettings::PointTypeEnabled(PointBlockType type) const {
    const PointData* point = FindPoint(points, type, "Cannot check point type");
    return point && point->Enabled;
}

bool GameSettings::AlwaysAwardPointType(PointBlockType type) const {
    const PointData* point = FindPoint(points, type, "Cannot check point type");
    return point && point->AlwaysAward;
}

int GameSettings::PointTypeValue(PointBlockType type) const {
    const PointData* point = FindPoint(points, type, "Cannot get value of point type");
    // A type without an entry is worth the lowest allowed value, which need not be 0.
    return point ? point->Value : minPointValue;
}

bool GameSettings::PointTypeRequiresWin(PointBlockType type) const {
    // Looks the type up directly, so a missing entry counts as false without a warning, unlike in
    // the getters above.
    const PointData* point = points.find(type);
    return point && point->RequiresWin;
}

bool GameSettings::PointTypeAllowedForHotseat(PointBlockType type) const {
    const PointData* point = points.find(type);
    return point && point->HotseatAllowed;
}

void GameSettings::SetPointTypeEnabled(PointBlockType type, bool enabled) {
    if (PointData* point = FindPoint(points, type, "Cannot enable point type")) point->Enabled = enabled;
}

void GameSettings::SetAlwaysAwardPointType(PointBlockType type, bool alwaysAward) {
    if (PointData* point = FindPoint(points, type, "Cannot modify point type")) point->AlwaysAward = alwaysAward;
}

// Stores the value as given; the bounding and the lobby refresh above belong to the advertised
// rules.
void GameSettings::SetPointTypeValue(PointBlockType type, int value) {
    if (PointData* point = FindPoint(points, type, "Cannot change value of point type")) point->Value = value;
}

void GameSettings::OnGameStart() {
    Modifiers& modifiers = Modifiers::GetInstance();
    modifiers.SetModsApplied(true);
    // Asked for after the modifiers are switched on, so that the speed comes from the state just
    // set.
    Time::SetScale(modifiers.GameSpeed());
}

void GameSettings::OnTreehouseStart() {
    Modifiers& modifiers = Modifiers::GetInstance();
    // In the treehouse the modifiers take effect only while they are being previewed.
    modifiers.SetModsApplied(modifiers.modsPreview);
    // Custom rules have no selected preset, so their modifiers stay as they are. The time scale
    // follows last, to take in whatever was read here.
    if (PresetPtr selected = GetCurrentRuleset()) ReadModifiers(*selected);
    Time::SetScale(modifiers.GameSpeed());
}

void GameSettings::ResetModsToDefaults() {
    Modifiers::DefaultModSource().WriteToModSettings(true);
}

void GameSettings::ApplySaveFileOverrides() {
    if (const ISettingsSave* save = ISettingsSave::Find()) ApplyOverridesFrom(save->MainUserOverrides());
}

void GameSettings::ApplyOverridesFrom(const SaveOverrides& save) {
    // Sets the player's own choice and the value for the current lobby together.
    AFKAutoKickTime = CurrentLobbyAFKAutoKickTime = save.AFKAutoKickTime;
    OnlineChatEmotes = save.OnlineChatEmotes;
    OnlinePlayerNames = save.OnlinePlayerNames;
    // The camera option is not kept in these settings but handed to the save layer, if one is
    // installed.
    if (const ISettingsSave* saved = ISettingsSave::Find()) saved->SetCameraLocalOnly(save.CameraLocalOnly);
}

std::string GameSettings::VersionNumberProd() const {
    return FirstParts(versionNumber, 3);
}

std::string GameSettings::VersionNumberDev() const {
    return VersionNumberProd() + "d";
}

std::string GameSettings::VersionNumber() const {
    // The "d" version needs both debug flags.
    return Debug && DebugOutsideEditor ? VersionNumberDev() : VersionNumberProd();
}

std::string GameSettings::VersionNumberToShow() const {
    return FirstParts(versionNumber, versionNumber.empty() ? 3 : 4);
}

std::string GameSettings::MatchmakingNumber() const {
    const IOnlineRules* online = IOnlineRules::Find();
    // Just the first two parts count, so "1.2.3" and "1.2.9" match. Without an online layer the
    // ".m" is added as well, giving "1.2.m".
    return FirstParts(versionNumber, 2) + (online && online->MobileCrossplayEnabled() ? "" : ".m");
}

}  // namespace brambleton
