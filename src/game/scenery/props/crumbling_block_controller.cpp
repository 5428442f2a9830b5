/*
 * Gathers the level's crumbling blocks once at the start, then mends them all when a match event
 * calls for it. OnStart and OnDestroy name the same three events, and the two lists must stay
 * matched so that no subscription outlives the component.
 */
#include "game/scenery/props/crumbling_block_controller.h"

#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/pieces/platforms/blocks/crumbling_block.h"

namespace brambleton {

REGISTER_COMPONENT(CrumblingBlockController);

void CrumblingBlockController::Describe(Fields& fields) {
    fields.Optional("levelBlocks", levelBlocks);
}

void CrumblingBlockController::OnStart() {
    GameEventManager::ChangeListener<StartPhaseEvent, LevelResetEvent, FreePlayCharacterRespawnEvent>(this, true);
    // Empty references go first, so that a list of nothing else falls through to the search below,
    // and the last loop can use each block unchecked.
    std::erase_if(levelBlocks, [](const Ref<CrumblingBlock>& block) { return !block; });
    if (levelBlocks.empty()) {
        Log::Error("No crumbling blocks defined. Adding all crumbling blocks in level automatically.");
        levelBlocks = Scene::FindAll<CrumblingBlock>();
    }
    for (const Ref<CrumblingBlock>& block : levelBlocks) block->AllowReset = true;
}

void CrumblingBlockController::OnDestroy() {
    GameEventManager::ChangeListener<StartPhaseEvent, LevelResetEvent, FreePlayCharacterRespawnEvent>(this, false);
}

void CrumblingBlockController::handleEvent(const GameEvent& event) {
    if (const auto* start = event.As<StartPhaseEvent>()) {
        const GameMode mode = GameSettings::GetInstance().GameMode();
        // In other modes the start of a placement mends nothing.
        if (start->Phase == GamePhase::PLACE && (mode == GameMode::FREEPLAY || mode == GameMode::CHALLENGE)) {
            ResetCrumblingBlocks();
        }
    } else if (event.Is<LevelResetEvent>() || event.Is<FreePlayCharacterRespawnEvent>()) {
        ResetCrumblingBlocks();
    }
}

void CrumblingBlockController::ResetCrumblingBlocks() {
    for (const Ref<CrumblingBlock>& block : levelBlocks) {
        // The list was filtered only at the start, so a reference that has gone empty since is
        // skipped.
        if (block) block->ResetDamage();
    }
}

}  // namespace brambleton
