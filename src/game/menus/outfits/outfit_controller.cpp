/*
 * Turns button presses into a choice of outfit for each type and dresses the character in it as
 * the choice changes. Show reads what the character wears into column, picks a row and draws;
 * after that ReceiveEvent steps row or column and calls updateImages, which carries column to the
 * row pictures, the outfits' on flags and the character. column counts from 1 within the unlocked
 * lists, so subtract 1 before indexing them. characterUsing has to be set before Show and stay set
 * through Release. The picker ends through Close, or through OnUpdate once the lobby locks its
 * players for loading.
 */
#include "game/menus/outfits/outfit_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/render/sprite.h"
#include "engine/system/containers.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/character/art/outfits/outfit.h"
#include "game/character/character.h"
#include "game/core/players/player.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/input/controller.h"
#include "game/input/input_event.h"
#include "game/menus/outfits/outfit_row_controller.h"
#include "game/menus/outfits/outfit_station.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {
namespace {

/// The seconds for which the character ignores the button that closed the picker.
constexpr float CloseInputLock = 0.2f;

// Compares by identity, not by content. Gives -1 for a missing list, a null outfit or one that is
// not in the list, so callers that add 1 get 0, which column reads as no outfit.
int PositionIn(const OutfitController::OutfitList* list, const Outfit* outfit) {
    if (!list || !outfit) return -1;
    const auto found = std::ranges::find(*list, outfit, &Ref<Outfit>::Get);
    return found == list->end() ? -1 : static_cast<int>(found - list->begin());
}

}  // namespace

REGISTER_COMPONENT(OutfitController);

void OutfitController::Describe(Fields& fields) {
    fields.Required("outfitRowControllers", outfitRowControllers);
    fields.Optional("row", row);
    fields.Optional("numRows", numRows);
    fields.Optional("nullSprite", nullSprite);
    fields.Optional("nullSpriteColor", nullSpriteColor);
    fields.Optional("nullSpriteScale", nullSpriteScale);
    fields.Optional("backgroundSprite", backgroundSprite);
}

// Leaves the old controller before joining the new one, so the picker listens to one controller at
// a time. Null only detaches, which is how Release stops the input.
void OutfitController::SetUseController(Controller* controller) {
    if (useController) useController->RemoveReceiver(this);
    useController = controller;
    if (controller) controller->AddReceiver(this);
}

// ---- The outfit lists

const OutfitController::OutfitList* OutfitController::GetUnlockedOutfitListForCharacter(Character& character,
                                                                                        OutfitType type) const {
    // The result points into the manager's own lists, so it is borrowed. Null means no manager or
    // no entry for this character; an entry with nothing unlocked gives an empty list instead, and
    // callers have to handle both.
    if (!outfitManager) return nullptr;
    const OutfitManager::OutfitsByType* lists =
        outfitManager->characterOutfitsUnlocked.find(Ref<Character>(&character));
    return lists ? &(*lists)[ToInt(type)] : nullptr;
}

const OutfitController::OutfitList* OutfitController::GetAllOutfitListForCharacter(Character& character,
                                                                                   OutfitType type) const {
    if (!outfitManager) return nullptr;
    const OutfitManager::OutfitsByType* lists = outfitManager->characterOutfitsAll.find(Ref<Character>(&character));
    return lists ? &(*lists)[ToInt(type)] : nullptr;
}

Ref<Outfit> OutfitController::GetOutfitForCharacter(Character& character, OutfitType type, int index) const {
    const OutfitList* list = GetUnlockedOutfitListForCharacter(character, type);
    // The index counts from 0 here, unlike column; one outside the list gives null.
    return list && IsValidIndex(*list, index) ? (*list)[index] : nullptr;
}

void OutfitController::SetOutfitsOnOff(int whichOutfit, const OutfitList* list) {
    if (!list) return;
    for (int position = 0; position < Count(*list); ++position) {
        // Null entries are skipped but still take up a position, so whichOutfit matches the index
        // in the list. With -1 no position matches and every outfit goes off.
        if (Outfit* outfit = (*list)[position]) outfit->on = position == whichOutfit;
    }
}

