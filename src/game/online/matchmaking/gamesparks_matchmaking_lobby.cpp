/*
 * Keeps one lobby's record as two key-value maps: the full data from the back end and the changes
 * that still wait to be sent. Getters go through a few typed readers, which pick the map that
 * holds the key and turn a missing, unreadable or invalid record into a default. Setters check
 * ownership, turn enums and large ids into text, and put the value into the pending map while
 * raising the changed flag. Nothing here touches the network; SendLobbyData and SendLobbyDataNow
 * empty the pending map, and the answers replace the full one.
 */
#include "game/online/matchmaking/gamesparks_matchmaking_lobby.h"

#include <chrono>
#include <cmath>

#include "engine/system/log.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/matchmaking/gamesparks_matchmaking_lobby_data.h"

namespace brambleton {

namespace {

using namespace gamesparks_lobby;

/// A GUID in its standard text, in lower case; empty for a text that is none.
std::string ParseGuid(const std::string& text) {
    // Thirty-two hex digits and four dashes make 36 characters, so a GUID wrapped in braces, with
    // 38, is turned down here.
    if (text.size() != 36) return {};
    std::string guid = text;
    for (size_t i = 0; i < guid.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Catches both mistakes at once: a dash position that holds another character, and a dash
        // where a digit belongs. Position 8 must be a dash, position 9 must not be.
        if (dash != (guid[i] == '-')) return {};
        // The cast to unsigned char matters: isxdigit and tolower have undefined behaviour for
        // negative values, which a plain char can hold for bytes above 127.
        if (!dash && !std::isxdigit(static_cast<unsigned char>(guid[i]))) return {};
        guid[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(guid[i])));
    }
    return guid;
}

}  // namespace

GamesparksMatchmakingLobby::GamesparksMatchmakingLobby(const std::string& matchID, bool isOwner)
    : MatchID(matchID), data(std::make_unique<Data>()), isOwner(isOwner) {}

// Takes its own copy of the map, so later changes to the caller's record do not reach this lobby.
// A record without "ownerID" leaves MatchID empty, which makes the lobby invalid: its getters then
// give defaults although the data is there.
GamesparksMatchmakingLobby::GamesparksMatchmakingLobby(const GSData& lobbyData, bool isOwner)
    : MatchID(lobbyData.GetString("ownerID").value_or("")), data(std::make_unique<Data>()), isOwner(isOwner) {
    data->full = CopyOf(lobbyData);
}

// Defined here and not in the header because unique_ptr needs the complete Data type to delete it,
// and the header only declares that type.
GamesparksMatchmakingLobby::~GamesparksMatchmakingLobby() = default;

std::shared_ptr<GamesparksMatchmakingLobby> GamesparksMatchmakingLobby::CreateNewLobby(const std::string& matchId,
                                                                                       bool isOwner) {
    return std::make_shared<GamesparksMatchmakingLobby>(matchId, isOwner);
}

std::shared_ptr<GamesparksMatchmakingLobby> GamesparksMatchmakingLobby::CreateNewLobby(const GSData& lobbyData,
                                                                                       bool isOwner) {
    return std::make_shared<GamesparksMatchmakingLobby>(lobbyData, isOwner);
}

// Reading. A pending change wins over the full data; a record that is not valid gives each field's default.

GSData GamesparksMatchmakingLobby::SourceOf(const std::string& key) const {
    // The choice is made per key, so one getter may read a pending value while the next reads the
    // full data. A key that is pending hides the full value even if the pending one has a type
    // that the getter cannot read.
    return GSData(data->pending->Contains(key) ? data->pending : data->full);
}

std::string GamesparksMatchmakingLobby::Text(const std::string& key) const {
    return IsValid() ? SourceOf(key).GetString(key).value_or("") : "";
}

// The fallback serves an invalid lobby only; a valid record that lacks the key gives 0.
// GetPlayerCount therefore returns -1 for a lobby without an id, but 0 for one whose count has not
// been received.
int GamesparksMatchmakingLobby::Number(const std::string& key, int fallback) const {
    return IsValid() ? SourceOf(key).GetInt(key).value_or(0) : fallback;
}

