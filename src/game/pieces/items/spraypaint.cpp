#include "game/pieces/items/spraypaint.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/sprite.h"
#include "game/pieces/items/bomb_killzone.h"

namespace brambleton {
namespace {

constexpr AnimatorId PlacedParameter("Placed");

}  // namespace

REGISTER_COMPONENT(Spraypaint);

void Spraypaint::EnablePlacement(bool showGuides) {
    Bomb::EnablePlacement(showGuides);
    if (Killzone) Killzone->TintColor = CustomColor;
}

void Spraypaint::Place(int playerNumber) {
    placedByPlayerNumber = playerNumber;
    // As with a bomb, the round counts it once it has gone off; but what it reaches stays open to other bombs.
    placed = false;
    if (!bombArmed) return;
    if (BombAnimator) BombAnimator->SetBool(PlacedParameter, true);
    if (!FuseSoundString.empty()) Audio::Post(FuseSoundString, GetObject());
}

void Spraypaint::onExplode() {
    bombExploded = true;
    if (!Killzone) return;
    const std::vector<Ref<Object>> reached = Killzone->InBlastZone;
    for (const Ref<Object>& object : reached) {
        if (!object) continue;
        const Ref<Placeable> piece = object->FindInParents<Placeable>();
        if (!piece || !piece->canSetCustomColor) continue;
        piece->SetColor(CustomColor);
        piece->RemoveBombTint();
        piece->Tint();
        piece->Protected = false;
        // Its tint is off already, and must not come off twice.
        std::erase(Killzone->InBlastZone, object);
    }
}

void Spraypaint::SetColor(Color newColor) {
    for (const Ref<Sprite>& sprite : PaintSprites()) {
        if (sprite) sprite->color = newColor;
    }
    Bomb::SetColor(newColor);
}

/// The guides, and the cloud of paint that the clip shows.
std::vector<Ref<Sprite>> Spraypaint::PaintSprites() const {
    std::vector<Ref<Sprite>> sprites = PlacementGuides;
    if (const Ref<Object> blast = GetObject().FindChild("Blast")) {
        for (const Ref<Sprite>& sprite : blast->FindAllInChildren<Sprite>(Inactive::Include)) sprites.push_back(sprite);
    }
    return sprites;
}

}  // namespace brambleton
