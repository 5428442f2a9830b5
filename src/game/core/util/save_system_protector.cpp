/*
 * Counts a protection time down to zero on a single component that outlives scene changes.
 */
#include "game/core/util/save_system_protector.h"

#include "engine/system/log.h"

namespace brambleton {

REGISTER_COMPONENT(SaveSystemProtector);

SaveSystemProtector& SaveSystemProtector::Instance() {
    if (!instance) Object::Create("SaveSystemProtector")->Add<SaveSystemProtector>();
    return *instance;
}

void SaveSystemProtector::OnCreate() {
    // A second copy removes its own object and leaves the first one's countdown alone.
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
}

void SaveSystemProtector::OnUpdate() {
    // Unscaled, so slowed game time does not stretch the protection.
    protectionTime = std::max(0.0f, protectionTime - Time::UnscaledDelta());
}

void SaveSystemProtector::OnDestroy() {
    if (instance.Get() == this) Log::Info("SaveSystemProtector shutting down...");
}

}  // namespace brambleton
