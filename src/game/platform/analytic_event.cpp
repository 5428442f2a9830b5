/*
 * Turns happenings of the game into named records of keys and values for AnalyticsWrapper. Events
 * with a short, fixed set of entries go straight to sendEvent, while the match's modifiers, rules,
 * points and blocks go through sendBatchedEvent, which splits them and repeats the match's id in
 * each part. The public event methods test IsOn before they build a record, so nothing is gathered
 * while the service is off. Enums are sent as numbers, which ties the meaning of the data to the
 * order of their enumerators.
 */
#include "game/platform/analytic_event.h"

#include "engine/system/text/enum_names.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/pieces/placeable.h"

namespace brambleton {
// Carries the lobby's id rather than a match's, so it cannot be matched to the other events by
// MatchGuid.
void AnalyticEvent::JoinMatchEvent(const std::string& lobbyGuid, JoinMethod joinedBy, bool crossPlatform) {
    if (IsOn())
        sendEvent("JoinMatch",
                  {{"LobbyGuid", lobbyGuid}, {"JoinedBy", ToInt(joinedBy)}, {"CrossPlatform", crossPlatform}});
}

// The host's half of a match's start; the clients' half carries the same MatchGuid key, by which
// the two can be joined. The eight entries go out as one event, because sendEvent does not split:
// past the MAXPARAMS of 10, an event has to go through sendBatchedEvent.
void AnalyticEvent::MatchStartHostEvent(const std::string& matchGuid, bool online, LevelName level, GameMode gameMode,
                                        int numPlayers, const std::string& levelCode, LobbyTags lobbyTag, bool twitch) {
    if (IsOn())
        sendEvent("MatchStart_Host", {{"MatchGuid", matchGuid},
                                      {"Online", online},
                                      {"Level", ToInt(level)},
                                      {"GameMode", ToInt(gameMode)},
                                      {"NumPlayers", numPlayers},
                                      {"LevelCode", levelCode},
                                      {"LobbyTag", ToInt(lobbyTag)},
                                      {"Twitch", twitch}});
}

// The camera times go out under Treehouse keys here and under Match keys in MatchEndClientEvent,
// so the two stretches stay apart although the parameters have the same names.
void AnalyticEvent::MatchStartClientEvent(const std::string& matchGuid, int localPlayers, float globalCamTime,
                                          float localCamTime) {
    if (IsOn())
        sendEvent("MatchStart_Client", {{"MatchGuid", matchGuid},
                                        {"LocalPlayers", localPlayers},
                                        {"TreehouseGlobalCamTime", globalCamTime},
                                        {"TreehouseLocalCamTime", localCamTime}});
}

void AnalyticEvent::CharacterPickedEvent(const std::string& matchGuid, Animals character, int outfits, int handicap) {
    if (IsOn())
        sendEvent(
            "CharacterPicked",
            {{"MatchGuid", matchGuid}, {"Character", ToInt(character)}, {"Outfits", outfits}, {"Handicap", handicap}});
}

// Sends seven entries in one event. The `complete` flag travels under the key MatchComplete.
void AnalyticEvent::MatchEndHostEvent(const std::string& matchGuid, int pointSpread, int playersKicked, int playersQuit,
                                      float duration, int rounds, bool complete) {
    if (IsOn())
        sendEvent("MatchEnd_Host", {{"MatchGuid", matchGuid},
                                    {"PointSpread", pointSpread},
                                    {"PlayersKicked", playersKicked},
                                    {"PlayersQuit", playersQuit},
                                    {"Duration", duration},
                                    {"Rounds", rounds},
                                    {"MatchComplete", complete}});
}

void AnalyticEvent::MatchEndClientEvent(const std::string& matchGuid, float globalCamTime, float localCamTime) {
    if (IsOn())
        sendEvent(
            "MatchEnd_Client",
            {{"MatchGuid", matchGuid}, {"MatchGlobalCamTime", globalCamTime}, {"MatchLocalCamTime", localCamTime}});
}

// The two skill values stay doubles in the record, since AnalyticValue holds float and double as
// separate types.
void AnalyticEvent::PlayerRankingEvent(const std::string& matchGuid, int rank, int score, double skillMean,
                                       double skillStdDev) {
    if (IsOn())
        sendEvent("PlayerRanking", {{"MatchGuid", matchGuid},
                                    {"Rank", rank},
                                    {"Score", score},
                                    {"SkillMean", skillMean},
                                    {"SkillStdDev", skillStdDev}});
}

void AnalyticEvent::CharacterUnlockedEvent(Animals character, float totalPlaytime) {
    if (IsOn()) sendEvent("CharacterUnlocked", {{"Character", ToInt(character)}, {"TotalPlaytime", totalPlaytime}});
}

void AnalyticEvent::LevelUnlockedEvent(LevelName level, float totalPlaytime) {
    if (IsOn()) sendEvent("LevelUnlocked", {{"Level", ToInt(level)}, {"TotalPlaytime", totalPlaytime}});
}

void AnalyticEvent::OutfitUnlocked(Animals forCharacter, int outfit, int totalOutfits, float totalPlaytime) {
    if (IsOn())
        sendEvent("OutfitUnlocked", {{"ForCharacter", ToInt(forCharacter)},
                                     {"Outfit", outfit},
                                     {"TotalOutfits", totalOutfits},
                                     {"TotalPlaytime", totalPlaytime}});
}

// The state arrives as a plain int, so the caller has to turn any enum into a number first.
void AnalyticEvent::CheatCodeUsedEvent(int treehouseState, float totalPlaytime) {
    if (IsOn()) sendEvent("CheatCodeUsed", {{"TreehouseState", treehouseState}, {"TotalPlaytime", totalPlaytime}});
}

void AnalyticEvent::ProgressResetEvent(float totalPlaytime, bool hadCheated) {
    if (IsOn()) sendEvent("ProgressReset", {{"TotalPlaytime", totalPlaytime}, {"HadCheated", hadCheated}});
}

void AnalyticEvent::LinkClickedEvent(SocialLink website, const std::string& url) {
    if (IsOn()) sendEvent("LinkClicked", {{"Website", ToInt(website)}, {"URL", url}});
}

void AnalyticEvent::GameStartEvent(const std::string& language) {
    if (IsOn()) sendEvent("GameStart", {{"Language", language}});
}

void AnalyticEvent::GameQuitEvent(float runtime) {
    if (IsOn()) sendEvent("GameQuit", {{"Runtime", runtime}});
}

// The work is left to SendModifiers, which does not test IsOn itself.
void AnalyticEvent::MatchModifiersEvent(const std::string& matchGuid, const Modifiers& modifiers) {
    if (IsOn()) SendModifiers("MatchModifiers", matchGuid, modifiers);
}

// Describes the preset in fifteen entries, too many for one event. Batches cuts them into eight
// and seven, and each part is led by MatchGuid. Custom is true when the preset, with all four
// parts compared, is not what is currently applied.
void AnalyticEvent::MatchRulesEvent(const std::string& matchGuid, const GameRulePreset& preset) {
    if (!IsOn()) return;
    const AnalyticRecord record{
        {"Ruleset", preset.Name},
        {"IsPremade", preset.IsPremade},
        {"Custom", !preset.IsCurrentlyApplied(true, true, true, true)},
        {"GameLimitType", ToInt(preset.GameLimitType)},
        {"MaxScore", preset.MaxScore},
        {"MaxRounds", preset.MaxRounds},
        {"MaxTime", preset.MaxTime},
        {"UsePlaceTimer", preset.UsePlaceTimer},
        {"PlaceTime", preset.PlaceTime},
        {"RunTimerLimit", preset.RunTimerLimit},
        {"RespawnMode", ToInt(preset.respawnMode)},
        {"NumRespawns", preset.numRespawns},
        {"DoublePartyBox", ToInt(preset.DoublePartyBox)},
        {"PartyBoxMod", ToInt(preset.partyBoxMode)},
        {"CreativePiecesPerRound", preset.CreativePiecesPerRound},
    };
    sendBatchedEvent("MatchRules", record, "MatchGuid", matchGuid);
}

// Sends one entry for each point type of the preset, then the list of those that are always
// awarded.
void AnalyticEvent::MatchPointsEvent(const std::string& matchGuid, const GameRulePreset& preset) {
    if (!IsOn()) return;
    AnalyticRecord record;
    std::string alwaysAwarded;
    for (const auto& [type, point] : preset.Points()) {
        // A disabled type is still sent, as 0: one with a Value of 5 that is switched off looks
        // the same as an enabled one worth 0.
        record.emplace_back(EnumName(type), point.Enabled ? point.Value : 0);
        // Listed whether or not the type is enabled. The names are joined into one string, each
        // followed by a space, the last one too.
        if (point.AlwaysAward) alwaysAwarded += EnumName(type) + ' ';
    }
    // Added even when no type qualifies, so the key is present in every MatchPoints record. It
    // comes last and therefore lands in the final batch.
    record.emplace_back("AlwaysAward", alwaysAwarded);
    sendBatchedEvent("MatchPoints", record, "MatchGuid", matchGuid);
}

void AnalyticEvent::MatchBlocksEvent(const std::string& matchGuid, const GameRulePreset& preset) {
    if (!IsOn()) return;
    AnalyticRecord record;
    for (const BlockData& block : preset.Blocks()) {
        // Blocks without a placeable have no name to serve as a key and are left out. The record
        // is a list, not a map, so two blocks of the same name would both be kept.
        if (block.BlockPlaceable) record.emplace_back(block.BlockPlaceable->Name, block.Frequency);
    }
    sendBatchedEvent("MatchBlocks", record, "MatchGuid", matchGuid);
}

// Appends to the record and leaves what is already there. A modifier that is missing from the data
// therefore means it was at its normal setting, and a new modifier has to be added here by hand to
// be reported.
void AnalyticEvent::addChangedModifiersToDict(const Modifiers& modifiers, AnalyticRecord& record) {
    // Selection 0 counts as normal and is left out, as is anything below it.
    auto mode = [&](const char* key, int selection) {
        if (selection > 0) record.emplace_back(key, selection);
    };
    // Only a set flag is written, so the value is always true and the key's presence tells all.
    auto flag = [&](const char* key, bool set) {
        if (set) record.emplace_back(key, true);
    };
    mode("GravityMode", modifiers.GravityMode);
    mode("JumpSpeedMode", modifiers.JumpSpeedMode);
    mode("SprintSpeedMode", modifiers.SprintSpeedMode);
    flag("WallJumpsDisabled", modifiers.WallJumpsDisabled());
    mode("GameSpeedMode", modifiers.GameSpeedMode);
    flag("DanceInvincibility", modifiers.DanceInvincibility());
    mode("InvisibilityMode", modifiers.invisibilityMode);
    flag("MirrorControls", modifiers.MirrorControls());
    mode("PlatformSpeedMode", modifiers.PlatformSpeedMode);
    mode("RateOfFireMode", modifiers.RateOfFireMode);
    mode("MultiJumpMode", modifiers.MultiJumpMode);
    mode("ProjectileExplosionMode", modifiers.ProjectileExplosionMode);
    mode("CharacterSizeMode", modifiers.CharacterSizeMode);
    flag("JetpackMode", modifiers.jetpackMode);
    mode("PostDeathBehaviourMode", modifiers.PostDeathBehaviorMode);
    mode("CameraFlipMode", modifiers.CameraFlipMode);
    mode("DoomsdayMeteorsMode", modifiers.DoomsdayMeteorsMode);
    mode("DoomsdayLavaMode", modifiers.DoomsdayLavaMode);
    flag("PlayerPlayerCollisions", modifiers.PlayerPlayerCollisions());
    mode("ProjectileSpeedMode", modifiers.ProjectileSpeedMode);
    flag("Frictionless", modifiers.frictionless);
}

std::vector<AnalyticRecord> AnalyticEvent::Batches(const AnalyticRecord& record, const AnalyticRecord::value_type& id) {
    // Starts with one batch that holds only the id, so even an empty record yields an event.
    std::vector<AnalyticRecord> batches(1, AnalyticRecord{id});
    for (const auto& entry : record) {
        // A batch is full at nine entries, the id and eight others. The test comes before the
        // push, so a record of exactly eight entries makes one batch and no second one with the id
        // alone; nine entries make two batches.
        if (batches.back().size() == AnalyticsWrapper::MAXPARAMS - 1) batches.push_back({id});
        batches.back().push_back(entry);
    }
    return batches;
}

void AnalyticEvent::sendEvent(const std::string& eventKey, const AnalyticRecord& record) {
    AnalyticsWrapper::CustomEvent(eventKey, record);
}

void AnalyticEvent::sendBatchedEvent(const std::string& eventKey, const AnalyticRecord& record,
                                     const std::string& idKey, const AnalyticValue& id) {
    // The parts share the event's key and id but carry no number or total, so a reader can gather
    // them only by the id.
    for (const AnalyticRecord& batch : Batches(record, {idKey, id})) sendEvent(eventKey, batch);
}

void AnalyticEvent::SendModifiers(const std::string& eventKey, const std::string& matchGuid,
                                  const Modifiers& modifiers) {
    // ModsApplied goes first and so lands in the first batch, and it keeps the record from being
    // empty when no modifier differs. With all 21 modifiers changed, the 22 entries make three
    // batches of eight, eight and six, besides the id.
    AnalyticRecord record{{"ModsApplied", modifiers.ModsApplied()}};
    addChangedModifiersToDict(modifiers, record);
    sendBatchedEvent(eventKey, record, "MatchGuid", matchGuid);
}

}  // namespace brambleton
