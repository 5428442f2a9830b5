#include "game/online/matchmaking/gamesparks_matchmaking_lobby.h"

#include <chrono>
#include <cmath>

#include "engine/scene/time.h"
#include "engine/system/log.h"
#include "engine/system/strings.h"
#include "game/core/rules/game_rule_preset.h"
#include "game/core/rules/game_settings.h"
#include "game/online/backend/game_sparks_manager.h"
#include "game/online/backend/game_sparks_query.h"
#include "game/online/backend/gs_data.h"
#include "game/online/backend/requests/bcgs_data.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/relay_constants.h"

namespace brambleton {

/// The full data as last received, and the owner's changes that wait to be sent. Both keep their keys in the order
/// they were first written.
struct GamesparksMatchmakingLobby::Data {
    std::shared_ptr<BCGSMap> full = std::make_shared<BCGSMap>();
    std::shared_ptr<BCGSMap> pending = std::make_shared<BCGSMap>();
};

namespace {

std::shared_ptr<BCGSMap> CopyOf(const GSData& data) {
    return std::make_shared<BCGSMap>(*data.BaseData());
}

std::shared_ptr<AvailableRegion> FirstRegion() {
    return RelayConstants::availableRegions.empty() ? nullptr : RelayConstants::availableRegions.front();
}

/// A GUID in its standard text, in lower case; empty for a text that is none.
std::string ParseGuid(const std::string& text) {
    if (text.size() != 36) return {};
    std::string guid = text;
    for (size_t i = 0; i < guid.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (guid[i] == '-')) return {};
        if (!dash && !std::isxdigit(static_cast<unsigned char>(guid[i]))) return {};
        guid[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(guid[i])));
    }
    return guid;
}

/// A value as a request attribute carries it. Whole numbers that came as decimals go back as whole numbers.
GSEventValue AsEventValue(const BCGSValue& value) {
    if (const auto* text = value.As<std::string>()) return *text;
    if (const auto* flag = value.As<bool>()) return *flag;
    if (const auto* number = value.As<int32_t>()) return *number;
    if (const auto* number = value.As<int64_t>()) return *number;
    if (const auto* texts = value.As<std::shared_ptr<std::vector<std::string>>>()) {
        return *texts ? **texts : std::vector<std::string>{};
    }
    if (const auto* list = value.As<std::shared_ptr<BCGSList>>(); list && *list) {
        std::vector<std::string> texts;
        for (const BCGSValue& element : **list) {
            if (const auto* text = element.As<std::string>()) texts.push_back(*text);
        }
        return texts;
    }
    const std::optional<double> number = BCGSData::NumberOf(&value);
    if (!number || !std::isfinite(*number)) return std::monostate{};
    if (*number == std::trunc(*number) && std::abs(*number) < 9e15) return static_cast<int64_t>(*number);
    return *number;
}

GSRequestData AsRequestData(const BCGSMap& map) {
    GSRequestData request;
    for (const auto& [key, value] : map) request.Add(key, AsEventValue(value));
    return request;
}

/// The platform keys of a record of platform ids, in the order they are tried.
struct PlatformKey {
    const char* key;
    SocialPlatform platform;
};
constexpr PlatformKey PlatformKeys[] = {
    {"ST", SocialPlatform::Steam},  {"XB", SocialPlatform::XboxLive},     {"PSN", SocialPlatform::PSN},
    {"PSID", SocialPlatform::PSN},  {"SWITCH", SocialPlatform::Nintendo}, {"NX", SocialPlatform::Nintendo},
    {"EA", SocialPlatform::Origin},
};

}  // namespace

GamesparksMatchmakingLobby::GamesparksMatchmakingLobby(const std::string& matchID, bool isOwner)
    : MatchID(matchID), data(std::make_unique<Data>()), isOwner(isOwner) {}

GamesparksMatchmakingLobby::GamesparksMatchmakingLobby(const GSData& lobbyData, bool isOwner)
    : MatchID(lobbyData.GetString("ownerID").value_or("")), data(std::make_unique<Data>()), isOwner(isOwner) {
    data->full = CopyOf(lobbyData);
}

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
    return GSData(data->pending->Contains(key) ? data->pending : data->full);
}

std::string GamesparksMatchmakingLobby::Text(const std::string& key) const {
    return IsValid() ? SourceOf(key).GetString(key).value_or("") : "";
}

int GamesparksMatchmakingLobby::Number(const std::string& key, int fallback) const {
    return IsValid() ? SourceOf(key).GetInt(key).value_or(0) : fallback;
}

