/*
 * Holds one outfit's unlock state and draws it in step with the body. The animal comes from the
 * ArtMatcher above it in the hierarchy, and together with the part's name it gives the bit that is
 * looked up in the save. MakeSprite creates a sprite under the body's object, and Match then gives
 * it a picture, colour and drawing order for each new frame.
 */
#include "game/character/art/outfits/outfit.h"

#include "engine/render/sprite.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/character/art/outfits/outfit_parts.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/save_events.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {

REGISTER_COMPONENT(Outfit);

void Outfit::Describe(Fields& fields) {
    fields.Required("part", part);
    fields.Required("art", art);
    fields.Optional("outfitType", outfitType);
    fields.Optional("hidesAnimalBody", hidesAnimalBody);
    fields.Optional("ZombieEyesForSkinX", ZombieEyesForSkinX);
    fields.Optional("specialCharacterSoundFx", specialCharacterSoundFx);
    fields.Optional("followThisOutfit", followThisOutfit);
    fields.Optional("UISpriteOffset", UISpriteOffset);
    fields.Optional("UISpriteScale", UISpriteScale);
    fields.Optional("BehindLayer", BehindLayer);
    fields.Optional("LayerNumber", LayerNumber);
    fields.Optional("InvertFrontBack", InvertFrontBack);
    fields.Optional("hueShift", shift.hue);
    fields.Optional("saturationShift", shift.saturation);
    fields.Optional("valueShift", shift.value);
    fields.Optional("contrastShift", shift.contrast);
    fields.Optional("colorize", shift.colorize);
}

void Outfit::Validate() const {
    // A zero mask could never test as unlocked in OnCreate, so a part name that the animal's row
    // lacks is rejected here.
    if (OutfitMaskNumber() == 0) {
        throw std::runtime_error(fmt::format("{} has no outfit \"{}\"", EnumName(AssociatedCharacter()), part));
    }
    if (!Image::Exists(art)) throw std::runtime_error("there is no picture " + art);
}

void Outfit::OnCreate() {
    const SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    const auto& masks = save.GetStat(Stats::OutfitsUnlocked).values;
    const int animal = ToInt(AssociatedCharacter());
    // An animal past the end of the saved list counts as locked. With an entry of 5 (bits 1 and
    // 4), the first and third parts of the animal's row are unlocked and the second, bit 2, is
    // not.
    Unlocked = IsValidIndex(masks, animal) && (masks[animal] & OutfitMaskNumber()) > 0;
    GameEventManager::ChangeListener<CheatUnlockEvent>(this, true);
}

void Outfit::handleEvent(const GameEvent& event) {
    if (event.Is<CheatUnlockEvent>()) Unlocked = true;
}

Animals Outfit::AssociatedCharacter() const {
    const ArtMatcher* owner = FindInParents<ArtMatcher>();
    return owner ? owner->CharacterSprite : Animals::NONE;
}

int Outfit::OutfitMaskNumber() const {
    return OutfitPartFlag(AssociatedCharacter(), part);
}

Image Outfit::UISprite() const {
    return Image::Named(art + "@display");
}

void Outfit::ApplyHSVMaterialProperties(Sprite& renderer) const {
    renderer.shift = shift;
}

Ref<Sprite> Outfit::MakeSprite(const Sprite& body) const {
    const Ref<Object> holder = Object::Create(part, &body.GetObject());
    holder->SetLayer(body.GetObject().Layer());
    const Ref<Sprite> worn = holder->Add<Sprite>();
    // The colour shift is set once, at creation; Match does not touch it.
    ApplyHSVMaterialProperties(*worn);
    return worn;
}

void Outfit::Match(Sprite& worn, const Sprite& body, int frame) {
    if (poses.empty()) {
        poses = Image::PosesOf(art);
        outputSprites.resize(poses.size());
    }
    // Pictures are looked up by name once per frame number and then reused. A frame beyond the
    // poses throws here, before poses[frame] is read unchecked.
    Image& image = outputSprites.at(frame);
    if (!image) image = Image::Named(art + '@' + poses[frame]);

    worn.image = image;
    worn.flipX = body.flipX;
    worn.color = body.color;
    worn.sortingLayer = body.sortingLayer;
    // With a body at order 10 and a LayerNumber of 2, the outfit lies at 12 in front and at 8
    // behind.
    worn.order = body.order + (IsBehind(frame) ? -LayerNumber : LayerNumber);
}

bool Outfit::IsBehind(int frame) const {
    // A pose listed in InvertFrontBack flips the usual side: a front outfit goes behind and a
    // BehindLayer outfit comes forward. It needs poses to be filled, which Match does first.
    return BehindLayer != Contains(InvertFrontBack, poses[frame]);
}

}  // namespace brambleton
