#pragma once

#include <optional>

#include "engine/render/sorting_layer.h"
#include "game/pieces/multipiece_part.h"
#include "game/scenery/movers/mover_velocity.h"

namespace brambleton {

/// A part of a moving row of blocks built into a level, which carries its riders as the row moves.
class MovingLevelBlock : public MultipiecePart {
public:
    void Describe(Fields& fields) override;

    PhysicsModifiers GetPhysicsModifiers() override { return Motion(); }
    PhysicsModifiers GetPhysicsModifier() override { return Motion(); }
    void Act(float deltaTime) override;
    void Activate() override;
    void Reset() override;
    void SpriteAssignmentRule(Sprite* sprite) override;

private:
    void OnStart() override;
    PhysicsModifiers Motion();

    std::optional<SortingLayer> CustomAttachedSpriteLayer;
    MoverVelocity velocity;
};

}  // namespace brambleton
