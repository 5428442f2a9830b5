/*
 * Listens for phase changes and, on those that call for a new start, applies the setup at
 * phaseCounter, hides the others and moves the counter on. The counter names the setup to come,
 * not the one in use.
 */
#include "game/scenery/starts/level_start_switcher.h"

#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/scenery/starts/level_start_info.h"
#include "game/stage/level.h"

namespace brambleton {

REGISTER_COMPONENT(LevelStartSwitcher);

void LevelStartSwitcher::Describe(Fields& fields) {
    fields.Optional("levelStarts", levelStarts);
}

void LevelStartSwitcher::OnStart() {
    GameEventManager::ChangeListener<StartPhaseEvent>(this, true);
    currentLevel = Find<Level>();
    // The counter stays at 0 here, so the first change applies the first setup again. With three
    // starts, the changes apply 0, 1, 2 and then 0.
    if (!levelStarts.empty() && levelStarts.front() && currentLevel) levelStarts.front()->ApplyToLevel(*currentLevel);
}

void LevelStartSwitcher::OnDestroy() {
    GameEventManager::ChangeListener<StartPhaseEvent>(this, false);
}

void LevelStartSwitcher::handleEvent(const GameEvent& event) {
    const auto* start = event.As<StartPhaseEvent>();
    if (!start) return;
    const bool challengeRun =
        start->Phase == GamePhase::START && GameSettings::GetInstance().GameMode() == GameMode::CHALLENGE;
    if (challengeRun || start->Phase == GamePhase::PLACE || start->Phase == GamePhase::SUDDENDEATH) {
        OnSequenceChange();
    }
}

void LevelStartSwitcher::OnSequenceChange() {
    Log::Warning("MULTIPLE STARTS: Changing to Start Position {}", phaseCounter + 1);
    for (int i = 0; i < static_cast<int>(levelStarts.size()); ++i) {
        const Ref<LevelStartInfo>& setup = levelStarts[i];
        // If the setup whose turn it is is empty, the other signs still go dark, the level keeps
        // its old places and the counter moves on.
        if (!setup) continue;
        if (i == phaseCounter && currentLevel) {
            setup->ApplyToLevel(*currentLevel);
        } else {
            setup->Hide();
        }
    }
    const int count = static_cast<int>(levelStarts.size());
    // An empty list must not reach the modulo, which would divide by zero.
    phaseCounter = count > 0 ? (phaseCounter + 1) % count : phaseCounter + 1;
}

}  // namespace brambleton
