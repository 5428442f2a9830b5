/*
 * Fills a banner with the portraits of the players who share a controller, then fades it in, holds
 * it and fades it out. ShowMessage picks the portrait and plus slots, sets the texts and starts
 * the timer. OnUpdate counts that timer and starts the fade-out, which runs as a routine and hides
 * the banner when done. One routine handle is shared, so a new fade replaces the one under way.
 */
#include "game/hud/banners/hotseat_message.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/character/art/character_sprite_manager.h"
#include "game/character/character.h"
#include "game/core/players/player.h"

namespace brambleton {
namespace {

struct Layout {
    int portraits;
    int pluses;
};

// The slots of one layout follow each other. Two previous players start at portrait 4 and plus 3,
// so with the added player they use portraits 4 to 6 and pluses 3 and 4. Counts other than 1 and 2
// start at 0.
Layout LayoutFor(int previousPlayers) {
    if (previousPlayers == 1) return {1, 1};
    if (previousPlayers == 2) return {4, 3};
    return {0, 0};
}

Animals AnimalOf(const Player& player) {
    const Ref<Character> character = player.PlayerCharacter();
    return character ? character->CharacterSprite : Animals::NONE;
}

}  // namespace

REGISTER_COMPONENT(HotseatMessage);

void HotseatMessage::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Required("CharacterPortraits", CharacterPortraits);
    fields.Required("Pluses", Pluses);
    fields.Optional("ControllerImages", ControllerImages);
    fields.Required("InstructionText", InstructionText);
    fields.Required("PickLevelText", PickLevelText);
    fields.Required("SharingText", SharingText);
    fields.Optional("background", background);
    fields.Optional("fadeTime", fadeTime);
}

void HotseatMessage::OnCreate() {
    UIGraphic::OnCreate();
    canvasgroup = Find<brambleton::CanvasGroup>();
    Hide(true);
}

void HotseatMessage::HideControllerImage() {
    for (Object* image : ControllerImages) {
        if (image) image->SetActive(false);
    }
}

void HotseatMessage::ShowMessage(const Player& addedPlayer, const std::vector<Player*>& previousPlayers, float time,
                                 bool canChooseAnother) {
    if (previousPlayers.empty()) return;
    Hide(false);
    // A layout of an earlier message would otherwise show through this one.
    for (UiImage* image : CharacterPortraits) image->SetEnabled(false);
    for (UiImage* image : Pluses) image->SetEnabled(false);

    const int n = static_cast<int>(previousPlayers.size());
    const Layout layout = LayoutFor(n);
    auto face = [&](int index, Animals animal) {
        if (index >= static_cast<int>(CharacterPortraits.size())) return;
        CharacterPortraits[index]->SetEnabled(true);
        CharacterPortraits[index]->SetImage(CharacterSpriteManager::GetInstance().GetCharaterPortrait(animal));
    };
    for (int i = 0; i < n; ++i) {
        face(layout.portraits + i, previousPlayers[i] ? AnimalOf(*previousPlayers[i]) : Animals::NONE);
        if (layout.pluses + i < static_cast<int>(Pluses.size())) Pluses[layout.pluses + i]->SetEnabled(true);
    }
    // The added player comes last, after the previous ones, so n pluses join n + 1 faces.
    face(layout.portraits + n, AnimalOf(addedPlayer));

    HideControllerImage();
    SharingText->SetEnabled(true);
    if (background) background->SetEnabled(true);
    InstructionText->SetEnabled(canChooseAnother);
    PickLevelText->SetEnabled(!canChooseAnother);

    StartFade(0, 1, false);
    showTimer = 0;
    showTime = time;
}

void HotseatMessage::StartFade(float from, float to, bool hideAtEnd) {
    fade.Stop();
    fade = StartRoutine(Fade(from, to, hideAtEnd));
}

Routine HotseatMessage::Fade(float from, float to, bool hideAtEnd) {
    // With a fadeTime of 0 the loop is skipped, which also avoids the division, and alpha goes
    // straight to its end value.
    for (float elapsed = 0; elapsed < fadeTime; elapsed += Time::UnscaledDelta()) {
        if (canvasgroup) canvasgroup->alpha = from + Clamp01(elapsed / fadeTime) * (to - from);
        co_await NextFrame();
    }
    if (canvasgroup) canvasgroup->alpha = to;
    if (hideAtEnd) Hide(false);
}

void HotseatMessage::OnUpdate() {
    // The banner runs its own fades rather than the usual one.
    if (showTime <= 0) return;
    showTimer += Time::UnscaledDelta();
    // The timer starts with the fade-in, so its length is added: time 2 and fadeTime 0.3 start the
    // fade-out at 2.3 seconds.
    if (showTimer < showTime + fadeTime) return;
    StartFade(1, 0, true);
    // A showTime of 0 switches the countdown off, so the fade-out starts once per message.
    showTime = showTimer = 0;
}

}  // namespace brambleton
