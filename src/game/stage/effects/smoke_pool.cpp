/*
 * Builds every copy up front and then only moves, tints and replays them. Each spawn takes the
 * next copy of its kind from `TakeOldest`, places it and calls `Poof` last. Nothing is handed back
 * to the pool, so callers hold a puff that may be reused under them.
 */
#include "game/stage/effects/smoke_pool.h"

#include "engine/render/sprite.h"
#include "engine/scene/objects/layers.h"
#include "engine/system/containers.h"
#include "game/stage/effects/smoke_effect.h"

namespace brambleton {

REGISTER_COMPONENT(SmokePool);

void SmokePool::Kind::Describe(Fields& fields) {
    fields.Optional("type", type);
    fields.Required("template", original);
    fields.Optional("count", count);
}

void SmokePool::Describe(Fields& fields) {
    fields.Repeated("puffs", kinds);
}

SmokePool& SmokePool::Instance() {
    // Relies on `OnCreate` running during the instantiation, as that is what sets `instance`.
    if (!instance) Template<SmokePool>("stage/smoke_pool").Instantiate();
    return *instance;
}

void SmokePool::OnCreate() {
    if (instance) {
        // A second pool removes itself before it makes any copies, and the first one stays in use.
        GetObject().Destroy();
        return;
    }
    instance = this;
    Initialize();
}

void SmokePool::Initialize() {
    GetObject().KeepAcrossScenes();
    for (Kind& kind : kinds) {
        while (Count(kind.copies) < kind.count)
            kind.copies.push_back(kind.original.Instantiate({.parent = &GetObject()}));
    }
}

Ref<SmokeEffect> SmokePool::TakeOldest(SmokeType type) {
    const auto kind = std::ranges::find(kinds, type, &Kind::type);
    if (kind == kinds.end() || kind->copies.empty()) return nullptr;
    // `next` only grows, and the remainder wraps it: with 3 copies the calls take 0, 1, 2, then 0
    // again.
    return kind->copies[kind->next++ % kind->copies.size()];
}

Ref<SmokeEffect> SmokePool::SpawnSmoke(SmokeType type, Vec3 position, float scale, Color tint, int layer) {
    const Ref<SmokeEffect> puff = TakeOldest(type);
    if (!puff) return nullptr;

    Object& object = puff->GetObject();
    object.SetLocalScale(puff->DefaultScale * scale);
    // The offset grows with the puff, except for MULTIJUMP, which keeps it as set.
    object.Teleport(position + puff->PositionOffset * (type == SmokeType::MULTIJUMP ? 1 : scale));
    if (layer >= 0) object.SetLayer(layer);
    puff->SetTint(tint);
    puff->Poof();
    return puff;
}

Ref<SmokeEffect> SmokePool::SpawnSmoke(SmokeType type, Vec3 position, float scale, Color tint,
                                       std::string_view layerName) {
    // Searches from the highest layer down. An empty or unknown name ends at -1, which leaves the
    // puff's layer alone.
    int layer = Layers::Total - 1;
    while (layer >= 0 && (layerName.empty() || Layers::Name(layer) != layerName)) --layer;
    return SpawnSmoke(type, position, scale, tint, layer);
}

Ref<SmokeEffect> SmokePool::SpawnSmokeTransform(SmokeType type, const Object& pose, std::optional<Color> tint) {
    const Ref<SmokeEffect> puff = TakeOldest(type);
    if (!puff) return nullptr;

    Object& object = puff->GetObject();
    object.SetRotation(pose.Rotation());
    object.SetLocalScale(pose.WorldScale());
    object.Teleport(pose.Position());
    if (tint) puff->SetTint(*tint);
    puff->Poof();
    return puff;
}

}  // namespace brambleton
