/*
 * Decides which pieces a round offers and gets them to the players, either through the party box
 * or dealt out directly. The host counts how the last run ended and turns that, the losing streak
 * and the level's density into a selection mode, extra pieces, bombs and coins. showPartyBox then
 * opens the box, while ForceSelectRandomBlocks picks a piece for each queued player, sends it by
 * remote call and waits for reports before the cursors come out. Counters of deals and cursor
 * setups end a wait that a newer one has overtaken.
 */
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "engine/system/text/enum_names.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pickable_block.h"
#include "game/cursors/piece_placement_cursor.h"
#include "game/hud/banners/round_banners.h"
#include "game/match/party_box/party_box.h"
#include "game/match/versus/versus_control.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/level.h"
#include "game/twitch/twitch_chat_controller.h"
#include "game/twitch/voting/twitch_chat_client_state.h"

namespace brambleton {
namespace {

/// A piece that the viewers chose, forced on a player, makes that player one whose placing the host reports.
void NoteVotedPieceHolder(int networkNumber) {
    TwitchChatController* twitch = TwitchChatController::Instance();
    TwitchChatClientState* state = twitch ? twitch->twitchChatClientState.Get() : nullptr;
    // The list is kept only where there is authority over it, and a number is entered once,
    // however many voted pieces that player gets.
    if (!state || !state->HasAuthority() || Contains(state->playersWithTwitchItem, networkNumber)) return;
    state->playersWithTwitchItem.push_back(networkNumber);
}

using Mode = PartyBox::BlockSelectionMode;

/// Three pieces more, or fewer, than usual; never fewer than none.
int RandomExtraPieces() {
    // Negative draws are lifted to 0, so -2, -1 and 0 all mean no extra piece.
    return std::max(0, Random().Range(-2, 3));
}

bool KilledByTheLevel(DeathKind lastDeath) {
    return lastDeath == DeathKind::Falling || lastDeath == DeathKind::World || lastDeath == DeathKind::Drowning;
}

}  // namespace

// Prepares a round of picking. Clock, warning and the one placement per player are set wherever
// this is called; what follows the authority check is the host's. With doChoosePieces false the
// box is not filled, yet its mode is set for the pieces that ForceSelectRandomBlocks draws.
void VersusControl::SetupPartyBoxForRound(bool doChoosePieces) {
    const GameSettings& settings = GameSettings::GetInstance();
    MainCamera->ForceShowAllPlayer(false);
    showingPlacementWarning = false;
    if (placementEndingMessageInstance) placementEndingMessageInstance->Hide(false);
    // Three seconds longer than the placing itself; SetupPlacementCursors sets the clock anew when
    // the picking is over.
    SetPlacementClock(settings.PlaceTime + 3);
    placeStarted = false;
    for (const GamePlayer* player : QueuedPlayers()) {
        if (int* left = PlacementsOf(player->networkNumber)) *left = 1;
    }
    if (!HasAuthority() || !partyBoxInstance) return;

    brambleton::PartyBox& box = *partyBoxInstance;
    const int players = Count(QueuedPlayers());
    if (DebugPartyBox) partyboxDebugInfo.clear();
    // Has to come first: the streak, the bombs and the aimed difficulty below read these counts.
    CountLastRun();
    int bombs = 0;
    int coins = 0;
    int extra = 0;

    // This branch skips the rest, so no bombs or coins are forced and loseStreak keeps its value.
    // With 3 players and 2 extra pieces the box is asked for 6.
    if (settings.competitiveRandomizer) {
        extra = RandomExtraPieces();
        box.blockSelectionMode = Mode::TrueRandom;
        if (doChoosePieces) box.ChoosePieces(players + extra + 1);
        return;
    }

    AddPartyBoxDebugLine(fmt::format("Partybox Debug Info: Round ={} Box = {}", roundNumber, IsSecondBox ? 2 : 1));
    // Counted at the round's first box only, or a round with two boxes would add two losses. A
    // winner in the last run, or a round number below 2, sets it to 0.
    if (!IsSecondBox) loseStreak = winners > 0 || roundNumber < 2 ? 0 : loseStreak + 1;

    // The opening box is the one case here that adds no RandomExtraPieces.
    if (roundNumber == 1 && !IsSecondBox) {
        box.blockSelectionMode = Mode::ForceStartMostlyPlatforms;
        AddPartyBoxDebugLine("First Round box!  Should be lots of platforms and random other things.");
    } else {
        if (loseStreak < MaxLoseStreak || IsSecondBox) {
            // The threshold halves with each lost round: a draw above 0.5 adds a bomb after one
            // loss, a draw above 0.25 after two, so the bomb grows likelier.
            if (!IsSecondBox && loseStreak > 0 && Random().Value() > std::pow(2.0f, -loseStreak)) {
                ++bombs;
                AddPartyBoxDebugLine("Extra Bombs cause lose streak is starting.");
            }
            // A level this empty gets platforms however the last run went, and a bomb added just
            // above is taken back, since bombs would clear away still more.
            if (!IsSecondBox && levelDensity <= LevelLayout->MinDensity) {
                box.blockSelectionMode = Mode::ForcePlatforms;
                bombs = 0;
                AddPartyBoxDebugLine("Level is too empty.  Add some platforms. Remove extra bombs");
            } else {
                AimPartyBoxAtLastRun(box, players);
            }
        } else {
            // The streak has reached MaxLoseStreak, so the box helps according to what stopped the
            // players: several bombs when blocks account for all of them, one bomb when the level
            // itself does, and a random number with more choice when the reasons are mixed.
            box.blockSelectionMode = Mode::ForcePlatforms;
            if (blockDeaths == players) {
                // A lone player would have a range of no numbers here: two bombs, as for two players.
                bombs += players > 2 ? Random().Range(2, players) : 2;
                extra += 1;
                AddPartyBoxDebugLine("Blocks are killing everbody, you will get some bombs to destory stuff with. ");
            } else if (worldDeaths == players) {
                bombs += 1;
                AddPartyBoxDebugLine("Probably not enough blocks in the world to get through. ");
            } else {
                bombs += Random().Range(0, players);
                extra += 2;
                AddPartyBoxDebugLine("Lose streak, but mixed reasons. Chance of bombs. Give players more choice.");
            }
            // Steps back by two rather than to zero, so this help returns after two more lost
            // rounds: with a MaxLoseStreak of 4 the streak falls to 2, then climbs over 3 to 4
            // again.
            loseStreak = MaxLoseStreak - 2;
        }
        extra += RandomExtraPieces();
    }

    if (players == 2) {
        if (Random().Value() < settings.twoPlayerCoinProbability) {
            ++coins;
            AddPartyBoxDebugLine("Adding random coin for 2 players");
        }
        ++extra;
        AddPartyBoxDebugLine("Adding extra block for 2 players");
    }

    const std::vector<Ref<Placeable>> forced = box.GenerateAdditionalPieces(bombs, coins);
    // The box may return fewer pieces than asked for, and extra ones make up the number: with 2
    // bombs and 1 coin wanted and 1 piece returned, extra grows by 2.
    if (const int shortfall = bombs + coins - Count(forced); shortfall > 0) {
        extra += shortfall;
        AddPartyBoxDebugLine("Filter required extra blocks be generated instead of bombs or coins ");
    }
    AddPartyBoxDebugLine("PartyBox Mode: " + std::string(EnumName(box.blockSelectionMode)));
    // One piece beyond players and extras, so that even the last to pick has a choice: 4 players
    // with 1 extra ask for 6.
    if (doChoosePieces) box.ChoosePieces(players + extra + 1, forced);
}

void VersusControl::AimPartyBoxAtLastRun(brambleton::PartyBox& box, int players) {
    const float blockTerm = blockDifficultyWeight * nonzeroAverageChallenge;
    // Winners are set off against the dead, so this term can go negative: 3 deaths and 1 winner
    // among 4 players give half the weight, 4 winners give minus the whole weight.
    const float deathTerm =
        deathDifficultyWeight * static_cast<float>(blockDeaths + worldDeaths - winners) / static_cast<float>(players);
    // The divisor is at least 1, so a MaxLoseStreak of 0 does not divide by zero.
    const float streakTerm =
        deathDifficultyWeight * static_cast<float>(loseStreak) / static_cast<float>(std::max(1, MaxLoseStreak));
    const float total = blockTerm + deathTerm + streakTerm;
    // ComputeGameIntensity reads this too and raises the intensity as it falls.
    CurrenTargetDifficulty = 1 - std::clamp(total, 0.0f, 1.0f);
    // Comes to 1 for a level at MinDensity or below and falls as the level fills up. The tiny
    // floor keeps a MaxDensity of 0 from becoming the divisor.
    const float density =
        1 - std::clamp((levelDensity - LevelLayout->MinDensity) / std::max(LevelLayout->MaxDensity, 1e-6f), 0.0f, 1.0f);
    box.blockSelectionMode = Mode::Random;
    box.Density = density;
    box.Difficulty = CurrenTargetDifficulty;
    AddPartyBoxDebugLine("Block + Death + LoseStreak = Inv Total Diff ");
    AddPartyBoxDebugLine(
        fmt::format("{:.2f}+{:.2f}+{:.2f}={:.2f}", blockTerm, deathTerm, streakTerm, CurrenTargetDifficulty));
    AddPartyBoxDebugLine(fmt::format("Target Density: {:.2f}", density));
}

// Sorts each queued player into exactly one of three counts, so a count equal to the number of
// players means the same fate for all. Whatever is neither a win nor one of the level's own deaths
// goes to blockDeaths, including DeathKind::None and a player without a character.
void VersusControl::CountLastRun() {
    blockDeaths = worldDeaths = winners = 0;
    for (const GamePlayer* player : QueuedPlayers()) {
        const DeathKind lastDeath =
            player->CharacterInstance ? player->CharacterInstance->LastDeath.kind : DeathKind::None;
        if (lastDeath == DeathKind::Won) {
            ++winners;
        } else if (KilledByTheLevel(lastDeath)) {
            ++worldDeaths;
        } else {
            ++blockDeaths;
        }
    }
}

void VersusControl::AddPartyBoxDebugLine(std::string line) {
    if (DebugPartyBox) partyboxDebugInfo.push_back(std::move(line));
}

// The box

void VersusControl::showPartyBox() {
    // Clears the mark set in DoPlaceMode, which asks for no further box while it stands.
    boxRequested = false;
    // The box is filled before it opens; without authority the setup stops short of choosing
    // pieces.
    SetupPartyBoxForRound(true);
    if (partyBoxInstance) partyBoxInstance->ShowBox(IsSecondBox);
}

void VersusControl::RpcShowPartyBox() {
    REMOTE_CALL(RpcShowPartyBox);
    showPartyBox();
}

// Dealing without the box

void VersusControl::ForceSelectRandomBlocks() {
    // Sets the box's mode before the weights are computed and the pieces drawn below.
    SetupPartyBoxForRound(false);
    if (!HasAuthority() || !partyBoxInstance) return;

    partyBoxInstance->ComputeEffectiveBlockWeights();
    // Emptied before the spawn calls go out: reports from an earlier deal must not count, and an
    // early report from this one must not be wiped.
    forcedPieceSpawns.clear();
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    // The players whose reports the host will wait for. A failed deal is left out and noted in
    // anyDealtNothing instead.
    std::set<int> dealtTo;
    bool anyDealtNothing = false;

    // What the audience chose goes first, one piece to each player in turn; the rest is drawn.
    const std::vector<Ref<PickableBlock>> voted = partyBoxInstance->TakeTwitchSelectedItems();
    auto nextVoted = voted.begin();
    for (const GamePlayer* player : QueuedPlayers()) {
        const int number = player->networkNumber;
        // Two voted pieces among three players go to the first two in the queue, and the third
        // gets a drawn one. Voted pieces beyond the number of players are not dealt here.
        const bool isTwitchItem = nextVoted != voted.end();
        const Ref<PickableBlock> pickable = isTwitchItem ? *nextVoted++ : partyBoxInstance->SelectRandomPiece();
        const Placeable* piece = pickable ? pickable->placeableTemplate.Get().Get() : nullptr;
        if (!piece) {
            Log::Error("Error finding forced piece to spawn");
            anyDealtNothing = true;
            continue;
        }
        // A piece with a FilterOverride is sent as two numbers, the index of its base piece and
        // its own index as a variant, from which the receiving side looks it up again.
        if (!piece->FilterOverride.empty()) {
            const Placeable& base = *piece->FilterOverride.front();
            const int baseIndex = catalogue.GetIndexForPlaceable(base.Name);
            const int variantIndex = catalogue.FindVariantIndex(*piece);
            Log::Warning("DEBUG: Party Box Auto-Pick> Spawning a {} (variant: {}) for player {}", base.Name,
                         piece->Name, number);
            RpcForceSpawnVariantPiece(number, baseIndex, variantIndex, isTwitchItem);
            // The call goes out even with a bad index, but the host does not wait for that player.
            if (baseIndex < 0 || variantIndex < 0) {
                anyDealtNothing = true;
            } else {
                dealtTo.insert(number);
            }
            continue;
        }
        const int index = catalogue.GetIndexForPlaceable(piece->Name);
        if (index < 0) {
            Log::Error("Error finding forced piece to spawn");
            anyDealtNothing = true;
            continue;
        }
        Log::Warning(" DEBUG: Party Box Auto-Pick> Spawning a {} for player {}", piece->Name, number);
        RpcForceSpawnPiece(number, index, isTwitchItem);
        dealtTo.insert(number);
    }
    // The set is moved into the routine, which goes on after this call has returned.
    StartRoutine(HostWaitToSetupPlacementCursors(std::move(dealtTo), anyDealtNothing));
}

Routine VersusControl::DelayRpcForceSelectRandomBlocks() {
    // DoPlaceMode has set up the round before starting this, so the clock and the placements are
    // already in order during the pause.
    co_await Seconds(1);
    RpcForceSelectRandomBlocks();
}

void VersusControl::RpcForceSelectRandomBlocks() {
    REMOTE_CALL(RpcForceSelectRandomBlocks);
    ForceSelectRandomBlocks();
}

void VersusControl::RpcForceSpawnPiece(int networkNumber, int pickableIndex, bool isTwitchItem) {
    REMOTE_CALL(RpcForceSpawnPiece, networkNumber, pickableIndex, isTwitchItem);
    if (isTwitchItem) NoteVotedPieceHolder(networkNumber);
    if (const Ref<PickableBlock> pickable = PlaceableMetadataList::Instance()->GetPickableByIndex(pickableIndex)) {
        GameEventManager::SendEvent(PickBlockEvent{networkNumber, pickable, nullptr});
    } else {
        Log::Error("Error finding forced piece to spawn");
    }
    // Reported even when the piece was not found, or the host would wait for this player as long
    // as the phase lasts.
    SignalForcedPieceSpawned(networkNumber);
}

void VersusControl::RpcForceSpawnVariantPiece(int networkNumber, int basePickableIndex, int variantIndex,
                                              bool isTwitchItem) {
    REMOTE_CALL(RpcForceSpawnVariantPiece, networkNumber, basePickableIndex, variantIndex, isTwitchItem);
    if (isTwitchItem) NoteVotedPieceHolder(networkNumber);
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    const Ref<PickableBlock> base = catalogue.GetPickableByIndex(basePickableIndex);
    // The variant is looked up through its base, so a missing base ends in the same error below.
    const Ref<PickableBlock> variant =
        base ? catalogue.GetPickableForVariantIndex(base->placeableTemplate.Get(), variantIndex) : nullptr;
    if (variant) {
        GameEventManager::SendEvent(PickBlockEvent{networkNumber, variant, nullptr});
    } else {
        Log::Error("Error force-spawning variant piece for player {}", networkNumber);
    }
    SignalForcedPieceSpawned(networkNumber);
}

void VersusControl::SignalForcedPieceSpawned(int networkNumber) const {
    const GamePlayer* player = FindQueuedPlayer(networkNumber);
    // Only where the player is local is a report sent, so the other machines stay silent and the
    // host does not hear of the same piece from each of them.
    if (!player || !player->IsLocalPlayer()) return;
    MsgForcedPieceSpawned message;
    message.playerNumber = networkNumber;
    Net::SendToHost(message);
}

void VersusControl::OnForcedPieceSpawned(int networkNumber) {
    // Kept as a set, so a repeated report changes nothing.
    forcedPieceSpawns.insert(networkNumber);
}

// Holds the cursors back until the players in dealtTo have reported. The set is taken by value
// because the routine resumes after its caller has returned; the lambda's reference then points
// into the routine's own copy.
Routine VersusControl::HostWaitToSetupPlacementCursors(std::set<int> dealtTo, bool anyDealtNothing) {
    // A deal takes a new number here. If the number has changed after a frame's wait, a later deal
    // has taken over and this routine ends without bringing out cursors.
    const int deal = ++forcedPieceDeal;
    const auto stillAwaited = [&] {
        // A player who has left the queue is no longer waited for, so a departure does not block
        // the round.
        return std::ranges::any_of(
            dealtTo, [this](int number) { return FindQueuedPlayer(number) && !forcedPieceSpawns.contains(number); });
    };
    while (stillAwaited()) {
        co_await NextFrame();
        if (deal != forcedPieceDeal || Phase() != GamePhase::PLACE) co_return;
    }
    // A player dealt nothing skips the placement as soon as the cursors come out, instead of holding everyone.
    RpcSetupPlacementCursors(!anyDealtNothing);
}

Routine VersusControl::WaitForForcedPiecesAndSetupCursors() {
    // SetupPlacementCursors raises cursorSetupRound, so a setup done without waiting ends this
    // wait.
    const int setup = cursorSetupRound;
    const auto holdsItsPiece = [](const GamePlayer* player) {
        if (!player->CursorInstance) return true;
        const auto* cursor = player->CursorInstance.As<PiecePlacementCursor>().Get();
        // A piece already placed does not count, since it is not the one just dealt. A player
        // without a cursor was passed as ready above.
        return cursor && cursor->Piece() && !cursor->Piece()->Placed();
    };
    // Asks the lobby's tracker rather than the queue, the same list that SetupPlacementCursors
    // goes through.
    while (!std::ranges::all_of(LobbyManager::instance()->PlayerTracker->GetGamePlayers(), holdsItsPiece)) {
        co_await NextFrame();
        if (setup != cursorSetupRound || Phase() != GamePhase::PLACE) co_return;
    }
    SetupPlacementCursors();
}

}  // namespace brambleton
