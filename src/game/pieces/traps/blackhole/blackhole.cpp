/*
 * Draws in the characters of the current round and kills those that come too close. Act hands each
 * character that is not yet swallowed to PullAndKill, which applies the pull, sends a streak when
 * the shared timer is due and kills inside the kill zone. SuckIn then takes over as a routine: it
 * marks the character as in the hole, which makes Act leave it alone, and clears the mark when it
 * is done. currentlySucking remembers who has had a streak, so that a release sounds once.
 */
#include "game/pieces/traps/blackhole/blackhole.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/drawable.h"
#include "engine/scene/frame/time.h"
#include "game/character/character.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/core/types/physics_modifier.h"
#include "game/net/players/game_player.h"

namespace brambleton {
namespace {

constexpr int DrawnOverCharacters = 100;
constexpr float LeastPull = 0.1f;  ///< Units a second: weaker pulls are let be.
constexpr float SwallowedScale = 0.001f;
// A head start for the timer, so that the first frame shrinks a little even when its delta is
// zero: 0.01 / 0.6 gives a share of about 0.017.
constexpr float FirstShrinkSeconds = 0.01f;

}  // namespace

REGISTER_COMPONENT(Blackhole);

void Blackhole::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("shrinkTime", shrinkTime);
    fields.Optional("deathDistance", deathDistance);
    fields.Optional("rotateSpinSpeed", rotateSpinSpeed);
    fields.Optional("KillOffset", KillOffset);
    fields.Optional("cutoffDistanceSqr", cutoffDistanceSqr);
    fields.Required("blackholeBurstTemplate", blackholeBurstTemplate);
    fields.Optional("blackholeBurstTime", blackholeBurstTime);
}

void Blackhole::OnStart() {
    animator = FindInChildren<Animator>();
}

void Blackhole::Enable() {
    ActiveBlock::Enable();
    for (const Ref<Drawable>& drawable : FindAllInChildren<Drawable>(Inactive::Include)) {
        drawable->order = DrawnOverCharacters;
    }
    currentlySucking.clear();
}

void Blackhole::Pause() {
    if (animator) animator->SetSpeed(0);
}

void Blackhole::Unpause() {
    if (animator) animator->SetSpeed(1);
}

void Blackhole::Act(float deltaTime) {
    if (disabled) return;
    const Ref<IRoundControl> control = IRoundControl::Current();
    if (!control) return;
    // One timer serves all characters. It is reset after the loop, so that those in reach get
    // their streaks in the same tick.
    blackholeBurstTimer += deltaTime;
    const bool burst = blackholeBurstTimer > blackholeBurstTime;
    for (const Ref<GamePlayer>& player : control->CurrentPlayerQueue()) {
        if (!player) continue;
        Character* chr = player->CharacterInstance.Get();
        if (!chr || chr->InBlackHole()) {
            if (chr) LetGo(*chr);
            continue;
        }
        PullAndKill(*chr, burst);
    }
    if (burst) blackholeBurstTimer = 0;
}

void Blackhole::LetGo(Character& chr) {
    const auto found = std::ranges::find_if(currentlySucking, [&](const auto& held) { return held.Get() == &chr; });
    if (found == currentlySucking.end()) return;
    Audio::Post("SFX_Pieces_Black_Hole_UnSuck", GetObject());
    currentlySucking.erase(found);
}

