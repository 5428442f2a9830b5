#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/character/character.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/lobby/treehouse/game_rule_prop.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/net/players/lobby_player.h"
#include "support/treehouse_walk.h"

namespace brambleton {

/// The real treehouse, whose computer a keyboard player (the horse, picked with the mouse) and, when asked, a pad
/// player (the sheep) walk up to and open, as players do.
class ComputerWalk : public TreehouseWalk {
protected:
    using TreehouseWalk::TreehouseWalk;

    static InventoryBook& Book() { return *Treehouse().GameRuleBook; }
    static UndergroundComputer& Computer() {
        return *Book().SecondScreenPage->GetObject().FindInChildren<UndergroundComputer>();
    }
    static Camera& UiCamera() { return Book().UiCamera ? *Book().UiCamera : *Scene::Find<Camera>(); }

    static GameRuleProp& ComputerProp() {
        for (const Ref<GameRuleProp>& prop : Scene::FindAll<GameRuleProp>())
            if (prop->GetObject().Name() == "Computer") return *prop;
        throw std::runtime_error("no computer in the treehouse");
    }

    /// From the title into the treehouse; once `ready` holds, the players pick their animals and every local player
    /// uses the computer.
    void WalkToTheComputer(bool withPad, const std::function<bool()>& ready = {}) {
        PlayHere();
        if (HasFatalFailure()) return;
        if (ready) {
            ASSERT_TRUE(WaitForBackground(ready));
        }
        const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
        ASSERT_TRUE(horse);
        ClickOn(RoomCamera(), horse->GetObject());
        ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
        if (withPad) {
            pad = &PlugPad();
            ASSERT_TRUE(JoinAndPick(*pad, 2, Animals::SHEEP));
        }
        RunSeconds(1);
        for (const Ref<LobbyPlayer>& player : LevelSelectController::LobbyPlayers()) {
            if (!player || !player->IsLocalPlayer()) continue;
            ASSERT_TRUE(ComputerProp().Use(player.Get(), InputKey::Accept));
            RunSeconds(0.5);
        }
        RunSeconds(1);
        ASSERT_EQ(Book().CurrentScreenpage, Book().SecondScreenPage);
    }

    static bool Hovers(const PickableButton& button, int player) {
        const PickCursor* cursor = Book().GetCursor(player).Get();
        return std::ranges::any_of(button.HoveredCursors, [&](const Cursor* hovering) { return hovering == cursor; });
    }

    /// The keyboard player points the mouse at the button.
    bool MouseReaches(const PickableButton& button) {
        MoveMouse(Vec2(UiCamera().WorldToScreen(button.GetObject().Position())));
        RunFrames(6);
        return Hovers(button, 1);
    }

    /// The pad player steers there with the stick.
    bool StickReaches(const PickableButton& button) {
        const PickCursor& cursor = *Book().GetCursor(2);
        const bool over = WaitUntil(
            [&] {
                if (Hovers(button, 2)) return true;
                const Vec2 way = button.GetObject().Position2D() - cursor.GetObject().Position2D();
                pad->Tilt(glm::length(way) > 0.05f ? glm::normalize(way) * std::clamp(glm::length(way), 0.3f, 1.0f)
                                                   : Vec2(0));
                return false;
            },
            6);
        pad->Tilt({0, 0});
        RunFrames(2);
        return over;
    }

    /// The buttons under `root` that a cursor could pick now.
    static std::vector<Ref<PickableButton>> PickableNow(const Object& root) {
        std::vector<Ref<PickableButton>> buttons;
        for (const Ref<PickableButton>& button : root.FindAllInChildren<PickableButton>()) {
            if (std::ranges::any_of(button->PickColliders, [](const Collider* collider) {
                    return collider && collider->IsActiveAndEnabled();
                }))
                buttons.push_back(button);
        }
        return buttons;
    }

    VirtualPad* pad = nullptr;
};

}  // namespace brambleton
