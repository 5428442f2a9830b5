/*
 * Flips the tide whenever a PLAY phase ends and passes the new state to the bell and the day and
 * night cycle. The tide is not stored here: it is the animator's highTide flag, read back on each
 * event.
 */
#include "game/scenery/raft/raft_level_logic.h"

#include "engine/anim/animator.h"
#include "game/core/events/match_events.h"
#include "game/scenery/raft/kraken_trigger.h"
#include "game/scenery/raft/raft_day_night_cycle.h"

namespace brambleton {

namespace {

constexpr AnimatorId HighTideParameter("highTide");

}  // namespace

REGISTER_COMPONENT(RaftLevelLogic);

void RaftLevelLogic::Describe(Fields& fields) {
    fields.Required("krakenTrigger", krakenTrigger);
}

void RaftLevelLogic::OnCreate() {
    animator = Find<Animator>();
}

void RaftLevelLogic::OnEnable() {
    GameEventManager::ChangeListener<EndPhaseEvent>(this, true);
}

void RaftLevelLogic::OnDisable() {
    GameEventManager::ChangeListener<EndPhaseEvent>(this, false);
}

bool RaftLevelLogic::HighTide() const {
    return animator && animator->GetBool(HighTideParameter);
}

void RaftLevelLogic::handleEvent(const GameEvent& event) {
    const auto* end = event.As<EndPhaseEvent>();
    if (!end || end->Phase != GamePhase::PLAY) return;
    // Read before the flip, because the bell and the cycle below both work from the old value.
    // Reading it after SetBool would send them the opposite way to the tide.
    const bool wasHigh = HighTide();
    if (animator) animator->SetBool(HighTideParameter, !wasHigh);
    if (krakenTrigger) krakenTrigger->SetActive(!wasHigh, false);
    if (RaftDayNightCycle* cycle = RaftDayNightCycle::instance()) {
        if (wasHigh) {
            cycle->DayTransition();
        } else {
            cycle->NightTransition();
        }
    }
}

}  // namespace brambleton
