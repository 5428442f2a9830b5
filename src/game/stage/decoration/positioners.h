#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Stays at an offset from another object, without turning or scaling with it.
/// Our scenes hang what must go along with an object under it, so none needs one.
class MatchTransform : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Object> followTransform;

private:
    void OnUpdate() override;

    Vec2 OffsetVector;
};

/// Pins some axes of its world position, wherever its parent goes.
/// Nothing in our scenes must stay behind while its parent moves, so none needs one.
class ForceGlobalPosition : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    bool X = false, Y = false, Z = false;
    Vec3 Position;
};

/// Moves onto its parent at the start, so that it can be laid out somewhere handier. A designer's aid while laying a
/// scene out; the finished scenes keep none.
class ZeroOnStart : public Component {
private:
    void OnStart() override;
};

/// The same for a UI rectangle, which moves onto its anchor.
class ZeroAnchoredPositionOnStart : public Component {
private:
    void OnStart() override;
};

}  // namespace brambleton
