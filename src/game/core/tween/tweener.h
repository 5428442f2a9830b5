#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/routines/routine.h"

namespace brambleton {

/// A small animation, built for one run. It moves into its routine, or into the tweener that it is added to, so
/// tweeners are written as temporaries:
///
///     wobble = LocalScaleTweener(art, Vec3(1.1f), Vec3(1), 0.25f, Easings::Functions::CubicEaseOut)
///                  .SetOnFinish([this] { Accept(); })
///                  .PrimeAndAnimate();
///
/// Start the routine on a component, or keep it and `Step` it once a frame.
class Tweener {
public:
    Tweener() = default;
    Tweener(Tweener&&) = default;
    virtual ~Tweener() = default;

    virtual bool IsDone() const { return false; }

    /// Shows the start value.
    virtual void Prime() {}

    /// Advances by one frame.
    virtual void Update() {}

    Tweener&& SetOnFinish(std::function<void()> callback);
    void Finish();

    /// These two use the tweener up.
    Routine Animate();
    Routine PrimeAndAnimate();

    /// One frame of the routine. Finishes when it is done, and returns whether it wants another.
    virtual bool Step();

    /// Moves this tweener, whatever its class, to the heap.
    virtual std::unique_ptr<Tweener> Take() = 0;

protected:
    template <class Self>
    static std::unique_ptr<Tweener> Moved(Self& self) {
        return std::make_unique<Self>(std::move(self));
    }

private:
    std::function<void()> onFinish;
};

/// Runs for a fixed time.
class TimedTweener : public Tweener {
public:
    explicit TimedTweener(float duration) : duration(duration) {}

    bool IsDone() const override { return duration <= time; }
    void Update() override;
    std::unique_ptr<Tweener> Take() override { return Moved(*this); }

    bool useUnscaledDeltaTime = false;

protected:
    float duration;  ///< Seconds.
    float time = 0;
};

/// Does nothing until a condition holds.
class WaitForConditionTweener : public Tweener {
public:
    using ConditionCheckCallback = std::function<bool()>;

    explicit WaitForConditionTweener(ConditionCheckCallback callback) : callback(std::move(callback)) {}

    bool IsDone() const override { return callback(); }
    std::unique_ptr<Tweener> Take() override { return Moved(*this); }

private:
    ConditionCheckCallback callback;
};

}  // namespace brambleton