bool GamesparksMatchmakingLobby::Flag(const std::string& key) const {
    return IsValid() && SourceOf(key).GetBoolean(key).value_or(false);
}

// A text that does not parse as a whole number counts as false, and any number but zero as true,
// so "2" reads as true just like "1".
bool GamesparksMatchmakingLobby::TextFlag(const std::string& key) const {
    if (!IsValid()) return false;
    std::optional<int64_t> number = TryParseNumber<int64_t>(SourceOf(key).GetString(key).value_or(""));
    return number && *number != 0;
}

// Unlike Number, this gives the fallback in both cases: for an invalid lobby and for a missing or
// unknown name. The template is defined in this source file, so only code here can instantiate it
// for a new enum.
template <class Enum>
Enum GamesparksMatchmakingLobby::Named(const std::string& key, Enum fallback) const {
    if (!IsValid()) return fallback;
    return ParseName<Enum>(SourceOf(key).GetString(key).value_or("")).value_or(fallback);
}

// Malformed text reads as empty, the same as a missing GUID. Setters store the text as given, so
// the check and the lower-casing happen on each read.
std::string GamesparksMatchmakingLobby::Guid(const std::string& key) const {
    return IsValid() ? ParseGuid(SourceOf(key).GetString(key).value_or("")) : "";
}

std::string GamesparksMatchmakingLobby::GetLobbyOwner() const {
    return Text(data_owner);
}

// Returned in the unit in which the record stores it; the lobby browser's entry divides the same
// field by 1000.
int64_t GamesparksMatchmakingLobby::GetLastHeartbeat() const {
    return IsValid() ? SourceOf(data_lastHostHeartbeat).GetLong(data_lastHostHeartbeat).value_or(0) : 0;
}

// Adds the local clock to the offset that SetServerTime took from the last answer with a time.
// With an offset of 3 and a local clock at 10 it gives 13. Before the first such answer the offset
// is 0 and the result is just the local clock. The guard keeps a negative sum out of the unsigned
// cast, which would be undefined.
uint32_t GamesparksMatchmakingLobby::GetServerTime() const {
    const float now = serverTimeDifference + static_cast<float>(Time::Real());
    return now > 0 ? static_cast<uint32_t>(now) : 0;
}

int GamesparksMatchmakingLobby::GetPlayerCount() const {
    return Number(data_numPlayers, -1);
}

// "0.0.0" stands for an invalid lobby; a valid record without a version gives an empty string. The
// IP getters and the rule preset make the same distinction.
std::string GamesparksMatchmakingLobby::GetLobbyVersion() const {
    return IsValid() ? Text(data_version) : "0.0.0";
}

int GamesparksMatchmakingLobby::GetMatchProgress() const {
    return Number(data_matchProgress, 1);
}

std::string GamesparksMatchmakingLobby::GetLobbyExternalIP() const {
    return IsValid() ? Text(data_externalIP) : "0.0.0.0";
}

std::string GamesparksMatchmakingLobby::GetLobbyInternalIP() const {
    return IsValid() ? Text(data_internalIP) : "0.0.0.0";
}

int GamesparksMatchmakingLobby::GetLobbyPort() const {
    return Number(data_port, RelayConstants::CLIENT_PORT);
}

GameLimitType GamesparksMatchmakingLobby::GetLobbyLimitType() const {
    return Named(data_limitType, GameLimitType::ROUNDS);
}

int GamesparksMatchmakingLobby::GetLobbyLimitAmount() const {
    return Number(data_limitAmount, 0);
}

GameMode GamesparksMatchmakingLobby::GetLobbyGameMode() const {
    return Named(data_gameMode, GameMode::PARTY);
}

std::string GamesparksMatchmakingLobby::GetLobbyRulePreset() const {
    return IsValid() ? Text(data_rulePreset) : GameSettings::GetInstance().DefaultRuleset().Name;
}

bool GamesparksMatchmakingLobby::GetUsingRelay() const {
    return Flag(data_usingRelay);
}

