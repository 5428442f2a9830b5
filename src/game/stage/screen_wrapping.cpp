/*
 * On each update, moves characters, projectiles and coins that have left a box by one box width or
 * height, so that they come back in at the opposite side. Teleporters are not moved but disabled
 * while they are outside. `GetWrapOffset` answers both whether a position is outside and how far
 * to shift it, so the test and the move cannot disagree. While enabled, the component also keeps a
 * hook in `Coin::ModifyTargetPosition`.
 */
#include "game/stage/screen_wrapping.h"

#include "engine/net/net.h"
#include "engine/net/transform_sync.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"
#include "game/character/character.h"
#include "game/core/players/player_manager.h"
#include "game/pieces/items/coin.h"
#include "game/pieces/projectile.h"
#include "game/pieces/transport/teleporter.h"

namespace brambleton {

namespace {

// An object without a network id (0) belongs to no peer, so this one may move it. For the rest, it
// takes authority or being the host.
bool HasNetworkAuthority(const Object& object) {
    return Net::IdOf(&object) == 0 || Net::HasAuthority(object) || Net::IsHost();
}

void TeleportTransform(Object& object, Vec3 position) {
    if (const Ref<TransformSync> sync = object.Find<TransformSync>()) {
        sync->Teleport(position);
    } else {
        object.Teleport(position);
    }
}

}  // namespace

REGISTER_COMPONENT(ScreenWrapping);

void ScreenWrapping::Describe(Fields& fields) {
    fields.Optional("screenWrapInvincibility", screenWrapInvincibility);
}

void ScreenWrapping::OnEnable() {
    // The key is `this`, so `OnDisable` can take out this component's entry and leave the others.
    Coin::ModifyTargetPosition[this] = [this](Vec3 current, Vec3 target) {
        return CalculateCoinVirtualTargetPosition(current, target);
    };
}

void ScreenWrapping::OnDisable() {
    Coin::ModifyTargetPosition.erase(this);
}

void ScreenWrapping::OnStart() {
    box = Find<BoxCollider>()->WorldBounds().Flat();
}

void ScreenWrapping::OnUpdate() {
    WrapPlayers();
    WrapProjectiles();
    ManageTeleportersBoundary();
    WrapCoins();
}

void ScreenWrapping::WrapPlayers() const {
    for (const Player* player : PlayerManager::GetInstance().Players()) {
        if (player && player->PlayerCharacter()) ScreenWrapCharacter(*player->PlayerCharacter());
    }
}

void ScreenWrapping::WrapProjectiles() const {
    for (const Ref<Projectile>& projectile : Scene::FindAll<Projectile>()) {
        // Only a peer that did the move notifies the projectile.
        if (ScreenWrapSceneObject(projectile->GetObject())) projectile->NotifyWrapped();
    }
}

void ScreenWrapping::ManageTeleportersBoundary() const {
    for (const Ref<Teleporter>& teleporter : Teleporter::AllTeleporters) {
        if (teleporter) teleporter->SetIsTemporarilyDisabled(IsOutOfBounds(teleporter->GetObject().Position()));
    }
}

void ScreenWrapping::WrapCoins() const {
    for (const Ref<Coin>& coin : Coin::AllCoins) {
        if (coin && coin->GetObject().IsActive()) ScreenWrapSceneObject(coin->GetObject());
    }
}

// With x from -10 to 10, a position at 11 gets -20 and lands at -9. The shift is one box size at
// most, so something farther out needs further updates to get back in.
Vec3 ScreenWrapping::GetWrapOffset(Vec3 position) const {
    Vec3 offset{0};
    for (int axis = 0; axis < 2; ++axis) {
        if (position[axis] < box.min[axis]) offset[axis] = box.Size()[axis];
        if (position[axis] > box.max[axis]) offset[axis] = -box.Size()[axis];
    }
    return offset;
}

bool ScreenWrapping::ScreenWrapCharacter(Character& character) const {
    const Vec3 position = character.GetObject().Position();
    if (!character.HasAuthority() || !character.Enabled() || !IsOutOfBounds(position)) return false;
    character.PositionCharacter(WrapPosition(position), false);
    character.AudioEventExact("SFX_Level_Pictureframe_Character_Warp");
    character.StartInvincibleTimer(screenWrapInvincibility);
    return true;
}

bool ScreenWrapping::ScreenWrapSceneObject(Object& object) const {
    if (!IsOutOfBounds(object.Position()) || !HasNetworkAuthority(object)) return false;
    TeleportTransform(object, WrapPosition(object.Position()));
    return true;
}

Vec3 ScreenWrapping::CalculateCoinVirtualTargetPosition(Vec3 currentPosition, Vec3 targetPosition) const {
    for (int axis = 0; axis < 2; ++axis) {
        const float way = targetPosition[axis] - currentPosition[axis];
        // In a box 20 wide, a coin at -9 and a target at 9 are 18 apart, more than half the width,
        // so the target becomes -11, only 2 away.
        if (std::abs(way) > box.Size()[axis] / 2) targetPosition[axis] -= Sign(way) * box.Size()[axis];
    }
    return targetPosition;
}

}  // namespace brambleton
