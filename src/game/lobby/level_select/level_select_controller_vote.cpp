/*
 * Runs the lobby's start sequence, from players standing at doors to the launch of one level.
 * UpdateStartMachine drives it: once StartConditionHolds, BeginCountDown gathers the occupied
 * arrows in ArrowsInContention, LockVotes freezes them when readyTime has passed, and LaunchLevel
 * follows when votingDone is set. With several portals in contention, the routines FlashLights and
 * RemoveArrows run side by side and strike arrows until one is left. The flags readyStarted,
 * castingVotes and votingDone mark the stage reached, and CallOffCountDown resets them all. The
 * Rpc methods mirror sounds, countdown, arrows and camera on the other machines.
 */
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/physics/collider.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "game/character/character.h"
#include "game/core/events/network_events.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/cursor.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/players/hot_seat.h"
#include "game/lobby/players/player_join_indicator.h"
#include "game/lobby/portals/level_portal.h"
#include "game/lobby/portals/vote_arrow.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/online/matchmaking/gamesparks_matchmaking_lobby.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

using Status = LobbyStatus;
using TimerMessage = countDownStart::TimerMessage;

void SetMatchProgress(int progress) {
    if (MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby()) lobby->SetMatchProgress(progress);
}

// Idle time counts only while the object is enabled, and reaching the limit exactly is already
// idle.
bool IdleFor(float afkTime, bool exists, bool enabled, float limit) {
    return exists && enabled && afkTime >= limit;
}

}  // namespace

// Keeps the start area in the camera's view while at least one player has yet to get past the
// CURSOR status. An empty lobby compares 0 with 0 and drops the area. The test for an existing
// target keeps it from being added or removed twice.
void LevelSelectController::UpdateStartView() {
    if (!MainCamera || !StartViewBounds) return;
    int filled = 0;
    int chosen = 0;
    for (const Ref<LobbyPlayer>& player : LobbyPlayers()) {
        ++filled;
        // Relies on the order of LobbyStatus: whatever comes after CURSOR counts as having chosen.
        if (player->PlayerStatus() > Status::CURSOR) ++chosen;
    }
    const bool framed = MainCamera->HasTarget(*StartViewBounds);
    if (filled == chosen && framed) {
        MainCamera->RemoveTarget(*StartViewBounds);
    } else if (filled != chosen && !framed) {
        MainCamera->AddTarget(*StartViewBounds);
    }
}

void LevelSelectController::UpdateLobbyRecord() {
    auto* lobby = dynamic_cast<GamesparksMatchmakingLobby*>(Matchmaker::CurrentMatchmakingLobby());
    if (!lobby) return;
    const std::vector<Ref<LobbyPlayer>> players = LobbyPlayers();
    // Starts from the local machine's platform, so the flag is right even before a player is
    // listed.
    bool anyPSN = LobbyPlayer::LocalMachinePlatform == SocialPlatform::PSN;
    bool anyOtherPlatform = false;
    const float idleLimit = static_cast<float>(GameSettings::GetInstance().AFKLobbyFilterTime);
    for (const Ref<LobbyPlayer>& player : players) {
        anyPSN = anyPSN || player->platform == SocialPlatform::PSN;
        const SocialPlatform platform = player->platform;
        // Steam, PSN and Origin leave this false; a single player from another platform sets it
        // for the whole lobby.
        anyOtherPlatform = anyOtherPlatform || (platform != SocialPlatform::Steam && platform != SocialPlatform::PSN &&
                                                platform != SocialPlatform::Origin);
        if (!player->IsLocalPlayer()) continue;
        const Ref<Character> character = player->CharacterInstance();
        const Ref<Cursor> cursor = player->CursorInstance();
        const bool idle = (character && IdleFor(character->TimeSpentAFK(), true, character->Enabled(), idleLimit)) ||
                          (cursor && IdleFor(cursor->TimeSpentAFK(), true, cursor->Enabled(), idleLimit));
        lobby->SetHostIsAFK(idle);
    }
    lobby->SetPSNTainted(anyPSN);
    lobby->SetPSNHidden(anyOtherPlatform);
    lobby->SetDisallowCrossplay(!GameSettings::GetInstance().CrossPlatformToggle);
    const bool usingMods = Modifiers::GetInstance().IsNonDefault();
    // Sent only on a change, unlike the values above, which are set on each call.
    if (usingMods != lobby->UsingMods()) lobby->SetLobbyUsingMods(usingMods);
}

