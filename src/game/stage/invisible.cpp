/*
 * Disables the drawable once at start, and accepts an object without one.
 */
#include "game/stage/invisible.h"

#include "engine/render/drawable.h"

namespace brambleton {

REGISTER_COMPONENT(Invisible);

void Invisible::OnStart() {
    if (const Ref<Drawable> drawable = Find<Drawable>()) drawable->SetEnabled(false);
}

}  // namespace brambleton
