/*
 * Keeps the registry of enabled drawables, tests them against camera views and tells components
 * when their object comes into view. The registry is unordered: each drawable remembers its index
 * in `slot`, so leaving costs one swap instead of a search. A second list holds just those whose
 * object has a component overriding the became-visible hook, which spares the rest the visibility
 * test.
 */
#include "engine/render/drawable.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/lifecycle/guard.h"
#include "engine/system/containers.h"

namespace brambleton {

// Must stand before `Describe`, which uses it to load the material by name; empty text clears the
// material.
template <>
struct FieldTraits<std::shared_ptr<Material>> {
    static void Load(std::shared_ptr<Material>& material, const FieldSource& source) {
        material = source.text.empty() ? nullptr : Material::Named(source.text);
    }
};

namespace {

std::vector<Drawable*> enabledDrawables;
std::vector<Drawable*> watchedDrawables;

bool AwaitsVisibility(const Component* component) {
    return component->Type().Overrides(Hook::BecameVisible);
}

// Transforms one corner and reaches the others by adding scaled matrix columns, which is exact
// because nothing is divided by w here.
std::array<Vec4, 4> Corners(const Rect& rect, const Mat4& transform) {
    const Vec4 first = transform * Vec4(rect.min, 0, 1);
    const Vec4 across = transform[0] * rect.Width();
    const Vec4 upward = transform[1] * rect.Height();
    return {first, first + across, first + upward, first + across + upward};
}

}  // namespace

void Drawable::Describe(Fields& fields) {
    fields.Optional("sortingLayer", sortingLayer);
    fields.Optional("order", order);
    fields.Optional("additive", additive);
    fields.Optional("material", material);
    fields.Optional("hue", shift.hue);
    fields.Optional("saturation", shift.saturation);
    fields.Optional("value", shift.value);
    fields.Optional("contrast", shift.contrast);
    fields.Optional("colorize", shift.colorize);
}

std::span<Drawable* const> Drawable::AllEnabled() {
    return enabledDrawables;
}

void Drawable::OnEnable() {
    slot = Count(enabledDrawables);
    enabledDrawables.push_back(this);
    if (std::ranges::any_of(GetObject().Components(), AwaitsVisibility)) watchedDrawables.push_back(this);
}

void Drawable::OnDisable() {
    // A slot of -1 means not registered, so a repeated call does nothing.
    if (slot < 0) return;
    // With A B C D and B leaving, D moves to slot 1 and C stays put. When the last one leaves,
    // these lines write its own slot back, so the reset to -1 has to come later.
    enabledDrawables[slot] = enabledDrawables.back();
    enabledDrawables[slot]->slot = slot;
    enabledDrawables.pop_back();
    std::erase(watchedDrawables, this);
    slot = -1;
    // Forgotten so that enabling it again within view reports it again.
    seen = false;
}

bool Drawable::IsShownTo(const Camera& camera) const {
    return camera.layers.Has(GetObject().Layer());
}

bool Drawable::IsInView(const Mat4& localToClip) const {
    const std::optional<Rect> bounds = LocalBounds();
    if (!bounds) return true;
    const auto corners = Corners(*bounds, localToClip);
    // A clip-space point is inside while each axis lies within -w..w. The rectangle is culled only
    // when all four corners are beyond the same side: x of 3 and 4 at w = 2 is out, x of 1 and 3
    // stays. Comparing with w instead of dividing by it also holds for corners behind the camera.
    for (int axis = 0; axis < 3; ++axis) {
        if (std::ranges::all_of(corners, [&](const Vec4& corner) { return corner[axis] > corner.w; })) return false;
        if (std::ranges::all_of(corners, [&](const Vec4& corner) { return corner[axis] < -corner.w; })) return false;
    }
    return true;
}

Bounds Drawable::WorldBounds() const {
    const auto corners = Corners(LocalBounds().value_or(Rect()), GetObject().WorldMatrix());
    // Starts at a corner and not at the origin, which would otherwise be enclosed as well.
    Bounds bounds{corners[0], {}};
    for (const Vec4& corner : corners) bounds.Encapsulate(Vec3(corner));
    return bounds;
}

bool Drawable::IsSeenByAny(std::span<Camera* const> cameras) const {
    return std::ranges::any_of(cameras, [&](const Camera* camera) {
        return IsShownTo(*camera) && IsInView(camera->WorldToClip() * GetObject().DrawMatrix());
    });
}

void Drawable::ReportNewlyVisible() {
    if (watchedDrawables.empty()) return;
    const std::vector<Camera*> cameras = Camera::AllEnabled();
    std::vector<Ref<Component>> listeners;
    for (Drawable* drawable : watchedDrawables) {
        const bool seenBefore = std::exchange(drawable->seen, drawable->IsSeenByAny(cameras));
        if (seenBefore || !drawable->seen) continue;
        // Listeners are gathered first and called afterwards, since a hook may enable or disable
        // drawables and so change the list being walked.
        std::ranges::copy_if(drawable->GetObject().Components(), std::back_inserter(listeners), AwaitsVisibility);
    }
    for (const Ref<Component>& listener : listeners) {
        // An earlier listener may have destroyed or disabled this one.
        if (!listener || !listener->IsActiveAndEnabled()) continue;
        Guard(listener, "Becoming visible", [&] { listener->OnBecameVisible(); });
    }
}

}  // namespace brambleton