// A character with a menu open does not count, so opening one can take the lobby below MinPlayers
// and stop a countdown that has not yet reached the vote.
int LevelSelectController::PlayersInPlay() const {
    int inPlay = 0;
    for (const Ref<LobbyPlayer>& player : JoinedPlayers) {
        if (!player || player->PlayerStatus() <= Status::CURSOR) continue;
        const Ref<Character> character = player->CharacterInstance();
        if (character && !character->InMenu) ++inPlay;
    }
    return inPlay;
}

int LevelSelectController::FilledSlots() const {
    return Count(LobbyPlayers());
}

int LevelSelectController::CouchSeats() const {
    return HotSeatCouch ? HotSeatCouch->GetSeatsTaken() : 0;
}

// Meant to be called once per frame, since its timers advance by Time::Delta. While the start
// condition holds, the sequence moves forward; as soon as it fails, a running countdown is called
// off and readyTimer starts again from 0.
void LevelSelectController::UpdateStartMachine() {
    const int inPlay = PlayersInPlay();
    UpdateVoterSigns(inPlay);
    // Left out once the countdown runs. forceStartTimer then keeps its value, so a forced start
    // goes on meeting its condition, and UpdateForcedStart cannot hide the countdown that
    // BeginCountDown has shown.
    if (!readyStarted) UpdateForcedStart(inPlay);
    countDownCoolDownTimer = std::max(0.0f, countDownCoolDownTimer - Time::Delta());

    if (StartConditionHolds(inPlay)) {
        // With no blocks available the sequence stands still: no countdown begins and readyTimer
        // does not advance.
        if (GameSettings::GetInstance().AvailableBlocks() == 0) return;
        if (!readyStarted) BeginCountDown();
        readyTimer += Time::Delta();
        // castingVotes is set by LockVotes, so the votes are locked once per countdown although
        // readyTimer stays above readyTime.
        if (readyTimer > readyTime && !castingVotes) {
            if (ArrowsInContention.empty()) {
                // Nobody stands at a door any more, so there is nothing to vote for.
                CallOffCountDown();
                return;
            }
            LockVotes();
        }
        // Either one arrow is left after the draw, or those that remain all belong to one portal,
        // so the first entry names the right level.
        if (votingDone && !ArrowsInContention.empty()) LaunchLevel(*ArrowsInContention.begin()->second);
        return;
    }
    if (readyStarted) CallOffCountDown();
    readyTimer = 0;
}

// A host who is READY in an online game can start without waiting for everyone. The timer runs
// while enough players are in play, keeps its value when there are too few, and returns to 0 when
// no host is READY.
void LevelSelectController::UpdateForcedStart(int inPlay) {
    forcingStart = 0;
    if (Ref<LobbyManager> session = LobbyManager::instance()) {
        for (const Ref<LobbyPlayer>& player : session->GetLobbyPlayers()) {
            if (player->Initialized() && player->IsHost && player->PlayerStatus() == Status::READY) ++forcingStart;
        }
    }
    if (forcingStart == 0) forceStartTimer = 0;

    Ref<LobbyManager> session = LobbyManager::instance();
    const bool countDownShows = CountDownStart && CountDownStart->Visible();
    if (session && session->IsInOnlineGame() && forcingStart > 0 && inPlay >= MinPlayers) {
        forceStartTimer += Time::Delta();
        if (forceStartTimer >= ForceStartWarnTime && !countDownShows) {
            // The added 3 matches the count that BeginCountDown shows after a forced start. With
            // ForceStartTime at 10 and the timer at 7.4, the count begins at 10 + 3 - 7 = 6, of
            // which 3 are left when the timer reaches 10.
            const int count = static_cast<int>(ForceStartTime) + 3 - static_cast<int>(std::floor(forceStartTimer));
            RpcStartCountDown(count, TimerMessage::HOSTFORCE);
        }
    } else if (countDownShows) {
        RpcCountDownHide();
        SendLobbyVoting(false);
    }
}

