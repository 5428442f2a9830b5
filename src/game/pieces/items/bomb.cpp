/*
 * Runs a bomb from its placing to its blast. Place protects the listed pieces and sets the
 * animator going, and each update then watches the animator's state to start the blast. The blast
 * goes through the zone's list and either damages a piece or has it destroyed after a delay.
 * FinishExplode puts the bomb itself away and reports the placement. The bombExploded flag is
 * shared by both routes to the blast, so that whichever comes second does nothing.
 */
#include "game/pieces/items/bomb.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/system/math/random.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/lobby_manager.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/items/bomb_killzone.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

constexpr AnimatorId PlacedParameter("Placed");
constexpr AnimatorId ExplodeState("Explode");
constexpr AnimatorId DoneState("Done");

/// Enough to finish any piece that counts its damage.
constexpr int OverwhelmingDamage = 999999;
constexpr float MostDistanceDelay = 0.6f;
constexpr float MostRandomDelay = 0.2f;

}  // namespace

REGISTER_COMPONENT(Bomb);

void Bomb::Describe(Fields& fields) {
    Placeable::Describe(fields);
    fields.Required("Killzone", Killzone);
    fields.Required("BombSprite", BombSprite);
    fields.Required("BombAnimator", BombAnimator);
    fields.Optional("ExplodeSoundString", ExplodeSoundString);
    fields.Optional("FuseSoundString", FuseSoundString);
    fields.Operation<&Bomb::ExplodeSound>("ExplodeSound");
    fields.Operation<&Bomb::FinishExplode>("FinishExplode");
}

void Bomb::OnCreate() {
    Placeable::OnCreate();
    bombArmed = false;
}

void Bomb::OnDestroy() {
    Placeable::OnDestroy();
    // The tint sits on the pieces and not on the bomb, so it would outlast the bomb if it were not
    // taken off here.
    if (Killzone) Killzone->Reset();
}

void Bomb::EnablePlacement(bool showGuides) {
    Placeable::EnablePlacement(showGuides);
    if (Killzone) Killzone->SetLive(true);
    // Nothing stands in a bomb's way.
    for (const Ref<CheckColliding>& probe : PlacementCollidersNew) {
        if (probe) probe->SetEnabled(false);
    }
    bombArmed = true;
}

void Bomb::Enable() {
    Placeable::Enable();
    if (Killzone) Killzone->SetLive(true);
    bombArmed = true;
    // Both routes to the blast check this flag, so a bomb enabled again could not go off without
    // clearing it.
    bombExploded = false;
}

void Bomb::Disable() {
    Placeable::Disable();
    if (BombAnimator) BombAnimator->SetBool(PlacedParameter, false);
    if (Killzone) {
        // Clears the tints directly, without relying on trigger exits from a box that is about to
        // be switched off.
        Killzone->Reset();
        Killzone->SetLive(false);
    }
}

// Both flags are ignored: the placed event goes out from FinishExplode, once the bomb is spent.
void Bomb::Place(int playerNumber, bool, bool) {
    Place(playerNumber);
}

void Bomb::Place(int playerNumber) {
    placedByPlayerNumber = playerNumber;
    // The round counts it once it has gone off.
    placed = false;
    if (Killzone) {
        for (const Ref<Object>& object : Killzone->InBlastZone) {
            if (!object) continue;
            Ref<Placeable> piece = object->FindInParents<Placeable>();
            // The killzone's Add refuses protected pieces, so no zone takes this one in from here
            // on. Entries already made stay, and this bomb still reaches it.
            if (piece && !piece->inDestructible) piece->Protected = true;
        }
    }
    if (!bombArmed) return;
    if (BombAnimator) BombAnimator->SetBool(PlacedParameter, true);
    if (!FuseSoundString.empty()) Audio::Post(FuseSoundString, GetObject());
}

void Bomb::OnUpdate() {
    if (!BombAnimator) return;
    if (BombAnimator->IsInState(ExplodeState) && !bombExploded) onExplode();
    if (!disabled && BombAnimator->IsInState(DoneState)) placed = true;
}

// Nearer pieces tend to go first. With a reach of 10, a piece at distance 5 has a share of 0.5 and
// waits 0.3 plus a random part of up to 0.2; from distance 10 on, it waits 0.6 plus that part. A
// reach of zero or less cannot be divided by, so each piece then counts as farthest.
float Bomb::DestructionDelay(float distance) {
    const float reach = GameSettings::GetInstance().bombExplodeDistanceDelay;
    const float share = reach > 0 ? std::clamp(distance / reach, 0.0f, 1.0f) : 1.0f;
    return Random().Range(0.0f, MostRandomDelay) + MostDistanceDelay * share;
}

void Bomb::onExplode() {
    // Set ahead of the check for a zone, so a bomb without one also counts as exploded and the
    // update does not call this again each frame.
    bombExploded = true;
    if (!Killzone) return;
    // A copy, because the loop erases from the zone's own list, which would upset a walk over it.
    const std::vector<Ref<Object>> doomed = Killzone->InBlastZone;
    for (const Ref<Object>& object : doomed) {
        if (!object) continue;
        Ref<Placeable> piece = object->FindInParents<Placeable>();
        if (!piece || piece->inDestructible || !piece->InteractableInCurrentMode()) continue;
        // A piece that counts damage is left to deal with it, and stays on the zone's list.
        if (piece->damageable) {
            piece->AddBombDamage(OverwhelmingDamage);
            continue;
        }
        GameEventManager::SendEvent(DestroyPieceEvent{piece.Get(), placedByPlayerNumber});
        // Reset untints only what is listed, so a piece taken off here can keep its tint while it
        // waits to go.
        std::erase(Killzone->InBlastZone, object);
        const float distance = glm::distance(GetObject().Position2D(), piece->GetObject().Position2D());
        piece->DestroySelfIn(false, true, DestructionDelay(distance));
    }
}

void Bomb::ExplodeSound() {
    if (const LobbyManager* session = LobbyManager::instance()) {
        if (Ref<ZoomCamera> camera = session->GetCurrentZoomCamera()) camera->shakeCamera();
    }
    if (!ExplodeSoundString.empty()) Audio::Post(ExplodeSoundString, GetObject());
}

void Bomb::FinishExplode() {
    // A frame long enough to carry the clip past "Explode" must not spare the pieces.
    if (!bombExploded) onExplode();
    if (BombSprite) BombSprite->SetEnabled(false);
    for (const Ref<Collider>& collider : FindAllInChildren<Collider>(Inactive::Include)) collider->SetEnabled(false);
    bombArmed = false;
    // Goes up before the event is sent, so a listener that looks at the bomb finds the placement
    // complete.
    placed = true;
    DestroySelf(false, true, true);
    GameEventManager::SendEvent(PiecePlacedEvent{placedByPlayerNumber, this});
}

}  // namespace brambleton
