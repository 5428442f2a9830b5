#include "game/pieces/platforms/blocks/raft_block.h"

#include "engine/assets/fields.h"

namespace brambleton {

REGISTER_COMPONENT(RaftBlock);

void RaftBlock::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("_initialParent", _initialParent);
}

void RaftBlock::OnCreate() {
    _transform = &GetObject();
    ActiveBlock::OnCreate();
    // It never moves by itself: a still motion is enough to make it a mover.
    pms = {PhysicsModifier(PhysicsModifier::ModType::BaseMotion, 0, Vec2(0), &GetObject())};
}

void RaftBlock::OnUpdate() {
    if (_transform->Parent() != _initialParent) _transform->SetParent(_initialParent.Get());
}

}  // namespace brambleton
