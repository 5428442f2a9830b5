/*
 * Builds small physics scenes from markup and matches vectors by distance. MakeFloor and MakeCrate
 * both go through Make, which formats one object element and passes it to Spawn.
 */
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "support/scene_test.h"

namespace brambleton {

MATCHER_P3(IsNear, x, y, tolerance, "") {
    *result_listener << "which is " << arg.x << ", " << arg.y;
    // The tolerance bounds the straight-line distance, not each axis, and a NaN coordinate never
    // matches.
    return glm::distance(Vec2(arg), Vec2(x, y)) <= tolerance;
}

inline auto IsAt(float x, float y) {
    return IsNear(x, y, 0.001f);
}

class PhysicsTest : public SceneTest {
protected:
    static Ref<Object> Make(std::string_view name, Vec2 position, std::string_view inside, std::string_view more = "") {
        // `more` lands inside the opening tag as attributes, `inside` between the tags as
        // components.
        return Spawn(fmt::format(R"(<object name="{}" position="{} {}" {}>{}</object>)", name, position.x, position.y,
                                 more, inside));
    }

    /// Its top is at y = 0.
    static Ref<Object> MakeFloor() { return Make("Floor", {0, -0.5f}, R"(<BoxCollider size="100 1"/>)"); }

    static Ref<Body> MakeCrate(Vec2 position, std::string_view settings = "") {
        return Make("Crate", position, fmt::format("<Body {}/><BoxCollider/>", settings))->Find<Body>();
    }
};

}  // namespace brambleton
