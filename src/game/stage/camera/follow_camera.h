#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/math/geometry.h"

namespace brambleton {

/// Has an orthographic camera follow one target inside a boundary.
/// Our levels and the treehouse frame all their players with the game camera, so no scene follows a single one.
class FollowCamera : public Component {
public:
    void Describe(Fields& fields) override;

    void SetBounds(const Bounds& bounds) { boundary = bounds; }

    /// It approaches at `speed`, and then follows at its own. With no speed it sticks to the target.
    void SetTarget(Object* newTarget, float speed);
    void AllowFollow(bool follow) { followTarget = follow; }

    /// Half the size of the view.
    float Width() const { return halfSize.x; }
    float Height() const { return halfSize.y; }

private:
    void OnStart() override;
    void OnStep() override;
    Vec2 Approach(Vec2 way);

    Ref<Object> target;
    Bounds boundary;
    Vec2 halfSize;
    float followSpeed = 0;
    float targetSpeed = 0;
    bool followTarget = true;
};

}  // namespace brambleton
