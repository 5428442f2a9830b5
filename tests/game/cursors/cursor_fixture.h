#pragma once

#include "engine/assets/template.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/players/player_manager.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/keyboard_input.h"
#include "game/platform/asset_load_helper.h"
#include "support/playtest.h"

namespace brambleton {

/// Keeps a copy of every event of one kind.
template <class Event>
struct HeardEvents : Tracked, IGameEventListener, std::vector<Event> {
    HeardEvents() { GameEventManager::ChangeListener<Event>(this, true); }
    void handleEvent(const GameEvent& event) override { this->push_back(*event.As<Event>()); }
};

/// Something of one unit square for pick cursors to hover.
template <class Item>
Ref<Item> MakePickable(Vec2 position) {
    Ref<Object> object = Object::Create("Item");
    object->SetLayer(5);
    object->SetPosition(position);
    object->Add<BoxCollider>()->SetTrigger(true);
    return object->Add<Item>();
}

/// Local cursors in front of a camera that sees 20 units from bottom to top.
class CursorFixture : public Playtest {
protected:
    CursorFixture() {
        GameState::GetInstance();
        Ref<Object> eye = Object::Create("Camera");
        eye->SetPosition(Vec3(0, 0, -10));
        camera = eye->Add<Camera>();
        camera->orthographic = true;
        camera->halfHeight = 10;
        camera->background = Color::Parse("#a8dcf0");
        EXPECT_TRUE(WaitUntil(AssetLoadHelper::IsIdle));
        RunFrames(2);
    }

    static Controller& Keys() { return *GameState::GetInstance().Keyboard; }

    Controller& NewPad() {
        pad = &PlugPad();
        RunFrames();
        return *GameState::GetInstance().Controllers.back();
    }

    /// Seats a player, and brings their cursor out at the origin.
    void Seat(Cursor& cursor, Controller& controller) {
        Player& player = *PlayerManager::GetInstance().AddPlayer(&controller);
        player.SetPlayerCursor(&cursor);
        cursor.networkNumber = player.Number;
        cursor.UseCamera = camera;
        cursor.Enable();
        RunFrames(2);
    }

    Ref<PickCursor> SeatPickCursor(Controller& controller, const std::string& kind = "cursors/pick_cursor") {
        Ref<PickCursor> cursor = Template<PickCursor>(kind).Instantiate();
        Seat(*cursor, controller);
        return cursor;
    }

    Vec2 OnScreen(Vec2 point) const { return camera->WorldToScreen(ToVec3(point)); }

    Ref<Camera> camera;
    VirtualPad* pad = nullptr;  ///< The newest.
};

}  // namespace brambleton
