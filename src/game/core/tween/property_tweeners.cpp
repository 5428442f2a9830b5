/*
 * Animates a scale, an alpha or a colour by adding up frame time, easing the progress and writing
 * the blended value to the target. The `SetProperty` and `Blend` overloads hold what differs
 * between the value types, so the template itself is shared.
 */
#include "game/core/tween/property_tweeners.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace brambleton {

namespace {

void SetProperty(Object& object, Vec3 scale) {
    object.SetLocalScale(scale);
}
void SetProperty(CanvasGroup& group, float alpha) {
    group.alpha = alpha;
}
void SetProperty(Graphic& graphic, Color color) {
    graphic.color = color;
}

template <class Value>
Value Blend(Value start, Value end, float progress) {
    return start + (end - start) * progress;
}

// Overload resolution prefers this to the template for colours, which therefore go through `Lerp`.
Color Blend(Color start, Color end, float progress) {
    return Lerp(start, end, progress);
}

}  // namespace

template <class Target, class Value>
PropertyTweener<Target, Value>::PropertyTweener(Target& target, Value start, Value end, float duration,
                                                Easings::Functions easingFunc)
    : TimedTweener(duration), target(&target), start(start), end(end), easingFunc(easingFunc) {}

template <class Target, class Value>
void PropertyTweener<Target, Value>::Prime() {
    Show(start);
}

template <class Target, class Value>
void PropertyTweener<Target, Value>::Update() {
    TimedTweener::Update();
    // Testing `IsDone` first lands exactly on `end` after a frame that overshoots, and keeps a
    // zero duration from dividing by zero.
    Show(IsDone() ? end : Blend(start, end, Easings::Interpolate(time / duration, easingFunc)));
}

template <class Target, class Value>
void PropertyTweener<Target, Value>::Show(Value value) const {
    if (target) SetProperty(*target, value);
}

// The members are defined only in this source, so a new pairing needs a line here to link.
template class PropertyTweener<Object, Vec3>;
template class PropertyTweener<CanvasGroup, float>;
template class PropertyTweener<Graphic, Color>;

}  // namespace brambleton
