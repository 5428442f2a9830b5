/*
 * Shows each player's state as a picture with optional retry and success marks. Callers use player
 * numbers, which Slot turns into entries of the row, ignoring numbers outside it. SetupSlot should
 * come before other states, since it supplies the pictures they switch between.
 */
#include "game/hud/status/player_status_display.h"

#include <algorithm>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "game/hud/status/canvas_fade.h"

namespace brambleton {

REGISTER_COMPONENT(StatusSlot);
REGISTER_COMPONENT(PlayerStatusDisplay);

void StatusSlot::Describe(Fields& fields) {
    fields.Required("PlayerImage", PlayerImage);
    fields.Required("SuccessImage", SuccessImage);
    fields.Required("RetryImage", RetryImage);
}

void StatusSlot::SetSlot(SlotState state) {
    PlayerImage->SetEnabled(state != SlotState::HIDDEN);
    RetryImage->SetEnabled(state == SlotState::RETRY);
    SuccessImage->SetEnabled(state == SlotState::SUCCESS);
    // HIDDEN and RETRY leave the picture alone, so a retry mark appears with whichever picture was
    // set last.
    if (state == SlotState::ALIVE || state == SlotState::SUCCESS) PlayerImage->SetImage(Alive);
    if (state == SlotState::DEAD) PlayerImage->SetImage(Dead);
}

void PlayerStatusDisplay::Describe(Fields& fields) {
    fields.Required("Slots", Slots);
    fields.Required("CanvasGroup", canvasGroup);
    fields.Optional("FadeTime", FadeTime);
}

StatusSlot* PlayerStatusDisplay::Slot(int playerNumber) const {
    // Player numbers start at 1: with four slots, 4 gives index 3, while 0 and 5 give null.
    if (playerNumber < 1 || playerNumber > static_cast<int>(Slots.size())) return nullptr;
    return Slots[playerNumber - 1];
}

void PlayerStatusDisplay::SetupSlot(int PlayerNumber, const Image& AliveSprite, const Image& DeadSprite) {
    StatusSlot* slot = Slot(PlayerNumber);
    if (!slot) return;
    slot->Alive = AliveSprite;
    slot->Dead = DeadSprite;
    // Comes after both pictures are stored, because SetSlot puts Alive into the image at once.
    slot->SetSlot(StatusSlot::SlotState::ALIVE);
}

void PlayerStatusDisplay::SetSlot(int playerNumber, StatusSlot::SlotState state) {
    if (StatusSlot* slot = Slot(playerNumber)) slot->SetSlot(state);
}

void PlayerStatusDisplay::HideAllSlots() {
    for (StatusSlot* slot : Slots) slot->SetSlot(StatusSlot::SlotState::HIDDEN);
}

void PlayerStatusDisplay::SetSlotCount(int count) {
    // Keeps the count within the row: 6 shows all four slots and -1 shows none.
    const int shown = std::clamp(count, 0, static_cast<int>(Slots.size()));
    for (int i = 0; i < static_cast<int>(Slots.size()); ++i) Slots[i]->GetObject().SetActive(i < shown);
}

void PlayerStatusDisplay::SetAlpha(float alpha) {
    canvasGroup->alpha = alpha;
}

void PlayerStatusDisplay::FadeToAlpha(float target) {
    StartRoutine(FadeCanvasGroup(canvasGroup, target, FadeTime));
}

}  // namespace brambleton
