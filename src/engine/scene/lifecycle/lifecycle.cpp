/*
 * Moves components through their states by comparing the flags they have with those they should
 * have, and calls a hook for each difference. `Refresh` does this whenever activity, enabling or
 * doom changes, and `Run` walks the hook lists after the pending starts. Destruction goes in
 * stages: `Doom` marks, disables and queues, `DestroyDoomed` calls the destroy hooks and buries,
 * and `FreeDestroyed` deletes. The queues between the stages lie in the one static `lists`.
 */
#include "engine/scene/lifecycle/lifecycle.h"

#include "engine/scene/lifecycle/guard.h"
#include "engine/scene/lifecycle/hook_list.h"
#include "engine/scene/objects/component.h"

namespace brambleton {
namespace {

struct Lists {
    HookList step{Hook::Step};
    HookList update{Hook::Update};
    HookList lateUpdate{Hook::LateUpdate};
    HookList focus{Hook::Focus};
    std::vector<Ref<Component>> unstarted;
    std::vector<Ref<Object>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    // Expired but not yet deleted. Raw pointers, since weak references to these are empty by now.
    std::vector<Tracked*> graveyard;
};

// Never deleted, so no destructor takes the lists away at exit.
Lists& lists = *new Lists;

/// Guards one hook, laid into the walk that calls it: the walks call hundreds of hooks a frame, most of them short.
template <void (Component::*hook)()>
[[gnu::always_inline]] inline void CallHook(Component& component, std::string_view activity) {
    try {
        (component.*hook)();
    } catch (const std::exception& failure) {
        LogFailure(&component, activity, failure);
    }
}

bool RunsEarlier(const Component* a, const Component* b) {
    return std::pair(a->Type().Priority(), a->Serial()) < std::pair(b->Type().Priority(), b->Serial());
}

/// Whether its object lists it among those that hear of its pose or of touches.
bool ListsListeners(const Component& component) {
    return component.Type().Overrides(Hook::PoseChanged) || component.Type().HearsTouches();
}

}  // namespace

void Lifecycle::Refresh(std::span<Object* const> tops) {
    std::vector<Component*> affected;
    for (Object* top : tops) {
        // Whatever is put under a doomed parent shares its fate.
        if (top->parent && top->parent->doomed) MarkDoomed(*top);
        UpdateActive(*top, affected);
    }
    // The flags of all the trees are settled before the first hook runs, and the order holds
    // across trees.
    std::ranges::sort(affected, RunsEarlier);
    for (Component* component : affected) Refresh(*component);
}

void Lifecycle::Refresh(Object& top) {
    Object* tops[] = {&top};
    Refresh(tops);
    if (top.parent) top.parent->Notify(&Component::OnChildrenChanged);
}

void Lifecycle::UpdateActive(Object& object, std::vector<Component*>& affected) {
    // Reads the parent's flag, so a parent has to be updated before its children.
    bool active = object.activeSelf && !object.dormant && !object.doomed && (!object.parent || object.parent->active);
    // Children depend on their ancestors only through this flag, so if it stays the same the
    // descent can end here.
    if (active == object.active) return;
    object.active = active;
    object.ForgetStepStart();
    affected.insert(affected.end(), object.components.begin(), object.components.end());
    for (Object* child : object.children) UpdateActive(*child, affected);
}

void Lifecycle::Refresh(Component& component) {
    // Every hook may change the answer, so it is asked anew each time.
    auto isAwake = [&] { return component.object->active && !component.doomed; };

    if (isAwake() && !component.created) {
        // Set before the hook, as `OnCreate` may lead back here and must not be called twice.
        component.created = true;
        if (ListsListeners(component)) component.object->ListListeners();
        CallHook<&Component::OnCreate>(component, "Creating");
    }
    if (bool shouldLive = isAwake() && component.enabled; shouldLive && !component.live) {
        Enable(component);
    } else if (!shouldLive && component.live) {
        component.live = false;
        CallHook<&Component::OnDisable>(component, "Disabling");
    }
    if (!isAwake()) component.StopAllRoutines();
}

void Lifecycle::Enable(Component& component) {
    component.live = true;
    if (!component.started) lists.unstarted.emplace_back(&component);
    // Listed before `OnEnable`, so that the hook can already set itself idle. One that was
    // disabled and enabled again between two walks still has its entry, and `Add` makes no second
    // one.
    for (HookList* list : {&lists.step, &lists.update, &lists.lateUpdate, &lists.focus}) list->Add(component);
    CallHook<&Component::OnEnable>(component, "Enabling");
}

void Lifecycle::RunStarts() {
    // A start may enable further components, which land in the emptied list and make the next
    // batch.
    while (!lists.unstarted.empty()) {
        std::vector<Component*> batch;
        for (Component* component : std::exchange(lists.unstarted, {})) {
            if (component) batch.push_back(component);
        }
        std::ranges::sort(batch, RunsEarlier);
        for (Component* component : batch) {
            // An earlier start may have disabled this one. It is dropped here, and `Enable` queues
            // it again because `started` is still false. One that was queued twice is started only
            // the first time.
            if (!component->live || component->started) continue;
            component->started = true;
            CallHook<&Component::OnStart>(*component, "Starting");
        }
    }
}

void Lifecycle::Run(Hook hook) {
    // The walks pass over components that have not started, so the starts come first.
    RunStarts();
    switch (hook) {
        case Hook::Step: return lists.step.ForEach([](Component& c) { CallHook<&Component::OnStep>(c, "A step"); });
        case Hook::Update:
            return lists.update.ForEach([](Component& c) { CallHook<&Component::OnUpdate>(c, "An update"); });
        case Hook::LateUpdate:
            return lists.lateUpdate.ForEach(
                [](Component& c) { CallHook<&Component::OnLateUpdate>(c, "A late update"); });
        default: throw std::logic_error("Not a hook of the frame");
    }
}

// Runs no starts beforehand, so a component that has yet to start misses the change.
void Lifecycle::RunFocus(bool focused) {
    lists.focus.ForEach([focused](Component& c) { Guard(&c, "A change of focus", [&] { c.OnFocus(focused); }); });
}

void Lifecycle::SetIdle(Component& component, Hook hook, bool idle) {
    switch (hook) {
        case Hook::Step: return lists.step.SetIdle(component, idle);
        case Hook::Update: return lists.update.SetIdle(component, idle);
        case Hook::LateUpdate: return lists.lateUpdate.SetIdle(component, idle);
        default: throw std::logic_error("Only a hook of the frame can be idle");
    }
}

void Lifecycle::Doom(Object& object) {
    // Children of a doomed object are marked already, so they are not queued themselves but go
    // with it.
    if (object.doomed) return;
    lists.doomedObjects.emplace_back(&object);
    MarkDoomed(object);
    object.Detach();
    // The mark makes the tree inactive, so `OnDisable` runs now, while `OnDestroy` waits for
    // `DestroyDoomed` or `DestroyNow`.
    Refresh(object);
}

void Lifecycle::Doom(Component& component) {
    if (component.doomed) return;
    lists.doomedComponents.emplace_back(&component);
    component.doomed = true;
    Leave(component);
    Refresh(component);
}

void Lifecycle::Leave(Component& component) {
    Object& object = *component.object;
    // A second call erases nothing and so leaves the listeners alone.
    if (std::erase(object.components, &component) && ListsListeners(component)) object.ListListeners();
}

void Lifecycle::MarkDoomed(Object& object) {
    object.doomed = true;
    for (Component* component : object.components) component->doomed = true;
    for (Object* child : object.children) MarkDoomed(*child);
}

void Lifecycle::DestroyNow(Object& object) {
    Doom(object);
    // Its destroy hooks have begun already, for instance when one of them asks for the same
    // destruction again.
    if (object.dead) return;
    // `Doom` returns early for an object that was doomed through its parent, which is thus still
    // attached.
    object.Detach();
    CallDestroyHooks(object);
    Bury(object);
}

void Lifecycle::DestroyAndFree(Object& object) {
    const size_t buried = lists.graveyard.size();
    DestroyNow(object);
    // Frees only what this call buried: with 5 in the graveyard before and 3 added, it deletes 5
    // to 7 and cuts the list back to 5.
    for (size_t index = buried; index < lists.graveyard.size(); ++index) delete lists.graveyard[index];
    lists.graveyard.resize(buried);
}

void Lifecycle::DestroyNow(Component& component) {
    Doom(component);
    CallDestroyHook(component);
    // Needed for a component doomed along with its object, for which `Doom` returned before taking
    // it out.
    Leave(component);
    Bury(component);
}

void Lifecycle::CallDestroyHooks(Object& object) {
    object.dead = true;
    // Walks copies, since a hook may change the lists. An object's own components hear of it
    // before its children's do.
    for (Component* component : std::vector(object.components)) CallDestroyHook(*component);
    for (Object* child : std::vector(object.children)) CallDestroyHooks(*child);
}

void Lifecycle::CallDestroyHook(Component& component) {
    // Marks it dead even if it was never created, in which case it gets no hook.
    if (std::exchange(component.dead, true) || !component.created) return;
    // If a doomed component is still live, this disables it, so that `OnDisable` precedes
    // `OnDestroy`.
    Refresh(component);
    CallHook<&Component::OnDestroy>(component, "Destroying");
}

void Lifecycle::Bury(Object& object) {
    // Already buried. A second entry in the graveyard would be deleted twice.
    if (!object.GetHandle().IsAlive()) return;
    for (Component* component : object.components) Bury(*component);
    for (Object* child : object.children) Bury(*child);
    object.Expire();
    lists.graveyard.push_back(&object);
}

void Lifecycle::Bury(Component& component) {
    if (!component.GetHandle().IsAlive()) return;
    component.Expire();
    lists.graveyard.push_back(&component);
}

void Lifecycle::DestroyDoomed() {
    // Destroy hooks may doom more, so this goes on until both queues stay empty.
    while (!lists.doomedComponents.empty() || !lists.doomedObjects.empty()) {
        for (const Ref<Component>& component : std::exchange(lists.doomedComponents, {})) {
            // The reference is empty if `DestroyNow` has dealt with the component since it was
            // queued.
            if (component) DestroyNow(*component);
        }
        // All hooks run before any reference empties, so that things which go together can still reach each other.
        std::vector<Ref<Object>> batch = std::exchange(lists.doomedObjects, {});
        for (const Ref<Object>& object : batch) {
            if (object) CallDestroyHooks(*object);
        }
        for (const Ref<Object>& object : batch) {
            if (object) Bury(*object);
        }
    }
}

void Lifecycle::FreeDestroyed() {
    // A doomed object still points at its former parent, which may lie in the graveyard.
    DestroyDoomed();
    for (Tracked* remains : std::exchange(lists.graveyard, {})) delete remains;
}

}  // namespace brambleton