// A type with a forced default can't be left bare: the steps pass over column 0 for it, and
// ReadWornOutfits fills it in when nothing else is worn.
bool OutfitController::HasForcedDefault(OutfitType type) const {
    return characterUsing->OutfitArt && characterUsing->OutfitArt->GetDefaultForcedOutfit(type);
}

OutfitType OutfitController::TypeOfRow(int index) const {
    return outfitRowControllers[index]->outfitType;
}

// Asks about all the outfits of the type, not the unlocked ones. A row whose outfits are all still
// locked therefore stays visible and can be selected, showing 0/0.
bool OutfitController::TypeHasNoOutfits(int index) const {
    const OutfitList* all = GetAllOutfitListForCharacter(*characterUsing, TypeOfRow(index));
    return !all || all->empty();
}

// ---- Opening

void OutfitController::Show() {
    // Reading comes first because updateImages dresses the character from column; drawn earlier,
    // it would put on whatever column held from the last use.
    ReadWornOutfits();
    ChooseStartingRow();
    updateImages();
    if (backgroundSprite) backgroundSprite->SetEnabled(true);
}

void OutfitController::ReadWornOutfits() {
    column = {};
    const LobbyPlayer* lobbyPlayer = characterUsing->AssociatedLobbyPlayer();
    const ArtMatcher* art = characterUsing->OutfitArt;
    if (lobbyPlayer && art && Count(lobbyPlayer->characterOutfitsList) >= NumOutfitTypes) {
        for (int type = 0; type < NumOutfitTypes; ++type) {
            // The lobby player's list holds positions in art->outfits, while column holds
            // positions in the unlocked list, so each one is translated by way of the outfit
            // itself. If worn is 7 and art->outfits[7] sits at position 2 of the unlocked list,
            // column becomes 3. An outfit that isn't unlocked gives 1 + -1 = 0.
            const int worn = lobbyPlayer->characterOutfitsList[type];
            // The list comes from the host: a position outside the wardrobe counts as no outfit.
            if (worn == NoOutfit || !IsValidIndex(art->outfits, worn)) continue;
            const OutfitList* unlocked = GetUnlockedOutfitListForCharacter(*characterUsing, OutfitType{type});
            column[type] = 1 + PositionIn(unlocked, art->outfits[worn]);
        }
    }
    for (int type = 0; type < NumOutfitTypes; ++type) {
        // Runs after the worn outfits are read, so that the forced default only fills types still
        // at 0. If the default isn't among the unlocked outfits, the type stays at 0.
        if (column[type] != 0 || !art) continue;
        const Outfit* forced = art->GetDefaultForcedOutfit(OutfitType{type});
        if (forced)
            column[type] = 1 + PositionIn(GetUnlockedOutfitListForCharacter(*characterUsing, OutfitType{type}), forced);
    }
}

void OutfitController::ChooseStartingRow() {
    std::vector<int> onScreen(outfitRowControllers.size());
    for (int index = 0; index < Count(onScreen); ++index) onScreen[index] = index;
    // Orders the rows by their place among their siblings in the scene, which can differ from
    // their order in the vector. onScreen holds vector indices, so its entries can be assigned to
    // row directly.
    std::ranges::stable_sort(onScreen, {},
                             [&](int index) { return outfitRowControllers[index]->GetObject().SiblingIndex(); });
    if (onScreen.size() < 2) return;

    const auto hasUnlocked = [&](int index) {
        const OutfitList* unlocked = GetUnlockedOutfitListForCharacter(*characterUsing, TypeOfRow(index));
        return unlocked && !unlocked->empty();
    };
    // The second row in sibling order is preferred. If it has nothing unlocked, the first row that
    // has something is taken, and if none has, row keeps its value.
    if (hasUnlocked(onScreen[1])) {
        row = onScreen[1];
        return;
    }
    const auto first = std::ranges::find_if(onScreen, hasUnlocked);
    if (first != onScreen.end()) row = *first;
}

// ---- Showing the choice