bool GamesparksMatchmakingLobby::Flag(const std::string& key) const {
    return IsValid() && SourceOf(key).GetBoolean(key).value_or(false);
}

bool GamesparksMatchmakingLobby::TextFlag(const std::string& key) const {
    if (!IsValid()) return false;
    std::optional<int64_t> number = TryParseNumber<int64_t>(SourceOf(key).GetString(key).value_or(""));
    return number && *number != 0;
}

template <class Enum>
Enum GamesparksMatchmakingLobby::Named(const std::string& key, Enum fallback) const {
    if (!IsValid()) return fallback;
    return ParseName<Enum>(SourceOf(key).GetString(key).value_or("")).value_or(fallback);
}

std::string GamesparksMatchmakingLobby::Guid(const std::string& key) const {
    return IsValid() ? ParseGuid(SourceOf(key).GetString(key).value_or("")) : "";
}

std::string GamesparksMatchmakingLobby::GetLobbyOwner() const {
    return Text(data_owner);
}

int64_t GamesparksMatchmakingLobby::GetLastHeartbeat() const {
    return IsValid() ? SourceOf(data_lastHostHeartbeat).GetLong(data_lastHostHeartbeat).value_or(0) : 0;
}

uint32_t GamesparksMatchmakingLobby::GetServerTime() const {
    const float now = serverTimeDifference + static_cast<float>(Time::Real());
    return now > 0 ? static_cast<uint32_t>(now) : 0;
}

int GamesparksMatchmakingLobby::GetPlayerCount() const {
    return Number(data_numPlayers, -1);
}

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

uint64_t GamesparksMatchmakingLobby::GetRelayLobbyID() const {
    return TryParseNumber<uint64_t>(Text(data_relayLobbyID)).value_or(0);
}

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

void GamesparksMatchmakingLobby::Write(const std::string& key, BCGSValue value) {
    data->pending->Set(key, std::move(value));
    dataChangedSinceLastSync = true;
}

void GamesparksMatchmakingLobby::WriteIfOwner(const std::string& key, BCGSValue value) {
    if (MayWrite()) Write(key, std::move(value));
}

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

void GamesparksMatchmakingLobby::SetLobbyRegion(const std::shared_ptr<AvailableRegion>& region) {
    WriteIfOwner(data_relayLobbyRegion, region ? region->id : std::string());
}

void GamesparksMatchmakingLobby::SetLobbyScore(int score) {
    if (!MayWrite() || score == lastSentLobbyScore) return;
    Write(data_lobbyScore, int32_t{score});
    lastSentLobbyScore = score;
}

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

void GamesparksMatchmakingLobby::SetDisallowCrossplay(bool disallow) {
    if (!MayWrite()) return;
    const bool refusing = disallowCrossplay == DisallowCrossplayState::True;
    if (disallow != refusing) SetLobbyDisallowCrossplay(disallow);
}

void GamesparksMatchmakingLobby::SetLobbyDisallowCrossplay(bool disallow) {
    disallowCrossplay = disallow ? DisallowCrossplayState::True : DisallowCrossplayState::False;
    Write(data_disallowCrossplay, disallow ? "1" : "0");
}

void GamesparksMatchmakingLobby::SetLobbyCode(const std::string& lobby) {
    data->pending->Set(data_lobbyCode, lobby);
    data->full->Set(data_lobbyCode, lobby);
}

void GamesparksMatchmakingLobby::SetSocialLobby(const std::string& lobbyID, const std::string& lobbyType) {
    if (!MayWrite()) return;
    Write(data_socialLobbyID, lobbyID);
    Write(data_socialLobbyType, lobbyType);
}

// Talking to the back end.

void GamesparksMatchmakingLobby::SetLastHeartbeat(int /*lastHeartbeat*/, std::function<void(bool)> callback) {
    if (!MayWrite()) return;
    GameSparksManager* manager = GameSparksManager::Instance();
    if (!manager) {
        if (callback) callback(false);
        return;
    }
    std::shared_ptr<GameSparksQuery> query = manager->CreateQuery(false);
    query->FinishListeners.ConnectForever([callback](GameSparksQuery& done) {
        if (callback) callback(!done.HasError());
    });
    query->SetLobbyHeartbeat();
}

