#pragma once

#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/internal/collider_state.h"

namespace brambleton {

struct SolidContact;

/// Remembers who touches whom, and turns the changes into enter, stay and exit hooks.
class ContactReports {
public:
    /// Notes an overlap of this step. Each pair is given at most once.
    void AddTriggerOverlap(ColliderState& a, ColliderState& b);
    void AddCollisions(std::vector<SolidContact>& contacts);

    /// Compares what was added with the last step. Overlaps between colliders that have not `moved` carry over.
    void Update();

    /// Calls the hooks: all exits, then enter or stay for each pair in order of creation.
    void Send();

    /// Reports the exits of a collider that leaves the world: at once, or from within a hook when that pair is done.
    void EndTouchesOf(ColliderState& state);

    bool AreTouching(const ColliderState& a, const ColliderState& b) const;

private:
    enum class Stage { Enter, Stay, Exit };

    struct Side {
        ColliderState* state;
        Ref<Body> body;
    };

    struct Touch {
        uint64_t key;
        Side first;
        Side second;
        bool trigger;
        bool entered = false;
        bool ended = false;  ///< Its colliders may be gone.
        int firstPoint = 0;
        int pointCount = 0;
    };

    static uint64_t KeyOf(const ColliderState& a, const ColliderState& b);
    void Begin(const Touch& touch);
    void End(Touch& touch);
    void CarryOver(Touch& old);
    void SendExits();
    void Send(const Touch& touch, Stage stage);
    void Tell(const Side& own, const Side& other, const Touch& touch, Stage stage);
    void AddListeners(const Object& object, Hook hook);
    std::span<const ContactPoint> PointsFor(const Side& own, const Touch& touch);

    std::vector<Touch> touches;  ///< By key.
    std::vector<Touch> previous;
    std::vector<Touch> added;
    std::vector<Touch> exits;
    std::vector<ContactPoint> points;  ///< As the first side sees them.
    std::vector<ContactPoint> flippedPoints;
    std::vector<Ref<Component>> listeners;
    bool sending = false;
};

}  // namespace brambleton
