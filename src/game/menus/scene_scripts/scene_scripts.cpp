/*
 * Four unrelated components for scenes, each working alone through engine callbacks. One trails
 * the camera, one aligns a box to a grid, one keeps a list of characters inside a trigger, and one
 * hides a sprite on contact. The counter gathers in its trigger callbacks and publishes the total
 * in its update, so `overlaps` can trail `hoverCharacters` until that update runs.
 */
#include "game/menus/scene_scripts/scene_scripts.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/system/math/math.h"
#include "engine/system/math/random.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

/// The nearest multiple of `cell`, halves going to the even one.
float ToGrid(float value, float cell) {
    return std::nearbyint(value / cell) * cell;
}

}  // namespace

REGISTER_COMPONENT(RegisterListeners);
REGISTER_COMPONENT(snapper);
REGISTER_COMPONENT(characterCounter);
REGISTER_COMPONENT(DuckTapeHide);

void RegisterListeners::OnCreate() {
    GetObject().KeepAcrossScenes();
}

void RegisterListeners::OnUpdate() {
    const Camera* camera = ZoomCamera::CurrentZoomCamera ? ZoomCamera::CurrentZoomCamera.Get() : Camera::Main();
    if (!camera) return;
    const Vec3 at = camera->GetObject().Position();
    GetObject().SetPosition(Vec3(at.x, at.y, 0));
}

void snapper::Describe(Fields& fields) {
    fields.Optional("snapOn", snapOn);
    fields.Optional("mult", mult);
}

void snapper::OnCreate() {
    SetEnabled(false);
}

void snapper::OnUpdate() {
    if (snapOn) Snap();
}

void snapper::Snap() {
    if (mult <= 0) return;
    const float cell = 1.0f / static_cast<float>(mult);
    // An odd `mult` moves the grid by half a cell, so that the borders at half units are grid
    // lines for odd and even values alike. With 1 the lines are at -0.5, 0.5, 1.5; with 2 they are
    // at 0, 0.5, 1.
    const float shift = mult % 2 == 1 ? cell / 2 : 0;
    Object& object = GetObject();
    const Vec3 scale = object.LocalScale();
    const Vec2 centre = object.Position2D();
    const Vec2 half = Vec2(std::max(scale.x, cell), std::max(scale.y, cell)) / 2.0f;
    const auto snap = [&](float edge) { return ToGrid(edge + shift, cell) - shift; };
    // With `mult` 1, centre 2.3 and width 1.8, the edges 1.4 and 3.2 go to 1.5 and 3.5, which
    // gives centre 2.5 and width 2.
    const Vec2 low(snap(centre.x - half.x), snap(centre.y - half.y));
    const Vec2 high(snap(centre.x + half.x), snap(centre.y + half.y));
    object.SetPosition(Vec3((low + high) / 2.0f, 0));
    // Both edges can round to the same line, so the scale is held to at least one cell.
    object.SetLocalScale(Vec3(std::max(cell, high.x - low.x), std::max(cell, high.y - low.y), 0));
}

void characterCounter::OnTriggerStay(Collider& other) {
    const Ref<Character> character = other.GetObject().FindInParents<Character>();
    if (character && !Contains(hoverCharacters, character)) hoverCharacters.push_back(character);
}

void characterCounter::OnTriggerExit(Collider& other) {
    const Ref<Character> character = other.GetObject().FindInParents<Character>();
    // This drops the character even if another of its colliders is still inside; the next stay
    // callback for that collider adds it again.
    if (character) std::erase(hoverCharacters, character);
}

void characterCounter::OnUpdate() {
    // A character that is destroyed inside the trigger may never exit, so empty references go
    // before the count is taken.
    std::erase_if(hoverCharacters, [](const Ref<Character>& character) { return !character; });
    overlaps = static_cast<int>(hoverCharacters.size());
}

void DuckTapeHide::OnStart() {
    sprite = Find<Sprite>();
}

void DuckTapeHide::OnTriggerEnter(Collider& other) {
    const CollisionTag* tag = CollisionTag::Of(other);
    if (sprite && tag && tag->ContainsAnyTag(Tag::Player)) sprite->SetEnabled(false);
}

}  // namespace brambleton
