/*
 * Draws one row of the picker and holds no choice of its own: the outfit controller tells it when
 * to show, what to write and which picture to use. The two setOutfitImage overloads share one
 * sprite, so each sets every property that the other may have changed.
 */
#include "game/menus/outfits/outfit_row_controller.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/sprite.h"
#include "engine/ui/label.h"
#include "game/character/art/outfits/outfit.h"

namespace brambleton {

REGISTER_COMPONENT(OutfitRowController);

void OutfitRowController::Describe(Fields& fields) {
    fields.Required("OutfitImage", OutfitImage);
    fields.Optional("leftArrow", leftArrow);
    fields.Optional("RightArrow", RightArrow);
    fields.Optional("amountText", amountText);
    fields.Optional("OutfitType", outfitType);
    fields.Optional("captions", captions);
}

void OutfitRowController::OnCreate() {
    // Optional: without an animator the row still works and plays its sounds, only without
    // movement.
    animator = Find<Animator>();
}

void OutfitRowController::OnStart() {
    // Rows start out hidden and wait for the picker to show them.
    Hide();
}

void OutfitRowController::SetShown(bool shown) {
    // The picture is required and used untested, as is each caption; the arrows and the amount may
    // be absent.
    OutfitImage->SetEnabled(shown);
    if (leftArrow) leftArrow->SetEnabled(shown);
    if (RightArrow) RightArrow->SetEnabled(shown);
    if (amountText) amountText->SetEnabled(shown);
    for (Label* caption : captions) caption->SetEnabled(shown);
}

void OutfitRowController::Select(bool selected) {
    if (animator) animator->SetBool("Selected", selected);
}

void OutfitRowController::Right() {
    if (animator) animator->SetTrigger("GoRight");
    Audio::Post("UI_Lobby_Arrow_Selection", GetObject());
}

void OutfitRowController::Left() {
    if (animator) animator->SetTrigger("GoLeft");
    Audio::Post("UI_Lobby_Arrow_Selection", GetObject());
}

void OutfitRowController::setText(const std::string& amount) {
    if (amountText) amountText->SetText(amount);
}

void OutfitRowController::setOutfitImage(const Outfit* outfit) {
    // The former picture stays when there is no outfit; a caller that wants the row to look empty
    // uses the other overload.
    if (!outfit) return;
    Sprite& picture = *OutfitImage;
    if (outfitType == OutfitType::Skin) {
        picture.image = {};
        return;
    }
    picture.image = outfit->UISprite();
    picture.GetObject().SetLocalPosition(Vec3(outfit->UISpriteOffset, 0));
    picture.GetObject().SetLocalScale(Vec3(outfit->UISpriteScale));
    picture.color = Color::White;
    // Has to come before the flip below, which inverts the flag as this call leaves it.
    outfit->ApplyHSVMaterialProperties(picture);
    // The picture is colourised exactly when the outfit is not.
    picture.shift.colorize = !picture.shift.colorize;
}

void OutfitRowController::setOutfitImage(const Image& sprite, Color color, float scale) {
    if (!sprite || outfitType == OutfitType::Skin) return;
    Sprite& picture = *OutfitImage;
    picture.image = sprite;
    picture.GetObject().SetLocalPosition(Vec3(0));
    picture.GetObject().SetLocalScale(Vec3(scale));
    picture.color = color;
    // Clears the colour shift of the outfit shown before, which would otherwise tint this sprite.
    picture.shift = {};
}

}  // namespace brambleton
