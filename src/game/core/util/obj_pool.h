#pragma once

#include <deque>

#include "engine/scene/objects/component.h"

namespace brambleton {

class ObjPool;

/// What a copy that knows its pool does when it is taken back: it remembers the pool and starts over.
class PooledObject {
public:
    virtual void ReturnedToPool(ObjPool& pool) = 0;

protected:
    ~PooledObject() = default;
};

/// Copies of one template, made ahead and used over and over. Idle copies die with the pool; those in use do not.
class ObjPool : public Component {
public:
    void Initilize(const Object& original, int size);
    void IncreasePoolSize(int numObjects);

    /// Takes a copy back and switches it off. A `PooledObject` on it hears of it first.
    void AddObjToPool(Object& copy);

    /// The copy that has been idle longest, still switched off. An empty pool logs an error and doubles.
    Ref<Object> GetObjFromPool();

private:
    void OnDestroy() override;

    std::deque<Ref<Object>> poolQueue;
    Ref<const Object> pooledObjectTemplate;
    int poolSize = 0;  ///< All copies ever made.
};

}  // namespace brambleton
