/*
 * Plays the sudden death between players whose total has reached maxScore, and then the end of the
 * match. ToSuddenDeath puts the contenders back at the start, and DoSuddenDeath holds them,
 * releases them and counts down while WatchContenders looks for a winner or starts another round.
 * SetupEnd sends the winner to the peers, waitForWinnerSet presents the result once it has
 * arrived, and DoEnd leaves when the time is up. Only the authority sets nextPhase here; the peers
 * follow through the shared winner and countdown. Reports, debug text and clean-up come last.
 */
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/net/net_call.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "engine/system/text/enum_names.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/hud/banners/round_banners.h"
#include "game/hud/banners/win_message.h"
#include "game/hud/scoreboards/graph_score_board.h"
#include "game/hud/status/digital_clock.h"
#include "game/match/party_box/party_box.h"
#include "game/match/scoring/score_keeper.h"
#include "game/match/versus/versus_control.h"
#include "game/match/versus/versus_rules.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/pieces/goal_block.h"
#include "game/platform/analytic_event.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/effects/smoke_pool.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

constexpr float PuffScale = 0.5f;
constexpr float RespawnInvincibility = 1;  // Seconds.
constexpr float TieWinTime = 4;            // Seconds of the end phase after a tie.
constexpr float CrowdRadius = 10;          // Characters nearer the start than this may stand in the way.
constexpr float CharacterRadius = 0.33f;
// Used in two ways by MakeRoom: as the distance below which two positions count as the same spot,
// and as the extra gap left after a push.
constexpr float TooClose = 0.05f;
constexpr int RoomPasses = 3;

int TotalOf(GamePlayer* player) {
    return ScoreKeeper::Instance().GetPlayerTotal(player);
}

/// Where a character that has reached a goal stands to be looked at.
const std::vector<Ref<Object>>& ViewingPoints(const Level& level, const Character& character) {
    // If no goal block matches the character's last flag, the level's own spectator points are
    // used. Either list may be empty, so callers check before taking the first point. The returned
    // reference points into the goal or the level and lasts only as long as they do.
    const Ref<GoalBlock> goal = level.GetGoalBlockByID(character.LastFlagID);
    return goal ? goal->SpectatorPositions : level.SpectatorGoal;
}

// Splits off the whole minutes and pads the rest to two digits and two decimals: 125.5 seconds
// becomes "2:05.50".
std::string TimeText(float seconds) {
    const int minutes = static_cast<int>(seconds) / 60;
    return fmt::format("{}:{:05.2f}", minutes, seconds - static_cast<float>(minutes * 60));
}

}  // namespace

// Reaching the limit exactly is enough, and a null player is never a contender.
bool VersusControl::IsContender(GamePlayer* player) const {
    return player && TotalOf(player) >= maxScore();
}

// Entering the sudden death

void VersusControl::ToSuddenDeath() {
    GameControl::ToSuddenDeath();
    // A hot seat has its own timed form, so none of the shared set-up below applies to it. The
    // flag is cleared because no routine is started here to wait for characters.
    if (UsingHotSeat()) {
        ToTimedSuddenDeath();
        waitingForCharacters = false;
        return;
    }
    if (countdownTimer > 0 && digitalClockInstance) {
        digitalClockInstance->Show();
        digitalClockInstance->ShowSecondsAsTime(countdownTimer);
    }
    MainCamera->ForceShowAllPlayer(false);
    MainCamera->ClearTargets();

    for (GamePlayer* player : QueuedPlayers()) {
        Character* character = player->CharacterInstance;
        // Players below the limit sit this out. Each peer switches off only its own characters,
        // and the others are skipped without becoming camera targets.
        if (!IsContender(player)) {
            if (!player->IsLocalPlayer() || !character) continue;
            character->RemoveSuccess();
            character->Disable(true);
            continue;
        }
        if (!character) continue;
        // Each peer moves only the characters of its own players, but the waiting flag and the
        // camera target are set for every contender on every peer.
        if (player->IsLocalPlayer()) StartRoutine(resetPlayerCharacter(character));
        character->Waiting = true;
        MainCamera->AddTarget(*character);
    }
    // WatchContenders can call this method again when all contenders have died. Resetting the run
    // flag and the ready timer makes such a repeat show its message and hold the characters once
    // more.
    runStarted = false;
    Audio::Post("UI_InGame_SuddenDeathAnnounced", GetObject());
    readyTimer = 0;
    waitingForCharacters = true;
    StartRoutine(waitForCharacters());
}

