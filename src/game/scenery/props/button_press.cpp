/*
 * Sends the dumb waiter off and posts the click in the one call that the base button makes when a
 * character steps on.
 */
#include "game/scenery/props/button_press.h"

#include "engine/audio/audio.h"
#include "game/scenery/rides/dumb_waiter.h"

namespace brambleton {

REGISTER_COMPONENT(ButtonPress);

void ButtonPress::Describe(Fields& fields) {
    FloorButton::Describe(fields);
    fields.Required("dumWaiter", dumWaiter);
}

void ButtonPress::OnPress() {
    if (dumWaiter) dumWaiter->Go();
    if (!wiseAudioString.empty()) Audio::Post(wiseAudioString, GetObject());
}

}  // namespace brambleton
