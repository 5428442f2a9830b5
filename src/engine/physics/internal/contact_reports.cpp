/*
 * Trigger overlaps and solid contacts of a step become a list of touching pairs sorted by key, and
 * its differences from the previous list decide which hooks run. The Add methods fill `added`,
 * `Update` merges it with the old touches, and `Send` then tells both sides of each pair. Each
 * state's `touchCount` follows its touches that have not ended. While `sending` is set, touches
 * ended by a hook only queue their exits.
 */
#include "engine/physics/internal/contact_reports.h"

#include "engine/physics/internal/solver.h"
#include "engine/scene/lifecycle/guard.h"
#include "engine/scene/scene.h"

namespace brambleton {
namespace {

/// A component that is switched off along with its object still learns what it no longer touches.
bool Listens(const Component& component, bool toExit) {
    if (!toExit) return component.IsActiveAndEnabled();
    return component.IsCreated() && component.IsEnabled() && !component.IsBeingDestroyed() &&
           !component.GetObject().IsBeingDestroyed();
}

struct ContactHooks {
    Hook triggerHook;
    void (Component::*onTrigger)(Collider&);
    Hook collisionHook;
    void (Component::*onCollision)(const Collision&);
};

// Indexed by the value of `Stage`, so the rows must keep the order enter, stay, exit.
constexpr ContactHooks HooksByStage[] = {
    {Hook::TriggerEnter, &Component::OnTriggerEnter, Hook::CollisionEnter, &Component::OnCollisionEnter},
    {Hook::TriggerStay, &Component::OnTriggerStay, Hook::CollisionStay, &Component::OnCollisionStay},
    {Hook::TriggerExit, &Component::OnTriggerExit, Hook::CollisionExit, &Component::OnCollisionExit},
};

}  // namespace

// The lower serial fills the upper half, so both orders of a pair give one key: serials 7 and 3
// make 3 << 32 | 7. Distinct pairs have distinct keys only while serials fit in 32 bits.
uint64_t ContactReports::KeyOf(const ColliderState& a, const ColliderState& b) {
    uint64_t first = a.collider.Serial();
    uint64_t second = b.collider.Serial();
    return std::min(first, second) << 32 | std::max(first, second);
}

void ContactReports::AddTriggerOverlap(ColliderState& a, ColliderState& b) {
    if (a.collider.Serial() > b.collider.Serial()) return AddTriggerOverlap(b, a);
    added.push_back({KeyOf(a, b), {&a, a.body}, {&b, b.body}, true});
}

void ContactReports::AddCollisions(std::vector<SolidContact>& contacts) {
    std::ranges::stable_sort(contacts, {}, [](const SolidContact& c) { return KeyOf(*c.first, *c.second); });
    points.clear();
    for (const auto& [first, second, point, normal] : contacts) {
        uint64_t key = KeyOf(*first, *second);
        // `points` is empty only at the first contact, which thus opens a touch without looking at
        // `added.back()`. Contacts with keys K, K, L give K the points 0 and 1, and L point 2.
        if (points.empty() || added.back().key != key) {
            added.push_back({key, {first, first->body}, {second, second->body}, false});
            added.back().firstPoint = static_cast<int>(points.size());
        }
        ++added.back().pointCount;
        points.push_back({point, normal});
    }
}

// Walks two lists sorted by key side by side, which leaves `touches` sorted too, as `AreTouching`
// needs. With old keys 2, 5, 8 and added keys 5, 9, key 2 is carried over or ended, 5 is matched,
// and 8 is settled before 9 begins.
void ContactReports::Update() {
    std::ranges::sort(added, {}, &Touch::key);
    std::swap(touches, previous);
    touches.clear();

    auto old = previous.begin();
    for (Touch& touch : added) {
        while (old != previous.end() && old->key < touch.key) CarryOver(*old++);
        if (old != previous.end() && old->key == touch.key) {
            // A pair that changed its kind or a body counts as a new touch: the old one ends and
            // this one enters.
            touch.entered = !old->ended && old->trigger == touch.trigger && old->first.body == touch.first.body &&
                            old->second.body == touch.second.body;
            if (!touch.entered) End(*old);
            ++old;
        }
        Begin(touch);
    }
    while (old != previous.end()) CarryOver(*old++);
    added.clear();
}

void ContactReports::Begin(const Touch& touch) {
    touches.push_back(touch);
    if (touch.entered) return;
    ++touch.first.state->touchCount;
    ++touch.second.state->touchCount;
}

void ContactReports::CarryOver(Touch& old) {
    // `ended` is tested first, as the states of an ended touch may be gone.
    if (!old.ended && old.trigger && !old.first.state->moved && !old.second.state->moved) {
        touches.push_back(old);
    } else {
        End(old);
    }
}

void ContactReports::End(Touch& touch) {
    if (std::exchange(touch.ended, true)) return;
    --touch.first.state->touchCount;
    --touch.second.state->touchCount;
    // The next `AddCollisions` rebuilds `points`, so a queued exit must not refer to them.
    touch.pointCount = 0;
    if (touch.entered) exits.push_back(touch);
}

void ContactReports::EndTouchesOf(ColliderState& state) {
    // There is no test for the end of the list: the loop relies on `touchCount` being exactly the
    // number of live touches in it.
    for (auto touch = touches.begin(); state.touchCount > 0; ++touch) {
        if (touch->first.state == &state || touch->second.state == &state) End(*touch);
    }
    if (sending) return;
    sending = true;
    SendExits();
    sending = false;
}

bool ContactReports::AreTouching(const ColliderState& a, const ColliderState& b) const {
    auto touch = std::ranges::lower_bound(touches, KeyOf(a, b), {}, &Touch::key);
    return touch != touches.end() && touch->key == KeyOf(a, b) && !touch->ended;
}

void ContactReports::Send() {
    sending = true;
    SendExits();
    for (Touch& touch : touches) {
        if (touch.ended) continue;
        // Marked before the hooks run, so that a touch ended within its own enter hook still gets
        // an exit.
        Stage stage = std::exchange(touch.entered, true) ? Stage::Stay : Stage::Enter;
        Send(Touch(touch), stage);  // A copy, because a hook may end the touch before both sides have heard of it.
        SendExits();
    }
    sending = false;
}

void ContactReports::SendExits() {
    // By index and with a copy, because a hook may append to `exits` and move its storage.
    for (size_t i = 0; i < exits.size() && !Scene::IsShuttingDown(); ++i) Send(Touch(exits[i]), Stage::Exit);
    exits.clear();
}

void ContactReports::Send(const Touch& touch, Stage stage) {
    Tell(touch.first, touch.second, touch, stage);
    Tell(touch.second, touch.first, touch, stage);
}

void ContactReports::Tell(const Side& own, const Side& other, const Touch& touch, Stage stage) {
    const ContactHooks& hooks = HooksByStage[static_cast<int>(stage)];
    Hook hook = touch.trigger ? hooks.triggerHook : hooks.collisionHook;
    const Object& object = own.state->collider.GetObject();
    const Body* body = own.body;
    // Null if the body sits on the collider's own object, whose listeners would otherwise be told
    // twice.
    const Object* carrier = body && &body->GetObject() != &object ? &body->GetObject() : nullptr;
    // Most of what touches, the level's blocks above all, has nobody on it who listens.
    if (object.TouchListeners().empty() && (!carrier || carrier->TouchListeners().empty())) return;
    listeners.clear();
    AddListeners(object, hook);
    if (carrier) AddListeners(*carrier, hook);

    for (Component* listener : listeners) {
        if (!listener || !Listens(*listener, stage == Stage::Exit)) continue;
        Guard(listener, "contact report", [&] {
            Collider& otherCollider = other.state->collider;
            if (touch.trigger) return (listener->*hooks.onTrigger)(otherCollider);
            (listener->*hooks.onCollision)({own.state->collider, otherCollider, other.body, PointsFor(own, touch)});
        });
    }
}

void ContactReports::AddListeners(const Object& object, Hook hook) {
    for (Component* component : object.TouchListeners()) {
        if (component->Type().Overrides(hook)) listeners.emplace_back(component);
    }
}

std::span<const ContactPoint> ContactReports::PointsFor(const Side& own, const Touch& touch) {
    if (touch.pointCount == 0) return {};
    std::span<const ContactPoint> seenByFirst = std::span(points).subspan(touch.firstPoint, touch.pointCount);
    // Compares addresses, so `own` must be the side within `touch` itself, not a copy.
    if (&own == &touch.first) return seenByFirst;

    flippedPoints.clear();
    for (const auto& [point, normal] : seenByFirst) flippedPoints.push_back({point, -normal});
    return flippedPoints;
}

}  // namespace brambleton