// One frame of it

void VersusControl::DoSuddenDeath() {
    GameControl::DoSuddenDeath();
    GameIntensityLevel = 100;
    // Nothing moves on while the match is being left or while a score or turn message is still up.
    if (leavingMatch || scoreTimer > 0 || turnMessageTimer > 0) return;
    for (const GamePlayer* player : QueuedPlayers()) {
        // A single player who has not yet reached this phase holds everyone back, so that no peer
        // starts running early.
        if (player->InPhase == GamePhase::SUDDENDEATH) continue;
        Log::Info("Waiting for {} to enter sudden death", EnumName(player->PickedAnimal));
        return;
    }
    if (UsingHotSeat()) return DoTimedSuddenDeath();
    if (waitingForCharacters) return;

    const float frame = Time::UnscaledDelta();
    // For WaitTime seconds the message stays up and local characters are kept waiting. The first
    // frame after that releases them all and sets runStarted, so the release happens once per
    // round.
    if (readyTimer <= WaitTime) {
        readyTimer += frame;
        ShowSuddenDeathMessage(false);
        for (const GamePlayer* player : LocalPlayers()) {
            if (player->CharacterInstance) player->CharacterInstance->Waiting = true;
        }
    } else if (!runStarted) {
        if (suddenDeathMessageInstance) suddenDeathMessageInstance->Hide(false);
        if (lastTurnInstance) lastTurnInstance->Hide(false);
        const Modifiers& mods = Modifiers::GetInstance();
        for (const GamePlayer* player : QueuedPlayers()) {
            Character* character = player->CharacterInstance;
            if (!character) continue;
            character->Waiting = false;
            if (mods.PlayerPlayerCollisions() || mods.CharacterSizeMode >= 3) {
                character->StartInvincibleTimer(mods.PlayerCollisionsStartInvincibilityTime);
            }
        }
        ActivateBlocks();
        Audio::Post("UI_InGame_Go", GetObject());
        runStarted = true;
    }

    // Each peer counts down by its own frame times. When the authority reaches zero it sends that
    // value to the others and ends the match, returning before WatchContenders can pick a winner
    // in the same frame. Other peers stop at zero and wait for the phase to change.
    if (countdownTimer > 0) {
        countdownTimer -= frame;
        if (countdownTimer <= 0) {
            countdownTimer = 0;
            if (HasAuthority()) {
                RpcSetCountdown(0);
                if (digitalClockInstance) digitalClockInstance->ShowSecondsAsTime(0);
                nextPhase = GamePhase::END;
                return;
            }
        }
        if (digitalClockInstance) digitalClockInstance->ShowSecondsAsTime(countdownTimer);
    }
    WatchContenders();
}

