/*
 * Shows a row of player portraits and rotates it as turns pass. SetPlayerCount creates the
 * portraits, so it has to run before the calls that address a player, which do nothing where no
 * portrait exists. The portrait list stays in player order; NextTurn changes only an offset and
 * moves each portrait to the place worked out from it. Within a portrait, one phase index picks
 * both the animal's image and the phase mark.
 */
#include "game/hud/status/turn_indicator.h"

#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "game/character/character.h"

namespace brambleton {

REGISTER_COMPONENT(CharacterPortrait);
REGISTER_COMPONENT(TurnIndicator);

void CharacterPortrait::Describe(Fields& fields) {
    fields.Optional("Phases", Phases);
    fields.Required("Icon", Icon);
    fields.Required("Phase", Phase);
    fields.Required("Name", Name);
    fields.Required("Crown", Crown);
}

void CharacterPortrait::SetAnimal(Animals animal, const Image& building, const Image& running) {
    // The phase index is left alone, so a portrait in phase 1 shows the new animal's running image
    // at once.
    Icons = {building, running};
    Name->SetText(Character::GetLocalizedAnimal(animal, false));
    ShowPhase();
}

void CharacterPortrait::SwapPhase() {
    // Toggles between the two valid indices: 0 becomes 1, and 1 becomes 0.
    currentPhase = 1 - currentPhase;
    ShowPhase();
}

void CharacterPortrait::ShowPhase() {
    Icon->image = Icons[currentPhase];
    Phase->image = Phases[currentPhase];
}

void CharacterPortrait::SetWinning(bool isWinning) {
    winning = isWinning;
    Crown->SetEnabled(isWinning);
}

void TurnIndicator::Describe(Fields& fields) {
    fields.Required("PortraitTemplate", PortraitTemplate);
    fields.Required("BuildSprites", BuildSprites);
    fields.Required("RunSprites", RunSprites);
    fields.Required("PortraitPositions", PortraitPositions);
}

// Players count from 0 here. A number without a portrait gives null, which callers test for.
CharacterPortrait* TurnIndicator::Portrait(int player) const {
    return player >= 0 && player < static_cast<int>(Portraits.size()) ? Portraits[player].Get() : nullptr;
}

void TurnIndicator::SetPlayerCount(int players) {
    if (players < 1 || players > static_cast<int>(PortraitPositions.size())) {
        Log::Warning("TurnIndicator.SetPlayerCount: invalid number of players: {}", players);
        return;
    }
    for (int i = 0; i < players; ++i) {
        const Ref<CharacterPortrait> portrait = PortraitTemplate.Instantiate({.parent = &GetObject()});
        portrait->GetObject().SetLocalPosition(PortraitPositions[i]->LocalPosition());
        // Player 0 opens the play in the first place, so it keeps the template's own scale.
        if (i > 0) portrait->GetObject().SetLocalScale(Vec3(WaitingScale));
        Portraits.push_back(portrait);
    }
}

void TurnIndicator::SetPlayerCharacter(int player, Animals animal) {
    CharacterPortrait* portrait = player < 4 ? Portrait(player) : nullptr;
    // The sprite lists begin with animal value 1: value 3 uses entry 2, while value 0 gives -1 and
    // is turned away below.
    const int index = static_cast<int>(animal) - 1;
    if (!portrait || index < 0 || index >= static_cast<int>(BuildSprites.size()) ||
        index >= static_cast<int>(RunSprites.size())) {
        return;
    }
    portrait->SetAnimal(animal, BuildSprites[index], RunSprites[index]);
}

void TurnIndicator::NextTurn() {
    Log::Info("Going to next turn");
    const int count = static_cast<int>(Portraits.size());
    if (count == 0) return;
    // Adding count first keeps the left side of % from going negative. With three players the
    // offset runs 0, 2, 1, 0. After the first call player 1 stands at (1 + 2) % 3 = 0, player 2 at
    // 1, and player 0 at 2, the end of the row.
    positionOffset = (positionOffset + count - 1) % count;
    for (int i = 0; i < count; ++i) {
        const int place = (i + positionOffset) % count;
        Object& portrait = Portraits[i]->GetObject();
        portrait.SetLocalPosition(PortraitPositions[place]->LocalPosition());
        portrait.SetLocalScale(Vec3(place == 0 ? 1 : WaitingScale));
    }
}

void TurnIndicator::SwapPhase(int player) {
    Log::Info("Swapping phase for {}", player);
    if (CharacterPortrait* portrait = player < 4 ? Portrait(player) : nullptr) portrait->SwapPhase();
}

void TurnIndicator::SetWinning(int player, bool winning) {
    if (CharacterPortrait* portrait = Portrait(player)) portrait->SetWinning(winning);
}

}  // namespace brambleton