void OutfitController::Recount() {
    // StepRight and StepLeft wrap around at these counts, so ReceiveEvent calls this before
    // stepping. A type without a list counts 0.
    for (int type = 0; type < NumOutfitTypes; ++type) {
        const OutfitList* unlocked = GetUnlockedOutfitListForCharacter(*characterUsing, OutfitType{type});
        numOutfits[type] = unlocked ? Count(*unlocked) : 0;
    }
}

void OutfitController::updateImages() {
    const int rows = std::min(numRows, Count(outfitRowControllers));
    for (int index = 0; index < Count(outfitRowControllers); ++index) {
        OutfitRowController& rowController = *outfitRowControllers[index];
        // Rows from numRows on are shown but never marked as selected, since StepRow does not
        // reach them.
        if (index < rows) rowController.Select(index == row);
        rowController.Show();
    }

    const bool hasLists = outfitManager && outfitManager->characterOutfitsUnlocked.contains(characterUsing);
    if (hasLists) {
        Recount();
        for (OutfitRowController* rowController : outfitRowControllers) {
            // Every row was shown above, so this has to come afterwards to hide those whose type
            // has no outfits at all for this character.
            if (const OutfitList* all = GetAllOutfitListForCharacter(*characterUsing, rowController->outfitType);
                !all || all->empty())
                rowController->Hide();
        }
        for (int index = 0; index < rows; ++index) {
            OutfitRowController& rowController = *outfitRowControllers[index];
            const int type = ToInt(rowController.outfitType);
            rowController.setText(fmt::format("{}/{}", column[type], numOutfits[type]));
            // Column 3 of 5 reads "3/5" and takes the outfit at index 2. Column 0 reads "0/5" and
            // falls to the null sprite.
            const Outfit* chosen =
                numOutfits[type] > 0 && column[type] != 0
                    ? GetOutfitForCharacter(*characterUsing, rowController.outfitType, column[type] - 1).Get()
                    : nullptr;
            if (chosen) {
                rowController.setOutfitImage(chosen);
            } else {
                rowController.setOutfitImage(nullSprite, nullSpriteColor, nullSpriteScale);
            }
        }
        // Goes through all types, not just the visible rows, so a type without a row is dressed
        // from column too. Column 0 passes -1, which takes everything of that type off. The flags
        // are set before the character tells the others.
        for (int type = 0; type < NumOutfitTypes; ++type)
            SetOutfitsOnOff(column[type] - 1, GetUnlockedOutfitListForCharacter(*characterUsing, OutfitType{type}));
        characterUsing->TellEverybodyAboutOutfits();
    } else {
        for (OutfitRowController* rowController : outfitRowControllers) {
            rowController->setText("0\\0");
            rowController->setOutfitImage(nullSprite, nullSpriteColor, nullSpriteScale);
        }
    }
    characterUsing->OnOutfitsUpdated();
}

void OutfitController::Hide() {
    for (OutfitRowController* rowController : outfitRowControllers) rowController->Hide();
    if (backgroundSprite) backgroundSprite->SetEnabled(false);
}

// ---- Input

void OutfitController::ReceiveEvent(InputEvent& event) {
    if (!characterUsing) return;
    // The release of the key that opened the picker arrives here first and would count as a
    // closing key below. It is swallowed once and then forgotten, so the next release of the same
    // key closes the picker.
    if (outfitChangeProp && event.IsRelease(outfitChangeProp->OpeningKey())) {
        outfitChangeProp->ForgetOpeningKey();
        return;
    }
    if (event.IsRelease(InputKey::Inventory) || event.IsRelease(InputKey::Accept) || event.IsRelease(InputKey::Back))
        return Close(event, true);
    // These keys close the picker but leave the character frozen and the event unconsumed, so it
    // can travel on to other receivers.
    if (event.IsRelease(InputKey::Start) || event.IsRelease(InputKey::Scoreboard) || event.IsRelease(InputKey::Esc))
        return Close(event, false);
    if (event.Key == InputKey::ChangeMode) return;

    Recount();
    // A camera flipped upside down swaps both axes, so that a press moves the choice the way it
    // looks on the screen.
    const bool flipped = Modifiers::GetInstance().CameraFlippedOnY();
    const bool right = event.IsPress(InputKey::OrthoRight) || event.IsPress(InputKey::RotateRight);
    const bool left = event.IsPress(InputKey::OrthoLeft) || event.IsPress(InputKey::RotateLeft);
    const bool up = event.IsPress(InputKey::OrthoUp);
    const bool down = event.IsPress(InputKey::OrthoDown);
    // Guards the access to outfitRowControllers, because row can come from the scene's fields or
    // from ChooseStartingRow and may lie at or beyond numRows.
    const bool inRange = row >= 0 && row < std::min(numRows, Count(outfitRowControllers));
    if (inRange && (flipped ? left : right)) StepRight(*outfitRowControllers[row]);
    if (inRange && (flipped ? right : left)) StepLeft(*outfitRowControllers[row]);
    if (flipped ? down : up) StepRow(1);
    if (flipped ? up : down) StepRow(-1);
    updateImages();
}

