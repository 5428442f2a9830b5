/*
 * Recycles copies of a template through a queue: returned copies join the back and requests take
 * from the front. Idle copies are inactive and sit under a shared holder object. A copy in use is
 * not in the queue, so its user must hand it back through `AddObjToPool`.
 */
#include "game/core/util/obj_pool.h"

#include "engine/assets/template.h"
#include "engine/system/containers.h"
#include "engine/system/log.h"

namespace brambleton {

REGISTER_COMPONENT(ObjPool);

namespace {

/// The parent of every pool's idle copies in this scene.
Object& PoolHolder() {
    static Ref<Object> poolHolder;
    // The static outlives the holder, so a destroyed one is replaced at the next use.
    if (!poolHolder || poolHolder->IsBeingDestroyed()) poolHolder = Object::Create("PoolHolder");
    return *poolHolder;
}

}  // namespace

void ObjPool::Initilize(const Object& original, int size) {
    PoolHolder();
    pooledObjectTemplate = &original;
    IncreasePoolSize(size);
}

void ObjPool::IncreasePoolSize(int numObjects) {
    poolSize += numObjects;
    for (int made = 0; made < numObjects; ++made) AddObjToPool(*Instantiate(*pooledObjectTemplate));
}

void ObjPool::AddObjToPool(Object& copy) {
    if (PooledObject* pooled = copy.Find<PooledObject>()) pooled->ReturnedToPool(*this);
    copy.SetActive(false);
    // A copy queued twice could be handed to two users at once.
    if (Contains(poolQueue, Ref<Object>(&copy))) {
        Log::Warning("Pool already contained this object");
    } else {
        poolQueue.push_back(&copy);
    }
    copy.SetParent(&PoolHolder());
}

Ref<Object> ObjPool::GetObjFromPool() {
    if (poolQueue.empty()) {
        Log::Error("Pool Queue overrun! Doubling pool size...");
        // Adding `poolSize` doubles the total, so 4 becomes 8; the minimum of 1 lets a pool of
        // size 0 grow.
        IncreasePoolSize(std::max(poolSize, 1));
    }
    Ref<Object> oldest = poolQueue.front();
    poolQueue.pop_front();
    return oldest;
}

void ObjPool::OnDestroy() {
    for (Object* copy : std::exchange(poolQueue, {})) {
        if (copy) copy->Destroy();
    }
}

}  // namespace brambleton
