/*
 * Gives Character's methods for dying, respawning, items, idleness, undeath and replays bodies
 * that call Pending(), and those with a result then return its empty value, false or zero.
 * Enabling is the part that does more: Enable changes the local state, and with authority it goes
 * on through CmdEnable and RpcEnable to the other peers, which run Enable themselves. The
 * authority tests at both ends of that path keep it from going round in a circle.
 */
#include "engine/net/net_call.h"
#include "engine/system/pending.h"
#include "game/character/character.h"

namespace brambleton {

void Character::SetLocalController(Controller*) {
    Pending();
}

// Lifts both the frozen and the disabled mark and turns the senses back on, whichever of them was
// off, so calling it on a character that is already enabled leaves these values the same.
void Character::Enable(bool) {
    Pending();
    frozen = disabled = false;
    SetSensesEnabled(true);
    // Only the peer with authority reports the change. Peers that get here through RpcEnable fail
    // this test, and so do not send a command of their own for a change they were just told of.
    if (HasAuthority()) CmdEnable(false);
}

void Character::Disable(bool) {
    Pending();
}

void Character::KillCharacter(const std::string&, bool, int, bool) {
    Pending();
}

void Character::OnHitLevelBottom() {
    Pending();
}

void Character::OnRunTimerHit() {
    Pending();
}

// The empty braces give false for a bool.
bool Character::SkipDeath() {
    Pending();
    return {};
}

void Character::AddDeathTimerTimer(float) {
    Pending();
}

void Character::SetLocalDeadCmdDead() {
    Pending();
}

void Character::SetLocalDeadCmdDeadAvoidRespawn() {
    Pending();
}

void Character::SetDying(bool) {
    Pending();
}

void Character::SetDead(bool) {
    Pending();
}

void Character::StartInvincibleTimer(float) {
    Pending();
}

void Character::SetSuccess(bool) {
    Pending();
}

void Character::OnGoalTouched(Collider&) {
    Pending();
}

// Returns false, which callers such as RespawnsByItself pass on as no respawn having begun.
bool Character::AttemptRespawn() {
    Pending();
    return {};
}

void Character::SetupClientRespawn() {
    Pending();
}

void Character::Respawn() {
    Pending();
}

void Character::LoseLife() {
    Pending();
}

void Character::CmdRespawn() {
    Pending();
}

void Character::CmdLoseLife() {
    Pending();
}

void Character::SetWantsToRetry(bool) {
    Pending();
}

void Character::CmdSetWantsToRetry(bool) {
    Pending();
}

void Character::UpdateHoldBIndicator() {
    Pending();
}

void Character::TriggerSoulExtraction() {
    Pending();
}

void Character::TriggerZombification() {
    Pending();
}

void Character::TryPickUpJetpack(NetId) {
    Pending();
}

void Character::CmdRequestGrabCoin(NetId) {
    Pending();
}

void Character::CmdFinishedWithCoin(NetId) {
    Pending();
}

void Character::CmdDroppedCoin(NetId, Vec2, bool) {
    Pending();
}

void Character::CmdRequestBees(NetId) {
    Pending();
}

void Character::SetUseableProp(UsableProp*) {
    Pending();
}

// The empty braces give 0 for a float, which reads as no idle time at all.
float Character::TimeSpentAFK() const {
    Pending();
    return {};
}

// Returns false, so a caller that asks about the limit is told it has not been passed.
bool Character::HasExceededAFKLimit() const {
    Pending();
    return {};
}

void Character::CmdIShouldBeKicked(KickReasons) {
    Pending();
}

void Character::SetupReplay(std::shared_ptr<const GhostData>) {
    Pending();
}

void Character::StartReplay() {
    Pending();
}

void Character::PauseReplay() {
    Pending();
}

void Character::ResumeReplay() {
    Pending();
}

void Character::StopReplay() {
    Pending();
}

// Returns false, so a caller that asks first finds nothing to replay.
bool Character::HasReplayData() const {
    Pending();
    return {};
}

// The fields passed by reference come back as they were given.
void Character::DescribeLife(Fields&) {
    Pending();
}

void Character::CreateLife() {
    Pending();
}

void Character::DieIfTouchingHazard() {
    Pending();
}

// The vector is passed by reference, but it is not written to, so the caller goes on with its own
// value.
void Character::UpdateDying(Vec2&) {
    Pending();
}

void Character::UpdateSuicidalState() {
    Pending();
}

void Character::MoveDeadBody(Vec2) {
    Pending();
}

void Character::OnTriggerEnter(Collider&) {
    Pending();
}

void Character::setupDeath(const std::string&, bool, int) {
    Pending();
}

void Character::ComeBackAsGhost() {
    Pending();
}

void Character::ComeBackAsZombie() {
    Pending();
}

void Character::TryLinkExtraCorpse() {
    Pending();
}

// Middle step between the peer that enabled the character and the rest: it changes no state itself
// and hands the sound flag on as received.
void Character::CmdEnable(bool playSound) {
    COMMAND(CmdEnable, playSound);
    RpcEnable(playSound);
}

void Character::RpcEnable(bool playSound) {
    REMOTE_CALL(RpcEnable, playSound);
    // The peer with authority has run Enable already, and that call is what led here. Running it
    // again would send a new command, which would bring another remote call, and so on without
    // end.
    if (!HasAuthority()) Enable(playSound);
}

void Character::CmdDisable(bool) {
    Pending();
}

void Character::RpcDisable(bool) {
    Pending();
}

void Character::CmdSetupDeath(const std::string&, bool, int) {
    Pending();
}

void Character::RpcSetupDeath(const std::string&, bool, int) {
    Pending();
}

void Character::CmdSetDying(bool) {
    Pending();
}

void Character::CmdSetDead(bool) {
    Pending();
}

void Character::CmdAgonize() {
    Pending();
}

void Character::RpcAgonize() {
    Pending();
}

void Character::CmdSetSuccess(bool) {
    Pending();
}

void Character::RpcSendPlayerSuccessEvent() {
    Pending();
}

void Character::CmdSetLastFlagID(int) {
    Pending();
}

void Character::RpcRespawn() {
    Pending();
}

void Character::RpcLoseLife() {
    Pending();
}

void Character::CmdSwitchFreeMode() {
    Pending();
}

void Character::RpcSwitchFreeMode() {
    Pending();
}

void Character::CmdComeBackAsGhost() {
    Pending();
}

void Character::RpcComeBackAsGhost() {
    Pending();
}

void Character::CmdComeBackAsZombie() {
    Pending();
}

void Character::RpcComeBackAsZombie() {
    Pending();
}

void Character::CmdSpawnExtraCorpse() {
    Pending();
}

void Character::RpcOnExtraCorpseSpawned() {
    Pending();
}

void Character::CmdClearExtraCorpse() {
    Pending();
}

void Character::CmdRequestGrabJetpack(NetId) {
    Pending();
}

void Character::RpcGrantJetpack(NetId) {
    Pending();
}

void Character::RpcSetJetPackTouched(bool) {
    Pending();
}

void Character::RpcGrantCoin(NetId) {
    Pending();
}

void Character::RpcFinishedWithCoin(NetId) {
    Pending();
}

void Character::RpcDroppedCoin(NetId, Vec2, bool) {
    Pending();
}

void Character::RpcGrantBees(NetId) {
    Pending();
}

void Character::TrackIdleness() {
    Pending();
}

void Character::StopTrackingIdleness() {
    Pending();
}

void Character::CmdEnableAFKWarning(float) {
    Pending();
}

void Character::RpcEnableAFKWarning(float) {
    Pending();
}

void Character::CmdDisableAFKWarning() {
    Pending();
}

void Character::RpcDisableAFKWarning() {
    Pending();
}

void Character::replayUpdate() {
    Pending();
}

}  // namespace brambleton
