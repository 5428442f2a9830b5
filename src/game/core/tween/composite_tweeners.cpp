/*
 * Combines tweeners that it owns into delays, sequences and groups. `Add` takes each child to the
 * heap through `Take`. A sequence drives its children by `Step`, which runs their finish
 * callbacks, while a delay and a group call only `Update`.
 */
#include "game/core/tween/composite_tweeners.h"

#include <algorithm>

namespace brambleton {

void DelayTweener::Update() {
    if (time <= duration) {
        TimedTweener::Update();
    } else {
        tween->Update();
    }
}

SequenceTweener&& SequenceTweener::Add(Tweener&& tweener) {
    tweeners.push_back(tweener.Take());
    return std::move(*this);
}

void SequenceTweener::Prime() {
    if (!tweeners.empty()) tweeners.front()->Prime();
}

bool SequenceTweener::Step() {
    // `Step` returns false when a child finishes, so its successor steps in the same frame.
    for (; !IsDone(); ++currentTweenIdx) {
        if (tweeners[currentTweenIdx]->Step()) return true;
    }
    Finish();
    return false;
}

MultiTweener&& MultiTweener::Add(Tweener&& tweener) {
    tweeners.push_back(tweener.Take());
    return std::move(*this);
}

bool MultiTweener::IsDone() const {
    return std::ranges::all_of(tweeners, &Tweener::IsDone);
}

void MultiTweener::Prime() {
    for (auto& tweener : tweeners) tweener->Prime();
}

void MultiTweener::Update() {
    for (auto& tweener : tweeners) {
        if (!tweener->IsDone()) tweener->Update();
    }
}

}  // namespace brambleton
