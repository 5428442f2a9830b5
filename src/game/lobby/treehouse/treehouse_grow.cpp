/*
 * Turns a growth stage into active and inactive objects; SetNewState does all the switching, and
 * the stage count comes from enableBelow alone.
 */
#include "game/lobby/treehouse/treehouse_grow.h"

#include "engine/scene/objects/object.h"
#include "engine/system/log.h"

namespace brambleton {

REGISTER_COMPONENT(TreehouseGrow);

void TreehouseGrow::Describe(Fields& fields) {
    fields.Required("enableBelow", enableBelow);
    fields.Required("enableExact", enableExact);
    fields.Optional("TreeState", treeState);
}

void TreehouseGrow::SetNewState(int newState) {
    // Counted as int so that an empty list gives -1 rather than wrapping round.
    const int lastStage = static_cast<int>(enableBelow.size()) - 1;
    if (newState > lastStage) {
        treeState = lastStage;
        Log::Error("Treehouse being set to treehouse state that is too large and does not exist = {}", newState);
    } else {
        treeState = newState;
    }
    // With four entries, state 6 becomes 3: all four objects here are active, and below only entry
    // 3 is. An object in both lists ends as the second loop leaves it.
    for (int stage = 0; stage < static_cast<int>(enableBelow.size()); ++stage) {
        if (enableBelow[stage]) enableBelow[stage]->SetActive(treeState >= stage);
    }
    for (int stage = 0; stage < static_cast<int>(enableExact.size()); ++stage) {
        if (enableExact[stage]) enableExact[stage]->SetActive(stage == treeState);
    }
}

}  // namespace brambleton
