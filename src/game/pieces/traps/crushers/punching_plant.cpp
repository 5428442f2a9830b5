/*
 * Turns a character's stay in the reach into a timed punch. PunchingPlantReach passes colliders to
 * Sight, which adds visible characters to punchTargets; the first one sets afraid, fixes the side
 * and starts beAfraid. After FearTime that routine starts the punch animation, which calls punch
 * for the blow and then reset, so that a new fright can begin. Between fright and blow, characters
 * can still join the target list or drop out of it.
 */
#include "game/pieces/traps/crushers/punching_plant.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/character/character.h"
#include "game/pieces/collision/collision_tag.h"

namespace brambleton {
namespace {

constexpr AnimatorId AfraidTrigger = "Afraid";
constexpr AnimatorId PunchTrigger = "Punch";
constexpr float SightLength = 10;
constexpr float SightSlack = 0.2f;  ///< Square units by which a hit may lie beyond the character and still hide it.
constexpr float ImpulseCooldown = 0.1f;
constexpr Vec2 StandingAim{0, 1};

/// Its z turn as a whole turn counts it, 0 up to 360.
float TurnDegrees(const Object& object) {
    // fmod keeps the sign of its input, so a turn of -90 stays -90 and becomes 270 below.
    const float angle = std::fmod(object.Angle(), 360.f);
    return angle < 0 ? angle + 360 : angle;
}

}  // namespace

REGISTER_COMPONENT(PunchingPlant);
REGISTER_COMPONENT(PunchingPlantReach);

void PunchingPlant::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("FearTime", FearTime);
    fields.Optional("PunchStrength", PunchStrength);
    fields.Required("rayCastOrigin", rayCastOrigin);
    fields.Optional("layerMask", layerMask);
    fields.Operation<&PunchingPlant::punch>("punch");
    fields.Operation<&PunchingPlant::reset>("reset");
}

void PunchingPlant::OnStart() {
    ActiveBlock::OnStart();
    animator = FindInChildren<Animator>();
}

void PunchingPlant::Sight(Collider& collider) {
    if (!isActive) return;
    if (!IsSolidPlayer(collider)) return;
    Ref<Character> character = collider.FindInParents<Character>();
    if (!character || character->InBlackHole() || !character->Enabled()) return;
    // Sight runs again for a character that stays, so one already listed must not be added twice.
    if (std::ranges::find(punchTargets, character) != punchTargets.end()) return;

    Vec2 aim = character->GetObject().Position2D() - rayCastOrigin->Position2D();
    if (!character->CrouchingDown()) aim += StandingAim;
    const bool side = OnItsSide(aim);
    // The side is fixed by the first fright; characters on the other side are not hit by this
    // punch.
    if (afraid && side != mirrored) return;
    if (Hidden(aim)) return;

    punchTargets.push_back(character);
    // Later arrivals only join the targets. A second routine would trigger a second punch.
    if (afraid) return;
    afraid = true;
    mirrored = side;
    if (animator) animator->SetTrigger(AfraidTrigger);
    Ref<Object> parent = GetObject().Parent();
    Ref<Object> grandparent = parent ? parent->Parent() : nullptr;
    // A grandparent flipped in x would turn the plant the wrong way, so its sign is cancelled:
    // unmirrored under a scale of -1 gives a local x of -1, which shows as 1.
    const float h = grandparent && grandparent->LocalScale().x < 0 ? -1.f : 1.f;
    GetObject().SetLocalScale({mirrored ? -h : h, 1, 1});
    StartRoutine(beAfraid());
}

void PunchingPlant::LoseSight(Collider& collider) {
    if (Ref<Character> character = collider.FindInParents<Character>()) std::erase(punchTargets, character);
}

bool PunchingPlant::IsSolidPlayer(const Collider& collider) {
    // A character's own body: its solid colliders carry its tag. Those tagged solid as well stand only for other
    // characters to bump into, and are mostly off.
    const CollisionTag* tag = CollisionTag::Of(collider);
    return tag && !collider.IsTrigger() && (tag->ContainsAllTags(solidPlayerMask) || tag->ContainsAnyTag(Tag::Player));
}

bool PunchingPlant::OnItsSide(Vec2 aim) const {
    // Measured clockwise from straight up, then corrected by the block's own turn. With a turn of
    // 270 and an aim straight down, 180 + 270 = 450, which is 90 after a full turn and so its
    // right side.
    const float angle = glm::degrees(std::atan2(aim.x, aim.y)) + TurnDegrees(GetObject());
    return (angle > 0 && angle < 180) || angle < -180 || angle > 360;
}

bool PunchingPlant::Hidden(Vec2 aim) const {
    static std::vector<CastHit> rayHits;
    // Squared, to compare without a root. An aim of (3, 4) gives 25.2: a wall at 5.01 still hides
    // the character, one at 5.1 does not.
    const float reach = glm::dot(aim, aim) + SightSlack;
    const int count =
        Physics::CastRay(rayCastOrigin->Position2D(), glm::normalize(aim), SightLength, {layerMask}, rayHits);
    for (int index = 0; index < std::min(count, 10); ++index) {
        const CastHit& hit = rayHits[index];
        // A hit at distance zero lies at the ray's own start and hides nothing.
        if (hit.distance <= 0 || hit.distance * hit.distance > reach) continue;
        const CollisionTag* tag = CollisionTag::Of(*hit.collider);
        if (tag && tag->ExactTagMatch(Tag::Solid)) return true;
    }
    return false;
}

Routine PunchingPlant::beAfraid() {
    Audio::Post("SFX_Pieces_PunchingPlant_Afraid", GetObject());
    co_await Seconds(FearTime);
    // This only starts the animation; the blow lands when the animation calls punch.
    if (animator) animator->SetTrigger(PunchTrigger);
}

void PunchingPlant::punch() {
    Audio::Post("SFX_Pieces_PunchingPlant_Punch", GetObject());
    // The rotation does not include the mirroring scale, so the side is chosen here. Unturned and
    // mirrored, a strength of 14 gives a push of (14, 17.5).
    const Vec3 along = GetObject().Rotation() * Vec3(mirrored ? 1 : -1, 1, 0);
    const Vec2 push = Vec2(along) * PunchStrength + Vec2(0, 0.25f * PunchStrength);
    // Runs over a copy, so a kill that changes punchTargets cannot upset the loop.
    for (const Ref<Character>& target : std::vector(punchTargets)) {
        if (!target) continue;
        target->KillCharacter(KillCause(), false, placedByPlayerNumber, false);
        target->AddImpulse(push, ImpulseCooldown, false);
    }
}

void PunchingPlant::reset() {
    afraid = false;
    punchTargets.clear();
    Audio::Post("SFX_Pieces_PunchingPlant_Idle", GetObject());
}

void PunchingPlant::Reset() {
    ActiveBlock::Reset();
    GetObject().SetLocalScale(OriginalScale);
    // Sight replaced the scale, so the side is read again from the restored one.
    mirrored = OriginalScale.x < 0;
}

void PunchingPlant::Pause() {
    ActiveBlock::Pause();
    // A halted animation also holds back its calls to punch and reset.
    if (animator) animator->SetSpeed(0);
}

void PunchingPlant::Unpause() {
    ActiveBlock::Unpause();
    if (animator) animator->SetSpeed(1);
}

void PunchingPlantReach::Describe(Fields& fields) {
    fields.Required("plant", plant);
}

void PunchingPlantReach::OnTriggerStay(Collider& other) {
    plant->Sight(other);
}

void PunchingPlantReach::OnTriggerExit(Collider& other) {
    plant->LoseSight(other);
}

}  // namespace brambleton
