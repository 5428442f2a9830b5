#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

/// Stands in the way until its key is touched. The locks inside it open and close with it.
class LockItem : public ActiveBlock {
public:
    void Disable() override;
    void Enable() override;

    /// Closes it again.
    void Reset() override;

    /// Lets characters through until the next reset. Unlike a piece that is taken away, it stays placed, so the next
    /// phase brings it back.
    void Open();

private:
    std::vector<Ref<LockItem>> InnerLocks() const;
};

}  // namespace brambleton
