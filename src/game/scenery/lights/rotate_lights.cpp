/*
 * Turns the object a little each frame, in proportion to the frame's length, so that the sweep
 * keeps its pace at any frame rate. OnStart sets the flag that lets it turn, and pause events
 * clear and restore it.
 */
#include "game/scenery/lights/rotate_lights.h"

#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"

namespace brambleton {

REGISTER_COMPONENT(RotateLights);

void RotateLights::Describe(Fields& fields) {
    fields.Required("constantRotateSpeed", constantRotateSpeed);
}

void RotateLights::OnStart() {
    GameEventManager::ChangeListener<ScoreboardEvent, PauseEvent>(this, true);
    rotating = true;
}

void RotateLights::OnDestroy() {
    GameEventManager::ChangeListener<ScoreboardEvent, PauseEvent>(this, false);
}

void RotateLights::handleEvent(const GameEvent& event) {
    if (const auto* pause = event.As<PauseEvent>()) rotating = !pause->Paused;
}

void RotateLights::OnUpdate() {
    if (!rotating) return;
    Object& object = GetObject();
    // The turn adds to the present rotation: at a speed of 90, a frame of 0.02 seconds adds 1.8
    // degrees.
    object.SetLocalRotation(object.LocalRotation() * FromAngle(constantRotateSpeed * Time::Delta()));
}

}  // namespace brambleton
