/*
 * Narrows `onPlatform` to `ANDROID` before testing, so an object whose `allowedPlatform` lacks
 * that bit, as the default 0 does, is switched off.
 */
#include "game/platform/filters/allowed_on_platform.h"

namespace brambleton {

REGISTER_COMPONENT(AllowedOnPlatform);

void AllowedOnPlatform::Describe(Fields& fields) {
    fields.Optional("allowedPlatform", allowedPlatform);
}

void AllowedOnPlatform::OnCreate() {
    onPlatform = PlatformMask::ANDROID;
    if (!GetAllowed()) GetObject().SetActive(false);
}

}  // namespace brambleton
