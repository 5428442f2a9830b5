/*
 * Puts one picture from the control library on a target sprite. `Enable` shows the sprite and
 * fetches the picture, while `Disable` only hides it.
 */
#include "game/input/glyphs/ui_control_art_sprite.h"

#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(UIControlArtSprite);

void UIControlArtSprite::Describe(Fields& fields) {
    fields.Optional("buttontype", buttontype);
    fields.Required("targetSprite", targetSprite);
}

void UIControlArtSprite::UpdateSprite() {
    // Without a library the sprite keeps the image it has.
    if (const auto* library = UIControlLibrary::GetInstance()) targetSprite->image = library->GetButtonArt(buttontype);
}

void UIControlArtSprite::Enable() {
    targetSprite->SetEnabled(true);
    UpdateSprite();
}

void UIControlArtSprite::Disable() {
    targetSprite->SetEnabled(false);
}

}  // namespace brambleton
