/*
 * Keeps the players' side of the notebook: it seats a cursor for each, counts who is inside and
 * answers the events that open, close or pause the book. Entering events show the book if need be
 * and pass through CountIn, leaving events lower cursorCounter, and the book hides when it reaches
 * zero. Cursors are found by network number, so a player who comes back gets the same one while it
 * is still in the list. A pause notes the present page and raises the tablet, and its end leafs
 * back to that page.
 */
#include "engine/audio/audio.h"
#include "engine/scene/objects/layers.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/events/player_events.h"
#include "game/core/players/player_manager.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/menus/book/inventory_book.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {

// A copy without the entries whose cursor has gone, so callers may loop over it while the book's
// own list changes.
std::vector<Ref<PickCursor>> InventoryBook::Cursors() const {
    std::vector<Ref<PickCursor>> present = cursors;
    std::erase(present, nullptr);
    return present;
}

int InventoryBook::ActiveCursors() const {
    return Count(Cursors());
}

Ref<PickCursor> InventoryBook::GetCursor(int PlayerNumber) const {
    for (const Ref<PickCursor>& cursor : cursors) {
        if (cursor && cursor->networkNumber == PlayerNumber) return cursor;
    }
    return nullptr;
}

bool InventoryBook::inInventory() const {
    return std::ranges::any_of(Cursors(), [](const PickCursor* cursor) { return cursor->Picking; });
}

Ref<PickCursor> InventoryBook::SeatCursor(int reusedNumber, int localNumber, int networkNumber, int place,
                                          Animals animal) {
    Ref<PickCursor> cursor = GetCursor(reusedNumber);
    // A new cursor is made only when none has the number to reuse, and becomes a child of the
    // book, which InCursorUnits depends on.
    if (!cursor) cursor = cursors.emplace_back(pickCursorTemplate.Instantiate({.parent = &GetObject()}));
    Audio::SetSwitch("Character", EnumName(animal), GetObject());

    cursor->GetObject().SetLocalPosition(cursorSpawnLocation.at(place)->LocalPosition());
    cursor->GetObject().SetLayerRecursively(Layers::Index("UI"));
    cursor->InventoryBookMenu = this;
    cursor->networkNumber = networkNumber;
    cursor->localNumber = localNumber;
    cursor->UseCamera = UiCamera;
    // Gives every cursor the box for paper pages, not just this one; ShowCursor sets the
    // computer's box when a screen is up.
    RecalcBoundingBoxes();
    return cursor;
}

Ref<PickCursor> InventoryBook::AddPlayer(int localPlayerNumber, int networkPlayerNumber, Controller* input,
                                         Animals animal) {
    // Seats 1 to 4 map to spawn places 0 to 3, so 0 or 5 is turned away here before SeatCursor
    // looks up the place.
    if (!IsValidIndex(cursorSpawnLocation, localPlayerNumber - 1)) return nullptr;
    const Ref<PickCursor> cursor =
        SeatCursor(networkPlayerNumber, localPlayerNumber, networkPlayerNumber, localPlayerNumber - 1, animal);
    cursor->LocalPlayer = PlayerManager::GetInstance().GetPlayer(localPlayerNumber);
    cursor->SetSprites(animal);
    cursor->Disable(true, false);
    cursor->SetLayer(Layers::Index("UI"), true);
    if (input) input->AddReceiver(cursor);
    return cursor;
}

Ref<PickCursor> InventoryBook::AddMainMenuPlayer(int playerNumber, int networkNumber, Controller& input,
                                                 Animals animal) {
    // Looked up by playerNumber, but the cursor then carries networkNumber, which is what later
    // calls must ask for. The place is always the first.
    const Ref<PickCursor> cursor = SeatCursor(playerNumber, playerNumber, networkNumber, 0, animal);
    cursor->LocalPlayer = PlayerManager::GetInstance().AddPlayer(&input);
    input.AddPlayer(1);
    if (animal != Animals::NONE) cursor->SetSprites(animal);
    cursor->Disable(false, false);
    input.AddReceiver(cursor);
    return cursor;
}

void InventoryBook::RemovePlayer(int networkPlayerNumber, Controller* input) {
    const Ref<PickCursor> cursor = GetCursor(networkPlayerNumber);
    if (!cursor) return;
    // The local reference keeps the cursor at hand after it leaves the list, so that its
    // controller can let go of it before the object is destroyed.
    std::erase(cursors, cursor);
    if (input) input->RemoveReceiver(cursor);
    cursor->GetObject().Destroy();
}

void InventoryBook::ShowCursor(int PlayerNumber) {
    const Ref<PickCursor> cursor = GetCursor(PlayerNumber);
    if (!cursor) return;
    if (!cursor->Enabled()) cursor->Enable();
    if (ScreenMode) cursor->SetBounds(InCursorUnits(BoundingBoxComputerScreen));
}

