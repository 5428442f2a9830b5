/*
 * Each step compares the characters now touching the wagon with those remembered from the step
 * before, and gives the missing ones an impulse from the train's velocity.
 */
#include "game/scenery/rides/metro_train_wagon.h"

#include <algorithm>

#include "game/character/character.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/scenery/rides/metro_train_move.h"

namespace brambleton {

REGISTER_COMPONENT(MetroTrainWagon);

void MetroTrainWagon::Describe(Fields& fields) {
    fields.Required("metroMove", metroMove);
    fields.Required("checkColliding", checkColliding);
    fields.Optional("velocityInheritanceRatio", velocityInheritanceRatio);
}

void MetroTrainWagon::OnStep() {
    if (!metroMove || !checkColliding) return;
    const auto& aboard = checkColliding->CollidingCharacters;
    leavingWagonChars.clear();
    for (const Ref<Character>& rider : characterOnWagonLastFrame) {
        if (rider && !aboard.contains(rider)) leavingWagonChars.push_back(rider);
    }
    for (const Ref<Character>& leaving : leavingWagonChars) {
        leaving->AddImpulse(velocityInheritanceRatio * metroMove->Velocity(), 0, false);
    }
    // Must come after the comparison. If A and B were aboard and now B and C are, A gets the
    // impulse, and B and C are remembered for the next step.
    characterOnWagonLastFrame.assign(aboard.begin(), aboard.end());
}

}  // namespace brambleton
