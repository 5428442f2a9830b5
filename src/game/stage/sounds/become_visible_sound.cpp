/*
 * Posts an audio event when its object becomes visible, on the target object or else its own, then
 * invokes the configured calls in order, passing itself.
 */
#include "game/stage/sounds/become_visible_sound.h"

#include "engine/audio/audio.h"

namespace brambleton {

REGISTER_COMPONENT(BecomeVisibleSound);

void BecomeVisibleSound::Describe(Fields& fields) {
    fields.Optional("onVisibleString", onVisibleString);
    fields.Optional("targetObject", targetObject);
    fields.Optional("OnVisible", OnVisible);
}

void BecomeVisibleSound::OnBecameVisible() {
    Audio::Post(onVisibleString, targetObject ? *targetObject : GetObject());
    for (const Call& call : OnVisible) call.Invoke(this);
}

}  // namespace brambleton
