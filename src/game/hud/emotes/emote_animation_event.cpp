/*
 * Passes a hide call, registered as a named operation, to the emote system found among its
 * object's parents at creation; with none found, the call does nothing.
 */
#include "game/hud/emotes/emote_animation_event.h"

#include "engine/scene/objects/object.h"
#include "game/hud/emote_system.h"

namespace brambleton {

REGISTER_COMPONENT(EmoteAnimationEvent);

void EmoteAnimationEvent::Describe(Fields& fields) {
    fields.Operation<&EmoteAnimationEvent::HideEmoteUI>("HideEmoteUI");
}

void EmoteAnimationEvent::OnCreate() {
    emoteSystem = GetObject().FindInParents<EmoteSystem>();
}

void EmoteAnimationEvent::HideEmoteUI() {
    if (emoteSystem) emoteSystem->HideEmoteUI();
}

}  // namespace brambleton
