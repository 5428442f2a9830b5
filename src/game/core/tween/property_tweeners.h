#pragma once

#include "engine/scene/objects/ref.h"
#include "engine/system/math/color.h"
#include "game/core/tween/easings.h"
#include "game/core/tween/tweener.h"

namespace brambleton {

class CanvasGroup;
class Graphic;
class Object;

/// Takes one property of a target from a start value to an end value, and ends exactly there. If the target is
/// destroyed, it runs its time out and changes nothing. Use it by the names below.
template <class Target, class Value>
class PropertyTweener : public TimedTweener {
public:
    PropertyTweener(Target& target, Value start, Value end, float duration, Easings::Functions easingFunc);

    void Prime() override;
    void Update() override;
    std::unique_ptr<Tweener> Take() override { return Moved(*this); }

private:
    void Show(Value value) const;

    Ref<Target> target;
    Value start;
    Value end;
    Easings::Functions easingFunc;
};

// These two follow a curve that overshoots.
using LocalScaleTweener = PropertyTweener<Object, Vec3>;
using CanvasGroupAlphaTweener = PropertyTweener<CanvasGroup, float>;

/// Stays between its two colours, whatever the curve.
using ImageColorTweener = PropertyTweener<Graphic, Color>;

}  // namespace brambleton