// Counts contenders and their dead afresh each frame, then decides: a contender who has succeeded
// wins, a sole contender wins without having to finish, and if all of them are dead the round
// starts over.
void VersusControl::WatchContenders() {
    int contenders = 0;
    int dead = 0;
    bool found = false;
    Ref<GamePlayer> lastContender;
    for (const Ref<GamePlayer>& player : QueuedPlayers()) {
        if (!IsContender(player)) continue;
        ++contenders;
        lastContender = player;
        Character* character = player->CharacterInstance;
        // A contender with a missing or disabled character still counts as a contender but not as
        // dead, so the round does not restart on their account.
        if (!character || !character->Enabled()) continue;
        // Once a winner is found, contenders later in the queue are only set to waiting. If two
        // have succeeded in the same frame, the one earlier in the queue wins.
        if (found) {
            character->Waiting = true;
        } else if (character->Success()) {
            Log::Info("there's a winner: {}", EnumName(player->PickedAnimal));
            winner = player;
            // This can run again in later frames before the phase changes, so the flag keeps the
            // bonus to a single point.
            if (!std::exchange(winnerBonusGiven, true)) ScoreKeeper::Instance().AddPointsDirectly(player, 1);
            if (HasAuthority()) nextPhase = GamePhase::END;
            found = true;
        } else if (character->Dead()) {
            ++dead;
            if (player->IsLocalPlayer() && AllowRespawn && character->LocallyDead) {
                StartRoutine(resetPlayerCharacter(character));
            }
        }
    }

    if (contenders == 0) {
        // Nobody is left to win: leave once, and stop here for good.
        leavingMatch = true;
        fadeToLobby();
        return;
    }
    if (contenders == 1) {
        Log::Info("there's a winner: {}", EnumName(lastContender->PickedAnimal));
        winner = lastContender;
        if (HasAuthority()) nextPhase = GamePhase::END;
    }
    // A lone contender who has died has just set nextPhase to END, and the last test keeps that
    // from being undone by a new round. Deaths from before the release are ignored because
    // runStarted is still false.
    if (HasAuthority() && runStarted && contenders == dead && nextPhase != GamePhase::END) ToSuddenDeath();
}

// Starting again at the start

Routine VersusControl::resetPlayerCharacter(Ref<Character> character) {
    // The character is moved while disabled, and the smoke comes last so that it appears at the
    // new position.
    if (!character) co_return;
    const Vec3 position = RoomAtTheStart(*character);
    character->Disable(false);
    character->PositionCharacter(position, false);
    character->Enable(true);
    character->StartInvincibleTimer(RespawnInvincibility);
    SmokePool::Instance().SpawnSmoke(SmokeType::POOF, character->GetObject().Position(), PuffScale);
}

Vec3 VersusControl::RoomAtTheStart(const Character& character) const {
    const Vec3 start = LevelLayout->GetSpawnPosition(0);
    const Modifiers& mods = Modifiers::GetInstance();
    // If characters pass through each other, there is no need to look for room and the exact start
    // will do.
    if (!mods.PlayerPlayerCollisions()) return start;
    std::vector<Vec3> crowd;
    for (const GamePlayer* player : QueuedPlayers()) {
        const Character* other = player->CharacterInstance;
        // The character itself is left out, or it would be pushed away from its own old position.
        if (other && other != &character) crowd.push_back(other->GetObject().Position());
    }
    return VersusRules::MakeRoom(start, crowd, mods.CharacterScale(), Random());
}

// Starts at the spawn point and pushes the position away from each nearby character in turn until
// a full pass changes nothing. Only characters within CrowdRadius of the start are looked at.
Vec3 VersusRules::MakeRoom(Vec3 start, const std::vector<Vec3>& crowd, float characterScale, RandomSource& random) {
    std::vector<Vec3> near;
    for (const Vec3& at : crowd) {
        if (glm::distance(at, start) < CrowdRadius) near.push_back(at);
    }
    const float overlap = 2 * CharacterRadius * characterScale;
    // One step ends just outside the overlap, so a character already dealt with does not trigger
    // another push. At scale 1 the overlap is 0.66 and the step 0.71.
    const float step = overlap + TooClose;
    Vec3 position = start;
    bool again = !near.empty();
    // A push away from one character can lead into another, so any move asks for a further pass.
    // The number of passes is limited, and the position reached by then is returned even if it is
    // still crowded.
    for (int pass = 0; again && pass < RoomPasses; ++pass) {
        again = false;
        for (const Vec3& at : near) {
            const float distance = glm::distance(at, position);
            if (distance < TooClose) {
                // Two positions this close give no usable direction, so one is drawn. Its height
                // part is fixed at 1 and the sideways part is at most 1, so the push always goes
                // upwards by at least 45 degrees.
                Vec3 direction{random.Range(-1.0f, 1.0f), 1, 0};
                const float length = glm::length(direction);
                direction = length > 1e-5f ? direction / length : Vec3{};
                position += step * direction;
                again = true;
            } else if (distance < overlap) {
                // Sets the position at one step from the other character along the line between
                // them: at a distance of 0.3 and scale 1 it moves 0.41 further away. The branch
                // above has ruled out a distance near zero, so the division holds.
                position = at + step * (at - position) / distance;
                again = true;
            }
        }
        // Being pushed by someone higher up can lead below the spawn height. Lifting the position
        // again may bring it back into an overlap, hence another pass.
        if (position.y < start.y) {
            position.y = start.y;
            again = true;
        }
    }
    return position;
}

