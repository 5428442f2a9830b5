/*
 * Routes game events that reach the lobby controller and carries out the reactions. handleEvent
 * picks a handler by event type, and network messages pass through a second dispatch in
 * OnNetworkMessage, where some branches act only on the host and others only on a client. The
 * handlers keep the JoinedPlayers slots, the join indicators and the status of the lobby players
 * in step as people arrive, vote and leave. When a client reports that its treehouse has loaded,
 * the host sends it the mode, lock, rules, outfits and doors it needs to show the same lobby.
 */
#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_connection.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "engine/system/text/enum_names.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/player_events.h"
#include "game/core/events/save_events.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/core/types/tablet_rule.h"
#include "game/cursors/cursor.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/players/lobby_start_point.h"
#include "game/lobby/players/player_join_indicator.h"
#include "game/lobby/portals/custom_level_portal.h"
#include "game/lobby/treehouse/button_slide.h"
#include "game/lobby/treehouse/treehouse_grow.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/lobby_player_events.h"
#include "game/platform/analytic_event.h"
#include "game/platform/rich_presence_manager.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"
#include "game/saves/unlocks/unlock_info.h"

namespace brambleton {
namespace {

/// An outfit counts as worn when one of the four that a player chooses is on.
constexpr int ChosenOutfitTypes = 4;

// Looks the animal up by its enum value. A missing stat, a negative value or one past the end of
// the list counts as locked, so callers need no range check of their own.
bool AnimalUnlocked(const StatBoolArray* unlocked, Animals animal) {
    const int index = static_cast<int>(animal);
    return unlocked && index >= 0 && index < Count(unlocked->values) && unlocked->values[index];
}

// Null without a main user save, which AnimalUnlocked reads as nothing unlocked.
const StatBoolArray* MainUserCharacters() {
    const SaveFileData* save = LevelSelectController::MainUserSave();
    return save ? &save->GetStat(Stats::CharactersUnlocked) : nullptr;
}

Ref<Character> AnimalAt(const LobbyStartPoint& point) {
    return point.GetObject().FindInChildren<Character>();
}

bool WearsAnOutfit(const Character& character) {
    const std::vector<int> outfits = character.GetOutfitsAsArray();
    // The array may be shorter than four, hence the minimum. An entry of -1 means nothing worn:
    // {-1, -1, 3, -1} counts as dressed, while a value set only in the fifth place does not.
    for (int type = 0; type < std::min(ChosenOutfitTypes, Count(outfits)); ++type) {
        if (outfits[type] != -1) return true;
    }
    return false;
}

}  // namespace

void LevelSelectController::handleEvent(const GameEvent& event) {
    // Handled apart from the chain below and ends the dispatch either way. Only the instance held
    // in lastInstance responds, so the clean-up is not run twice when more than one controller
    // hears the event.
    if (auto* gone = event.As<LobbyPlayerDestroyedEvent>()) {
        if (lastInstance == this) OnLobbyPlayerObjectDestroyed(*gone->Player);
        return;
    }
    if (auto* mode = event.As<GameModeSetEvent>()) {
        OnGameModeSet(*mode);
    } else if (event.Is<ResetDataEvent>()) {
        OnResetData();
    } else if (event.Is<CheatUnlockEvent>()) {
        Log::Info("Unlocking all characters");
        UnlockStartPointAnimals(false);
    } else if (event.Is<CheatUnlockHalfEvent>()) {
        Log::Info("Unlocking half of characters");
        UnlockStartPointAnimals(true);
    } else if (event.Is<OneUnlockMaker>()) {
        MakeOneUnlock();
    } else if (event.Is<CharacterVoteEvent>()) {
        OnCharacterVoteEvent(event);
    } else if (auto* created = event.As<LobbyPlayerCreatedEvent>()) {
        OnLobbyPlayerCreated(created->LobbyPlayerObj);
    } else if (auto* removed = event.As<LobbyPlayerRemovedEvent>()) {
        OnLobbyPlayerRemoved(removed->PlayerNumber);
    } else if (auto* lost = event.As<NetworkClientDisconnectEvent>()) {
        // The event may come without a connection, and then there is nothing to release.
        if (lost->ConnectionToClient) OnClientDisconnected(*lost->ConnectionToClient);
    } else if (auto* cursor = event.As<LobbyCursorCreatedEvent>()) {
        OnLobbyCursorCreated(cursor->LobbyCursorObj);
    } else if (event.Is<LocalPlayerRemovedEvent>()) {
        OnLocalPlayerRemoved();
    } else if (event.Is<NetworkMessageReceivedEvent>()) {
        OnNetworkMessage(event);
    } else if (auto* driving = event.As<DrivingPlayerRemovedEvent>()) {
        Log::Error("LevelSelectController: Responding to DrivingPlayerRemovedEvent ({})",
                   GetObject().IsActive() ? "True" : "False");
        TransitionToMainMenu(driving->abortReason);
    } else if (auto* loggedOut = event.As<PlatformPlayerRemovedEvent>()) {
        Player* player = loggedOut->RemovedPlayer;
        if (Ref<LobbyPlayer> lobbyPlayer = player ? player->AssociatedLobbyPlayer() : nullptr) {
            Log::Info("Removing logged out player from the lobby: {}", lobbyPlayer->playerName);
            lobbyPlayer->RemovePlayer();
        }
    } else if (event.Is<CheatKonamiEvent>()) {
        GameSettings& settings = GameSettings::GetInstance();
        // Only Off is replaced. A respawn mode that is already set stays as it is and just gets
        // the 30 respawns.
        if (settings.respawnMode == RespawnMode::Off) settings.respawnMode = RespawnMode::RespawnsPerMatch;
        settings.numRespawns = 30;
        GameEventManager::SendEvent(ModifiersChangedEvent{TabletRule::RespawnMode});
    }
}

void LevelSelectController::OnGameModeSet(const GameModeSetEvent& event) {
    // Free play and challenge can start with one player, other modes need two: CREATIVE gives 2.
    MinPlayers = event.Mode == GameMode::FREEPLAY || event.Mode == GameMode::CHALLENGE ? 1 : 2;
    // A waiting sign names the mode that it waits for.
    for (const Ref<playerJoinIndicator>& sign : PlayerJoinIndicators) {
        if (sign && sign->State() == playerJoinIndicator::IndicatorState::WAITING) sign->WaitingEnabled();
    }
    Ref<LobbyManager> session = LobbyManager::instance();
    // Without a LobbyManager the presence is set as for an offline game.
    RichPresenceManager::Instance().SetLobbyPresenceString(event.Mode, session && session->IsInOnlineGame());
}

void LevelSelectController::OnResetData() {
    if (!HasAuthority()) return;
    const StatBoolArray* unlocked = MainUserCharacters();
    for (const Ref<LobbyStartPoint>& point : StartingPoints) {
        // Animals that the save still lists as unlocked after the reset stay in the treehouse.
        if (!point || AnimalUnlocked(unlocked, point->AssociatedCharacter)) continue;
        Ref<Character> animal = AnimalAt(*point);
        // A picked animal is spared even when it is locked now, since a player is using it.
        if (animal && !animal->picked) animal->Disable(false);
    }
    CallCmdSetTreehouseGrowState(1);
}

// Brings the start point animals out. With onlyUnlocked set, an animal must also be unlocked in
// the main user's save; without it, the animal of each start point qualifies.
void LevelSelectController::UnlockStartPointAnimals(bool onlyUnlocked) {
    const StatBoolArray* unlocked = MainUserCharacters();
    for (const Ref<LobbyStartPoint>& point : StartingPoints) {
        if (!point || (onlyUnlocked && !AnimalUnlocked(unlocked, point->AssociatedCharacter))) continue;
        Ref<Character> animal = AnimalAt(*point);
        // Seated and picked animals are in use, and the move below would pull them back to their
        // start point.
        if (!animal || animal->Sitting || animal->picked) continue;
        animal->Enable(false);
        animal->PositionCharacter(point->GetObject().Position(), true);
    }
    const SaveFileData* save = MainUserSave();
    const StatFloat* matchTime = save ? &save->GetStat(Stats::TotalMatchTime) : nullptr;
    // Reported whatever the loop enabled, with 0 standing in for a missing grower or save.
    AnalyticEvent::CheatCodeUsedEvent(TreehouseGrower ? TreehouseGrower->TreeState() : 0,
                                      matchTime ? matchTime->value : 0);
}

// Puts an unlock on a regular portal to FARM and reserves an outfit for the first local player.
// The outfits are shuffled first, so taking the first that fits amounts to a random choice among
// those that fit.
void LevelSelectController::MakeOneUnlock() {
    Log::Info("Makes One Unlock Happen");
    Ref<LobbyPlayer> first = GetFirstLocalLobbyPlayer();
    SaveFileData* save = MainUserSave();
    const StatBoolArray* characters = save ? &save->GetStat(Stats::CharactersUnlocked) : nullptr;
    const StatCountArray* outfits = save ? &save->GetStat(Stats::OutfitsUnlocked) : nullptr;
    GameState& state = GameState::GetInstance();
    for (const Ref<LevelPortal>& portal : portals) {
        // A custom door may point at FARM as well, so the type is checked besides the level.
        if (!portal || portal->targetLevel() != LevelName::FARM || portal.As<CustomLevelPortal>()) continue;
        portal->levelHasUnlock = true;
        Audio::Post("UI_Lobby_Level_UnlockIsAvailable", GetObject());
        UnlockInLevel = LevelName::FARM;
        Random().Shuffle(OutfitUnlocks);
        for (const Ref<UnLockInfo>& outfit : OutfitUnlocks) {
            if (!outfit || !first || !AnimalUnlocked(characters, outfit->AssociatedCharacter)) continue;
            const int animal = static_cast<int>(outfit->AssociatedCharacter);
            // AnimalUnlocked has already ruled out negative values, so only the upper bound is
            // left to check. A missing stat counts as no outfits owned.
            const int mask = outfits && animal < Count(outfits->values) ? outfits->values[animal] : 0;
            // The stored count serves as a bit mask of owned outfits. With a mask of 5, an outfit
            // numbered 4 is owned and skipped, while one numbered 2 is still to be had.
            if (mask & outfit->OutfitMaskNumber()) continue;
            state.nextUnlocks[first] = outfit;
            state.guaranteedUnlocks[first] = true;
            portal->levelHasUnlock = true;
            Audio::Post("UI_Lobby_Level_UnlockIsAvailable", GetObject());
            UnlockInLevel = portal->targetLevel();
            // Leaves both loops, so a single outfit is reserved per call.
            return;
        }
    }
}

void LevelSelectController::OnCharacterVoteEvent(const GameEvent& event) {
    // Dereferenced without a check because handleEvent calls this only after testing for the same
    // event type.
    const auto& vote = *event.As<CharacterVoteEvent>();
    Ref<Object> found = Net::FindObject(vote.PlayerObjectId);
    if (!found) return Log::Error("Could not find lobby player obj");
    Ref<LobbyPlayer> lobbyPl = found->Find<LobbyPlayer>();
    if (!lobbyPl) return Log::Error("No LobbyPlayer component found");
    // A missing indicator skips just the sign; the status and the vote below still go through.
    if (Ref<playerJoinIndicator> indicator = IndicatorAt(lobbyPl->networkNumber - 1)) {
        indicator->setTintColor(lobbyPl->PlayerColor);
        if (vote.IsVoting) {
            indicator->ReadyEnabled();
        } else {
            indicator->PickLevelEnabled();
        }
    }
    // Set before the vote is passed on, so the player already has the new status when
    // OnCharacterVote runs.
    lobbyPl->SetPlayerStatus(vote.IsVoting ? LobbyStatus::READY : LobbyStatus::CHARACTER);
    OnCharacterVote(*lobbyPl, vote.IsVoting);
}

void LevelSelectController::OnLobbyPlayerCreated(Object* lobbyPlayerObj) {
    Ref<LobbyPlayer> lobbyPlayer = lobbyPlayerObj ? lobbyPlayerObj->Find<LobbyPlayer>() : nullptr;
    if (!lobbyPlayer) return;
    if (HasAuthority()) {
        CmdCreateCursorForPlayer(lobbyPlayerObj, true);
        // One remote player is enough to end an all-local session, and nothing in this method
        // turns the flag back on.
        if (!lobbyPlayer->IsLocalPlayer()) {
            if (Ref<LobbyManager> session = LobbyManager::instance()) session->AllLocal = false;
        }
    }
    // Runs as a routine because it may wait many seconds for the back end, and the player must be
    // placed in the lobby without that delay.
    StartRoutine(GrabGSIDForPlayer(lobbyPlayer));
    // At its lobby slot, as the set-up stores it: on a client the slots do not fill in order.
    const int slot = lobbyPlayer->networkNumber - 1;
    if (slot >= 0 && slot < Count(JoinedPlayers)) JoinedPlayers[slot] = lobbyPlayer;
    UpdatePlayerIndicatorToPlayerState(*lobbyPlayer);
    // Lifts the block that JoinCouch sets. Until then, further Accept presses at the couch add
    // nobody.
    waitingForCouchPlayerCreation = false;
}

void LevelSelectController::OnLobbyPlayerRemoved(int networkNumber) {
    if (!HasAuthority() || !Net::IsHost()) return;
    RemoveUnlocksWithNoPlayer();
    RpcRemovePlayer(networkNumber - 1);
    // The event carries only a number, so the animal is found through it and the reset names no
    // lobby player.
    if (Ref<Character> animal = GetCharacterFromNetworkNumber(networkNumber)) {
        RpcResetCharacter(&animal->GetObject(), nullptr);
    }
}

void LevelSelectController::OnClientDisconnected(NetConnection& connection) {
    Log::Info("Client removed from lobby");
    for (const Ref<Object>& owned : connection.OwnedObjects()) {
        if (!owned) continue;
        Log::Info("Resetting authority for object: {}", owned->Name());
        // Animals and cursors are released from the connection rather than left in its hands; of
        // the two, only animals are then reset as well.
        const bool characterOrCursor = owned->Find<Character>() || owned->Find<Cursor>();
        if (characterOrCursor && Net::OwnerOf(*owned)) Net::SetOwner(*owned, nullptr);
        if (owned->Find<Character>()) RpcResetCharacter(owned.Get(), nullptr);
    }
    for (const NetPlayer& player : connection.Players()) {
        Ref<LobbyPlayer> lobbyPlayer = player.member.As<LobbyPlayer>();
        if (!lobbyPlayer) continue;
        if (Ref<playerJoinIndicator> indicator = IndicatorAt(lobbyPlayer->networkNumber - 1)) {
            indicator->PressEnabled();
            indicator->setTintColor(Color::White);
        }
        // The slot is emptied, not erased. Erasing would shift later players and break the rule
        // that a slot is the network number minus one.
        for (Ref<LobbyPlayer>& joined : JoinedPlayers) {
            if (joined == lobbyPlayer) joined = nullptr;
        }
        lobbyPlayer->RemovePlayer();
    }
    // Sent last, so listeners find the objects, signs and slots already cleared.
    GameEventManager::SendEvent(NetworkClientCleanedUpEvent{&connection});
}

void LevelSelectController::OnLobbyCursorCreated(Object* lobbyCursorObj) {
    StartRoutine(setupLobbyCursor(lobbyCursorObj));
    // Zero or less means that no forced start is running. A running one is cancelled, since a new
    // cursor means that another player has come in.
    if (forceStartTimer <= 0) return;
    forceStartTimer = 0;
    if (Net::IsHost()) {
        // The cast drops the fraction before 2 is added, so a ForceStartTime of 10.5 would give a
        // countdown of 12.
        RpcStartCountDown(static_cast<int>(ForceStartTime) + 2, countDownStart::TimerMessage::HOSTFORCE);
    }
}

void LevelSelectController::OnLocalPlayerRemoved() {
    // As long as one player is left on this device, the lobby goes on.
    if (PlayerManager::GetInstance().NumPlayers() > 0) return;
    Ref<LobbyManager> session = LobbyManager::instance();
    // Sent before the host itself leaves, so clients hear of the end and go to their own main
    // menu.
    if (session && session->IsHost()) Net::SendToAll(MsgHostEndedGame());
    TransitionToMainMenu(std::nullopt);
}

// Unpacks a received message and acts by its type. The branches are exclusive, and the ones that
// test host ignore the message on the wrong side without a log entry.
void LevelSelectController::OnNetworkMessage(const GameEvent& asEvent) {
    const bool host = Net::IsHost();
    if (auto* unlock = MessageIn<MsgPortalHasUnlock>(asEvent)) {
        if (host) OnPortalHasUnlock(*unlock);
    } else if (auto* loaded = MessageIn<MsgClientLoadedTreehouse>(asEvent)) {
        OnClientLoadedTreehouse(*loaded);
    } else if (auto* outfits = MessageIn<MsgCommunicateCharacterOutfits>(asEvent)) {
        if (Ref<Character> animal = GetCharacterFromAnimal(outfits->Animal)) {
            animal->SetOutfitsFromArray(outfits->OutfitArray);
        } else {
            Log::Info("Could not find Character object for {}", EnumName(outfits->Animal));
        }
    } else if (auto* portalInfo = MessageIn<MsgSetCustomPortalInfo>(asEvent)) {
        for (const Ref<CustomLevelPortal>& portal : snapshotPortals) {
            // Doors are matched by their id, not by their place in the list, and the first match
            // ends the search.
            if (portal && portal->portalID() == portalInfo->PortalID) {
                portal->SetAppearanceForClient(*portalInfo);
                break;
            }
        }
    } else if (auto* afk = MessageIn<MsgAFKTimerChanged>(asEvent)) {
        // A client keeps the host's time in a field of its own, apart from its AFKAutoKickTime
        // setting. The host does not take the value from a message.
        if (!host) GameSettings::GetInstance().CurrentLobbyAFKAutoKickTime = afk->Time;
    } else if (MessageIn<MsgHostEndedGame>(asEvent)) {
        // The host ignores this one because OnLocalPlayerRemoved already takes it to the main
        // menu.
        if (!host) TransitionToMainMenu(Localization::Translate("Network/Host ended game"));
    }
}

// Records an unlock that a message announced. Both the portal and the player have to be known
// here; if either is missing, the error is logged and nothing is marked.
void LevelSelectController::OnPortalHasUnlock(const MsgPortalHasUnlock& message) {
    Ref<LevelPortal> portal = FirstRegularPortalTo(message.LevelWithUnlock);
    if (!portal) return Log::Error("Could not find portal for level {}", EnumName(message.LevelWithUnlock));
    Ref<LobbyPlayer> lobbyPl = FindLobbyPlayer(message.PlayerNetworkNumber);
    if (!lobbyPl) {
        return Log::Error("Could not find Lobby Player number {} - unlock question mark not added.",
                          message.PlayerNetworkNumber);
    }
    Log::Info("There is an unlock at {} for player {}", EnumName(portal->targetLevel()), lobbyPl->playerName);
    SetUnlockForPlayer(*lobbyPl, message.LevelWithUnlock);
}

void LevelSelectController::OnClientLoadedTreehouse(const MsgClientLoadedTreehouse& message) {
    Ref<LobbyPlayer> lobbyPlayer = FindLobbyPlayer(message.NetworkPlayerNumber);
    if (!lobbyPlayer) return Log::Error("LevelSelectController / MsgClientLoadedTreehouse: Lobby player not found");
    if (!Net::IsHost()) return;
    Ref<NetConnection> peer = lobbyPlayer->PlayerConnection();
    if (!peer) return;
    GameSettings& settings = GameSettings::GetInstance();

    // The messages from here on go to this one peer, not to the whole lobby, because they only
    // bring the newcomer up to date.
    MsgSwitchToMode mode;
    mode.toMode = settings.GameMode();
    peer->Send(mode);
    MsgSetGameModeLock lock;
    // With no mode button in the scene, the lock is reported as open.
    lock.Locked = PartyModeButton && PartyModeButton->IsLocked();
    peer->Send(lock);
    SendAllRules(*lobbyPlayer);
    MsgGameRuleSet kickTime;
    // The kick time goes as a rule message of its own, next to the ruleset that SendAllRules has
    // just sent.
    kickTime.NewRule = TabletRule::OnlineSettingsAFKKickTime;
    kickTime.Value = settings.AFKAutoKickTime;
    peer->Send(kickTime);
    for (const Ref<Character>& character : Character::AllCharacters()) {
        // Undressed animals are skipped to spare messages. For the others the whole array is sent,
        // not just the four types that the test looks at.
        if (!character || !WearsAnOutfit(*character)) continue;
        MsgCommunicateCharacterOutfits outfits;
        outfits.Animal = character->CharacterSprite;
        outfits.OutfitArray = character->GetOutfitsAsArray();
        peer->Send(outfits);
    }
    SendCustomPortalStatus(*lobbyPlayer);
}

void LevelSelectController::SendAllRules(LobbyPlayer& lobbyPl) {
    Log::Info("Sending all rules to player {}", lobbyPl.networkNumber);
    GameSettings& settings = GameSettings::GetInstance();
    GameSettings::PresetPtr preset = settings.GetCurrentRuleset();
    // Rules changed by hand no longer match their preset, so a throwaway preset is built from the
    // live settings. An unchanged preset is sent as it stands.
    if (settings.HasDirtyRuleset() || !preset) {
        auto temporary = std::make_shared<GameRulePreset>();
        temporary->LoadRulesFromSettings();
        preset = temporary;
    }
    MsgApplyRuleset message = preset->GenerateApplyRulesetMessage(true, true, true, true);
    // Set for a stored preset as well as for one built here.
    message.temporary = true;
    const Ref<NetConnection> peer = lobbyPl.PlayerConnection();
    if (!peer) return;
    peer->Send(message);
    // The joiner takes what it is sent as a whole preset, so it must also hear that these are the host's own rules.
    if (settings.HasDirtyRuleset()) {
        MsgRulesetDirty dirty;
        dirty.dirty = true;
        peer->Send(dirty);
    }
}

}  // namespace brambleton
