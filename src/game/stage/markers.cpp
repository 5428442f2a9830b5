/*
 * Registers four marker components, one of which switches off the drawable on its object, if any,
 * at start.
 */
#include "game/stage/markers.h"

#include "engine/render/drawable.h"

namespace brambleton {

REGISTER_COMPONENT(Invisible);
REGISTER_COMPONENT(AttractMode);
REGISTER_COMPONENT(ItemHelp);
REGISTER_COMPONENT(ItemPickup);

void Invisible::OnStart() {
    if (const Ref<Drawable> drawable = Find<Drawable>()) drawable->SetEnabled(false);
}

}  // namespace brambleton