// The end of the match

void VersusControl::SetupEnd() {
    GameControl::SetupEnd();
    MainCamera->ClearTargets();
    GameResultsEvent results;
    for (const Ref<GamePlayer>& player : QueuedPlayers()) {
        results.PlayerScores[player.Get()] = TotalOf(player);
        const Character* character = player->CharacterInstance;
        // A winner from the sudden death is kept. Otherwise the first queued player whose
        // character has succeeded is taken, and if there is none the winner stays null, which
        // means a tie.
        if (!winner && character && character->Success()) winner = player;
    }
    GameEventManager::SendEvent(results);
    if (HasAuthority()) RpcSetWinner(winner ? &winner->GetObject() : nullptr);
    StartRoutine(waitForWinnerSet());
}

void VersusControl::RpcSetWinner(Object* winnerObject) {
    REMOTE_CALL(RpcSetWinner, winnerObject);
    winner = winnerObject ? winnerObject->Find<GamePlayer>() : nullptr;
    // Set for a tie as well, since a null winner alone could not be told apart from a result that
    // has not arrived yet.
    winnerSet = true;
}

// Presents the result on each peer once the winner is known: it moves the winning character to a
// viewing point and turns the camera to it, or shows the tie. Wins and achievements are reported
// by the authority alone.
Routine VersusControl::waitForWinnerSet() {
    while (!winnerSet) co_await NextFrame();
    Character* character = winner ? winner->CharacterInstance.Get() : nullptr;
    if (character) {
        Log::Info("{}  WINS", EnumName(character->CharacterSprite));
        const std::vector<Ref<Object>>& points = ViewingPoints(*LevelLayout, *character);
        Object* viewpoint = points.empty() ? nullptr : points.front().Get();
        if (viewpoint) character->PositionCharacter(viewpoint->Position(), false);
        character->Enable(true);
        if (HasAuthority()) {
            RpcIncrementCharacterWins(static_cast<int>(character->CharacterSprite));
            if (!ScoreKeeper::Instance().SpecialPointCheck(*winner)) RpcBackToBasicAchievement(winner->networkNumber);
        }
        if (viewpoint) MainCamera->AddTarget(*viewpoint);
        MainCamera->AddTarget(*character);
        character->Ready = true;
        if (winMessageInstance) {
            winMessageInstance->SetWinnerNameSprite(character->LocalizedNameWinMessage(), character->CharacterSprite,
                                                    winner->IsWearingSkin());
        }
        lastRoundsMode = false;
    } else {
        Log::Info("Tie game!");
        if (LevelLayout->Goal) MainCamera->AddTarget(*LevelLayout->Goal);
        if (HasAuthority()) {
            WinTime = TieWinTime;
            RpcShowLastTurnMessage(-1);
        }
    }
    Audio::Post("UI_InGame_VictoryScreen_ZoomIn", GetObject());
    Audio::Post("MUS_Victory", GetObject());
}

