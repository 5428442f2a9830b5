/*
 * Steps through windDirections, one for each start of a PLAY or SUDDENDEATH phase, and copies the
 * current one to the wind areas. The lists windDirections and goalFlags share the index
 * phaseCounter, so their entries must be in the same order.
 */
#include "game/scenery/wind/wind_direction_switcher.h"

#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/scenery/wind/wind_area.h"

namespace brambleton {

REGISTER_COMPONENT(WindDirectionSwitcher);

void WindDirectionSwitcher::Describe(Fields& fields) {
    fields.Optional("windDirections", windDirections);
    fields.Optional("goalFlags", goalFlags);
    fields.Required("windAreas", windAreas);
}

void WindDirectionSwitcher::OnStart() {
    ChangeListener(true);
}

void WindDirectionSwitcher::OnDestroy() {
    ChangeListener(false);
}

void WindDirectionSwitcher::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<StartPhaseEvent>(this, adding);
}

void WindDirectionSwitcher::handleEvent(const GameEvent& event) {
    const auto* start = event.As<StartPhaseEvent>();
    if (!start) return;
    if (start->Phase == GamePhase::PLAY || start->Phase == GamePhase::SUDDENDEATH) {
        OnSequenceChange();
    } else if (start->Phase == GamePhase::PLACE) {
        UpdateGoalFlags();
    }
}

void WindDirectionSwitcher::OnSequenceChange() {
    // Also keeps the modulo below from dividing by zero.
    if (windDirections.empty()) return;
    const Vec3 direction = windDirections[phaseCounter];
    Log::Warning("WIND: Moving to wind sequence number {} ({}, {}, {})", phaseCounter + 1, direction.x, direction.y,
                 direction.z);
    for (const Ref<WindArea>& area : windAreas) {
        if (area) area->blowDirection = Vec2(direction);
    }
    // Must come before the counter moves on, so that the flag matches the wind now blowing. With
    // three directions the counter goes 0, 1, 2, 0; once the run at 0 has begun it is 1, and that
    // is the flag the next PLACE shows.
    UpdateGoalFlags();
    phaseCounter = (phaseCounter + 1) % static_cast<int>(windDirections.size());
}

void WindDirectionSwitcher::UpdateGoalFlags() {
    for (int i = 0; i < static_cast<int>(goalFlags.size()); ++i) {
        if (goalFlags[i]) goalFlags[i]->SetActive(i == phaseCounter);
    }
}

}  // namespace brambleton
