#pragma once

#include <vector>

#include "game/pieces/active_block.h"

namespace brambleton {

class LockItem;

/// Opens its locks for the rest of the run once anything of a character touches it, and goes with them. Both come
/// back at every reset.
class KeyItem : public ActiveBlock {
public:
    void Describe(Fields& fields) override;
    void Reset() override;

    std::vector<Ref<LockItem>> Locks;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace brambleton