// Shows the win message only after the scoreboard has finished drawing, then leaves once winTimer
// passes WinTime.
void VersusControl::DoEnd() {
    GameControl::DoEnd();
    if (winnerSet && winner && !(graphScoreBoardInstance && graphScoreBoardInstance->DrawingScore)) {
        if (winMessageInstance) winMessageInstance->Show();
    }
    winTimer += Time::UnscaledDelta();
    // The time is tested first, so leavingMatch is set only when time is up. If it was already
    // set, by an earlier frame or by WatchContenders finding no contenders, the fade is not
    // started a second time.
    if (winTimer <= WinTime || std::exchange(leavingMatch, true)) return;
    PrepareToLeave();
    fadeToLobby();
    if (HasAuthority()) nextPhase = GamePhase::WAIT;
}

void VersusControl::RpcSetCountdown(float time) {
    REMOTE_CALL(RpcSetCountdown, time);
    countdownTimer = time;
}

// Reports

void VersusControl::sendEndAnalytics() {
    GameControl::sendEndAnalytics();
    // Starting from the score limit keeps the reported gap from going negative: with a limit of
    // 100 and totals of 120, 70 and 40 it is 60, and it is 0 if everyone has reached the limit.
    int lowest = maxScore();
    std::vector<int> totals;
    for (GamePlayer* player : QueuedPlayers()) {
        totals.push_back(TotalOf(player));
        lowest = std::min(lowest, totals.back());
    }
    std::ranges::sort(totals);
    for (const Player* local : PlayerManager::GetInstance().Players()) {
        if (!local || !local->AssociatedGamePlayer()) continue;
        const int score = TotalOf(local->AssociatedGamePlayer());
        const int place = static_cast<int>(std::ranges::find(totals, score) - totals.begin());
        const LobbyPlayer* lobbyPlayer = local->AssociatedLobbyPlayer();
        // A player without a lobby entry is still reported, with zeros for the skill values.
        AnalyticEvent::PlayerRankingEvent(MatchGuid(), place, score, lobbyPlayer ? lobbyPlayer->SkillMean : 0,
                                          lobbyPlayer ? lobbyPlayer->SkillStdDev : 0);
    }
    if (HasAuthority()) {
        AnalyticEvent::MatchEndHostEvent(MatchGuid(), maxScore() - lowest, kicks, quits - kicks, Time::SinceSceneLoad(),
                                         roundNumber, winner != nullptr);
    }
    AnalyticEvent::MatchEndClientEvent(MatchGuid(), ZoomCamera::GlobalCameraTime(), ZoomCamera::LocalCameraTime());
}

void VersusControl::DrawDebug() {
    GameControl::DrawDebug();
    const GameSettings& rules = GameSettings::GetInstance();
    // Time left has a meaning only under a time limit, so other limit types show zero.
    const float left =
        rules.GameLimitType() == GameLimitType::TIME ? static_cast<float>(rules.MaxTime()) - levelTimer : 0;
    DrawDebugText(
        fmt::format("Time: {} ({} left)", TimeText(std::max(levelTimer, 0.0f)), TimeText(std::max(left, 0.0f))));
    if (!DebugPartyBox) return;
    for (const std::string& line : partyboxDebugInfo) DrawDebugText(line);
}

void VersusControl::ShowSuddenDeathMessage(bool isTimer) {
    if (!suddenDeathMessageInstance) return;
    suddenDeathMessageInstance->IsTimer = isTimer;
    suddenDeathMessageInstance->Show();
}

// Banners that were never created are null here, so each one goes through the checked destroy.
void VersusControl::CleanUpSceneForLoad() {
    GameControl::CleanUpSceneForLoad();
    CheckNullAndDestroy(graphScoreBoardInstance.Get());
    CheckNullAndDestroy(readyMessageInstance.Get());
    CheckNullAndDestroy(suddenDeathMessageInstance.Get());
    CheckNullAndDestroy(placementEndingMessageInstance.Get());
    CheckNullAndDestroy(winMessageInstance.Get());
    CheckNullAndDestroy(digitalClockInstance.Get());
    CheckNullAndDestroy(lastTurnInstance.Get());
    CheckNullAndDestroy(scorecardMessageInstance.Get());
    CheckNullAndDestroy(suicideNoteInstance.Get());
    CheckNullAndDestroy(partyBoxInstance.Get());
}

}  // namespace brambleton
