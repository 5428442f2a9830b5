/*
 * Lets players switch between building and running one by one, and derives the phase of the match
 * from what they do. A switch event changes the player's camera target, cursor and character and
 * may write `tentativePhase`; on the host `OnUpdate` copies that into `nextPhase` once
 * `MayLeavePhase` agrees, just before the base update. Peers report the phase they have entered
 * through their local players, and `MayLeavePhase` waits for those reports. Deaths and finished
 * runs leave the phase alone: both lead to `resetPlayerCharacter`, which brings the character back
 * over several frames.
 */
#include "game/match/free_play/free_play_control.h"

#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/players/player.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/types/tablet_rule.h"
#include "game/cursors/piece_placement_cursor.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/players/game_player.h"
#include "game/pieces/multipiece_block.h"
#include "game/platform/analytic_event.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/effects/smoke_pool.h"
#include "game/stage/level.h"

namespace brambleton {

REGISTER_COMPONENT(FreePlayControl);

namespace {

constexpr Vec3 SwitchPuffOffset{-2.5f, -1, 0};
constexpr float RespawnPuffScale = 0.5f;
constexpr float RespawnInvincibility = 1;  // Seconds.

void PuffBeside(const Cursor& cursor) {
    SmokePool::Instance().SpawnSmoke(SmokeType::POOF, cursor.GetObject().Position() + SwitchPuffOffset);
}

// A disabled cursor that still waits for its inventory counts as building, so the match does not
// slip into `PLAY` in between. A player without a cursor does not count.
bool IsBuilding(const GamePlayer* player) {
    const Cursor* cursor = player->CursorInstance;
    return cursor && (cursor->Enabled() || cursor->WaitingForInventory);
}

// A piece that is gone reads as null and counts as settled, like a disabled or doomed one.
// Otherwise a piece destroyed before it was put down would keep the match in `PLACE`.
bool IsSettled(const Placeable* piece) {
    return !piece || piece->Disabled() || piece->MarkedForDestruction() || piece->Placed();
}

// Both death flags must be set, and a zombie needs its own local flag as well; a ghost never
// qualifies. A character that `resetPlayerCharacter` has disabled fails the first test, so its
// reset is not started again meanwhile.
bool AwaitsRespawn(const Character& character) {
    return character.Enabled() && character.Dead() && character.LocallyDead && !character.isGhost &&
           (!character.isZombie || character.zombieLocallyDead);
}

}  // namespace

void FreePlayControl::ChangeListener(bool adding) {
    GameControl::ChangeListener(adding);
    GameEventManager::ChangeListener<FreePlayPlayerSwitchEvent, GamePlayerRemovedEvent>(this, adding);
}

void FreePlayControl::handleEvent(const GameEvent& event) {
    GameControl::handleEvent(event);
    if (auto* change = event.As<FreePlayPlayerSwitchEvent>()) {
        SwitchPlayer(change->NetworkNumber, change->Phase);
    } else if (auto* success = MessageIn<MsgCharacterSuccess>(event)) {
        // The run ends with a dance before the character starts again, so the reset goes through a
        // routine.
        StartRoutine(waitForDance(success->NetworkPlayerNumber));
    } else if (auto* message = MessageIn<MsgPiecePlaced>(event)) {
        // The host may not leave `PLACE` until the pieces listed here are settled. An id that
        // finds no piece adds nothing to wait for.
        if (Ref<Placeable> piece = Placeable::FindByID(message->PieceID)) placedThisPhase.push_back(piece);
    } else if (auto* placed = event.As<PiecePlacedEvent>()) {
        if (placed->PlacedBlock) SettlePiece(*placed->PlacedBlock);
    } else if (auto* started = event.As<StartPhaseEvent>()) {
        // This is the report that `MayLeavePhase` compares with the phase to be left.
        for (GamePlayer* player : LocalPlayers()) player->CmdSetCurrentFreePlayPhase(started->Phase);
    } else if (auto* removed = event.As<GamePlayerRemovedEvent>()) {
        Log::Info("Player removed from game");
        // The leaver has to be out of the queue before the check below, or their cursor could
        // still count as a builder's.
        RemoveFromMatch(removed->PlayerNetworkNumber);
        RunIfNobodyBuilds();
    }
}

// The start

void FreePlayControl::SetupStart(GameMode mode) {
    GameControl::SetupStart(mode);
    Log::Info("Setting up Free Play mode");
    CreateInventoryBook();
    MainCamera->ForceShowAllPlayer(true);

    // The copy holds no missing players, so index and count agree and the cursors spread evenly
    // around the circle.
    const std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    for (int index = 0; index < Count(players); ++index) {
        BringOut(*players[index], CursorSpawnPosition(index, Count(players)));
    }
    StartRoutine(WaitForPostSetupStart([this] { MainCamera->ForceShowAllPlayer(false); }));
    NotifySetupStartDone();
}

// The player must already have a character and a `PiecePlacementCursor`. The camera gets one of
// the two as its target, matching the activity that the player starts with.
void FreePlayControl::BringOut(GamePlayer& player, Vec3 cursorPosition) {
    if (player.LocalPlayer) player.LocalPlayer->FreeplayPhase = StartPhase;
    Character& character = *player.CharacterInstance;
    PiecePlacementCursor& cursor = *player.CursorInstance.As<PiecePlacementCursor>();
    cursor.GetObject().Teleport(cursorPosition);
    cursor.KeepPiece = true;
    cursor.UseCamera = MainCamera->useCamera;

    if (StartPhase == GamePhase::PLAY) {
        MainCamera->AddTarget(character);
        // No respawn event is sent, because this is the character's first appearance.
        StartRoutine(resetPlayerCharacter(&character, false));
        cursor.Disable(true, false);
    } else {
        MainCamera->AddTarget(cursor);
        character.Disable(true);
        cursor.Enable();
    }
}

void FreePlayControl::DoStart() {
    // Unscaled time keeps the delay the same at any game speed. With a `StartDelay` of 2 and
    // frames of 0.5 seconds, the fourth call reaches 2 and goes on.
    startDelayTimer += Time::UnscaledDelta();
    if (startDelayTimer < StartDelay) return;
    Audio::Post("UI_InGame_Level_Start_ZoomIn", GetObject());
    GameEventManager::SendEvent(EndPhaseEvent{GamePhase::START});
    if (Modifiers::GetInstance().AppliedAndNonDefault()) {
        GameEventManager::SendEvent(ModifiersChangedEvent{TabletRule::None});
    }
    // A client does not choose the first phase itself; it goes to `WAIT` while the host picks
    // `StartPhase`.
    nextPhase = HasAuthority() ? StartPhase : GamePhase::WAIT;

    // A quick player may have switched already.
    if (tentativePhase == GamePhase::NONE) tentativePhase = StartPhase;
    LogCurrentModAndRuleInfo();
}

// The match's phase

void FreePlayControl::OnUpdate() {
    if (HasStopped()) return;
    // Runs on every peer, since each one restarts its own characters; the phase change below is
    // the host's alone.
    RespawnTheDead();
    if (HasAuthority() && MayLeavePhase()) {
        // Sent before `nextPhase` changes, while `Phase()` still names the phase that is ending.
        GameEventManager::SendEvent(EndPhaseEvent{Phase()});
        nextPhase = tentativePhase;
    }
    GameControl::OnUpdate();
}

// Wanting `PLAY` means leaving `PLACE`, and the reverse. Both `Phase()` and `nextPhase` must equal
// the phase to be left, so nothing happens when the match is already where it should be, or while
// a change is pending: once `OnUpdate` has written `PLAY`, the test fails and the end of `PLACE`
// is not announced twice.
bool FreePlayControl::MayLeavePhase() const {
    const bool toPlay = tentativePhase == GamePhase::PLAY;
    const GamePhase leaving = toPlay ? GamePhase::PLACE : GamePhase::PLAY;
    if (Phase() != leaving || nextPhase != leaving || tentativePhase == GamePhase::NONE) return false;

    const auto hasCaughtUp = [&](const GamePlayer* player) { return player->currentFreePlayPhase == leaving; };
    // Unsettled pieces hold up only the way into `PLAY`; going back to `PLACE` needs just the
    // players' reports.
    return std::ranges::all_of(QueuedPlayers(), hasCaughtUp) &&
           (!toPlay || std::ranges::all_of(placedThisPhase, IsSettled));
}

void FreePlayControl::ToPlaceMode() {
    // Tested before the base call, which sets the phase; afterwards the sound would never play.
    if (Phase() != GamePhase::PLACE) Audio::Post("Construction_Phase_Freeplay", GetObject());
    GameControl::ToPlaceMode();
    StartRoutine(reEnableAllBlocks());
}

Routine FreePlayControl::reEnableAllBlocks() {
    co_await NextStep();
    // Iterates over a copy, so that a change to `placedBlocks` while a piece is being enabled
    // cannot invalidate the loop.
    for (const Ref<Placeable>& piece : std::vector(placedBlocks)) {
        if (piece) piece->EnablePlaced();
    }
}

void FreePlayControl::ToPlayMode() {
    if (Phase() != GamePhase::PLAY) Audio::Post("Plateform_Phase_Freeplay", GetObject());
    GameControl::ToPlayMode();
    Audio::Post("UI_InGame_Go", GetObject());
    // These pieces belonged to the building phase that is over; the next one starts with an empty
    // list.
    placedThisPhase.clear();
}

void FreePlayControl::AfterAPhysicsStep() {
    // This also follows placements outside a run, when the traps must stay at rest, hence the
    // test.
    if (Phase() == GamePhase::PLAY) ActivateBlocks();
    GameControl::AfterAPhysicsStep();
}

/// Nobody waits for the end of a round here, so a piece takes effect, and what it blew up goes, at once.
void FreePlayControl::SettlePiece(Placeable& piece) {
    // A separable row is passed over: it is not enabled here, and nothing is cleared away on its
    // account.
    if (const auto* row = dynamic_cast<const MultipieceBlock*>(&piece); row && row->Separable) return;
    piece.EnablePlaced();
    destroyMarkedPieces();
}

// Each player's own activity

void FreePlayControl::SwitchPlayer(int networkNumber, GamePhase activity) {
    GamePlayer* player = FindQueuedPlayer(networkNumber);
    // An unknown or incomplete player cannot switch, but the match may still be due to run, so the
    // builders are checked again.
    if (!player || !player->CharacterInstance || !player->CursorInstance) return RunIfNobodyBuilds();
    if (player->LocalPlayer) player->LocalPlayer->FreeplayPhase = activity;
    if (activity == GamePhase::PLACE) {
        StartBuilding(*player);
        // One builder is enough for `PLACE`, whereas `PLAY` needs everyone to have stopped. If two
        // players build and one starts running, `tentativePhase` stays `PLACE` until the other
        // does too.
        tentativePhase = GamePhase::PLACE;
    } else {
        StartRunning(*player);
        RunIfNobodyBuilds();
    }
}

void FreePlayControl::StartBuilding(GamePlayer& player) {
    MainCamera->RemoveTarget(*player.CharacterInstance);
    MainCamera->AddTarget(*player.CursorInstance);
    // Only the owner's peer switches cursor and character; the others just move the camera target
    // and show the puff.
    if (player.IsLocalPlayer()) {
        player.CursorInstance->Enable();
        player.CharacterInstance->Disable(true);
    }
    PuffBeside(*player.CursorInstance);
}

void FreePlayControl::StartRunning(GamePlayer& player) {
    MainCamera->RemoveTarget(*player.CursorInstance);
    MainCamera->AddTarget(*player.CharacterInstance);
    if (!player.IsLocalPlayer()) return;
    player.CursorInstance->Disable(true, false);
    StartRoutine(resetPlayerCharacter(player.CharacterInstance, false));
    PuffBeside(*player.CursorInstance);
}

void FreePlayControl::RunIfNobodyBuilds() {
    // Before the set-up nobody has a cursor yet.
    if (PlayerQueue.empty()) return;
    if (std::ranges::none_of(QueuedPlayers(), IsBuilding)) tentativePhase = GamePhase::PLAY;
}

// Starting again

void FreePlayControl::RespawnTheDead() {
    for (const GamePlayer* player : LocalPlayers()) {
        if (!player->CharacterInstance || !AwaitsRespawn(*player->CharacterInstance)) continue;
        ResetLevelForLonePlayer();
        // While respawning is not allowed the character stays dead, and the next frame tries
        // again.
        if (AllowRespawn) StartRoutine(resetPlayerCharacter(player->CharacterInstance, true));
    }
}

void FreePlayControl::ResetLevelForLonePlayer() const {
    // With company the level is left as it is, so that one player's restart does not reset it
    // under the others.
    if (PlayerQueue.size() == 1) GameEventManager::SendEvent(LevelResetEvent{});
}

// Takes its own reference, because the routine outlives the call. The character can vanish during
// either wait and is therefore checked after both.
Routine FreePlayControl::resetPlayerCharacter(Ref<Character> character, bool sendEvent) {
    character->Disable(true);
    co_await NextFrame();
    if (!character || HasStopped()) co_return;

    LevelLayout->SpawnCharacter(*character, 0.0f);
    character->Enable(true);
    // Held for one frame after the character is enabled at its new place; the invincibility starts
    // when it is lifted.
    character->Waiting = true;
    co_await NextFrame();
    if (!character) co_return;

    character->Waiting = false;
    character->StartInvincibleTimer(RespawnInvincibility);
    SmokePool::Instance().SpawnSmoke(SmokeType::POOF, character->GetObject().Position(), RespawnPuffScale);
    if (sendEvent) GameEventManager::SendEvent(FreePlayCharacterRespawnEvent{character});
}

Routine FreePlayControl::waitForDance(int networkNumber) {
    const Ref<GamePlayer> player = FindQueuedPlayer(networkNumber);
    if (!player || !player->CharacterInstance) co_return;
    player->CharacterInstance->lockSuicide = true;
    // Real seconds, so the game speed does not stretch or shorten the dance. The player may leave
    // during it, hence the second check.
    co_await RealSeconds(DanceTime);
    if (!player || !player->CharacterInstance) co_return;

    StartRoutine(resetPlayerCharacter(player->CharacterInstance, true));
    player->CharacterInstance->lockSuicide = false;
    ResetLevelForLonePlayer();
}

void FreePlayControl::sendEndAnalytics() {
    if (HasAuthority()) {
        // `quits` includes the kicked, so the difference is those who left by themselves: 5 quits
        // with 2 kicks report 2 and 3.
        AnalyticEvent::MatchEndHostEvent(MatchGuid(), 0, kicks, quits - kicks, Time::SinceSceneLoad(), roundNumber,
                                         false);
    }
    AnalyticEvent::MatchEndClientEvent(MatchGuid(), ZoomCamera::GlobalCameraTime(), ZoomCamera::LocalCameraTime());
}

}  // namespace brambleton
