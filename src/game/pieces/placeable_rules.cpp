/*
 * Decides whether a piece may be put down where it is and whether it may be moved at all. CanPlace
 * keeps the answer of CanPlaceCheck, which asks each probe, then the supports, the children and
 * the bounds, and stops at the first refusal.
 */
#include "engine/system/log.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/input/touch/touch_manager.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/placeable.h"

namespace brambleton {
namespace {

/// What a piece may be put down over.
constexpr Tag canPlaceAttachmentMask = Tag::Attachment | Tag::AttachedPiece;

/// A player who plays by touch has put the controls away, as for a menu.
bool ControlsArePutAway() {
    return TouchManager::MainPlayerUsesTouch() && !TouchManager::ControlsEnabled();
}

Tag TagsOf(const Object& object) {
    if (Ref<CollisionTag> tag = object.Find<CollisionTag>()) return tag->bitMask;
    Log::Error("Error, this object does not have a collision tag:{}", object.Name());
    return Tag::None;
}

}  // namespace

bool Placeable::CanPlace() {
    // The full check runs only while the cache is empty, and filling it wakes the piece's step.
    // Children are asked through their own CanPlace, so each keeps its own answer.
    if (!CanPlaceCache) {
        CanPlaceCache = CanPlaceCheck();
        SetIdle(Hook::Step, false);
    }
    return *CanPlaceCache;
}

bool Placeable::CanPlaceCheck() {
    if (IgnorePlacementRules) return true;
    if (ControlsArePutAway()) return false;

    for (const Ref<CheckColliding>& probe : PlacementCollidersNew) {
        if (!probe) {
            Log::Warning("Collider for piece is NULL. It might be placeable when it should not be!");
            return true;
        }
        if (!ProbeAllowsPlacement(*probe)) return false;
    }
    // Reached only when the loop has met no null probe, which is why the support and bounds checks
    // use the probes untested.
    return SupportsAreAcceptable() &&
           std::ranges::all_of(LiveChildren(), [](Placeable* child) { return child->CanPlace(); }) && IsInBounds();
}

bool Placeable::ProbeAllowsPlacement(const CheckColliding& probe) const {
    const Object* touched = probe.CollidingObject;
    const Tag tags = touched ? TagsOf(*touched) : Tag::None;
    if (!probe.Colliding) return !probe.NeedsSupport();
    // What these two kinds touch is judged by SupportsAreAcceptable, which needs to compare probes
    // with each other.
    if (probe.Required || probe.AntiRequired) return true;

    // Without a touched object the tags are None, so the first test fails before touched is used.
    // Objects above or below this piece in its own hierarchy do not count as ground.
    return HasAny(tags, canPlaceAttachmentMask) && !touched->IsUnder(GetObject()) && !GetObject().IsUnder(*touched);
}

bool Placeable::SupportsAreAcceptable() const {
    for (const Ref<CheckColliding>& probe : PlacementCollidersNew) {
        const Ref<Object> support = probe->CollidingObject;
        if (!support || !probe->Required || probe->AntiRequired) continue;

        // One probe may demand a support that another forbids: if both touch the same object, the
        // piece cannot go there.
        auto forbids = [&](CheckColliding* other) { return other->AntiRequired && other->CollidingObject == support; };
        if (std::ranges::any_of(PlacementCollidersNew, forbids)) return false;

        Ref<Placeable> piece = support->Find<Placeable>();
        if (isSetPiece && piece && !piece->isSetPiece) return false;
    }
    return true;
}

// One probe inside is enough. A piece with no probes, or with all of them switched off, also
// counts as inside.
bool Placeable::IsInBounds() const {
    return IgnoreBounds ||
           std::ranges::any_of(PlacementCollidersNew, [](CheckColliding* probe) { return probe->InBounds; }) ||
           std::ranges::none_of(PlacementCollidersNew, [](CheckColliding* probe) { return probe->Enabled; });
}

bool Placeable::InteractableInCurrentMode() const {
    return !interactableInFreePlayOnly || GameSettings::GetInstance().GameMode() == GameMode::FREEPLAY;
}

bool Placeable::LockedInPlace() const {
    return Permanent || PlacementLock || !InteractableInCurrentMode();
}

}  // namespace brambleton
