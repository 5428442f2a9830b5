/*
 * Drives one hint line, comparing each request with the current state so that repeated calls
 * change nothing.
 */
#include "game/input/hints/cursor_control_hint_button.h"

#include "engine/assets/localization.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"

namespace brambleton {

REGISTER_COMPONENT(CursorControlHintButton);

void CursorControlHintButton::Describe(Fields& fields) {
    fields.Optional("button", button);
    fields.Required("buttonText", buttonText);
    fields.Optional("highlightImageColor", highlightImageColor);
    fields.Optional("highlightTextColor", highlightTextColor);
}

void CursorControlHintButton::OnCreate() {
    image = FindInChildren<UiImage>();
    // The colours set up beforehand are saved, so that ending a highlight can restore them.
    if (image) DefaultImageColor = image->color;
    DefaultTextColor = buttonText->color;
}

void CursorControlHintButton::SetVisible(bool visible, std::string_view textKey, bool highlighted) {
    if (visible != GetObject().IsActiveSelf()) GetObject().SetActive(visible);
    // The cache starts as false, which matches those saved colours, so a first call without
    // highlight has nothing to do.
    if (highlighted != highlightCache) {
        highlightCache = highlighted;
        if (image) image->color = highlighted ? highlightImageColor : DefaultImageColor;
        buttonText->color = highlighted ? highlightTextColor : DefaultTextColor;
    }
    // The key is compared, not the translated text, so a translation is looked up only when the
    // key changes.
    if (!textKey.empty() && textKey != stringCache) {
        stringCache = textKey;
        buttonText->SetText(Localization::Translate(textKey));
    }
}

}  // namespace brambleton
