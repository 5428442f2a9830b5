#pragma once

#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Character;
class CheckColliding;
class MetroTrainMove;

/// A wagon of a metro train. Whoever jumps or falls off it leaves with the train's speed, once, in the step it lets go;
/// a rider who stays aboard is carried by the train's own motion.
class MetroTrainWagon : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStep() override;

    Ref<MetroTrainMove> metroMove;
    Ref<CheckColliding> checkColliding;
    float velocityInheritanceRatio = 1;
    std::vector<Ref<Character>> characterOnWagonLastFrame;
    std::vector<Ref<Character>> leavingWagonChars;
};

}  // namespace brambleton
