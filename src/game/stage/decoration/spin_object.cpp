/*
 * Turns its object a little on each update, unless an event has set one of its two hold flags. It
 * listens for scoreboard, pause and reset events from OnStart until OnDestroy.
 */
#include "game/stage/decoration/spin_object.h"

#include "engine/system/math/math.h"
#include "engine/system/math/random.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"

namespace brambleton {
namespace {

/// Degrees a second for a speed of 1.
constexpr float DegreesPerSpeed = 60;

}  // namespace

REGISTER_COMPONENT(SpinObject);

void SpinObject::Describe(Fields& fields) {
    fields.Optional("Speed", Speed);
    fields.Optional("Clockwise", Clockwise);
    fields.Optional("randomSpeed", randomSpeed);
    fields.Optional("randomMin", randomMin);
    fields.Optional("randomMax", randomMax);
}

void SpinObject::OnStart() {
    GameEventManager::ChangeListener<ScoreboardEvent, PauseEvent, LevelResetEvent>(this, true);
    // The random pick replaces the Speed read from the fields.
    if (randomSpeed) Speed = Random().Range(randomMin, randomMax);
}

void SpinObject::OnDestroy() {
    GameEventManager::ChangeListener<ScoreboardEvent, PauseEvent, LevelResetEvent>(this, false);
}

void SpinObject::handleEvent(const GameEvent& event) {
    // The two holds are kept apart, so closing the scoreboard during a pause does not start the
    // spin again.
    if (const auto* board = event.As<ScoreboardEvent>()) scoreboard = board->Showing;
    if (const auto* pause = event.As<PauseEvent>()) paused = pause->Paused;
    // This clears the local rotation altogether; an angle given in the scene does not come back.
    if (event.Is<LevelResetEvent>()) GetObject().SetLocalRotation(NoRotation);
}

void SpinObject::OnUpdate() {
    if (paused || scoreboard) return;
    // Speed 1 over half a second gives 30 degrees.
    const float degrees = Speed * Time::Delta() * DegreesPerSpeed;
    Object& object = GetObject();
    object.SetLocalRotation(object.LocalRotation() * FromAngle(Clockwise ? -degrees : degrees));
}

}  // namespace brambleton
