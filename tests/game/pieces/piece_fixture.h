#pragma once

#include <gmock/gmock.h>

#include "engine/physics/physics.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/pieces/placeable.h"
#include "support/engine_test.h"
#include "support/expected_log.h"

namespace brambleton {

/// Handles pieces as a cursor and the round controller do. A piece is named by its path under templates/pieces.
class PieceTest : public EngineTest {
protected:
    PieceTest() { GameSettings::LoadGameSettingsAsset(); }

    /// Takes a new piece in hand, and lets its probes feel where it is.
    static Ref<Placeable> Carry(const std::string& name, Vec2 position, float angle = 0) {
        Ref<Placeable> piece = Template<Placeable>("pieces/" + name).Instantiate({.rotation = FromAngle(angle)});
        piece->PickUp();
        piece->EnablePlacement(true);
        MoveTo(*piece, position);
        return piece;
    }

    static void MoveTo(Placeable& piece, Vec2 position) {
        piece.GetObject().SetPosition(position);
        RunFrames(2);
    }

    static Ref<Placeable> Put(const std::string& name, Vec2 position, int player = 1) {
        Ref<Placeable> piece = Carry(name, position);
        piece->Place(player);
        return piece;
    }

    static void LiftPiece(Placeable& piece) {
        piece.DetachChildrenForPickup(true);
        piece.EnablePlacement(true);
        piece.PickUp();
    }

    static void StartPhase(GamePhase phase) {
        GameEventManager::SendEvent(StartPhaseEvent{phase});
        RunFrames(2);
    }

    static bool IsSolidAt(Vec2 point) {
        std::vector<Ref<Collider>> found;
        return Physics::OverlapPoint(point, {}, found) > 0;
    }
};

}  // namespace brambleton
