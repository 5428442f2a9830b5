#pragma once

#include <box2d/b2_world_callbacks.h>

namespace brambleton {

/// Lets bodies slide over a surface made of separate colliders.
///
/// A resting shape sinks a little into the skin of its support, and so meets the corner of the next, flush collider as
/// if it were a kerb. Such a contact is dropped while the body's support holds it clear of that collider anyway.
class SeamFilter : public b2ContactListener {
private:
    void PreSolve(b2Contact* contact, const b2Manifold* previous) override;
};

}  // namespace brambleton
