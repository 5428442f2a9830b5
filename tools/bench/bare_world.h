#pragma once

#include <box2d/b2_world.h>

#include <memory>

namespace brambleton {

/// A world of Box2D's own with the bodies, fixtures and axis locks of the game's solver as they stand, and none of the
/// game's layer around it: what a solve costs by itself. Pairs meet as in the game, by layer and by body.
class BareWorld {
public:
    BareWorld();
    ~BareWorld();

    /// Throws away what it holds and copies the game's solver anew.
    void CopyGame();

    /// One solve, as the game's solver takes it.
    void Step();

    int BodyCount() const { return world->GetBodyCount(); }

private:
    std::unique_ptr<b2ContactFilter> filter;
    std::unique_ptr<b2World> world;
};

}  // namespace brambleton
