/*
 * Plays splashes from a fixed pool made at start, for two kinds of event: solid contacts reported
 * by OnCollisionEnter, and character colliders newly found in the pool's box at a step. Both end
 * in createSplash, which ties a free splash to the topmost object. That tie is kept twice, in the
 * pool's pair and in splashingObjects, and createSplash and removeSplash change both together.
 * OnUpdate unties splashes that have finished.
 */
#include "game/scenery/water/water_pool.h"

#include <limits>

#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/system/containers.h"
#include "game/core/util/object_helpers.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/scenery/water/water_splash.h"

namespace brambleton {

REGISTER_COMPONENT(WaterPool);

void WaterPool::Describe(Fields& fields) {
    fields.Required("SplashPrefab", SplashPrefab);
    fields.Optional("poolSize", poolSize);
}

void WaterPool::OnStart() {
    boxCollider = Find<BoxCollider>();
    for (int i = 0; i < poolSize; ++i) splashPool.emplace_back(SplashPrefab.Instantiate(), nullptr);
}

Object& WaterPool::getTopParent(Object& object) {
    Object* top = &object;
    while (top->Parent()) top = top->Parent();
    return *top;
}

void WaterPool::createSplash(Object& object) {
    createSplash(object, object.Position());
}

void WaterPool::createSplash(Object& object, Vec3 position) {
    Object& root = getTopParent(object);
    // Colliders of one character share a root, so a body and a second part entering in the same
    // step give one splash.
    if (Contains(splashingObjects, Ref<Object>(&root))) return;
    for (auto& [splash, splashingFor] : splashPool) {
        if (!splash || splash->Splashing()) continue;
        // A splash may have ended since the last OnUpdate and still be tied to its old object;
        // without this the old root would stay in splashingObjects with no pair left to free it.
        removeSplash(*splash);
        // Noted only with a splash of its own: one that found none free must be free to splash the next time.
        splashingObjects.push_back(&root);
        splash->GetObject().SetPosition(position);
        splash->Splash();
        splashingFor = &root;
        return;
    }
}

void WaterPool::removeSplash(WaterSplash& splash) {
    for (auto& [pooled, splashingFor] : splashPool) {
        if (pooled.Get() != &splash || !splashingFor) continue;
        std::erase(splashingObjects, splashingFor);
        splashingFor = nullptr;
    }
}

int WaterPool::Splashing() const {
    int busy = 0;
    for (const auto& [splash, splashingFor] : splashPool) busy += splash && splash->Splashing() ? 1 : 0;
    return busy;
}

void WaterPool::OnUpdate() {
    for (auto& [splash, splashingFor] : splashPool) {
        if (splash && !splash->Splashing()) removeSplash(*splash);
    }
}

void WaterPool::OnCollisionEnter(const Collision& collision) {
    if (collision.otherCollider.IsTrigger() || collision.contacts.empty()) return;
    createSplash(collision.otherCollider.GetObject(), ToVec3(collision.contacts.front().point));
}

void WaterPool::OnStep() {
    UpdateCollidersInTrigger();
}

bool WaterPool::IsCharacterPart(const Collider& collider) const {
    // The solid parts of a character: its body, and what other characters stand on when the rules make them solid.
    const CollisionTag* tag = CollisionTag::Of(collider);
    return tag && tag->ContainsAnyTag(Tag::Player) && !collider.IsTrigger();
}

void WaterPool::UpdateCollidersInTrigger() {
    if (!boxCollider) return;
    static const LayerMask characters = LayerMask::Named({"Player", "NonLocalPlayer"});
    static std::vector<Ref<Collider>> found;
    // Last step's list is kept to tell who is new: with A before and A and B now, only B is
    // checked. The clear is needed because a moved-from vector has no guaranteed content.
    oldObjectsInTrigger = std::move(collidersInTrigger);
    collidersInTrigger.clear();
    const Bounds area = Collider2DExtensions::CalculateScaledBounds(*boxCollider);
    Physics::OverlapBox({Vec2(area.center), Vec2(area.size)}, {characters, Triggers::Hit}, found);
    for (const Ref<Collider>& collider : found) {
        if (collider && IsCharacterPart(*collider)) collidersInTrigger.push_back(collider);
    }
    for (const Ref<Collider>& collider : collidersInTrigger) {
        if (!Contains(oldObjectsInTrigger, collider)) CheckForSplash(*collider);
    }
}

void WaterPool::CheckForSplash(Collider& collider) {
    static const LayerMask hazards = LayerMask::Of(Layers::Index("PlayerOnlyPhysics"));
    static std::vector<CastHit> hits;
    hits.reserve(128);
    const Vec2 from = collider.GetObject().Position2D();
    Physics::CastRay(from, Vec2(0, -1), std::numeric_limits<float>::infinity(), {hazards, Triggers::Hit}, hits);
    for (const CastHit& hit : hits) {
        // The ray goes down from the object's position, and only a hit on this pool's own box
        // counts. If there is none, the collider gets no splash here and is not tried again until
        // it has been out of the box for a step.
        if (hit.collider.Get() != boxCollider.Get()) continue;
        createSplash(collider.GetObject(), ToVec3(hit.point));
        return;
    }
}

}  // namespace brambleton
