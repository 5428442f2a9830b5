#pragma once

#include <span>

#include "engine/scene/objects/component_type.h"

namespace brambleton {

class Object;

/// Takes objects and components from creation to destruction and calls their hooks. Private to the scene folder.
class Lifecycle {
public:
    /// Brings the trees' active flags up to date, then creates, enables and disables their components as one batch.
    static void Refresh(std::span<Object* const> tops);
    static void Refresh(Object& top);
    static void Refresh(Component& component);

    static void RunStarts();
    static void Run(Hook hook);
    static void RunFocus(bool focused);
    static void SetIdle(Component& component, Hook hook, bool idle);

    static void Doom(Object& object);
    static void Doom(Component& component);
    static void DestroyNow(Object& object);
    static void DestroyNow(Component& component);
    /// Destroys and frees at once what nothing else in the frame can still reach, such as a template file's objects.
    static void DestroyAndFree(Object& object);
    static void DestroyDoomed();

    /// Frees what has been destroyed. No game code may be on the stack: until here a destroyed `this` stays readable.
    static void FreeDestroyed();

private:
    static void UpdateActive(Object& object, std::vector<Component*>& affected);
    static void MarkDoomed(Object& object);
    /// Takes it out of its object's components.
    static void Leave(Component& component);
    static void Enable(Component& component);
    static void CallDestroyHooks(Object& object);
    static void CallDestroyHook(Component& component);
    static void Bury(Object& object);
    static void Bury(Component& component);
};

}  // namespace brambleton