// The id is kept as text because it is an unsigned 64-bit number. An invalid lobby gives an empty
// text and ends in 0, as does text that does not parse, so 0 means no usable relay lobby.
uint64_t GamesparksMatchmakingLobby::GetRelayLobbyID() const {
    return TryParseNumber<uint64_t>(Text(data_relayLobbyID)).value_or(0);
}

// A missing id falls back to the first region, which is null when the region list is empty. An id
// that is present goes to the lookup as it is, with no fallback for one that is unknown.
std::shared_ptr<AvailableRegion> GamesparksMatchmakingLobby::GetLobbyRegion() const {
    if (!IsValid()) return FirstRegion();
    std::optional<std::string> id = SourceOf(data_relayLobbyRegion).GetString(data_relayLobbyRegion);
    return id ? RelayConstants::FindRegionById(*id) : FirstRegion();
}

std::string GamesparksMatchmakingLobby::GetLobbyDetailedScore() const {
    return Text(data_detailedLobbyScore);
}

std::string GamesparksMatchmakingLobby::GetPlayerSkills() const {
    return Text(data_playerSkills);
}

LobbyTags GamesparksMatchmakingLobby::GetLobbyTag() const {
    return Named(data_lobbyTag, LobbyTags::Fun);
}

GamesparksMatchmakingLobby::LobbyPlatform GamesparksMatchmakingLobby::GetLobbyPlatform() const {
    return Named(data_lobbyPlatform, LobbyPlatform::NONE);
}

std::string GamesparksMatchmakingLobby::GetLobbyCode() const {
    return Text(data_lobbyCode);
}

// Custom keys share the maps with the built-in fields, so a custom key equal to a built-in one
// reads that field, and SetCustomData would overwrite it.
std::string GamesparksMatchmakingLobby::GetCustomData(const std::string& dataKey) const {
    return Text(dataKey);
}

bool GamesparksMatchmakingLobby::GetPS4Taint() const {
    return TextFlag(data_psnTainted);
}

bool GamesparksMatchmakingLobby::GetPS4Hidden() const {
    return TextFlag(data_psnHidden);
}

std::vector<std::string> GamesparksMatchmakingLobby::GetKickedPlayers() const {
    if (!IsValid()) return {};
    return SourceOf(data_kickedPlayers).GetStringList(data_kickedPlayers).value_or(std::vector<std::string>{});
}

std::string GamesparksMatchmakingLobby::GetLobbyGuid() const {
    return Guid(data_lobbyGUID);
}

std::string GamesparksMatchmakingLobby::GetMatchGuid() const {
    return Guid(data_matchGUID);
}

bool GamesparksMatchmakingLobby::GetHostIsAFK() const {
    return Flag(data_hostIsAFK);
}

bool GamesparksMatchmakingLobby::GetLobbyIsCrossplay() const {
    return Flag(data_isCrossplay);
}

// Reads the full data alone, so a change the owner has just made shows up only once an answer
// brings it back. Only the exact text "1" counts; a missing key is false.
bool GamesparksMatchmakingLobby::GetLobbyDisallowCrossplay() const {
    return GSData(data->full).GetString(data_disallowCrossplay) == "1";
}

bool GamesparksMatchmakingLobby::GetLobbyJoinable() const {
    return Flag(data_joinable);
}

std::string GamesparksMatchmakingLobby::GetSocialLobbyType() const {
    return Text(data_socialLobbyType);
}

std::string GamesparksMatchmakingLobby::GetSocialLobbyID() const {
    return Text(data_socialLobbyID);
}

// Writing. Only the owner changes the record, and each change waits for the next send.

bool GamesparksMatchmakingLobby::MayWrite() const {
    if (!isOwner) Log::Warning("Can't set lobby data as client");
    return isOwner;
}

// Does no ownership check of its own; callers do that first. Writing a key again before the send
// replaces the earlier value, so a batch carries just the latest one.
void GamesparksMatchmakingLobby::Write(const std::string& key, BCGSValue value) {
    data->pending->Set(key, std::move(value));
    dataChangedSinceLastSync = true;
}