void InventoryBook::ForceClose() {
    // Loops over a copy, since handling the events sent below may change the list.
    for (const Ref<PickCursor>& cursor : Cursors()) {
        if (!cursor->LocalPlayer) continue;
        if (Controller* controller = cursor->LocalPlayer->UseController()) controller->RemoveReceiver(cursor);
        cursor->Freeze();
        cursor->Disable(true, false);
        // This book listens to the same event: each one lowers cursorCounter, and the last hides
        // the book.
        GameEventManager::SendEvent(PlayerInGameRuleEvent(false, cursor->networkNumber, true));
    }
    OnTabletStateChanged.Emit(false);
    // Also drops cursors without a local player, which the loop passed over. A player who enters
    // later finds no cursor and is given a new one.
    cursors.clear();
}

void InventoryBook::handleEvent(const GameEvent& event) {
    if (auto* inventory = event.As<PlayerInventoryEvent>()) {
        OnPlayerInventory(*inventory);
    } else if (auto* rules = event.As<PlayerInGameRuleEvent>()) {
        OnPlayerInGameRule(*rules);
    } else if (auto* pause = event.As<PauseEvent>()) {
        ShowingOnHost = true;
        onPauseEvent(pause->Paused, pause->PlayerNumber);
    } else if (auto* softPause = event.As<SoftPauseEvent>()) {
        onPauseEvent(softPause->SoftPaused, softPause->PlayerNumber);
        ShowingOnHost = softPause->HostPausing;
    } else if (auto* plugged = event.As<ControllerConnectionEvent>(); plugged && plugged->Connected) {
        for (PickCursor* cursor : Cursors()) {
            if (cursor->LocalPlayer != plugged->Player) continue;
            // A controller that comes back is joined again to the cursors of its player.
            if (Controller* controller = plugged->Player->UseController()) controller->AddReceiver(cursor);
        }
    }
}

void InventoryBook::CountIn(int playerNumber) {
    // Picking is read before ShowCursor enables the cursor, and a player already picking is not
    // counted twice. A number without a cursor adds nothing.
    if (const PickCursor* cursor = GetCursor(playerNumber); cursor && !cursor->Picking) ++cursorCounter;
    ShowCursor(playerNumber);
}

void InventoryBook::OnPlayerInventory(const PlayerInventoryEvent& event) {
    if (event.Entered) {
        if (!Visible) Show(true);
        CountIn(event.PlayerNumber);
    } else if (--cursorCounter <= 0) {
        Hide();
        // Must follow Hide, which has just stored the page of the pause; the next opening then
        // returns to the page from before it.
        if (event.LeavingPauseMenu) lastCurrentPage = PrepausePage;
    }
}

void InventoryBook::OnPlayerInGameRule(const PlayerInGameRuleEvent& event) {
    if (!event.Entered) {
        if (--cursorCounter <= 0) Hide();
        return;
    }
    if (!Visible) {
        // Opened this way, the book starts at its first page and not where it was last closed.
        lastCurrentPage = 0;
        Show(event.SoundEffect);
    }
    const Ref<LobbyManager> session = LobbyManager::instance();
    // Without a session or a known player no cursor is made or dressed, and CountIn works with
    // whatever cursor there is.
    if (const LobbyPlayer* player = session ? session->GetLobbyPlayer(event.PlayerNumber).Get() : nullptr) {
        Ref<PickCursor> cursor = GetCursor(event.PlayerNumber);
        if (!cursor)
            cursor = AddPlayer(player->localNumber, player->networkNumber, player->LocalPlayer->UseController(),
                               player->PickedAnimal);
        cursor->SetSprites(player->PickedAnimal);
        cursor->SetColor(player->PlayerColor);
    }
    CountIn(event.PlayerNumber);
}

void InventoryBook::onPauseEvent(bool pause, int playerNumber) {
    // Set before any page is asked for, because NextPage judges by it which range may be turned by
    // hand.
    PauseMode = pause;
    if (!pause) {
        if (!inInventory()) return;
        GotoPage(PrepausePage, false, false);
        backEnabled = false;
        backPage = 0;
        return;
    }

    if (!Visible) Show(false);
    const Ref<PickCursor> cursor = GetCursor(playerNumber);
    // Skipped when this cursor is already pausing, since currentPage would then be the tablet's
    // number and would overwrite the page to return to.
    if (cursor && !cursor->PauseMode) {
        PrepausePage = currentPage;
        if (!cursor->Picking) {
            cursor->PauseMode = true;
            CountIn(playerNumber);
        }
    }
    GotoPage(PageTypes::TabletInterface, false, false);
    // Back from the tablet leads to the first page of the pause range.
    backPage = OptionPageNumber;
    StartRoutine(unfreezeOpeningNextFrame());
    if (cursor) {
        cursor->PauseMode = true;
        // CountIn shows only a cursor that was not picking, so this covers the others.
        cursor->Enable();
    }
}

Routine InventoryBook::unfreezeOpeningNextFrame() {
    // Stays set through the next step and to the end of that frame, by when the press that paused
    // is over.
    FrozenWhileOpening = true;
    co_await NextStep();
    co_await EndOfFrame();
    FrozenWhileOpening = false;
}

}  // namespace brambleton
