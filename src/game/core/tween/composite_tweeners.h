#pragma once

#include <vector>

#include "game/core/tween/tweener.h"

namespace brambleton {

/// Holds off another tweener, whose own finish callback is not called.
class DelayTweener : public TimedTweener {
public:
    DelayTweener(float delayAmount, Tweener&& tween) : TimedTweener(delayAmount), tween(tween.Take()) {}

    bool IsDone() const override { return TimedTweener::IsDone() && tween->IsDone(); }
    void Prime() override { tween->Prime(); }
    void Update() override;
    std::unique_ptr<Tweener> Take() override { return Moved(*this); }

private:
    std::unique_ptr<Tweener> tween;
};

/// Runs tweeners one after another, losing no frame between them and calling each one's finish callback. Only the
/// first is primed. It may be part of another sequence, but does not advance inside a delay or a group.
class SequenceTweener : public Tweener {
public:
    SequenceTweener&& Add(Tweener&& tweener);
    SequenceTweener&& operator+(Tweener&& tweener) { return Add(std::move(tweener)); }

    bool IsDone() const override { return currentTweenIdx >= tweeners.size(); }
    void Prime() override;
    bool Step() override;
    std::unique_ptr<Tweener> Take() override { return Moved(*this); }

private:
    std::vector<std::unique_ptr<Tweener>> tweeners;
    size_t currentTweenIdx = 0;
};

/// Runs tweeners side by side until the last is done. Their own finish callbacks are not called.
class MultiTweener : public Tweener {
public:
    MultiTweener&& Add(Tweener&& tweener);

    bool IsDone() const override;
    void Prime() override;
    void Update() override;
    std::unique_ptr<Tweener> Take() override { return Moved(*this); }

private:
    std::vector<std::unique_ptr<Tweener>> tweeners;
};

}  // namespace brambleton