void Blackhole::PullAndKill(Character& chr, bool burst) {
    const Vec3 d = chr.GetObject().Position() - GetObject().Position();
    const float s = glm::dot(d, d);
    // Negated so that a NaN distance also counts as out of reach. The limit is squared: 25 means 5
    // units.
    if (!(s < cutoffDistanceSqr)) {
        LetGo(chr);
        return;
    }
    const GameSettings& settings = GameSettings::GetInstance();
    const float dist = std::sqrt(s);
    const float magnitude = settings.blackholePull * settings.blackholeRange.Evaluate(dist);
    if (burst && !chr.Dying()) Burst(chr);
    if (std::abs(magnitude) > LeastPull) {
        // Points from the hole out to the character. At the very centre it is zero, which avoids a
        // division by zero.
        const Vec2 direction = dist > 0.00001f ? Vec2(d) / dist : Vec2();
        chr.ApplyPhysicsModifier(
            PhysicsModifier(PhysicsModifier::ModType::Blackhole, magnitude, direction, Ref<Object>(&GetObject())));
    }
    // With a KillOffset of (0, 1, 0), a character one unit below the hole gives a length of 0 and
    // is killed. One already dying is not killed again but is still swallowed.
    if (glm::length(d + KillOffset) < deathDistance) {
        if (!chr.Dead() && !chr.Dying()) chr.KillCharacter(KillCause(), false, placedByPlayerNumber, false);
        suckInCharacter(chr);
    }
}

void Blackhole::Burst(Character& chr) {
    const Ref<blackholeBurst> streak =
        blackholeBurstTemplate.Instantiate({.position = GetObject().Position(), .rotation = GetObject().Rotation()});
    streak->target = Ref<Character>(&chr);
    streak->parentBlackhole = Ref<Blackhole>(this);
    streak->stopTracking = cutoffDistanceSqr;
    Audio::Post("SFX_Pieces_Black_Hole_Suck", GetObject());
    if (std::ranges::none_of(currentlySucking, [&](const auto& held) { return held.Get() == &chr; })) {
        currentlySucking.emplace_back(&chr);
    }
}

void Blackhole::suckInCharacter(Character& chr) {
    StartRoutine(SuckIn(Ref<Character>(&chr)));
}

Routine Blackhole::SuckIn(Ref<Character> chr) {
    // A character already in the hole has a routine of its own; a second one would take the
    // shrunken scale for the starting one.
    if (chr->InBlackHole() || chr->Success()) co_return;
    chr->SetInBlackHole(true);
    Audio::Post("SFX_Pieces_Black_Hole", GetObject());

    const Vec3 startScale = chr->GetObject().LocalScale();
    const Quat startRotation = chr->GetObject().Rotation();
    // The target is a child of the hole, so the path to local zero follows the hole if it moves,
    // while the character keeps its own parent.
    const Ref<Object> target = Object::Create("Character Suck In Target", &GetObject());
    target->SetPosition(chr->GetObject().Position());
    target->SetRotation(startRotation);
    const Vec3 startPosition = target->LocalPosition();

    float timer = FirstShrinkSeconds;
    do {
        timer += Time::Delta();
        const float t = std::clamp(timer / shrinkTime, 0.f, 1.f);
        chr->GetObject().SetLocalScale(glm::mix(startScale, Vec3(SwallowedScale), t));
        target->SetLocalPosition(glm::mix(startPosition, Vec3(), t));
        chr->GetObject().SetPosition(target->Position());
        chr->GetObject().SetRotation(chr->GetObject().Rotation() * FromAngle(rotateSpinSpeed * Time::Delta()));
        co_await NextFrame();
    } while (timer < shrinkTime && chr && chr->Dying() && Active());
    if (target) target->Destroy();

    // Holds the body in the middle until it stops dying, the piece goes inactive or the mark is
    // cleared from elsewhere.
    while (Active() && chr && chr->Dying() && chr->InBlackHole()) {
        chr->GetObject().SetPosition(GetObject().Position());
        co_await NextFrame();
    }

    if (!chr) co_return;
    // Undoes the shrinking and spinning even when the loops ended early; otherwise a character
    // that lives on would stay tiny and turned.
    chr->RefreshScale();
    chr->GetObject().SetRotation(startRotation);
    chr->SetInBlackHole(false);
    std::erase_if(currentlySucking, [&](const auto& held) { return held == chr; });
}

}  // namespace brambleton
