/*
 * Draws one player's remaining lives and drives the respawn button. Setters push the portrait,
 * count and fill in, while `CanRespawn` is a plain flag that each update reads to show or hide the
 * button and to start or stop the wobble. The wobble is an endless routine held in `anim`, which
 * moves only when the update steps it.
 */
#include "game/hud/lives_display_box.h"

#include <fmt/format.h>

#include "engine/assets/localization.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/character/art/character_sprite_manager.h"
#include "game/character/life/hold_b_to_give_up.h"

namespace brambleton {
namespace {

constexpr float WobbleLarge = 1.2f;
constexpr float WobbleSmall = 0.8f;
constexpr float WobbleHalfSeconds = 0.3f;

}  // namespace

REGISTER_COMPONENT(LivesDisplayBox);

void LivesDisplayBox::Describe(Fields& fields) {
    fields.Required("lifeSprites", lifeSprites);
    fields.Required("lifeText", lifeText);
    fields.Required("respawnButton", respawnButton);
}

void LivesDisplayBox::Initialize(Animals animal) {
    const Image portrait = CharacterSpriteManager::GetInstance().GetCharaterPortrait(animal);
    for (UiImage* life : lifeSprites) life->SetImage(portrait);
    respawnButton->text->SetText(Localization::Translate("InGameText/Respawn"));
    respawnButton->InstantHide();
}

// An unchanged count returns early. The remembered count starts at 0, so a first call with 0 needs
// `forceUpdate` to touch the icons.
void LivesDisplayBox::SetNumLives(int lives, bool forceUpdate) {
    if (lives == lastShownLives && !forceUpdate) return;
    lastShownLives = lives;
    UpdateSprites();
}

// With five icons, 3 lives light the first three and hide the text; 7 lives leave one icon and " x
// 7".
void LivesDisplayBox::UpdateSprites() {
    const int icons = static_cast<int>(lifeSprites.size());
    const bool counted = lastShownLives > icons;
    for (int i = 0; i < icons; ++i) {
        lifeSprites[i]->GetObject().SetActive(counted ? i == 0 : i < lastShownLives);
    }
    lifeText->GetObject().SetActive(counted);
    if (counted) lifeText->SetText(fmt::format(" x {}", lastShownLives));
}

// Pulses only while visible and unfilled. Without `CanRespawn`, the next update hides a button
// shown here.
void LivesDisplayBox::FillRespawnButton(float amount) {
    if (amount > 0) {
        if (!respawnButton->Visible()) respawnButton->Show();
        respawnButton->SetPulse(false);
    } else if (respawnButton->Visible()) {
        respawnButton->SetPulse(true);
    }
    respawnButton->SetFillAmount(amount);
}

void LivesDisplayBox::SetLocalController(const Controller* controller) {
    respawnButton->SetLocalController(controller);
}

void LivesDisplayBox::OnUpdate() {
    if (CanRespawn) {
        if (!respawnButton->Visible()) respawnButton->Show();
        if (!anim) StartWobble();
    } else {
        if (respawnButton->Visible()) respawnButton->Hide();
        if (anim) StopWobble();
    }
    if (anim && !anim.Step()) anim = {};
}

void LivesDisplayBox::StartWobble() {
    anim = Wobble();
}

// Dropping the routine leaves the icons at their last scale, so all go back to 1, hidden ones too.
void LivesDisplayBox::StopWobble() {
    anim = {};
    for (UiImage* life : lifeSprites) life->GetObject().SetLocalScale(Vec3(1));
}

Routine LivesDisplayBox::Wobble() {
    for (;;) {
        for (const auto& [from, to] : {std::pair(WobbleLarge, WobbleSmall), std::pair(WobbleSmall, WobbleLarge)}) {
            for (float t = 0; t < WobbleHalfSeconds; t += Time::Delta()) {
                // Shrinking from 1.2 to 0.8, the scale is 1.0 at 0.15 s.
                const float scale = from + (to - from) * t / WobbleHalfSeconds;
                for (UiImage* life : lifeSprites) {
                    if (life->GetObject().IsActive()) life->GetObject().SetLocalScale(Vec3(scale));
                }
                co_await NextFrame();
            }
        }
    }
}

}  // namespace brambleton
