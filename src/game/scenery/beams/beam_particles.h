#pragma once

#include <vector>

#include "engine/anim/curve.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "engine/system/math/math.h"

namespace brambleton {

class Character;
class Line;
class Particles;

/// A beam from a character to a point of the level: a line in the animal's colour, and a stream of sparks along it,
/// both the fainter the farther away and the more aslant the character is. Off beyond `MaxDistance`, and while the
/// character is out of play. Each peer draws every beam by itself.
class BeamParticles : public Component {
public:
    void Describe(Fields& fields) override;

    void SetCharacter(Character& character);
    void SetTarget(Ref<Object> target) { this->target = target; }

    void startBeam();
    void stopBeam();
    void DrawLine();

    bool Shining() const;
    const std::vector<Vec3>& LinePoints() const { return linePoints; }
    Ref<Character> Emitter() const { return emitter; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Aim(Vec3 toTarget);

    Ref<Particles> particles;
    Ref<Object> target;
    Ref<Character> emitter;

    Curve BeamAlphaVsDistance = Curve::Constant(1);  ///< Over the distance, from 0 at `MinDistance` to 1 at the most.
    Curve BeamGrabVsDistance = Curve::Constant(0);   ///< Where the line starts: 0 at the target, 1 at the character.
    float MinDistance = 0;
    float MaxDistance = 30;
    Curve AlphaFromAngle = Curve::Constant(1);  ///< Over the angle, from 0 at `MinAngle` to 1 at `MaxAngle`.
    float MinAngle = -180;                      ///< Degrees.
    float MaxAngle = 180;
    float MinParticleSpeed = 1;
    float MaxParticleSpeed = 4;
    float MinEmissionRate = 0;
    float MaxEmissionRate = 20;

    Ref<Line> lineRenderer;
    std::vector<Vec3> linePoints;
    Color lineColour = Color::White;
    float BaseBeamAlpha = 1;
};

}  // namespace brambleton
