/*
 * Draws one key prompt by asking the shared manager, each frame, to pick and apply its glyph. The
 * button remembers what it last drew, and the manager calls back through `Show` only when that no
 * longer matches. Hiding, forcing a controller and the choice of mouse art are settled here.
 */
#include "game/input/glyphs/multi_controller_button.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/input/glyphs/multi_controller_ui_manager.h"
#include "game/input/keyboard_input.h"

namespace brambleton {

REGISTER_COMPONENT(MultiControllerButton);

void MultiControllerButton::Describe(Fields& fields) {
    fields.Optional("inputKey", inputKey);
    fields.Required("buttonImage", buttonImage);
    fields.Optional("buttonBackgroundImage", buttonBackgroundImage);
    fields.Required("buttonText", buttonText);
    fields.Required("canvasGroup", canvasGroup);
    fields.Optional("forceControllerType", forceControllerType);
    fields.Optional("forcedControllerType", forcedControllerType);
    fields.Optional("preferMouseButtons", preferMouseButtons);
    fields.Optional("hidden", hidden);
    fields.Optional("isJoinIndicator", isJoinIndicator);
}

void MultiControllerButton::OnUpdate() {
    if (!hidden) return MultiControllerUIManager::Instance().UpdateButton(*this);

    buttonImage->SetEnabled(false);
    buttonText->SetEnabled(false);
    if (buttonBackgroundImage) buttonBackgroundImage->SetEnabled(false);
    // Forgetting the last drawing makes the first frame after hiding ends go through `Show` again,
    // which switches the parts back on.
    MarkDirty();
}

void MultiControllerButton::SetHidden(bool hide) {
    if (std::exchange(hidden, hide) != hide) MarkDirty();
}

void MultiControllerButton::ForceController(const Controller* controller) {
    forceControllerType = controller != nullptr;
    forcedController = const_cast<Controller*>(controller);
    // The glyph set is worked out once, here, and stays until the next call. After null the old
    // set remains but is ignored, because the flag is off.
    if (controller) forcedControllerType = MultiControllerUIManager::GetControllerType(controller);
}

bool MultiControllerButton::ShowsMouseButtons() const {
    const auto* keyboard = dynamic_cast<const KeyboardInput*>(forcedController.Get());
    // Without a forced keyboard the preference alone decides.
    return preferMouseButtons && (!keyboard || keyboard->MouseUsedLast());
}

void MultiControllerButton::SetImageSprite(const Image& sprite) {
    for (UiImage* image : {buttonImage.Get(), buttonBackgroundImage.Get()}) {
        if (!image) continue;
        // An empty sprite switches nothing on, though it still replaces the picture below.
        if (sprite && !hidden) image->SetEnabled(true);
        if (image->GetImage() != sprite) image->SetImage(sprite);
    }
}

void MultiControllerButton::Show(const Image& sprite, const std::string& label) {
    SetImageSprite(sprite);
    buttonText->SetText(label);
    buttonText->SetEnabled(!label.empty());
}

}  // namespace brambleton
