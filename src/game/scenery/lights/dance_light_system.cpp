/*
 * Keeps the light groups in a queue and gives a run the one at its head, which then goes to the
 * back. Start-up fills the queue with the groups that exist and leaves them switched off; from
 * then on events do the work. The start of play or sudden death brings the next group, the end of
 * play stops it, and a pause reaches the current group alone.
 */
#include "game/scenery/lights/dance_light_system.h"

#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/scenery/lights/dance_light_group.h"

namespace brambleton {

REGISTER_COMPONENT(DanceLightSystem);

void DanceLightSystem::Describe(Fields& fields) {
    fields.Required("danceLightGroups", danceLightGroups);
}

void DanceLightSystem::OnCreate() {
    // Switched on once, each group finds its animator and its lamps.
    for (const Ref<DanceLightGroup>& group : danceLightGroups) {
        if (group) group->GetObject().SetActive(true);
    }
}

void DanceLightSystem::OnStart() {
    for (const Ref<DanceLightGroup>& group : danceLightGroups) {
        if (!group) continue;
        group->Deactivate();
        group->GetObject().SetActive(false);
        danceLights.push_back(group);
    }
    // The head becomes current without leaving the queue, so the first run plays this same group.
    if (!danceLights.empty()) currentDanceLightGroup = danceLights.front();
    GameEventManager::ChangeListener<StartPhaseEvent, ScoreboardEvent, PauseEvent, EndPhaseEvent>(this, true);
}

void DanceLightSystem::OnDestroy() {
    GameEventManager::ChangeListener<StartPhaseEvent, ScoreboardEvent, PauseEvent, EndPhaseEvent>(this, false);
}

void DanceLightSystem::handleEvent(const GameEvent& event) {
    if (const auto* start = event.As<StartPhaseEvent>()) {
        if (start->Phase == GamePhase::PLAY || start->Phase == GamePhase::SUDDENDEATH) NewLightSequence();
    } else if (const auto* end = event.As<EndPhaseEvent>()) {
        if (end->Phase == GamePhase::PLAY) EnterBuildMode();
    } else if (const auto* pause = event.As<PauseEvent>()) {
        pause->Paused ? Pause() : Unpause();
    }
}

void DanceLightSystem::NewLightSequence() {
    if (danceLights.empty()) return;
    // The old group is switched off before the new one comes on. With a single group the two are
    // the same, and the other order would leave it dark.
    if (currentDanceLightGroup) currentDanceLightGroup->GetObject().SetActive(false);
    currentDanceLightGroup = danceLights.front();
    danceLights.pop_front();
    if (currentDanceLightGroup) {
        currentDanceLightGroup->GetObject().SetActive(true);
        currentDanceLightGroup->Activate(true);
    }
    // With groups A, B and C the queue reads B, C, A once the first run starts, and C, A, B after
    // the second.
    danceLights.push_back(currentDanceLightGroup);
}

void DanceLightSystem::EnterBuildMode() {
    if (currentDanceLightGroup) currentDanceLightGroup->Deactivate();
}

void DanceLightSystem::Pause() {
    if (currentDanceLightGroup) currentDanceLightGroup->Pause();
}

void DanceLightSystem::Unpause() {
    if (currentDanceLightGroup) currentDanceLightGroup->Unpause();
}

}  // namespace brambleton
