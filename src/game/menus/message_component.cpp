/*
 * Shows one text for a limited time by fading a canvas group. DisplayMessage sets the text, the
 * timer and an optional scene, and the update fades in while time is left and out afterwards.
 */
#include "game/menus/message_component.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

REGISTER_COMPONENT(MessageComponent);

void MessageComponent::Describe(Fields& fields) {
    fields.Optional("mainText", mainText);
}

void MessageComponent::OnCreate() {
    canvasGroup = Find<CanvasGroup>();
    canvasGroup->alpha = 0;
}

void MessageComponent::DisplayMessage(const std::string& textToDisplay, float duration, bool tieToCurrentScene) {
    // With 2 seconds left, a duration of 5 sets 5 and a duration of 1 keeps 2.
    displayMessageTimer = std::max(displayMessageTimer, duration);
    if (mainText) mainText->SetText(textToDisplay);
    associatedScene = tieToCurrentScene ? std::optional(Scene::Name()) : std::nullopt;
}

void MessageComponent::OnUpdate() {
    const bool showing = displayMessageTimer > 0;
    if (!showing && canvasGroup->alpha == 0) return;

    const float step = GameSettings::GetInstance().messageComponentFadeSpeed * Time::UnscaledDelta();
    canvasGroup->alpha = MoveTowards(canvasGroup->alpha, showing ? 1.0f : 0.0f, step);
    if (showing) displayMessageTimer -= Time::UnscaledDelta();

    // Coming last, this overrides the fade step just made, so a message tied to another scene
    // vanishes at once.
    if (associatedScene && *associatedScene != Scene::Name()) {
        canvasGroup->alpha = 0;
        displayMessageTimer = 0;
    }
}

}  // namespace brambleton