bool LevelSelectController::StartConditionHolds(int inPlay) const {
    // Once the votes are locked, a player who leaves or steps off an arrow no longer stops the
    // start.
    if (castingVotes) return true;
    const int filled = FilledSlots();
    const int voters = static_cast<int>(
        std::ranges::count_if(readyCountList, [](const Ref<LobbyPlayer>& voter) { return bool(voter); }));
    // Players on the couch are not expected to vote. With 4 filled slots and 1 seat taken, 3
    // voters are enough.
    const bool everyoneVotes = voters == filled - CouchSeats();
    // The cool-down set by CallOffCountDown must have run out, or a countdown just called off
    // would begin again at once.
    return countDownCoolDownTimer <= 0 && filled >= MinPlayers && inPlay >= MinPlayers &&
           (everyoneVotes || forceStartTimer >= ForceStartTime);
}

void LevelSelectController::UpdateVoterSigns(int inPlay) {
    const bool enough = FilledSlots() >= MinPlayers && inPlay >= MinPlayers;
    const auto wanted =
        enough ? playerJoinIndicator::IndicatorState::READY : playerJoinIndicator::IndicatorState::WAITING;
    for (const Ref<LobbyPlayer>& player : JoinedPlayers) {
        if (!player || player->PlayerStatus() != Status::READY) continue;
        // Network numbers start at 1 and the signs at 0.
        const Ref<playerJoinIndicator> sign = IndicatorAt(player->networkNumber - 1);
        // A sign already in the wanted state is left alone, so it is not switched on afresh with
        // each update.
        if (!sign || sign->State() == wanted) continue;
        if (enough) {
            sign->ReadyEnabled();
        } else {
            sign->WaitingEnabled();
        }
    }
}

// Signs in the PRESSA state beckon only while at least one other sign is WAITING, which is why the
// whole list is searched before a sign is changed.
void LevelSelectController::UpdateBeckoningSigns() {
    const bool waiting = std::ranges::any_of(PlayerJoinIndicators, [](const Ref<playerJoinIndicator>& sign) {
        return sign && sign->State() == playerJoinIndicator::IndicatorState::WAITING;
    });
    for (const Ref<playerJoinIndicator>& sign : PlayerJoinIndicators) {
        if (sign) sign->Beckon(waiting && sign->State() == playerJoinIndicator::IndicatorState::PRESSA);
    }
}

// Takes down who stands where at this moment. Arrows with a character on them enter
// ArrowsInContention together with their portal, and that map decides the message shown, the draw
// and the level launched.
void LevelSelectController::BeginCountDown() {
    readyStarted = true;
    for (const Ref<LevelPortal>& portal : portals) {
        if (!portal) continue;
        for (auto& [character, arrow] : portal->Votes) {
            if (!arrow) continue;
            if (arrow->ChrPresent() && !ArrowsInContention.contains(arrow)) ArrowsInContention[arrow] = portal;
            if (arrow->ChrPresent()) {
                portal->StartCountDown();
            } else {
                portal->LowlightPortal();
            }
            arrow->lightState = VoteArrow::LightState::FLASHING;
        }
    }
    SetMatchProgress(100);
    RpcStartCountDown(3, SeveralPortalsInContention() ? TimerMessage::VOTING : TimerMessage::STARTING);
    SendLobbyVoting(true);
    Log::Info("Buttons all Pressed");
}

// Takes back what BeginCountDown and LockVotes set on flags, players, arrows and portals, so that
// a new countdown can begin from a clean state. It also ends a draw in progress, because both
// routines check castingVotes when they resume.
void LevelSelectController::CallOffCountDown() {
    countDownCoolDownTimer = countDownCoolDown;
    readyStarted = castingVotes = votingDone = false;
    readyTimer = 0;
    for (const Ref<LobbyPlayer>& player : LobbyPlayers()) player->LockedForLoad = false;
    for (const Ref<LevelPortal>& portal : portals) {
        if (!portal) continue;
        for (auto& [character, arrow] : portal->Votes) {
            if (!arrow) continue;
            arrow->TempDisabled = false;
            arrow->lightState = VoteArrow::LightState::OFF;
            arrow->VoteLocked = false;
        }
        portal->ExitCountDown();
    }
    for (int slot = 0; slot < Count(JoinedPlayers); ++slot) {
        const Ref<LobbyPlayer>& joined = JoinedPlayers[slot];
        if (!joined || (joined->PlayerStatus() != Status::CHARACTER && joined->PlayerStatus() != Status::READY)) {
            continue;
        }
        // By join slot, as the players are numbered in a local game.
        Player* local = PlayerManager::GetInstance().GetPlayer(slot + 1);
        if (local && local->PlayerCharacter()) local->PlayerCharacter()->Ready = false;
    }
    ArrowsInContention.clear();
    SetMatchProgress(0);
    RpcCountDownHide();
    SendLobbyVoting(false);
}