void GamesparksMatchmakingLobby::SendLobbyData(std::function<void(bool)> callback) {
    if (!isOwner) {
        Log::Warning("Cannot set lobby data as the client");
        if (callback) callback(false);
        return;
    }
    GameSparksManager* manager = GameSparksManager::Instance();
    if (!IsValid() || settingData || !manager) return;
    settingData = true;
    const std::optional<std::string> privacyText = GSData(data->pending).GetString(data_privacy);

    // What was sent stays at hand until the answer, so that a failed send can queue it again.
    std::shared_ptr<BCGSMap> sent = std::exchange(data->pending, std::make_shared<BCGSMap>());
    dataChangedSinceLastSync = false;
    auto answered = std::make_shared<bool>(false);
    std::shared_ptr<GameSparksQuery> query = manager->CreateQuery(false);
    query->FinishListeners.ConnectForever([this, alive = Alive(), sent, answered, callback](GameSparksQuery& done) {
        if (*answered || !alive.lock()) return;
        settingData = false;
        Log::Error("Problem sending lobby data update to backend: {}", done.Error());
        RequeueFailedSend(*sent, nullptr);
        if (callback) callback(false);
    });
    query->SetLobbyData(MatchID, AsRequestData(*sent),
                        [this, alive = Alive(), sent, answered, privacyText, callback](const GSEventResponse& answer) {
                            *answered = true;
                            if (!alive.lock()) return;
                            OnSendAnswered(answer, *sent, privacyText, callback);
                        });
}

void GamesparksMatchmakingLobby::OnSendAnswered(const GSEventResponse& answer, const BCGSMap& sent,
                                                const std::optional<std::string>& privacyText,
                                                const std::function<void(bool)>& callback) {
    settingData = false;
    std::shared_ptr<GSData> script = answer.ScriptData();
    if (answer.HasErrors()) {
        std::shared_ptr<GSData> errors = answer.Errors();
        Log::Error("Problem sending lobby data update to backend: {}", errors ? errors->JSON() : answer.JSONString());
        Log::Error("Trying again next time lobby data is sent");
        // The keys that the back end names wait for the next change, and the caller hears nothing; without them,
        // everything that was sent goes again and the caller learns that it failed.
        std::shared_ptr<GSData> delta = script ? script->GetGSData("matchDelta") : nullptr;
        RequeueFailedSend(sent, delta.get());
        if (!delta && callback) callback(false);
        return;
    }
    if (script) {
        if (std::shared_ptr<GSData> match = script->GetGSData("match")) data->full = CopyOf(*match);
        if (std::optional<int64_t> time = script->GetLong("time"); time && *time > 0) SetServerTime(*time);
    }
    if (privacyText) {
        if (std::optional<Visibility> privacy = ParseName<Visibility>(*privacyText)) {
            if (Matchmaker* matchmaker = Matchmaker::InstantiateNow()) matchmaker->OnLobbyPrivacyChanged(*privacy);
        }
    }
    if (callback) callback(true);
}

void GamesparksMatchmakingLobby::RequeueFailedSend(const BCGSMap& sent, const GSData* delta) {
    const BCGSMap& failed = delta ? *delta->BaseData() : sent;
    for (const auto& [key, value] : failed) {
        if (!data->pending->Contains(key)) data->pending->Set(key, value);
    }
    if (!delta && !data->pending->Empty()) dataChangedSinceLastSync = true;
}

void GamesparksMatchmakingLobby::SendLobbyDataNow() {
    GameSparksManager* manager = GameSparksManager::Instance();
    if (!isOwner || !IsValid() || !manager || data->pending->Empty()) return;
    // Beside any send in flight, whose answer may find the record gone; this one's answer is not awaited.
    std::shared_ptr<BCGSMap> sent = std::exchange(data->pending, std::make_shared<BCGSMap>());
    dataChangedSinceLastSync = false;
    manager->CreateQuery(false)->SetLobbyData(MatchID, AsRequestData(*sent), [](const GSEventResponse&) {});
}

void GamesparksMatchmakingLobby::GetLobbyData(std::function<void(bool)> callback) {
    GameSparksManager* manager = GameSparksManager::Instance();
    if (!IsValid() || gettingData || !manager) return;
    gettingData = true;
    auto answered = std::make_shared<bool>(false);
    std::shared_ptr<GameSparksQuery> query = manager->CreateQuery(false);
    query->FinishListeners.ConnectForever([this, alive = Alive(), answered, callback](GameSparksQuery& done) {
        if (*answered || !alive.lock()) return;
        gettingData = false;
        Log::Error("Problem getting lobby data from backend: {}", done.Error());
        if (callback) callback(false);
    });
    query->GetLobbyData(
        MatchID, false,
        [this, alive = Alive(), answered, callback](const GSEventResponse& answer) {
            *answered = true;
            if (!alive.lock()) return;
            gettingData = false;
            if (answer.HasErrors()) {
                std::shared_ptr<GSData> errors = answer.Errors();
                Log::Error("Problem getting lobby data from backend: {}",
                           errors ? errors->JSON() : answer.JSONString());
                if (callback) callback(false);
                return;
            }
            if (std::shared_ptr<GSData> script = answer.ScriptData()) {
                if (std::shared_ptr<GSData> match = script->GetGSData("match")) {
                    data->full = CopyOf(*match);
                    if (!settingData) dataChangedSinceLastSync = false;
                }
                if (std::optional<int64_t> time = script->GetLong("time"); time && *time > 0) SetServerTime(*time);
            }
            if (callback) callback(true);
        },
        false);
}

