/*
 * Runs one endless routine that waits for the end of each frame and then destroys the children
 * that are active; inactive ones stay.
 */
#include "game/pieces/collision/child_destroyer.h"

namespace brambleton {

REGISTER_COMPONENT(ChildDestroyer);

void ChildDestroyer::OnStart() {
    StartRoutine(DestroyChildren());
}

Routine ChildDestroyer::DestroyChildren() {
    while (true) {
        co_await EndOfFrame();
        for (const Ref<Object>& child : GetObject().Children()) {
            if (child->IsActive()) child->Destroy();
        }
    }
}

}  // namespace brambleton
