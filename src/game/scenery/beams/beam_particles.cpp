/*
 * Each update measures the way from the beam's own object to the target and either switches the
 * line and sparks off or lights and aims them. Distance and angle are brought into 0 to 1, run
 * through the curves, and the results set the sparks' speed and rate, the line's fade and where it
 * starts. SetCharacter supplies the emitter and the colour, and until it is called every update
 * keeps the beam off. Aim counts on startBeam having sized the points first.
 */
#include "game/scenery/beams/beam_particles.h"

#include "engine/render/effects/line.h"
#include "engine/render/effects/particles.h"
#include "game/character/character.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

REGISTER_COMPONENT(BeamParticles);

void BeamParticles::Describe(Fields& fields) {
    fields.Optional("target", target);
    fields.Optional("BeamAlphaVsDistance", BeamAlphaVsDistance);
    fields.Optional("BeamGrabVsDistance", BeamGrabVsDistance);
    fields.Optional("MinDistance", MinDistance);
    fields.Optional("MaxDistance", MaxDistance);
    fields.Optional("AlphaFromAngle", AlphaFromAngle);
    fields.Optional("MinAngle", MinAngle);
    fields.Optional("MaxAngle", MaxAngle);
    fields.Optional("MinParticleSpeed", MinParticleSpeed);
    fields.Optional("MaxParticleSpeed", MaxParticleSpeed);
    fields.Optional("MinEmissionRate", MinEmissionRate);
    fields.Optional("MaxEmissionRate", MaxEmissionRate);
    fields.Required("lineRenderer", lineRenderer);
    fields.Optional("BaseBeamAlpha", BaseBeamAlpha);
}

void BeamParticles::OnCreate() {
    particles = Find<Particles>();
    // The points are where the character and the target are, not where the beam hangs.
    if (lineRenderer) lineRenderer->worldSpace = true;
    stopBeam();
}

void BeamParticles::SetCharacter(Character& character) {
    emitter = &character;
    Color main = character.PlayerColor();
    const auto& colours = GameSettings::GetInstance().characterColors;
    // Sprite value 1 reads entry 0 of the colours; value 0, or one past the list, keeps the
    // character's PlayerColor.
    const int slot = ToInt(character.CharacterSprite) - 1;
    if (slot >= 0 && slot < static_cast<int>(colours.size())) main = colours[slot].mainColor;
    if (particles) particles->color = Gradient(main);
    if (lineRenderer) {
        lineRenderer->color = main;
        lineRenderer->endColor = main;
    }
    // Aim takes the hue from here and replaces only the alpha.
    lineColour = main;
}

bool BeamParticles::Shining() const {
    return lineRenderer && lineRenderer->IsEnabled() && particles && particles->IsEmitting();
}

void BeamParticles::OnUpdate() {
    if (!emitter || !emitter->Enabled()) {
        stopBeam();
    } else if (target) {
        const Vec3 toTarget = target->Position() - GetObject().Position();
        // Squares are compared, which spares a root; at exactly MaxDistance the beam is still lit.
        if (glm::dot(toTarget, toTarget) > MaxDistance * MaxDistance) {
            stopBeam();
        } else {
            // This must come before Aim, which writes points 0 and 1 and needs both to exist.
            startBeam();
            Aim(toTarget);
        }
    }
    DrawLine();
}

void BeamParticles::Aim(Vec3 toTarget) {
    const float distance = glm::length(toTarget);
    const float angle = glm::degrees(std::atan2(toTarget.y, toTarget.x));
    // With limits of 0 and 30, a distance of 15 gives 0.5; with -180 and 180, an angle of 90 gives
    // 0.75.
    const float near = std::clamp((distance - MinDistance) / (MaxDistance - MinDistance), 0.0f, 1.0f);
    const float aslant = std::clamp((angle - MinAngle) / (MaxAngle - MinAngle), 0.0f, 1.0f);
    const float alphaD = BeamAlphaVsDistance.Evaluate(near);
    const float alphaA = AlphaFromAngle.Evaluate(aslant);
    const float grab = std::clamp(BeamGrabVsDistance.Evaluate(near), 0.0f, 1.0f);

    if (particles) {
        // Speed follows distance alone, rate follows both curves. With speeds of 1 to 4 and rates
        // of 0 to 20, two alphas of 0.5 give a speed of 2.5 and a rate of 5.
        particles->speed = MinParticleSpeed + alphaD * (MaxParticleSpeed - MinParticleSpeed);
        particles->rate = MinEmissionRate + alphaD * alphaA * (MaxEmissionRate - MinEmissionRate);
        // The sparks are sent in the beam's own space, which turns and mirrors with the character.
        const Vec3 here = GetObject().WorldToLocal(GetObject().Position());
        const Vec3 along = GetObject().WorldToLocal(GetObject().Position() + toTarget) - here;
        particles->direction = glm::degrees(std::atan2(along.y, along.x));
    }

    const Vec3 end = target->Position();
    const Vec3 from = emitter->GetObject().Position();
    // A grab of 0.25 starts the line a quarter of the way from the target to the character.
    linePoints[0] = end + grab * (from - end);
    linePoints[1] = end;
    if (lineRenderer) {
        Color faded = lineColour;
        faded.a = alphaA * alphaD * BaseBeamAlpha;
        lineRenderer->color = faded;
        lineRenderer->endColor = faded;
    }
}

void BeamParticles::DrawLine() {
    if (lineRenderer) lineRenderer->points = linePoints;
}

void BeamParticles::startBeam() {
    // OnUpdate calls this on every update in range, so Play is held back while the sparks already
    // flow.
    if (particles && !particles->IsEmitting()) particles->Play();
    if (linePoints.empty()) linePoints.assign(2, Vec3(0));
    if (lineRenderer) lineRenderer->SetEnabled(true);
}

void BeamParticles::stopBeam() {
    if (particles) particles->Stop();
    if (lineRenderer) lineRenderer->SetEnabled(false);
}

}  // namespace brambleton
