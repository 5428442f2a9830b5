/*
 * Draws one streak from the hole toward a character. OnStart picks a random look and one of the
 * target's colours, then OnUpdate turns and stretches the streak each frame while the target is in
 * reach. Once the target has left, the streak keeps its last shape, and it is destroyed when the
 * target is gone or dying.
 */
#include "game/pieces/traps/blackhole/blackhole_burst.h"

#include <algorithm>
#include <array>

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/system/math/random.h"
#include "game/character/character.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {
namespace {

constexpr int DrawnOverTheHole = 101;
constexpr std::array<AnimatorId, 3> OtherLooks{"B", "C", "D"};
constexpr float SecondaryColourShare = 0.2f;
constexpr float ShortestStretch = 0.2f, LongestStretch = 1.5f;

}  // namespace

REGISTER_COMPONENT(blackholeBurst);

void blackholeBurst::Describe(Fields& fields) {
    fields.Optional("stopTracking", stopTracking);
}

void blackholeBurst::OnStart() {
    animator = Find<Animator>();
    sprite = FindInChildren<Sprite>();
    if (sprite) sprite->order = DrawnOverTheHole;
    // 0 fires no trigger and 1 to 3 pick B, C or D, so the upper bound of 4 has to be exclusive
    // for the index to fit.
    const int look = Random().Range(0, 4);
    if (look > 0 && animator) animator->SetTrigger(OtherLooks[look - 1]);
    if (target) TakeColourOf(*target);
    followChr = true;
}

void blackholeBurst::TakeColourOf(const Character& character) {
    if (!sprite) return;
    const auto& colours = GameSettings::GetInstance().characterColors;
    const auto entry = std::ranges::find(colours, character.CharacterSprite, &GameTuning::animalColors::type);
    if (entry == colours.end()) {
        sprite->color = Color(0, 0, 0, 1);
        return;
    }
    sprite->color = Random().Value() > SecondaryColourShare ? entry->mainColor : entry->secondaryColor;
}

void blackholeBurst::OnUpdate() {
    if (!target || target->Dying()) {
        DeleteMe();
        return;
    }
    const Vec2 d = target->GetObject().Position2D() - GetObject().Position2D();
    // followChr is not set again after the first miss, so a target that comes back is not
    // followed.
    if (followChr && glm::dot(d, d) < stopTracking) {
        // A target straight to the right gives 0 + 180 degrees: the streak's own x axis points
        // away from the character.
        GetObject().SetLocalRotation(FromAngle(std::atan2(d.y, d.x) * RadiansToDegrees + 180));
        const float stretch = glm::length(d) * GameSettings::GetInstance().blackholeBurstScale;
        GetObject().SetLocalScale({std::clamp(stretch, ShortestStretch, LongestStretch), 1, 1});
    } else {
        followChr = false;
    }
}

void blackholeBurst::DeleteMe() {
    GetObject().Destroy();
}

}  // namespace brambleton