// Compares portals, not arrows: three arrows at one door give false, and so does an empty map. No
// draw is needed in either case.
bool LevelSelectController::SeveralPortalsInContention() const {
    const LevelPortal* first = nullptr;
    for (const auto& [arrow, portal] : ArrowsInContention) {
        if (!first) first = portal.Get();
        if (portal.Get() != first) return true;
    }
    return false;
}

void LevelSelectController::LockVotes() {
    Log::Info("Starting Vote");
    // From here on StartConditionHolds returns true without looking at the players.
    castingVotes = true;
    RpcPlaySound("UI_Lobby_Level_StartingVote");
    if (MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby()) {
        lobby->SetLobbyVisible(false);
        lobby->SetMatchProgress(100);
    }
    for (const Ref<LobbyPlayer>& player : LobbyPlayers()) {
        if (Ref<Character> character = player->CharacterInstance()) {
            character->RpcSetReady(true);
        } else {
            // A player who has no character by now cannot be taken into the level and gives up the
            // slot.
            player->RemovePlayer();
        }
    }
    // The old targets must go before the loop below adds the frames of the contending portals, or
    // those would be cleared as well. The remote calls keep the same order.
    if (MainCamera) MainCamera->ClearTransformTargets();
    RpcClearCameraTransformTargets();
    for (auto& [arrow, portal] : ArrowsInContention) {
        arrow->VoteLocked = true;
        if (MainCamera && portal->Frame()) MainCamera->AddTarget(*portal->Frame());
        RpcAddCameraTargetLevelPortal(portal->portalID());
    }
    RpcLockVotes();
    if (SeveralPortalsInContention()) {
        StartRoutine(FlashLights());
        StartRoutine(RemoveArrows());
    } else {
        // All votes are for one portal, so there is nothing to draw and the level can launch in
        // the same update.
        votingDone = true;
    }
}

// Moves a light from arrow to arrow until castingVotes is cleared. It reads ArrowsInContention
// afresh at each step, because RemoveArrows shrinks the map in the meantime.
Routine LevelSelectController::FlashLights() {
    for (const Ref<LevelPortal>& portal : portals) {
        if (portal) portal->LowlightPortal();
    }
    for (int step = 0; castingVotes; ++step) {
        // All portals are reset in a pass of their own. Done in the loop below, a second arrow of
        // the same portal would undo the highlight.
        for (auto& [arrow, portal] : ArrowsInContention) portal->neutralLightPortal();
        // The remainder wraps the light around: with 3 arrows, step 4 lights index 1. An empty map
        // is caught first, since a remainder by 0 is undefined.
        const int lit = ArrowsInContention.empty() ? 0 : step % Count(ArrowsInContention);
        int index = 0;
        for (auto& [arrow, portal] : ArrowsInContention) {
            if (index++ == lit) {
                arrow->lightState = VoteArrow::LightState::SOLID;
                portal->highLightPortal();
            } else {
                arrow->lightState = VoteArrow::LightState::OFF;
            }
        }
        if (Count(ArrowsInContention) > 1) RpcPlaySound("UI_Lobby_Level_LightsFlash");
        co_await Seconds(flashingTime);
    }
}

