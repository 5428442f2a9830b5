#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class CanvasGroup;

/// Moves a group's opacity towards `target` at a whole fade in `fadeTime` seconds of unscaled time. Fades started one
/// after another all run.
Routine FadeCanvasGroup(Ref<CanvasGroup> group, float target, float fadeTime);

}  // namespace brambleton