void GamesparksMatchmakingLobby::WriteIfOwner(const std::string& key, BCGSValue value) {
    if (MayWrite()) Write(key, std::move(value));
}

// The pending privacy text has a second use: SendLobbyData picks it up and, once the back end
// accepts the batch, the matchmaker is told of the new visibility.
void GamesparksMatchmakingLobby::setLobbyVisibility(Visibility value) {
    WriteIfOwner(data_privacy, ToName(value));
}

void GamesparksMatchmakingLobby::SetLobbyOwner(const std::string& owner) {
    WriteIfOwner(data_owner, owner);
}

void GamesparksMatchmakingLobby::SetPlayerCount(int playerCount) {
    if (!MayWrite()) return;
    Log::Warning("Setting player count to {}", playerCount);
    Write(data_numPlayers, int32_t{playerCount});
}

void GamesparksMatchmakingLobby::SetLobbyVersion(const std::string& lobbyVersion) {
    WriteIfOwner(data_version, lobbyVersion);
}

void GamesparksMatchmakingLobby::SetMatchProgress(int matchProgress) {
    WriteIfOwner(data_matchProgress, int32_t{matchProgress});
}

void GamesparksMatchmakingLobby::SetLobbyExternalIP(const std::string& myExternalIP) {
    WriteIfOwner(data_externalIP, myExternalIP);
}

void GamesparksMatchmakingLobby::SetLobbyInternalIP(const std::string& myInternalIP) {
    WriteIfOwner(data_internalIP, myInternalIP);
}

void GamesparksMatchmakingLobby::SetLobbyPort(int port) {
    WriteIfOwner(data_port, int32_t{port});
}

void GamesparksMatchmakingLobby::SetLobbyLimitType(GameLimitType limitType) {
    WriteIfOwner(data_limitType, ToName(limitType));
}

void GamesparksMatchmakingLobby::SetLobbyLimitAmount(int limitAmount) {
    WriteIfOwner(data_limitAmount, int32_t{limitAmount});
}

// GetLobbyPointLimit returns 0 whatever is set here; the value comes back through the lobby
// browser's entry.
void GamesparksMatchmakingLobby::SetLobbyPointLimit(int points) {
    WriteIfOwner(data_pointLimit, int32_t{points});
}

void GamesparksMatchmakingLobby::SetLobbyGameMode(GameMode gameMode) {
    WriteIfOwner(data_gameMode, ToName(gameMode));
}

void GamesparksMatchmakingLobby::SetLobbyRulePreset(const std::string& presetName) {
    WriteIfOwner(data_rulePreset, presetName);
}

void GamesparksMatchmakingLobby::SetLobbyJoinable(bool joinable) {
    WriteIfOwner(data_joinable, joinable);
}

void GamesparksMatchmakingLobby::SetUsingRelay(bool usingRelay) {
    WriteIfOwner(data_usingRelay, usingRelay);
}

void GamesparksMatchmakingLobby::SetRelayLobbyID(uint64_t relayLobbyID) {
    WriteIfOwner(data_relayLobbyID, std::to_string(relayLobbyID));
}

// A null region is written as an empty id, which differs from a missing key: the browser's entry
// skips it, while GetLobbyRegion looks it up.
void GamesparksMatchmakingLobby::SetLobbyRegion(const std::shared_ptr<AvailableRegion>& region) {
    WriteIfOwner(data_relayLobbyRegion, region ? region->id : std::string());
}

// Repeated scores are dropped so that they do not raise the changed flag. The remembered score
// starts at -1, so a first score of -1 is not written. It is noted when queued, not when the back
// end confirms it; a failed send puts the value back by itself.
void GamesparksMatchmakingLobby::SetLobbyScore(int score) {
    if (!MayWrite() || score == lastSentLobbyScore) return;
    Write(data_lobbyScore, int32_t{score});
    lastSentLobbyScore = score;
}

// Starts from an empty remembered text, so an empty first score is not written.
void GamesparksMatchmakingLobby::SetLobbyDetailedScore(const std::string& detailed) {
    if (!MayWrite() || detailed == lastSentDetailedScore) return;
    Write(data_detailedLobbyScore, detailed);
    lastSentDetailedScore = detailed;
}

