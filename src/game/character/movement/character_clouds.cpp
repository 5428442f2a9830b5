// The puffs that jumps and landings leave behind, on every peer.

#include "engine/net/net_call.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "game/character/art/character_look_state.h"
#include "game/character/character.h"
#include "game/character/movement/character_contact_state.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/pieces/traps/honey/honey_piece.h"
#include "game/stage/effects/smoke_pool.h"

namespace brambleton {
namespace {

// Puffs are half transparent and grow with the character scale that the modifiers set.
void Puff(SmokeType type, Vec3 position) {
    constexpr Color Faint{1, 1, 1, 0.5f};
    SmokePool::Instance().SpawnSmoke(type, position, Modifiers::GetInstance().CharacterRelativeScale(), Faint);
}

}  // namespace

void Character::SpawnDustCloudAt(Vec3 position) {
    Puff(SmokeType::LAND, position);
}

void Character::SpawnJumpCloudAt(Vec3 position, bool multiJump) {
    if (look->currentAnim == AnimState::DIE) {
        // A dead character's art and collider sit away from its object's origin, so the puff moves
        // by both local heights: -0.2 and -0.3 lower it by 0.5.
        position.y += look->sprite->GetObject().LocalPosition().y + DeadCollider->GetObject().LocalPosition().y;
    }
    Puff(multiJump ? SmokeType::MULTIJUMP : SmokeType::JUMP, position);
}

void Character::SpawnWallJumpCloudAt(Vec3 position, bool right) {
    Puff(right ? SmokeType::WALL_R : SmokeType::WALL_L, position);
}

// No position is sent: each peer goes through the effects that its own copy of the character
// holds. An effect without a source, or from a piece other than honey, is passed over.
void Character::SpawnHoneyStickers() {
    for (const PhysicsModifier& effect : contact->effects.All()) {
        if (HoneyPiece* honey = effect.Source ? effect.Source->Find<HoneyPiece>() : nullptr) {
            honey->triggerStickness(GetObject());
        }
    }
    // Peers come back into this method through the remote call; having no authority, they stop
    // here and the chain ends.
    if (HasAuthority()) CmdSpawnHoneyStickers();
}

void Character::CmdSpawnHoneyStickers() {
    COMMAND(CmdSpawnHoneyStickers);
    RpcSpawnHoneyStickers();
}

void Character::RpcSpawnHoneyStickers() {
    REMOTE_CALL(RpcSpawnHoneyStickers);
    if (!HasAuthority()) SpawnHoneyStickers();
}

void Character::SpawnDustCloud() {
    // Read once and sent along, so that the other peers puff at the owner's spot even if their
    // copy of the character is elsewhere.
    const Vec3 position = GetObject().Position();
    SpawnDustCloudAt(position);
    if (HasAuthority()) CmdSpawnDustCloud(position);
}

void Character::CmdSpawnDustCloud(Vec3 position) {
    COMMAND(CmdSpawnDustCloud, position);
    RpcSpawnDustCloud(position);
}

void Character::RpcSpawnDustCloud(Vec3 position) {
    REMOTE_CALL(RpcSpawnDustCloud, position);
    // The owner made its puff at once, before the command, so a second one here would double it.
    if (!HasAuthority()) SpawnDustCloudAt(position);
}

void Character::SpawnJumpCloud(bool multiJump) {
    const Vec3 position = GetObject().Position();
    SpawnJumpCloudAt(position, multiJump);
    // Sends the plain position. SpawnJumpCloudAt adds the shift for a dead character on each peer,
    // so a shifted position would be moved twice.
    if (HasAuthority()) CmdSpawnJumpCloud(position, multiJump);
}

void Character::CmdSpawnJumpCloud(Vec3 position, bool multiJump) {
    COMMAND(CmdSpawnJumpCloud, position, multiJump);
    RpcSpawnJumpCloud(position, multiJump);
}

void Character::RpcSpawnJumpCloud(Vec3 position, bool multiJump) {
    REMOTE_CALL(RpcSpawnJumpCloud, position, multiJump);
    if (!HasAuthority()) SpawnJumpCloudAt(position, multiJump);
}

void Character::SpawnWallJumpCloud(bool right) {
    const Vec3 position = GetObject().Position();
    SpawnWallJumpCloudAt(position, right);
    // The command takes the side first and the position second, the reverse of
    // SpawnWallJumpCloudAt.
    if (HasAuthority()) CmdSpawnWallJumpCloud(right, position);
}

void Character::CmdSpawnWallJumpCloud(bool right, Vec3 position) {
    COMMAND(CmdSpawnWallJumpCloud, right, position);
    RpcSpawnWallJumpCloud(right, position);
}

void Character::RpcSpawnWallJumpCloud(bool right, Vec3 position) {
    REMOTE_CALL(RpcSpawnWallJumpCloud, right, position);
    if (!HasAuthority()) SpawnWallJumpCloudAt(position, right);
}

}  // namespace brambleton
