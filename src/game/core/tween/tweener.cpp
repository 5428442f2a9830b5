/*
 * Drives a tweener from a coroutine that owns it, stepping it once a frame until `Step` returns
 * false.
 */
#include "game/core/tween/tweener.h"

#include "engine/scene/frame/time.h"

namespace brambleton {
namespace {

Routine Run(std::unique_ptr<Tweener> tweener) {
    while (tweener->Step()) co_await NextFrame();
}

}  // namespace

Tweener&& Tweener::SetOnFinish(std::function<void()> callback) {
    onFinish = std::move(callback);
    return std::move(*this);
}

void Tweener::Finish() {
    if (onFinish) onFinish();
}

Routine Tweener::Animate() {
    return Run(Take());
}

Routine Tweener::PrimeAndAnimate() {
    // Priming must come first, because `Animate` moves this tweener's contents away.
    Prime();
    return Animate();
}

bool Tweener::Step() {
    if (!IsDone()) {
        Update();
        // Checking again after the update runs the callback in the frame that ends the tweener,
        // not one later.
        if (!IsDone()) return true;
    }
    Finish();
    return false;
}

void TimedTweener::Update() {
    time += useUnscaledDeltaTime ? Time::UnscaledDelta() : Time::Delta();
}

}  // namespace brambleton
