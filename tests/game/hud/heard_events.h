/*
 * Collects scoreboard events for tests: construction registers the object as a listener, and each
 * matching event is copied onto the vector it derives from, in order of arrival.
 */
#pragma once

#include <vector>

#include "engine/scene/objects/ref.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"

namespace brambleton {

/// Every scoreboard event sent while it lives.
struct HeardBoards : Tracked, IGameEventListener, std::vector<ScoreboardEvent> {
    HeardBoards() { GameEventManager::ChangeListener<ScoreboardEvent>(this, true); }
    void handleEvent(const GameEvent& event) override {
        if (const auto* board = event.As<ScoreboardEvent>()) push_back(*board);
    }
};

}  // namespace brambleton
