// How the lobby talks to the back end: its heartbeat, sending the owner's changes, reading the record again, and
// the entry that the lobby browser shows.

#include <chrono>
#include <cmath>

#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/matchmaking/gamesparks_matchmaking_lobby.h"
#include "game/online/matchmaking/gamesparks_matchmaking_lobby_data.h"

namespace brambleton {
namespace {

using namespace gamesparks_lobby;

/// A value as a request attribute carries it. Whole numbers that came as decimals go back as whole numbers.
GSEventValue AsEventValue(const BCGSValue& value) {
    // As matches the stored type exactly, so each kind is tried in turn, and whatever is left over
    // is treated as a number at the end.
    if (const auto* text = value.As<std::string>()) return *text;
    if (const auto* flag = value.As<bool>()) return *flag;
    if (const auto* number = value.As<int32_t>()) return *number;
    if (const auto* number = value.As<int64_t>()) return *number;
    // A null list becomes an empty one, so the attribute still goes out as a list.
    if (const auto* texts = value.As<std::shared_ptr<std::vector<std::string>>>()) {
        return *texts ? **texts : std::vector<std::string>{};
    }
    // Lists from a parsed answer hold mixed values, and a request carries lists of text: "a", 3,
    // "b" goes out as "a", "b".
    if (const auto* list = value.As<std::shared_ptr<BCGSList>>(); list && *list) {
        std::vector<std::string> texts;
        for (const BCGSValue& element : **list) {
            if (const auto* text = element.As<std::string>()) texts.push_back(*text);
        }
        return texts;
    }
    const std::optional<double> number = BCGSData::NumberOf(&value);
    // Anything that is no number, and infinity or NaN, becomes the empty alternative.
    if (!number || !std::isfinite(*number)) return std::monostate{};
    // Below 9e15, which is under 2 to the 53rd, a double holds every whole number exactly, so the
    // cast loses nothing. 3.0 goes out as 3, while 2.5 stays a decimal. Testing the size also
    // keeps huge values out of the cast, where they could overflow.
    if (*number == std::trunc(*number) && std::abs(*number) < 9e15) return static_cast<int64_t>(*number);
    return *number;
}

// Follows the map's own order, so attributes are added in the order in which their keys were first
// written.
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
// The order decides when a host has several ids: with both "XB" and "PSN" present, Xbox Live wins.
// Two platforms have two accepted keys each.
constexpr PlatformKey PlatformKeys[] = {
    {"ST", SocialPlatform::Steam},  {"XB", SocialPlatform::XboxLive},     {"PSN", SocialPlatform::PSN},
    {"PSID", SocialPlatform::PSN},  {"SWITCH", SocialPlatform::Nintendo}, {"NX", SocialPlatform::Nintendo},
    {"EA", SocialPlatform::Origin},
};

}  // namespace

// Ignores the time it is given and just asks the query for a heartbeat; the stored time changes
// here when the record is next received. A caller that is not the owner gets a log line and no
// callback, whereas a missing manager reports failure.
void GamesparksMatchmakingLobby::SetLastHeartbeat(int /*lastHeartbeat*/, std::function<void(bool)> callback) {
    if (!MayWrite()) return;
    GameSparksManager* manager = GameSparksManager::Instance();
    if (!manager) {
        if (callback) callback(false);
        return;
    }
    std::shared_ptr<GameSparksQuery> query = manager->CreateQuery(false);
    // Connected before the request starts, so that a query that finishes at once is still heard.
    // The listener captures the callback and not the lobby, so it needs no check that the lobby
    // still exists.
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
    // One send at a time: a call made during a send returns here, and its changes stay pending for
    // a later one. An empty pending map does not stop the send, unlike in SendLobbyDataNow.
    if (!IsValid() || settingData || !manager) return;
    settingData = true;
    // Has to be read before the exchange below, which leaves the pending map empty.
    const std::optional<std::string> privacyText = GSData(data->pending).GetString(data_privacy);

    // What was sent stays at hand until the answer, so that a failed send can queue it again.
    std::shared_ptr<BCGSMap> sent = std::exchange(data->pending, std::make_shared<BCGSMap>());
    // Cleared when the batch leaves and not when it is answered, so a write made in the meantime
    // raises the flag again and is not lost.
    dataChangedSinceLastSync = false;
    // Shared by both handlers below. Once the answer handler has run, the finish listener does
    // nothing; otherwise an answered send could be queued again and its callback run twice.
    auto answered = std::make_shared<bool>(false);
    std::shared_ptr<GameSparksQuery> query = manager->CreateQuery(false);
    // Handles a query that ends without an answer. Both handlers hold a raw pointer to the lobby,
    // so they test the weak token before touching any member. Without the test, an answer that
    // comes after the lobby's destruction would use freed memory.
    query->FinishListeners.ConnectForever([this, alive = Alive(), sent, answered, callback](GameSparksQuery& done) {
        if (*answered || !alive.lock()) return;
        settingData = false;
        Log::Error("Problem sending lobby data update to backend: {}", done.Error());
        // There is no answer to name the failed keys, so the whole batch goes back.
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
    // Released first, on success and failure alike, so that the caller's callback can start the
    // next send.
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
        // Replaces the full map as a whole, so keys that the back end no longer has disappear.
        // Changes written during the send are in the pending map and still win in the getters. An
        // answer without "match" leaves the old full data in place.
        if (std::shared_ptr<GSData> match = script->GetGSData("match")) data->full = CopyOf(*match);
        if (std::optional<int64_t> time = script->GetLong("time"); time && *time > 0) SetServerTime(*time);
    }
    // Announced only after the back end has accepted the batch, and only if the batch carried a
    // privacy value. An unknown name or a missing matchmaker skips the announcement, but the send
    // still counts as a success.
    if (privacyText) {
        if (std::optional<Visibility> privacy = ParseName<Visibility>(*privacyText)) {
            if (Matchmaker* matchmaker = Matchmaker::InstantiateNow()) matchmaker->OnLobbyPrivacyChanged(*privacy);
        }
    }
    if (callback) callback(true);
}

// The pending map holds what was written after the send left, so its values are newer. If a batch
// with 3 players fails after the owner has written 4, the 4 stays and the 3 is dropped.
void GamesparksMatchmakingLobby::RequeueFailedSend(const BCGSMap& sent, const GSData* delta) {
    const BCGSMap& failed = delta ? *delta->BaseData() : sent;
    for (const auto& [key, value] : failed) {
        if (!data->pending->Contains(key)) data->pending->Set(key, value);
    }
    // Only a whole batch put back raises the changed flag; keys named by the back end leave it as
    // it is.
    if (!delta && !data->pending->Empty()) dataChangedSinceLastSync = true;
}

void GamesparksMatchmakingLobby::SendLobbyDataNow() {
    GameSparksManager* manager = GameSparksManager::Instance();
    // Checks for pending changes but not for a send in flight, and does not set settingData, so it
    // can run beside SendLobbyData. With nothing pending no request is made.
    if (!isOwner || !IsValid() || !manager || data->pending->Empty()) return;
    // Beside any send in flight, whose answer may find the record gone; this one's answer is not awaited.
    std::shared_ptr<BCGSMap> sent = std::exchange(data->pending, std::make_shared<BCGSMap>());
    dataChangedSinceLastSync = false;
    // The handler is empty and captures nothing, so it is harmless after the lobby is gone. It
    // also means that a failure here is neither logged nor queued again.
    manager->CreateQuery(false)->SetLobbyData(MatchID, AsRequestData(*sent), [](const GSEventResponse&) {});
}

void GamesparksMatchmakingLobby::GetLobbyData(std::function<void(bool)> callback) {
    GameSparksManager* manager = GameSparksManager::Instance();
    // Reads have a flag of their own, so a read and a send may overlap, but two reads may not. A
    // second caller's callback is dropped, not queued.
    if (!IsValid() || gettingData || !manager) return;
    gettingData = true;
    auto answered = std::make_shared<bool>(false);
    std::shared_ptr<GameSparksQuery> query = manager->CreateQuery(false);
    // Works as in SendLobbyData: it reports a query that ended without an answer, and stays quiet
    // once the answer handler has run or the lobby is gone. A failed read leaves both maps as they
    // were.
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
                    // Only the full map is replaced; the owner's unsent changes stay pending and
                    // go on hiding the received values.
                    data->full = CopyOf(*match);
                    if (!settingData) dataChangedSinceLastSync = false;
                }
                if (std::optional<int64_t> time = script->GetLong("time"); time && *time > 0) SetServerTime(*time);
            }
            // Reports that the back end answered without errors, even when the answer held no
            // "match" and the data is unchanged.
            if (callback) callback(true);
        },
        false);
}

