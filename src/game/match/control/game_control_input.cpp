/*
 * Turns input events into button state and decides who may pause the match or show the scores.
 * Each event first fixes the player it belongs to, and the later checks rely on that number. Most
 * events then just set flags, which stay set until ResetInput. A pause press goes further: if an
 * eligible local player is found, it sends an event to the game at once.
 */
#include <bit>

#include "engine/net/net.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/input/input_event.h"
#include "game/match/game_control.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"

namespace brambleton {
namespace {

/// 0 if the event is nobody's.
int FirstPlayerOf(const InputEvent& event) {
    // Bits 0 to 3 stand for local players 1 to 4 and the lowest set bit wins: 0b0110 has one
    // trailing zero and gives player 2.
    const unsigned players = event.PlayerBitMask & 0b1111;
    return players == 0 ? 0 : std::countr_zero(players) + 1;
}

bool IsFrom(const InputEvent& event, const GamePlayer& player) {
    // Local numbers start at 1, so player 3 is tested on bit 2. The positive check comes first
    // because shifting by a negative count is undefined.
    return player.localNumber > 0 && (event.PlayerBitMask >> (player.localNumber - 1) & 1) != 0;
}

// A player without a character is not out, and neither is a ghost, so PlayerCanShowScoreboard
// counts both as running.
bool IsOutOfTheRun(const GamePlayer& player) {
    const Character* character = player.CharacterInstance;
    return character && (character->Dead() || character->Dying()) && !character->isGhost;
}

}  // namespace

void GameControl::Button::Record(const InputEvent& event) {
    held = event.Valueb;
    // Only a change leaves an edge, so a repeated event refreshes held without adding another
    // press. A press and a release between two resets leave both flags set.
    if (event.Changed) (held ? down : up) = true;
}

void GameControl::ReceiveEvent(InputEvent& event) {
    inputPlayerNumber = FirstPlayerOf(event);
    switch (event.Key) {
        case InputKey::Inventory: return inventory.Record(event);
        case InputKey::Back: return back.Record(event);
        case InputKey::Pause: return ReceivePause(event);
        case InputKey::Accept:
            if (inputPlayerNumber != 0) accept.Record(event);
            return;
        case InputKey::Scoreboard:
            if (inputPlayerNumber == 0) return;
            // A release has a false Valueb and hides the scores without asking for permission. The
            // check for 0 above keeps the index from becoming -1.
            showScoreButtons[inputPlayerNumber - 1] = event.Valueb && PlayerCanShowScoreboard(inputPlayerNumber);
            return;
        default: return;
    }
}

void GameControl::ResetInput() {
    inputPlayerNumber = 0;
    // Only the edges are cleared. held keeps its value until the button's next event.
    for (Button* button : {&accept, &back, &inventory, &pause}) button->down = button->up = false;
    showScoreButtons.fill(false);
}

void GameControl::ReceivePause(const InputEvent& event) {
    pause.held = event.Valueb;
    if (!event.Changed) return;
    GameState& state = GameState::GetInstance();
    const bool accepted = pause.held && !state.Paused && pauseLimiter <= 0 && phase != GamePhase::START;
    (accepted ? pause.down : pause.up) = true;

    const GamePlayer* player = accepted ? FindPausingPlayer(event) : nullptr;
    if (!player || HasStopped()) return;
    // Online, the press toggles the player's own soft pause and leaves state.Paused alone. A
    // player without a character counts as not paused, so the event asks for a pause.
    if (LobbyManager::instance()->IsInOnlineGame()) {
        const bool isPaused = player->CharacterInstance && player->CharacterInstance->SoftPaused();
        GameEventManager::SendEvent(SoftPauseEvent{!isPaused, player->networkNumber, Net::IsHost()});
    } else {
        // OnUpdate counts this down in unscaled time, and until it reaches zero further presses
        // are refused.
        pauseLimiter = pauseLimitTimer;
        state.Paused = true;
        GameEventManager::SendEvent(PauseEvent{true, player->networkNumber});
    }
}

// Relies on inputPlayerNumber, so ReceiveEvent has to set it first. Without a hot seat, only that
// one number can match, while the hot seat branches test the whole mask of the event.
Ref<GamePlayer> GameControl::FindPausingPlayer(const InputEvent& event) const {
    std::vector<Ref<GamePlayer>> players = LocalPlayers();
    if (!GameState::GetInstance().UsingHotSeat) {
        std::erase_if(players, [&](const GamePlayer* player) { return player->localNumber != inputPlayerNumber; });
    } else if (phase == GamePhase::PLAY || phase == GamePhase::SUDDENDEATH) {
        // Only the one whose turn it is.
        return !players.empty() && IsFrom(event, *players.front()) ? players.front() : nullptr;
    } else {
        // Outside the placing phase this removes everyone, so nobody can pause there in hot seat.
        std::erase_if(players,
                      [&](const GamePlayer* player) { return phase != GamePhase::PLACE || !IsFrom(event, *player); });
    }
    return players.empty() ? nullptr : players.back();
}

/// Whoever is out may not cover the screen while someone on the same couch is still running.
bool GameControl::PlayerCanShowScoreboard(int localNumber) const {
    // With player 1 dead and player 2 running, player 1 is refused and player 2 is not. Once both
    // are out, either may look.
    const GameMode mode = GameSettings::GetInstance().GameMode();
    if (mode != GameMode::CREATIVE && mode != GameMode::PARTY) return true;

    bool askerIsOut = false;
    bool anyoneRuns = false;
    for (const GamePlayer* player : LocalPlayers()) {
        const bool isOut = IsOutOfTheRun(*player);
        anyoneRuns |= !isOut;
        askerIsOut |= isOut && player->localNumber == localNumber;
    }
    return !askerIsOut || !anyoneRuns;
}

}  // namespace brambleton
