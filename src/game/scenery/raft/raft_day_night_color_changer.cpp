/*
 * Paints one shared colour onto a list of sprites, first at creation and then again for each
 * progress value handed in.
 */
#include "game/scenery/raft/raft_day_night_color_changer.h"

#include <algorithm>

#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(RaftDayNightColorChanger);

void RaftDayNightColorChanger::Describe(Fields& fields) {
    fields.Optional("renderers", renderers);
    fields.Optional("startColor", startColor);
    fields.Optional("endColor", endColor);
}

void RaftDayNightColorChanger::OnCreate() {
    if (renderers.empty()) {
        for (const Ref<Sprite>& sprite : GetObject().FindAllInChildren<Sprite>()) renderers.push_back(sprite);
    }
    for (const Ref<Sprite>& sprite : renderers) {
        if (sprite) sprite->color = startColor;
    }
}

void RaftDayNightColorChanger::HandleTransition(float progress) {
    // The colour is worked out once, so all sprites match, and progress is clamped: 1.3 gives
    // exactly endColor, not a colour beyond it.
    const Color color = Lerp(startColor, endColor, std::clamp(progress, 0.0f, 1.0f));
    for (const Ref<Sprite>& sprite : renderers) {
        if (sprite) sprite->color = color;
    }
}

}  // namespace brambleton