void GamesparksMatchmakingLobby::SetServerTime(int64_t milliseconds) {
    serverTimeDifference = static_cast<float>(milliseconds) / 1000 - static_cast<float>(Time::Real());
}

std::weak_ptr<void> GamesparksMatchmakingLobby::Alive() const {
    return alive;
}

// The lobby browser's entry.

Matchmaker::LobbyListInfo GamesparksMatchmakingLobby::CreateListEntryFromGSData(const GSData& record) {
    Matchmaker::LobbyListInfo entry;
    entry.sLobbyID = record.GetString("ownerID").value_or("");
    entry.LobbyOwner = record.GetString(data_owner).value_or("");
    entry.InfoReceived = true;
    if (std::optional<int64_t> number = record.GetLong(data_relayLobbyID); number && *number > 0) {
        entry.RelayMatchID = static_cast<uint64_t>(*number);
    } else {
        entry.RelayMatchID = TryParseNumber<uint64_t>(record.GetString(data_relayLobbyID).value_or("")).value_or(0);
    }
    entry.Players = record.GetInt(data_numPlayers).value_or(1);
    entry.matchProgress = record.GetInt(data_matchProgress).value_or(1);
    entry.lastHearbeatTime = static_cast<uint32_t>(record.GetLong(data_lastHostHeartbeat).value_or(0) / 1000);
    entry.limitAmount = record.GetInt(data_limitAmount).value_or(0);
    entry.pointLimit = record.GetInt(data_pointLimit).value_or(0);
    entry.LobbyHealthNum = record.GetInt(data_lobbyScore).value_or(0);
    entry.error = false;

    const std::string region = record.GetString(data_relayLobbyRegion).value_or("");
    if (!region.empty()) {
        entry.RelayServerRegion = RelayConstants::FindRegionById(region);
        if (!entry.RelayServerRegion) {
            Log::Warning("Problem parsing server region for lobby {}", entry.sLobbyID);
            entry.RelayServerRegion = FirstRegion();
        }
    }
    const std::string limitType = record.GetString(data_limitType).value_or("");
    if (!limitType.empty()) {
        std::optional<GameLimitType> parsed = ParseName<GameLimitType>(limitType);
        if (!parsed) Log::Warning("Problem parsing the limit type of lobby {}", entry.sLobbyID);
        entry.limitType = parsed.value_or(GameLimitType::ROUNDS);
    }
    const std::string gameMode = record.GetString(data_gameMode).value_or("");
    if (!gameMode.empty()) {
        std::optional<GameMode> parsed = ParseName<GameMode>(gameMode);
        if (!parsed) Log::Warning("Problem parsing the game mode of lobby {}", entry.sLobbyID);
        entry.gameMode = parsed.value_or(GameMode::PARTY);
    }
    entry.rulePreset = record.GetString(data_rulePreset).value_or("");
    const std::string tag = record.GetString(data_lobbyTag).value_or("");
    if (!tag.empty()) {
        std::optional<LobbyTags> parsed = ParseName<LobbyTags>(tag);
        if (!parsed) Log::Warning("Problem parsing lobbytag{}", entry.sLobbyID);
        entry.lobbyTag = parsed.value_or(LobbyTags::Fun);
    }
    entry.usingMods = record.GetBoolean(data_usingMods).value_or(false);
    entry.DebugString = record.GetString(data_detailedLobbyScore).value_or("");
    entry.PlayerSkills = record.GetString(data_playerSkills).value_or("");
    if (std::shared_ptr<GSData> ids = record.GetGSData("hostPlatformIds")) {
        for (const PlatformKey& key : PlatformKeys) {
            if (!ids->ContainsKey(key.key)) continue;
            entry.hostPlatform = key.platform;
            entry.hostPlatformId = ids->GetString(key.key).value_or("");
            break;
        }
    }
    entry.hostGSID = entry.sLobbyID;
    entry.isAFK = record.GetBoolean(data_hostIsAFK).value_or(false);
    return entry;
}

}  // namespace brambleton