void GamesparksMatchmakingLobby::SetPlayerSkills(const std::string& skillString) {
    WriteIfOwner(data_playerSkills, skillString);
}

void GamesparksMatchmakingLobby::SetLobbyTag(LobbyTags lobbyTag) {
    WriteIfOwner(data_lobbyTag, ToName(lobbyTag));
}

void GamesparksMatchmakingLobby::SetLobbyPlatform(LobbyPlatform platform) {
    WriteIfOwner(data_lobbyPlatform, ToName(platform));
}

void GamesparksMatchmakingLobby::SetCustomData(const std::string& key, const std::string& value) {
    WriteIfOwner(key, value);
}

// Rebuilds the whole list, since the field is replaced as one value and not appended to. The
// newest player comes first: kicking "b" after "a" gives "b", "a". Duplicates are kept, and an
// empty id adds nobody but still writes the list.
void GamesparksMatchmakingLobby::AddKickedPlayer(const std::string& kickedPlayer) {
    if (!MayWrite()) return;
    auto kicked = std::make_shared<std::vector<std::string>>();
    if (!kickedPlayer.empty()) kicked->push_back(kickedPlayer);
    for (std::string& earlier : GetKickedPlayers()) kicked->push_back(std::move(earlier));
    Write(data_kickedPlayers, std::move(kicked));
}

void GamesparksMatchmakingLobby::SetLobbyGuid(const std::string& guid) {
    WriteIfOwner(data_lobbyGUID, guid);
}

void GamesparksMatchmakingLobby::SetMatchGuid(const std::string& guid) {
    WriteIfOwner(data_matchGUID, guid);
}

void GamesparksMatchmakingLobby::SetLobbyIsCrossplay(bool isCrossplay) {
    WriteIfOwner(data_isCrossplay, isCrossplay);
}

// Keeps a local copy beside the record, since UsingMods answers from that member and not from the
// maps.
void GamesparksMatchmakingLobby::SetLobbyUsingMods(bool value) {
    if (!MayWrite()) return;
    Write(data_usingMods, value);
    usingMods = value;
}

void GamesparksMatchmakingLobby::SetHostIsAFK(bool isAFK) {
    if (!MayWrite()) return;
    if (GSData(data->full).GetBoolean(data_hostIsAFK) != isAFK) Write(data_hostIsAFK, isAFK);
}

void GamesparksMatchmakingLobby::SetPSNTainted(bool tainted) {
    if (tainted == psnTainted) return;
    psnTainted = tainted;
    WriteIfOwner(data_psnTainted, tainted ? "1" : "0");
}

void GamesparksMatchmakingLobby::SetPSNHidden(bool hidden) {
    if (hidden == psnHidden) return;
    psnHidden = hidden;
    WriteIfOwner(data_psnHidden, hidden ? "1" : "0");
}

// The uninitialized state counts as not refusing, so a first call with false writes nothing and
// leaves the state as it was. A first call with true writes "1", and a later false then writes
// "0".
void GamesparksMatchmakingLobby::SetDisallowCrossplay(bool disallow) {
    if (!MayWrite()) return;
    const bool refusing = disallowCrossplay == DisallowCrossplayState::True;
    if (disallow != refusing) SetLobbyDisallowCrossplay(disallow);
}

void GamesparksMatchmakingLobby::SetLobbyDisallowCrossplay(bool disallow) {
    disallowCrossplay = disallow ? DisallowCrossplayState::True : DisallowCrossplayState::False;
    Write(data_disallowCrossplay, disallow ? "1" : "0");
}

// Goes into both maps without an ownership check, so the code is readable at once on any peer. The
// changed flag stays as it is: the code travels with the next batch but does not ask for one.
void GamesparksMatchmakingLobby::SetLobbyCode(const std::string& lobby) {
    data->pending->Set(data_lobbyCode, lobby);
    data->full->Set(data_lobbyCode, lobby);
}

}  // namespace brambleton