void OutfitController::Close(InputEvent& event, bool unFreeze) {
    // The character must not act on the press that closed the picker, so its input is locked
    // before Release unfreezes it.
    characterUsing->LockInputTemporarily(CloseInputLock);
    Release(unFreeze);
    Hide();
    if (unFreeze) event.Consume();
}

void OutfitController::StepRight(OutfitRowController& rowController) {
    const OutfitType type = rowController.outfitType;
    int& chosen = column[ToInt(type)];
    const bool forced = HasForcedDefault(type);
    ++chosen;
    rowController.Right();
    // Past the last outfit it wraps to none, or to the first where a default is forced. With 3
    // unlocked it goes 0, 1, 2, 3, 0; with a forced default 1, 2, 3, 1.
    if (chosen > numOutfits[ToInt(type)]) chosen = forced ? 1 : 0;
    if (chosen == 0 && forced) chosen = 1;
}

void OutfitController::StepLeft(OutfitRowController& rowController) {
    const OutfitType type = rowController.outfitType;
    int& chosen = column[ToInt(type)];
    --chosen;
    rowController.Left();
    // The mirror of StepRight: with 3 unlocked, 0 goes to -1 and wraps to 3. With a forced
    // default, 1 goes to 0, which is not allowed, and so to 3.
    if (chosen < 0) chosen = numOutfits[ToInt(type)];
    if (chosen == 0 && HasForcedDefault(type)) chosen = numOutfits[ToInt(type)];
}

void OutfitController::StepRow(int direction) {
    const int rows = std::min(numRows, Count(outfitRowControllers));
    if (rows <= 0) return;
    // Adding rows keeps the left side of % from going negative: from row 0 of 4, a step of -1
    // gives (0 - 1 + 4) % 4 = 3.
    const auto step = [&] { row = (row + direction + rows) % rows; };
    step();
    // Takes one further step in the same direction when the row it reached has no outfits, since
    // updateImages hides such a row.
    if (TypeHasNoOutfits(row)) step();
    Audio::Post("UI_Lobby_Arrow_Selection", GetObject());
}

// ---- Closing

void OutfitController::Release(bool unFreeze) {
    if (outfitChangeProp) outfitChangeProp->Release(unFreeze);
    const Player* localPlayer = player ? player->LocalPlayer.Get() : nullptr;
    // The choice is stored here, at the end, rather than on every step. Without a local player or
    // a lobby player nothing is stored, but the rest of the release still happens.
    if (LobbyPlayer* lobbyPlayer = localPlayer ? localPlayer->AssociatedLobbyPlayer().Get() : nullptr)
        lobbyPlayer->CmdSetOutfitsFromArray(characterUsing->GetOutfitsAsArray());
    SetUseController(nullptr);
    if (unFreeze) {
        characterUsing->InMenu = false;
        characterUsing->Unfreeze();
    }
}

void OutfitController::OnUpdate() {
    const LobbyManager* lobby = LobbyManager::instance();
    // Release clears useController, so this fires once per opening and not on every frame of the
    // lock.
    if (lobby && lobby->HasPlayersLockedForLoad() && useController) Release(true);
}

}  // namespace brambleton
