#include "game/character/character.h"

#include "engine/physics/query.h"
#include "engine/system/pending.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {

REGISTER_COMPONENT(Character);

const std::vector<Ref<Character>>& Character::AllCharacters() {
    Pending();
    static const std::vector<Ref<Character>> none;
    return none;
}

void Character::Describe(Fields&) {
    Pending();
}

void Character::ReceiveEvent(InputEvent&) {
    Pending();
}

void Character::handleEvent(const GameEvent&) {
    Pending();
}

void Character::SetAssociatedLobbyPlayer(LobbyPlayer*) {
    Pending();
}

void Character::SetAssociatedGamePlayer(GamePlayer*) {
    Pending();
}

void Character::SetPlayerColor(Color) {
    Pending();
}

void Character::SetPickedImmediate(bool) {
    Pending();
}

void Character::CmdSetLocalPlayerID(int) {
    Pending();
}

void Character::CmdGetLocalController(int) {
    Pending();
}

void Character::CmdSetPicked(bool) {
    Pending();
}

void Character::RpcSetReady(bool) {
    Pending();
}

void Character::Pause(bool) {
    Pending();
}

void Character::Unpause(bool) {
    Pending();
}

void Character::Freeze(bool, bool, bool) {
    Pending();
}

void Character::Unfreeze() {
    Pending();
}

void Character::LockInputTemporarily(float) {
    Pending();
}

void Character::ForceJump() {
    Pending();
}

void Character::SitDown() {
    Pending();
}

void Character::forceCrouchCommand() {
    Pending();
}

void Character::PositionCharacter(Vec3, bool) {
    Pending();
}

void Character::ClearVelocity() {
    Pending();
}

void Character::RefreshScale() {
    Pending();
}

void Character::SetLobbyCollider(bool) {
    Pending();
}

void Character::ApplyPhysicsModifier(const PhysicsModifier&) {
    Pending();
}

void Character::RemovePhysicsModifier(const PhysicsModifier&, bool) {
    Pending();
}

bool Character::IsStandingOn(const Object*) const {
    Pending();
    return {};
}

bool Character::AddImpulse(Vec2, float, bool) {
    Pending();
    return {};
}

float Character::GetGravityModifier() const {
    Pending();
    return {};
}

void Character::ForceGravity(GravityType) {
    Pending();
}

void Character::RemoveForcedGravity() {
    Pending();
}

void Character::SetInBlackHole(bool) {
    Pending();
}

void Character::ResetPhysicsVariablesForCannon() {
    Pending();
}

std::vector<Ref<Character>> Character::GetCharactersInCollider(Collider&) {
    Pending();
    return {};
}

QueryFilter Character::GetHeadCheckContactFilter() {
    Pending();
    return {};
}

QueryFilter Character::GetFootPhysicsContactFilter() {
    Pending();
    return {};
}

Character* Character::StandingOnCharacter() const {
    Pending();
    return {};
}

Character& Character::StandingOnCharacterNested() {
    Pending();
    return *this;
}

bool Character::IsBeingStomped() const {
    Pending();
    return {};
}

void Character::setRaycastsEnabled(bool) {
    Pending();
}

void Character::DeadColliderSwitch(bool, bool) {
    Pending();
}

void Character::UpperBodyEnable(bool) {
    Pending();
}

void Character::LowerBodyEnable(bool) {
    Pending();
}

void Character::TemporaryIgnoreCollision(const std::vector<Ref<Collider>>&) {
    Pending();
}

void Character::ClearTemporaryIgnoreCollisions() {
    Pending();
}

bool Character::IsDeadAndSettled() const {
    Pending();
    return {};
}

bool Character::Invincible() const {
    Pending();
    return {};
}

bool Character::RunTimerHit() const {
    Pending();
    return {};
}

bool Character::HasJetpack() {
    Pending();
    return {};
}

void Character::SetJetpackEmitting(bool) {
    Pending();
}

bool Character::Invisible() const {
    Pending();
    return {};
}

float Character::AnimatorSpeed() const {
    Pending();
    return {};
}

void Character::SetReverb(bool) {
    Pending();
}

void Character::OnCreate() {
    Pending();
}

void Character::OnStart() {
    Pending();
}

void Character::OnUpdate() {
    Pending();
}

void Character::OnStep() {
    Pending();
}

void Character::OnLateUpdate() {
    Pending();
}

void Character::OnDestroy() {
    Pending();
}

void Character::DescribeSynced(SyncedState&) {
    Pending();
}

void Character::OnAuthorityGained() {
    Pending();
}

}  // namespace brambleton
