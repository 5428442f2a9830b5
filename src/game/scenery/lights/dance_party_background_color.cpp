/*
 * Draws a new blend for the backdrop when placing starts and another when play starts, and turns
 * the animator between its build and run modes. Other phases leave both blend and mode as they
 * were. A pause stops the animator's playback, and without an animator events are ignored.
 */
#include "game/scenery/lights/dance_party_background_color.h"

#include "engine/anim/animator.h"
#include "engine/system/math/random.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"

namespace brambleton {

REGISTER_COMPONENT(DancePartyBackgroundColor);

void DancePartyBackgroundColor::Describe(Fields& fields) {
    fields.Optional("animator", animator);
    fields.Required("blendTreeStateCount", blendTreeStateCount);
}

void DancePartyBackgroundColor::OnStart() {
    // The search is a fallback, so an animator set through Describe is kept.
    if (!animator) animator = Find<Animator>();
    GameEventManager::ChangeListener<StartPhaseEvent, ScoreboardEvent, PauseEvent>(this, true);
}

void DancePartyBackgroundColor::OnDestroy() {
    GameEventManager::ChangeListener<StartPhaseEvent, ScoreboardEvent, PauseEvent>(this, false);
}

// A pick of 0 gives an endless blend, which the blend tree takes as its last colour.
float DancePartyBackgroundColor::DrawBlend() const {
    // A pick of 4 gives 0.25 and a pick of 2 gives 0.5.
    return 1.0f / static_cast<float>(Random().Range(0, blendTreeStateCount));
}

void DancePartyBackgroundColor::handleEvent(const GameEvent& event) {
    if (!animator) return;
    if (const auto* start = event.As<StartPhaseEvent>()) {
        if (start->Phase == GamePhase::PLACE) {
            // Building and running have a parameter each, so this pick leaves the blend of the
            // last run untouched.
            animator->SetFloat("BuildBlend", DrawBlend());
            animator->SetBool("RunMode", false);
        } else if (start->Phase == GamePhase::PLAY) {
            animator->SetFloat("RunBlend", DrawBlend());
            animator->SetBool("RunMode", true);
        }
    } else if (const auto* pause = event.As<PauseEvent>()) {
        animator->SetSpeed(pause->Paused ? 0 : 1);
    }
}

}  // namespace brambleton
