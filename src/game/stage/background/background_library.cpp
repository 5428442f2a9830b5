/*
 * Gives access to a single library of background templates, made on first use, and finds a
 * template by its type.
 */
#include "game/stage/background/background_library.h"

#include "game/stage/background/custom_background.h"

namespace brambleton {

REGISTER_COMPONENT(BackgroundLibrary);

void BackgroundLibrary::Describe(Fields& fields) {
    fields.Optional("Backgrounds", Backgrounds);
}

BackgroundLibrary& BackgroundLibrary::Instance() {
    // Instantiate must have run OnCreate by the time it returns, since that is what sets the
    // instance for the next line.
    if (!instance) Template<BackgroundLibrary>("stage/background_library").Instantiate();
    return *instance;
}

void BackgroundLibrary::OnCreate() {
    if (instance) {
        GetObject().Destroy();
    } else {
        instance = this;
    }
}

Ref<CustomBackground> BackgroundLibrary::GetBackground(BackgroundType background) const {
    for (const Template<CustomBackground>& entry : Backgrounds) {
        if (entry->background == background) return entry.Get();
    }
    return nullptr;
}

}  // namespace brambleton
