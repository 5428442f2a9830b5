/*
 * Steps a group of sprites through shared frames on one timer, with a counter for each sprite.
 * Scatter sizes and randomises the counters, so it has to run before ShowNextFrames indexes them.
 */
#include "game/stage/decoration/grass_animator.h"

#include "engine/render/sprite.h"
#include "engine/system/containers.h"
#include "engine/system/math/random.h"

namespace brambleton {

REGISTER_COMPONENT(GrassAnimator);

void GrassAnimator::Describe(Fields& fields) {
    fields.Optional("Framerate", Framerate);
    fields.Required("grassSpriteAnimation", grassSpriteAnimation);
    fields.Required("grassSR", grassSR);
    fields.Optional("loop", loop);
}

void GrassAnimator::SetFrames(std::vector<Image> frames) {
    grassSpriteAnimation = std::move(frames);
    // Counters left from a longer set could index past the end of a shorter one.
    Scatter();
}

void GrassAnimator::Scatter() {
    const int frames = Count(grassSpriteAnimation);
    grassNum.resize(grassSR.size());
    for (int& counter : grassNum) counter = Random().Range(1 - frames, frames - 1);
}

void GrassAnimator::OnUpdate() {
    timeToNextFrame -= Time::Delta();
    if (timeToNextFrame > 0 || grassSpriteAnimation.empty()) return;
    // Overshoot is carried into the next wait, but a long stall is not made up: the wait never
    // drops below 0.
    timeToNextFrame = std::max(timeToNextFrame + 1 / Framerate, 0.0f);
    ShowNextFrames();
}

void GrassAnimator::ShowNextFrames() {
    const int frames = Count(grassSpriteAnimation);
    // Four frames restart at -2 and, read through abs, show 0 1 2 3 2 1 0. The cap at 0 keeps a
    // single frame from restarting at 1.
    const int afterLast = loop ? 0 : std::min(2 - frames, 0);
    for (size_t i = 0; i < grassSR.size(); ++i) {
        if (++grassNum[i] >= frames) grassNum[i] = afterLast;
        if (grassSR[i]) grassSR[i]->image = grassSpriteAnimation[std::abs(grassNum[i])];
    }
}

}  // namespace brambleton