// Strikes one random arrow per round until a single one is left. Arrows are drawn, not portals, so
// a door with two arrows is out only after both have been struck, and more votes mean a better
// chance.
Routine LevelSelectController::RemoveArrows() {
    while (true) {
        co_await Seconds(arrowRemovalTime);
        // The countdown may have been called off during the wait, which also empties the map.
        if (!castingVotes || ArrowsInContention.empty()) co_return;
        auto removed = ArrowsInContention.begin() + Random().Range(0, Count(ArrowsInContention));
        // Arrow and portal are copied out, because the erase below makes the iterator invalid.
        const Ref<VoteArrow> arrow = removed->first;
        const Ref<LevelPortal> portal = removed->second;
        RpcPlaySound("UI_Lobby_Level_RemoveVoteArrow");
        ArrowsInContention.erase(arrow);
        arrow->TempDisabled = true;
        arrow->VoteLocked = false;
        arrow->lightState = VoteArrow::LightState::OFF;
        RpcTurnOffArrow(portal->portalID());

        bool portalStillIn = false;
        // The portal stays lit and in the camera's view as long as another of its arrows is still
        // in.
        for (auto& [other, otherPortal] : ArrowsInContention) portalStillIn = portalStillIn || otherPortal == portal;
        if (!portalStillIn) {
            portal->LowlightPortal();
            co_await Seconds(1);
            if (MainCamera && portal->Frame()) MainCamera->RemoveTarget(*portal->Frame());
            RpcRemoveCameraTargetLevelPortal(portal->portalID());
        }
        if (Count(ArrowsInContention) > 1) continue;
        Log::Info("arrows all remove one remaining");
        RpcPlaySound("UI_Lobby_Level_VotingDone");
        co_await Seconds(arrowRemovalTime);
        // Checked again after the wait, so that a draw called off meanwhile does not set
        // votingDone for the next countdown.
        if (castingVotes) votingDone = true;
        co_return;
    }
}

void LevelSelectController::SendLobbyVoting(bool voteStarted) const {
    MsgLobbyVoting message;
    message.VoteStarted = voteStarted;
    Net::SendToAll(message);
}

void LevelSelectController::RpcLockVotes() {
    REMOTE_CALL(RpcLockVotes);
    // The authority has already locked its arrows one by one in LockVotes.
    if (HasAuthority()) return;
    for (const Ref<LevelPortal>& portal : portals) {
        if (portal) portal->LockVotes();
    }
}

void LevelSelectController::RpcTurnOffArrow(PortalID targetPortalID) {
    REMOTE_CALL(RpcTurnOffArrow, targetPortalID);
    // RemoveArrows has already switched off the exact arrow on the authority. Other machines are
    // told only the portal and leave the choice of arrow to turnOffAnArrow.
    if (HasAuthority()) return;
    if (Ref<LevelPortal> portal = FindPortal(targetPortalID)) portal->turnOffAnArrow();
}

void LevelSelectController::RpcRemoveCameraTargetLevelPortal(PortalID targetPortalID) {
    REMOTE_CALL(RpcRemoveCameraTargetLevelPortal, targetPortalID);
    if (HasAuthority() || !MainCamera) return;
    if (Ref<LevelPortal> portal = FindPortal(targetPortalID); portal && portal->Frame()) {
        MainCamera->RemoveTarget(*portal->Frame());
    }
}

void LevelSelectController::RpcAddCameraTargetLevelPortal(PortalID targetPortalID) {
    REMOTE_CALL(RpcAddCameraTargetLevelPortal, targetPortalID);
    if (HasAuthority() || !MainCamera) return;
    if (Ref<LevelPortal> portal = FindPortal(targetPortalID); portal && portal->Frame()) {
        MainCamera->AddTarget(*portal->Frame());
    }
}

void LevelSelectController::RpcClearCameraTransformTargets() {
    REMOTE_CALL(RpcClearCameraTransformTargets);
    if (!HasAuthority() && MainCamera) MainCamera->ClearTransformTargets();
}

// No authority check here, unlike in the camera and arrow calls: the callers do not touch
// CountDownStart themselves and rely on this method to show it locally too.
void LevelSelectController::RpcStartCountDown(int countFrom, countDownStart::TimerMessage message) {
    REMOTE_CALL(RpcStartCountDown, countFrom, message);
    if (CountDownStart) CountDownStart->StartCountDown(countFrom, message, 1);
}

void LevelSelectController::RpcCountDownHide() {
    REMOTE_CALL(RpcCountDownHide);
    if (CountDownStart) CountDownStart->Hide(false);
}

// Plays on the calling machine as well, so callers must not post the same sound themselves.
void LevelSelectController::RpcPlaySound(const std::string& sound) {
    REMOTE_CALL(RpcPlaySound, sound);
    Audio::Post(sound, GetObject());
}

// Remote calls carry a portal's ID, which each machine resolves in its own portals list. Callers
// must be ready for null when no portal has that ID.
Ref<LevelPortal> LevelSelectController::FindPortal(PortalID id) const {
    for (const Ref<LevelPortal>& portal : portals) {
        if (portal && portal->portalID() == id) return portal;
    }
    return nullptr;
}

}  // namespace brambleton
