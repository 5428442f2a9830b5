#pragma once

#include <box2d/b2_body.h>

#include <optional>
#include <vector>

#include "engine/physics/body.h"
#include "engine/system/prefetch.h"

class b2Joint;

namespace brambleton {

/// Keeps an enabled body and its twin in the solver in step. Between solves the object and the `Body` hold the truth.
class BodyState {
public:
    BodyState(Body& body, b2Body& ground);
    ~BodyState();

    static BodyState& Of(const Body& body) { return *body.state; }

    /// The nearest enabled body on or above the object.
    static Body* Nearest(const Object* object);

    b2Body& Twin() const { return twin; }

    /// Starts loading what the solver reads of it besides this state, for a walk that comes to it soon. Here, so that
    /// the walk folds it in.
    void FetchAhead() const {
        PrefetchWhole(&body);
        PrefetchWhole(&twin);
    }

    /// Looks up the body that this one is nested in.
    void FindParent();
    /// Whether a body below its object could be nested in it.
    bool MayCarry() const;
    BodyState* Parent() const { return parent; }
    int Depth() const { return parent ? parent->Depth() + 1 : 0; }

    /// Puts the twin where the object is.
    void Place();

    /// Gives the twin its settings and its velocity for the coming solve. Parents go first.
    void Launch();

    /// Writes the outcome to the object. Children go first, so that their parents then carry them.
    void Land();

    /// Whether the solves to come can pass it by, as they would find it in place and give it no motion, until its
    /// pose, kind, motion or target changes or the body it is nested in moves.
    bool Resting() const;

    std::optional<Vec2> targetPosition;
    std::optional<float> targetAngle;

    // Kept by the solver.
    uint64_t order = 0;              ///< Grows along the solver's list, in which parents come first.
    int depth = 0;                   ///< Of the nesting, as `Depth` was when the solver last looked.
    std::vector<BodyState*> nested;  ///< Those whose parent this is.
    bool awake = true;               ///< Walked in the next solve.

private:
    void RejectBadMotion();
    void LaunchKinematic();
    void LaunchDynamic();
    void ApplyMass();
    void ApplyAxisLocks();
    void ReleaseAxisLocks();
    void LandDynamic();

    Body& body;
    b2Body& ground;
    b2Body& twin;
    BodyState* parent = nullptr;
    BodyKind kind = BodyKind::Static;  ///< As the twin has it since the last placing; a new twin is static.

    std::optional<uint32_t> placedVersion;
    std::optional<Quat> placedRotation;  ///< Of its object, when `angle` was last worked out.
    Vec2 position;                       ///< Before the solve.
    float angle = 0;
    Vec2 travel;  ///< Of a kinematic body in this solve, with what its parents add.
    float turn = 0;

    b2Joint* axisLock = nullptr;
    glm::bvec2 lockedAxes{false};
};

}  // namespace brambleton
