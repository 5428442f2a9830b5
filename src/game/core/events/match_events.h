#pragma once

#include <string>

#include "engine/system/containers.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/levels/level_name.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/game_phase.h"

/// The flow of a match. Player numbers are network numbers.
namespace brambleton {

class Character;
class GamePlayer;

/// The round controller of a new match has started in the level.
struct NewMatchEvent {
    brambleton::GameMode GameMode{};
    LevelName Level{};
    std::string LevelCode;  ///< Empty unless the level is a shared one.
};

/// Every player has arrived and the first placement begins.
struct GameStartEvent {
    brambleton::GameMode GameMode{};
    LevelName Level{};
    std::string LevelCode;
};

struct StartPhaseEvent {
    GamePhase Phase{};
};

struct EndPhaseEvent {
    GamePhase Phase{};
};

/// A run starts again: scenery, pieces, coins and projectiles return to how they began.
struct LevelResetEvent {};

/// Something covers the start zone, or has freed it again.
struct HoldRespawnEvent {
    bool Hold = false;
};

struct ScoreboardEvent {
    bool Showing = false;
    bool AfterTally = false;
};

/// The pieces have switched to their run colliders, so the placement checkers can rest.
struct TurnOffCheckColliders {};

struct PlayersDoneRunning {};

struct RoundCompleteEvent {
    bool PointsAwarded = false;
};

/// The versus scoreboard is shown between two rounds.
struct OnlineMidMatchEvent {};

struct GameEndEvent {
    brambleton::GameMode GameMode{};
    brambleton::LevelName LevelName{};
    bool Online = false;
    bool GameCompleted = false;  ///< False if it was left early.
    int RoundsPlayed = 0;
};

/// The final scores of a versus match.
struct GameResultsEvent {
    OrderedMap<GamePlayer*, int> PlayerScores;
};

/// An offline game pauses or resumes. The sender also sets `GameState::Paused`.
struct PauseEvent {
    bool Paused = false;
    int PlayerNumber = 0;
};

/// Online the game runs on, and only this player pauses.
struct SoftPauseEvent {
    bool SoftPaused = false;
    int PlayerNumber = 0;
    bool HostPausing = false;
};

/// A free-play player goes back to building (`PLACE`) or starts to run (`PLAY`).
struct FreePlayPlayerSwitchEvent {
    int NetworkNumber = 0;
    GamePhase Phase{};
};

struct FreePlayCharacterRespawnEvent {
    Character* character = nullptr;
};

}  // namespace brambleton