// Stores the gap between the two clocks and not the time itself, so GetServerTime can go on
// counting between answers. A server time of 5000 ms at local second 2 gives 5 - 2 = 3.
void GamesparksMatchmakingLobby::SetServerTime(int64_t milliseconds) {
    serverTimeDifference = static_cast<float>(milliseconds) / 1000 - static_cast<float>(Time::Real());
}

std::weak_ptr<void> GamesparksMatchmakingLobby::Alive() const {
    return alive;
}

// The lobby browser's entry.

Matchmaker::LobbyListInfo GamesparksMatchmakingLobby::CreateListEntryFromGSData(const GSData& record) {
    // Works on the raw record without building a lobby, so there are no pending values and no
    // validity check; the defaults are chosen here and differ in places from the getters'.
    Matchmaker::LobbyListInfo entry;
    entry.sLobbyID = record.GetString("ownerID").value_or("");
    entry.LobbyOwner = record.GetString(data_owner).value_or("");
    entry.InfoReceived = true;
    // The id may come as a number or as text, which is how SetRelayLobbyID writes it. A number
    // that is missing, zero or negative falls through to the text, and text that does not parse
    // gives 0.
    if (std::optional<int64_t> number = record.GetLong(data_relayLobbyID); number && *number > 0) {
        entry.RelayMatchID = static_cast<uint64_t>(*number);
    } else {
        entry.RelayMatchID = TryParseNumber<uint64_t>(record.GetString(data_relayLobbyID).value_or("")).value_or(0);
    }
    // A listed lobby without a count shows one player, where GetPlayerCount would give 0 for the
    // same record.
    entry.Players = record.GetInt(data_numPlayers).value_or(1);
    entry.matchProgress = record.GetInt(data_matchProgress).value_or(1);
    // The division drops the remainder: 12500 becomes 12. A missing heartbeat gives 0.
    entry.lastHearbeatTime = static_cast<uint32_t>(record.GetLong(data_lastHostHeartbeat).value_or(0) / 1000);
    entry.limitAmount = record.GetInt(data_limitAmount).value_or(0);
    entry.pointLimit = record.GetInt(data_pointLimit).value_or(0);
    entry.LobbyHealthNum = record.GetInt(data_lobbyScore).value_or(0);
    entry.error = false;

    const std::string region = record.GetString(data_relayLobbyRegion).value_or("");
    // A missing region leaves the entry's own default. An unknown one is logged and replaced by
    // the first region, which is null if no regions are loaded.
    if (!region.empty()) {
        entry.RelayServerRegion = RelayConstants::FindRegionById(region);
        if (!entry.RelayServerRegion) {
            Log::Warning("Problem parsing server region for lobby {}", entry.sLobbyID);
            entry.RelayServerRegion = FirstRegion();
        }
    }
    const std::string limitType = record.GetString(data_limitType).value_or("");
    // The same pattern holds for limit type, game mode and tag: empty text leaves the entry's
    // default untouched, and an unknown name is logged and replaced by a fixed value, so one odd
    // field does not drop the lobby from the list.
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
            // The test is for the key and not its value, so a key with an unreadable id still
            // settles the platform and leaves the id empty.
            if (!ids->ContainsKey(key.key)) continue;
            entry.hostPlatform = key.platform;
            entry.hostPlatformId = ids->GetString(key.key).value_or("");
            break;
        }
    }
    // The host's id is the record's "ownerID", the same value as the lobby id, and not the field
    // that fills LobbyOwner.
    entry.hostGSID = entry.sLobbyID;
    entry.isAFK = record.GetBoolean(data_hostIsAFK).value_or(false);
    return entry;
}

}  // namespace brambleton
