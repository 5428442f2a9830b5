#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

/// A raft that belongs to what carries it through a level, such as the water. It goes back to that parent whenever
/// something else takes it, and counts as a moving piece, so that what is glued onto it rides along.
class RaftBlock : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    PhysicsModifiers GetPhysicsModifiers() override { return StoredModifiers(); }
    PhysicsModifiers GetPhysicsModifier() override { return StoredModifiers(); }

    /// Left empty, the raft keeps itself at the top level.
    Ref<Object> _initialParent;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ref<Object> _transform;
};

}  // namespace brambleton
