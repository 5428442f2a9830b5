/*
 * Drives the game from its title through the tablet into the treehouse lobby, then joins pads and
 * picks animals there. Each stage waits for what the next one needs, so the order holds: boot,
 * tablet, "PlayHere", lobby, cursors. Treehouse() dereferences the last controller, so it may be
 * used only once the lobby is up.
 */
#include "support/treehouse_walk.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/character/character.h"
#include "game/lobby/players/lobby_cursor.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/tablet/tablet.h"

namespace brambleton {

Camera& TreehouseWalk::RoomCamera() {
    return *Scene::FindPath("Cameras/Shaker/Main Camera")->Find<Camera>();
}

// The mouse rests on the target for four frames before the press, so the game can notice it there
// first. The point is worked out once, so the target must stay still meanwhile.
void TreehouseWalk::ClickOn(Camera& camera, const Object& target) {
    const Vec2 point = Vec2(camera.WorldToScreen(target.Position()));
    MoveMouse(point);
    RunFrames(4);
    Click(point);
    RunFrames(4);
}

void TreehouseWalk::ClickOnTablet(const std::string& path) {
    const Ref<InventoryBook> book = Scene::Find<InventoryBook>();
    ASSERT_TRUE(book) << "no tablet for " << path;
    Object* button = book->TabletPage->Find<Tablet>()->GetObject().FindChild("Glass/Content/" + path);
    ASSERT_TRUE(button) << path;
    // The point has to come from the camera that shows the button: the book's own if it has one,
    // else the scene's.
    ClickOn(book->UiCamera ? *book->UiCamera : *Scene::Find<Camera>(), *button);
}

void TreehouseWalk::BootToTheTablet() {
    Boot();
    ASSERT_TRUE(WaitForScene("MainMenu"));
    RunSeconds(1.5);
    Tap(KeyCode::Space);
    RunSeconds(2.5);
}

void TreehouseWalk::PlayHere() {
    BootToTheTablet();
    // A failed ASSERT returns only from the function it stands in, so the caller has to ask before
    // going on.
    if (HasFatalFailure()) return;
    Screenshot("path_tablet");
    PlayHereFromTheTablet();
}

void TreehouseWalk::PlayHereFromTheTablet() {
    ClickOnTablet("Sidebar/Panel/Pages/MainMenuHome/PlayHere");
    ASSERT_TRUE(WaitForScene("TreeHouseLobby"));
    // The instance is tested first, because Treehouse() dereferences it.
    ASSERT_TRUE(WaitUntil([] { return LevelSelectController::lastInstance && Treehouse().HostHasLoaded(); }));
    RunSeconds(2);
}

Ref<LobbyCursor> TreehouseWalk::CursorNumbered(int networkNumber) {
    for (const Ref<LobbyCursor>& cursor : Scene::FindAll<LobbyCursor>()) {
        if (cursor->networkNumber == networkNumber) return cursor;
    }
    return nullptr;
}

bool TreehouseWalk::JoinAndPick(VirtualPad& pad, int networkNumber, Animals animal) {
    pad.Tap(PadButton::Action1);
    if (!WaitUntil([&] { return CursorNumbered(networkNumber) != nullptr; }, 3)) return false;
    RunSeconds(1);
    const Ref<Character> character = Treehouse().GetCharacterFromAnimal(animal);
    const Ref<LobbyCursor> cursor = CursorNumbered(networkNumber);
    // Steered with the stick until it points at the animal.
    const Vec2 target = Vec2(character->GetObject().Position()) + Vec2(0, 0.4F);
    const bool over = WaitUntil(
        [&] {
            const Vec2 way = target - Vec2(cursor->GetObject().Position());
            // Leaving here also keeps normalize from a zero vector. Farther off, the tilt shrinks
            // with the distance: full at 3 units, 0.5 at half a unit.
            if (glm::length(way) < 0.25F) return true;
            pad.Tilt(glm::normalize(way) * std::min(1.0F, glm::length(way)));
            return false;
        },
        5);
    // A tilt lasts until it is changed, so the stick is centred before the press, or the cursor
    // would slide on.
    pad.Tilt({0, 0});
    RunFrames(4);
    if (!over) return false;
    pad.Tap(PadButton::Action1);
    return WaitUntil([&] { return character->picked; }, 3);
}

}  // namespace brambleton
