/*
 * Counts down on the peer with authority and spawns a block of ice whenever the timer runs out.
 * CmdSpawnIceBlock makes all the random choices and passes the results to RpcSpawnIceBlock, which
 * builds the block from them without drawing anything itself. That split keeps the copies alike on
 * all peers. Pause and scoreboard events stop the countdown where it stands.
 */
#include "game/scenery/ice/falling_ice_spawner.h"

#include "engine/net/net_call.h"
#include "engine/physics/body.h"
#include "engine/system/math/random.h"
#include "game/core/events/match_events.h"
#include "game/scenery/ice/falling_ice.h"

namespace brambleton {

REGISTER_COMPONENT(FallingIceSpawner);

void FallingIceSpawner::Describe(Fields& fields) {
    fields.Required("fallingIcePrefabs", fallingIcePrefabs);
    fields.Required("startPoint", startPoint);
    fields.Required("EndPoint", EndPoint);
    fields.Optional("averagePeriod", averagePeriod);
    fields.Optional("randomRange", randomRange);
    fields.Optional("shooterTimer", shooterTimer);
    fields.Optional("maxRotateSpeed", maxRotateSpeed);
    fields.Optional("minScale", minScale);
    fields.Optional("maxScale", maxScale);
}

void FallingIceSpawner::OnStart() {
    GameEventManager::ChangeListener<PauseEvent, ScoreboardEvent>(this, true);
    listening = true;
}

void FallingIceSpawner::OnDestroy() {
    if (listening) GameEventManager::ChangeListener<PauseEvent, ScoreboardEvent>(this, false);
}

void FallingIceSpawner::handleEvent(const GameEvent& event) {
    // The two flags are kept apart so that closing the scoreboard does not restart the countdown
    // during a pause, or the other way round.
    if (auto* pause = event.As<PauseEvent>()) Paused = pause->Paused;
    if (auto* board = event.As<ScoreboardEvent>()) scoreboard = board->Showing;
}

void FallingIceSpawner::OnStep() {
    if (Paused || scoreboard || !HasAuthority()) return;
    shooterTimer -= Time::StepLength;
    // A timer that starts at 0 falls below it in the first active step, so the first block comes
    // at once.
    if (shooterTimer >= 0) return;
    CmdSpawnIceBlock();
    // With an average of 3 and a range of 1, the next wait lies between 2 and 4 seconds. A range
    // above the average can give a negative wait, which fires on the next step.
    shooterTimer = averagePeriod + Random().Range(-randomRange, randomRange);
}

void FallingIceSpawner::CmdSpawnIceBlock() {
    COMMAND(CmdSpawnIceBlock);
    if (fallingIcePrefabs.empty() || !startPoint || !EndPoint) return;
    const auto iceType = static_cast<uint32_t>(Random().Range(0, static_cast<int>(fallingIcePrefabs.size())));
    const float along = Random().Range(0.0f, 1.0f);
    const Vec3 from = startPoint->Position();
    // A point on the line between the two ends: from x = -10 to x = 10, an along of 0.25 gives x =
    // -5.
    const Vec3 position = from + (EndPoint->Position() - from) * along;
    const auto rotation = static_cast<float>(Random().Range(0, 360));
    const float rotateSpeed = Random().Range(-maxRotateSpeed, maxRotateSpeed);
    const float scale = Random().Range(minScale, maxScale);
    RpcSpawnIceBlock(iceType, position, rotation, rotateSpeed, scale);
}

void FallingIceSpawner::RpcSpawnIceBlock(uint32_t iceType, Vec3 position, float rotation, float rotateSpeed,
                                         float Scale) {
    REMOTE_CALL(RpcSpawnIceBlock, iceType, position, rotation, rotateSpeed, Scale);
    // The host's word is trusted for where and how, but the variant must be one that this peer has.
    if (iceType >= fallingIcePrefabs.size() || !fallingIcePrefabs[iceType]) return;
    const Ref<FallingIce> ice =
        fallingIcePrefabs[iceType].Instantiate({.position = position, .rotation = FromAngle(rotation)});
    // FallingIce sets just the linear velocity when it starts, so the spin given here is not
    // overwritten there.
    if (const Ref<Body> body = ice->Find<Body>()) body->SetAngularVelocity(rotateSpeed);
    ice->GetObject().SetLocalScale(Vec3(Scale));
}

}  // namespace brambleton
