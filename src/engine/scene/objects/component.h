#pragma once

#include <concepts>

#include "engine/assets/fields.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/objects/object.h"
#include "engine/scene/routines/routine.h"

namespace brambleton {

class Collider;
struct Collision;

/// One behaviour of an object. A class overrides the hooks it needs (privately, as a rule) and pays for no others.
///
/// The constructor only sets defaults: it also runs for templates, and before the component knows its object.
class Component : public Tracked {
public:
    /// Within each hook, and among the components that are created together, lower numbers run first; equal ones run
    /// in order of creation. A class declares its own to move. The engine's components lie at -1000 and below, so
    /// that they are ready when the game's are created.
    static constexpr int HookPriority = 0;

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Lists what content may set and call. These fields are also all that a copy inherits.
    virtual void Describe(Fields&) {}

    /// Called once the file that holds the component is loaded; throws if the content cannot work.
    virtual void Validate() const {}

    Object& GetObject() const { return *object; }
    const ComponentType& Type() const { return *type; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);

    /// Enabled, on an active object: between the enable hook and the disable hook.
    bool IsActiveAndEnabled() const { return live; }
    bool IsCreated() const { return created; }
    bool IsBeingDestroyed() const { return doomed; }

    /// Removes only this component, on the terms of `Object::Destroy`.
    void DestroyComponent();
    void DestroyComponentNow();

    /// Runs the routine to its first wait. It ends early when this component is destroyed or its object is
    /// deactivated, but not when the component is merely disabled. On an inactive object nothing starts.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// An idle component is passed over in the step, update or late update, as cheaply as a class that lacks the
    /// hook, until it says otherwise: for one that has nothing to do there most of the time. It may wake in the middle
    /// of a walk of that hook, and is then called in its turn.
    void SetIdle(Hook hook, bool idle);

    template <class T>
    Ref<T> Find() const {
        return object->Find<T>();
    }
    template <class T>
    Ref<T> FindInParents() const {
        return object->FindInParents<T>();
    }
    template <class T>
    Ref<T> FindInChildren(Inactive inactive = Inactive::Skip) const {
        return object->FindInChildren<T>(inactive);
    }
    template <class T>
    std::vector<Ref<T>> FindAll() const {
        return object->FindAll<T>();
    }
    template <class T>
    std::vector<Ref<T>> FindAllInChildren(Inactive inactive = Inactive::Skip) const {
        return object->FindAllInChildren<T>(inactive);
    }

    // Hooks, for the engine to call.

    /// Once, when its object is first active, whether it is enabled or not. Its fields are set.
    virtual void OnCreate() {}
    virtual void OnEnable() {}

    /// Once, before its first step or update.
    virtual void OnStart() {}
    virtual void OnStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}

    /// Also when it is destroyed, and at quit.
    virtual void OnDisable() {}

    /// Only if it was created.
    virtual void OnDestroy() {}

    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnBecameVisible() {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // Notices for components that mirror the scene somewhere else, sent to created ones in the middle of the change:
    // take note, and leave the hierarchy alone.

    /// The world pose changed, through this object or an ancestor. Of the changes through an ancestor, only the first
    /// since the pose was last read is told.
    virtual void OnPoseChanged() {}
    virtual void OnTeleported() {}

    /// This object or an ancestor has a new parent.
    virtual void OnParentChanged() {}

    /// A direct child came, went, moved among its siblings, or was switched on or off.
    virtual void OnChildrenChanged() {}
    virtual void OnLayerChanged() {}

    /// A clip wrote to a described field.
    virtual void OnFieldsChanged() {}

private:
    friend class Cloner;
    friend class HookList;
    friend class Lifecycle;
    friend class Object;

    Object* object = nullptr;
    ComponentType* type = nullptr;
    uint8_t listedHooks = 0;
    uint8_t idleHooks = 0;
    bool enabled = true;
    bool created = false;
    bool live = false;
    bool started = false;
    bool doomed = false;
    bool dead = false;
    bool hasRoutines = false;
};

template <class T>
ComponentType& ComponentType::Of() {
    // A hook that cannot be named from here is a private override.
#define HOOK_BIT(hook)                                                                  \
    (uint32_t{!requires { {&T::On##hook}->std::same_as<decltype(&Component::On##hook)>; \
    }                                                                                   \
    }                                                                                   \
     << static_cast<int>(Hook::hook))
    constexpr uint32_t hooks = HOOK_BIT(Step) | HOOK_BIT(Update) | HOOK_BIT(LateUpdate) | HOOK_BIT(Focus) |
                               HOOK_BIT(BecameVisible) | HOOK_BIT(TriggerEnter) | HOOK_BIT(TriggerStay) |
                               HOOK_BIT(TriggerExit) | HOOK_BIT(CollisionEnter) | HOOK_BIT(CollisionStay) |
                               HOOK_BIT(CollisionExit) | HOOK_BIT(PoseChanged);
#undef HOOK_BIT
    static ComponentType& type = *new ComponentType(
        typeid(T), []() -> Component* { return new T(); }, T::HookPriority, hooks);
    return type;
}

/// Lets content name the class. One line in its .cpp file.
#define REGISTER_COMPONENT(Class) \
    [[maybe_unused]] static const ComponentType& typeOf##Class = ComponentType::Of<Class>()

}  // namespace brambleton
