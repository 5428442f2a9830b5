/*
 * Links teleporters in pairs and carries characters and shots between the two ends. Placing one
 * starts a routine that finds a free partner through AllTeleporters; the peer with authority
 * chooses partner and colour and publishes both, and the others read them from the surrogate.
 * Trigger reports either record blockers or send what has entered, while ActTeleport, run once a
 * step, counts cooldowns, reopens the pair and completes a character's trip. A portal sends only
 * while ready is set, which happens in Reset or when the animation calls setReadyTrue. Code that
 * changes Destination must treat both ends alike, since each points at the other.
 */
#include "game/pieces/transport/teleporter.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame/time.h"
#include "engine/system/math/random.h"
#include "game/character/character.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/tags/tag.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/projectile.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {
namespace {

constexpr AnimatorId OnParameter = "On";
constexpr AnimatorId SendTrigger = "Send";
constexpr AnimatorId ReceivingTrigger = "Receiving";
constexpr AnimatorId ReceiveTrigger = "Receive";

/// Layers whose objects always block a portal, and never do.
constexpr int AlwaysBlockingLayer = 8;
constexpr int NeverBlockingLayer = 22;

/// Draws before a pairing settles for a colour equal to the last one; only a list of one drawable colour gets there.
constexpr int ColourDraws = 64;

const Tag PlayerOrBody = Tag::Player | Tag::Body;
const Tag Blocking = Tag::Solid | Tag::SolidNotWall | Tag::Deathpit;

// Compares squared distance, so colours less than 0.00001 apart count as equal; exact equality
// would be too strict for floats.
bool SameColour(Color a, Color b) {
    const Vec4 d = a.ToVec4() - b.ToVec4();
    return glm::dot(d, d) < 1e-10f;
}

// Two separate tests, because ContainsAnyTag on the combined mask would accept a collider with
// just one of the tags.
bool IsPlayerBody(const Collider& collider) {
    const CollisionTag* tag = CollisionTag::Of(collider);
    return tag && tag->ContainsAnyTag(Tag::Player) && tag->ContainsAnyTag(Tag::Body);
}

// Player and body tags win over the blocking ones, so a character with a solid tag does not close
// the portal.
bool IsBlocker(const Collider& collider) {
    const CollisionTag* tag = CollisionTag::Of(collider);
    return tag && !tag->ContainsAnyTag(PlayerOrBody) && tag->ContainsAnyTag(Blocking);
}

}  // namespace

REGISTER_COMPONENT(Teleporter);
REGISTER_COMPONENT(TeleporterAnimationEvents);

void Teleporter::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("grid", grid);
    fields.Optional("portalAnimator", portalAnimator);
    fields.Optional("TeleportPosition", TeleportPosition);
    fields.Optional("TeleportTargetRange", TeleportTargetRange);
    fields.Optional("CoolDownTime", CoolDownTime);
    fields.Optional("colorOptions", colorOptions);
    fields.Optional("sendParticleTemplate", sendParticleTemplate);
    fields.Optional("projectileDoorway", projectileDoorway);
}

void Teleporter::OnCreate() {
    ActiveBlock::OnCreate();
    if (AllTeleporters.capacity() < 128) AllTeleporters.reserve(128);
    AllTeleporters.push_back(Ref<Teleporter>(this));
}

void Teleporter::OnDestroy() {
    ActiveBlock::OnDestroy();
    // Empty references are swept out along with this one, so the list does not gather dead
    // entries.
    std::erase_if(AllTeleporters, [this](const Ref<Teleporter>& t) { return !t || t.Get() == this; });
}

void Teleporter::Activate() {
    ActiveBlock::Activate();
    // Starts the movement record at the present place; otherwise the first step would count the
    // whole way from an old position as portal movement.
    lastPosition = GetObject().Position();
    lastWorldOffset = Vec3(0);
}

void Teleporter::Place(int playerNumber, bool sendEvent, bool force) {
    ActiveBlock::Place(playerNumber, sendEvent, force);
    // The flag works once: it skips the search for this placement and is cleared, so a later
    // placement connects as usual.
    if (preventAutoConnectOnSpawn) {
        preventAutoConnectOnSpawn = false;
        return;
    }
    StartRoutine(WaitForSurrogate());
}

Routine Teleporter::WaitForSurrogate() {
    // From the next frame on, so that a level being loaded has given it its partner first.
    do {
        co_await NextFrame();
    } while (IsNetworked && (!NetSurrogate || !NetSurrogate->IsSpawned()));
    ConnectToAnotherTeleporter(0);
}

bool Teleporter::SurrogateIsElsewhere() const {
    return NetSurrogate && !NetSurrogate->HasAuthority();
}

// Pairs this teleporter with a free one, skipping the ID in ignoreMe; 0 excludes nobody. A peer
// without authority does not choose but waits for the published result. An existing Destination
// ends the call, which matters because another teleporter may have paired with this one while it
// waited. With no free partner it stays unpaired until a later teleporter picks it.
void Teleporter::ConnectToAnotherTeleporter(int ignoreMe) {
    if (SurrogateIsElsewhere()) {
        StartRoutine(WaitForDestination(ignoreMe));
        return;
    }
    if (Destination) return;

    Ref<Teleporter> partner;
    if (startupLinkedTeleporter) {
        // A link set up beforehand goes ahead of the search and is used up, so a later reconnect
        // searches normally.
        partner = std::exchange(startupLinkedTeleporter, {});
    } else {
        for (const Ref<Teleporter>& other : AllTeleporters) {
            // The first match wins, so the order of AllTeleporters, which is the order of
            // creation, decides between several free teleporters.
            if (other && !other->Destination && other.Get() != this && other->Placed() && other->ID != ignoreMe &&
                !other->MarkedForDestruction()) {
                partner = other;
                break;
            }
        }
    }
    if (!partner || colorOptions.empty()) return;

    // The final option is held back from the draw when there are others: five options give last =
    // 3, so index 4 is not drawn. Two options leave a single candidate, and one is held at index
    // 0.
    const int last = std::max(0, static_cast<int>(colorOptions.size()) - 2);
    Color color = colorOptions[Random().Range(0, last + 1)];
    for (int draw = 1; draw < ColourDraws && SameColour(color, lastColorUsed); ++draw) {
        color = colorOptions[Random().Range(0, last + 1)];
    }
    lastColorUsed = color;
    PairWith(*partner, color);

    // The ID and the colour text are what WaitForDestination reads on the other peers.
    if (NetSurrogate && NetSurrogate->HasAuthority()) {
        NetSurrogate->SetIntVal(partner->ID);
        NetSurrogate->SetStringVal(ColorText(color));
    }
}

// Links both ends and gives them one colour. Neither is ready yet: SetOn starts the opening
// animation, and setReadyTrue marks an end as usable later.
void Teleporter::PairWith(Teleporter& partner, Color color) {
    SetGridColor(color);
    partner.SetGridColor(color);
    partner.Destination = Ref<Teleporter>(this);
    Destination = Ref<Teleporter>(&partner);
    ready = false;
    partner.ready = false;
    SetOn(true);
    partner.SetOn(true);
}

// Waits for the published partner ID. The surrogate may still hold the old partner after a loss:
// if 7 was destroyed, ignoreMe is 7 and the loop waits until the value is neither 0 nor 7. The
// surrogate is checked again after the wait because it can vanish between frames.
Routine Teleporter::WaitForDestination(int ignoreMe) {
    if (!NetSurrogate) co_return;
    while (NetSurrogate && (NetSurrogate->IntVal() == 0 || NetSurrogate->IntVal() == ignoreMe)) co_await NextFrame();
    if (!NetSurrogate) co_return;
    const int partnerId = NetSurrogate->IntVal();
    for (const Ref<Teleporter>& other : AllTeleporters) {
        if (!other || other->ID != partnerId) continue;
        // A text that no honest peer writes still pairs, and leaves the colours as they are.
        Color color = GridColor();
        // ParseColorText leaves color alone on failure, so it still holds this portal's own colour
        // then.
        const bool known = ParseColorText(NetSurrogate->StringVal(), color);
        if (known) lastColorUsed = color;
        const Color partnerColor = known ? color : other->GridColor();
        PairWith(*other, color);
        // PairWith has just painted both ends alike; this gives the partner its own colour back
        // when the text could not be read.
        other->SetGridColor(partnerColor);
    }
}

// The format must match ParseColorText. A colour of 0.5, 0.25, 1, 1 becomes "RGBA(0.500, 0.250,
// 1.000, 1.000)".
std::string Teleporter::ColorText(Color color) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.r, color.g, color.b, color.a);
}

// Accepts exactly four finite numbers split by commas, with spaces allowed before a number. It
// writes color at the very end, so a failed parse leaves the caller's value untouched.
bool Teleporter::ParseColorText(const std::string& text, Color& color) {
    constexpr std::string_view Opening = "RGBA(";
    if (!text.starts_with(Opening) || !text.ends_with(')')) return false;
    std::string_view rest(text);
    // Passing both tests above means at least six characters, since the opening itself does not
    // end in a closing bracket, so the length cannot wrap below zero.
    rest = rest.substr(Opening.size(), rest.size() - Opening.size() - 1);
    float parts[4];
    for (int index = 0; index < 4; ++index) {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), parts[index]);
        // from_chars also reads "inf" and "nan", which must not become colour channels.
        if (error != std::errc() || !std::isfinite(parts[index])) return false;
        rest.remove_prefix(end - rest.data());
        if (index < 3) {
            if (rest.empty() || rest.front() != ',') return false;
            rest.remove_prefix(1);
        }
    }
    if (!rest.empty()) return false;
    color = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

Vec3 Teleporter::ExitPoint() const {
    return TeleportPosition ? TeleportPosition->Position() : GetObject().Position();
}

Color Teleporter::GridColor() const {
    return grid ? grid->color : Color::White;
}

void Teleporter::SetGridColor(Color color) {
    if (!grid) return;
    grid->color = color;
    // The stored initial colour has to follow, or restoring the sprite from initialColors would
    // bring back the colour from before the pairing.
    const auto at = std::find(ArtSprites.begin(), ArtSprites.end(), grid);
    const size_t index = at - ArtSprites.begin();
    if (at != ArtSprites.end() && index < initialColors.size()) initialColors[index] = color;
}

void Teleporter::SetOn(bool on) {
    if (portalAnimator) portalAnimator->SetBool(OnParameter, on);
}

// Frees a character in transit, then lets the partner look for a new mate. The mark is read before
// the base call, so that a repeated call does not unlink and reconnect again.
void Teleporter::DestroySelf(bool destroyChildren, bool useSmoke, bool sendNetworkSignal) {
    CancelTeleport();
    const bool wasBeingDestroyed = MarkedForDestruction();
    ActiveBlock::DestroySelf(destroyChildren, useSmoke, sendNetworkSignal);
    if (wasBeingDestroyed || !Destination) return;
    const Ref<Teleporter> partner = std::exchange(Destination, {});
    partner->Destination = {};
    partner->SetOn(false);
    // This teleporter can still be in AllTeleporters here, so its ID is passed as the one to skip.
    partner->ConnectToAnotherTeleporter(ID);
}

void Teleporter::Reset() {
    ActiveBlock::Reset();
    CancelTeleport();
    // Both ends must be clear to open at once; otherwise ActTeleport reopens the pair when the
    // blocker has gone.
    if (Destination && !Blocked() && !Destination->Blocked()) {
        ready = true;
        triggeredLocally = false;
        SetOn(true);
    }
    coolDownTimer = 0;
    // Trigger reports are ignored until the next ActTeleport clears this flag.
    recentlyReset = true;
    insideObjects.clear();
}

void Teleporter::Pause() {
    ActiveBlock::Pause();
    if (portalAnimator) portalAnimator->SetSpeed(0);
}

void Teleporter::Unpause() {
    ActiveBlock::Unpause();
    if (portalAnimator) portalAnimator->SetSpeed(1);
}

void Teleporter::SetIsTemporarilyDisabled(bool value) {
    if (value == isTemporarilyDisabled) return;
    isTemporarilyDisabled = value;
    // Switching back on does not restore ready; ActTeleport first turns the portal on again.
    if (value) ready = false;
}

bool Teleporter::CanTeleport() const {
    return Destination && Placed() && ready && !isTemporarilyDisabled && !Destination->isTemporarilyDisabled;
}

// The trip's length follows the present distance between the ends through the settings' curve.
// Without a partner it is 1.
float Teleporter::TimeToTeleport() const {
    if (!Destination) return 1;
    const float distance = glm::distance(GetObject().Position(), Destination->GetObject().Position());
    return GameSettings::GetInstance().teleporterTimeCurve.Evaluate(distance);
}

// Ends a trip, whether completed or broken off, by unfreezing the character and forgetting it. It
// does nothing when nobody is in transit, so callers need not check.
void Teleporter::CancelTeleport() {
    if (!ChrInTeleport) return;
    ChrInTeleport->Unfreeze();
    ChrInTeleport = {};
}

void Teleporter::OnCharacterRespawned(Character& character) {
    for (const Ref<Teleporter>& teleporter : AllTeleporters) {
        if (teleporter && teleporter->ChrInTeleport.Get() == &character) teleporter->CancelTeleport();
    }
}

void Teleporter::setReadyTrue() {
    ready = true;
    triggeredLocally = false;
    if (!portalAnimator) return;
    // Triggers left over from the last trip would otherwise play their animations on a portal that
    // is open again.
    portalAnimator->ClearTrigger(ReceiveTrigger);
    portalAnimator->ClearTrigger(ReceivingTrigger);
    portalAnimator->ClearTrigger(SendTrigger);
}

void Teleporter::activateSound() {
    Audio::Post("SFX_Pieces_Teleporter_Activate", GetObject());
}

void Teleporter::OnPieceStep() {
    const Vec3 position = GetObject().Position();
    // CrossesDoorway uses this offset to allow for a portal that is itself moving.
    lastWorldOffset = position - lastPosition;
    lastPosition = position;
    // OnTriggerStay sets this flag while a blocker is still touching. A step without such a report
    // empties the list, which covers objects that disappeared without an exit report.
    if (triggersThisFrame) {
        std::erase_if(insideObjects, [](const Ref<Object>& object) { return !object || !object->IsActive(); });
    } else {
        insideObjects.clear();
    }
    triggersThisFrame = false;
}

void Teleporter::OnEnable() {
    ActiveBlock::OnEnable();
    // Stopping the old routine first keeps a repeated enable from running two loops, which would
    // count the timers twice as fast.
    portalSteps.Stop();
    portalSteps = StartRoutine(PortalSteps());
}

Routine Teleporter::PortalSteps() {
    // Not the active piece's tick: a pair must reopen while building and while paused too. It runs after the step's
    // trigger reports, as the tick does, so that what a reset stirs up in the portal is not taken for a blocker.
    while (!MarkedForDestruction()) {
        ActTeleport(Time::StepLength);
        co_await NextStep();
    }
}

void Teleporter::ActTeleport(float deltaTime) {
    recentlyReset = false;
    if (grid) grid->sortingLayer = SortingLayer::Named("Effects");

    // Brings the angle into 0 to 360, so -90 becomes 270. The exit point then moves up by a share
    // of TeleportTargetRange: 0 when upright, half at 90 or 270, the whole range at 180.
    const float z = std::fmod(std::fmod(GetObject().Angle(), 360.f) + 360.f, 360.f);
    if (TeleportPosition)
        TeleportPosition->SetLocalPosition(Vec3(0, (1 - std::abs(z / 180 - 1)) * TeleportTargetRange, 0));

    if (coolDownTimer > 0 && !Paused()) coolDownTimer -= deltaTime;

    // Another peer sent something: show it here and close both ends for the cooldown. The peer
    // that set the trigger itself has triggeredLocally raised and skips this, having done the work
    // already.
    if (NetSurrogate && NetSurrogate->TriggerVal() && !triggeredLocally) {
        StartSendAnimation();
        ready = false;
        coolDownTimer = CoolDownTime + TimeToTeleport();
        if (Destination) {
            Destination->ready = false;
            Destination->coolDownTimer = coolDownTimer;
        }
    }

    const bool disabled = isTemporarilyDisabled || (Destination && Destination->isTemporarilyDisabled);
    // Both ends light up once neither is blocked or disabled and the cooldown is over. This does
    // not set ready; the animation does that through setReadyTrue.
    if (!ready && Destination && !Blocked() && !Destination->Blocked() && coolDownTimer <= 0 && !disabled) {
        SetOn(true);
        Destination->SetOn(true);
        coolDownTimer = 0;
    }
    if (!Destination || disabled) {
        SetOn(false);
        if (!Destination) CancelTeleport();
    }

    if (ChrInTeleport && !Paused()) {
        teleportTimer += deltaTime;
        if (teleportTimer >= teleportTime) {
            // The character was put at the exit when the trip began, but the partner may have
            // moved since, so it is placed again before being released.
            if (Destination) ChrInTeleport->PositionCharacter(Destination->ExitPoint(), false);
            StatTracker& tracker = StatTracker::Instance();
            // The statistic is counted on arrival, so a cancelled trip adds nothing, and before
            // CancelTeleport, which clears the character.
            if (SaveFileData* save = tracker.GetSaveFileDataFromNetworkNumber(ChrInTeleport->networkNumber, false)) {
                save->IncrementStat(Stats::TimesTeleported);
                AchievementChecker::Instance().Space_Time_Cadet_AchievementCheck(*save);
            }
            CancelTeleport();
        }
    }
}

bool Teleporter::CountsAsBlocker(Collider& other) const {
    const Ref<Placeable> owner = other.FindInParents<Placeable>();
    if (owner && owner->PickedUp()) return false;
    // ParentPiece is tested first because two empty references would match, and colliders without
    // an owner would then stop blocking.
    if (ParentPiece && owner.Get() == ParentPiece.Get()) return false;
    const int layer = other.GetObject().Layer();
    // The layers override the tags: layer 8 blocks even without a tag, and layer 22 does not block
    // even with one.
    return (IsBlocker(other) && layer != NeverBlockingLayer) || layer == AlwaysBlockingLayer;
}

void Teleporter::OnTriggerEnter(Collider& other) {
    if (recentlyReset) return;
    if (Destination && CountsAsBlocker(other)) {
        if (!Blocked()) {
            SetOn(false);
            Destination->SetOn(false);
        }
        if (NetSurrogate) NetSurrogate->SetTriggerVal();
        ready = false;
        Destination->ready = false;
        triggeredLocally = true;
        const Ref<Object> object(&other.GetObject());
        // The list holds objects, not colliders, so one object with several colliders is entered
        // once.
        if (std::find(insideObjects.begin(), insideObjects.end(), object) == insideObjects.end()) {
            insideObjects.push_back(object);
        }
    }
    // Passing the report on lets something be sent in the step it arrives.
    OnTriggerStay(other);
}

void Teleporter::OnTriggerExit(Collider& other) {
    if (recentlyReset) return;
    if (ParentPiece && other.FindInParents<Placeable>().Get() == ParentPiece.Get()) return;
    if (CountsAsBlocker(other)) std::erase(insideObjects, Ref<Object>(&other.GetObject()));
}

void Teleporter::OnTriggerStay(Collider& other) {
    if (recentlyReset) return;
    const Ref<Object> object(&other.GetObject());
    // The list is searched too, because an untagged object on the blocking layer fails IsBlocker
    // yet must keep the portal closed.
    if (IsBlocker(other) || std::find(insideObjects.begin(), insideObjects.end(), object) != insideObjects.end()) {
        triggersThisFrame = true;
    }
    if (!CanTeleport()) return;
    if (IsPlayerBody(other)) {
        TryToSend(other);
    } else {
        TryToSendProjectile(other);
    }
}

void Teleporter::TryToSendProjectile(Collider& other) {
    const Ref<Projectile> shot = other.Find<Projectile>();
    // A shot that has just come out here is refused, or it would be sent straight back.
    if (!shot || !shot->Flying() || shot->lastExitedTeleporter.Get() == this || !projectileDoorway) return;
    if (shot->movingPlatform) return shot->StartUnstableCrash();
    if (CrossesDoorway(*shot, other)) SendProjectile(*shot, other);
}

// Works in the portal's own space, so the test holds for a turned portal. The shot's path runs
// back from its place by one step of travel. With a still doorway at 0, a shot at 0.3 that
// travelled 0.5 covers -0.2 to 0.3 and crosses; one at 0.7 covers 0.2 to 0.7 and does not on that
// axis. Meeting on either axis is enough.
bool Teleporter::CrossesDoorway(const Projectile& shot, const Collider& shotCollider) const {
    const Object& self = GetObject();
    const Quat toLocal = glm::inverse(self.Rotation());
    const Object& doorway = projectileDoorway->GetObject();
    const Vec3 centre = self.WorldToLocal(doorway.LocalToWorld(ToVec3(projectileDoorway->Offset(), 0)));
    const Vec3 moved = toLocal * lastWorldOffset;
    const Object& shotObject = shotCollider.GetObject();
    const Vec3 point = self.WorldToLocal(shotObject.LocalToWorld(ToVec3(shotCollider.Offset(), 0)));
    const Vec3 travel = toLocal * ToVec3(shot.Velocity(), 0) * Time::StepLength;
    // Whether, over the last step, the shot's path and the doorway's middle line met on an axis.
    const auto crossed = [&](int axis) {
        const float doorFrom = std::min(centre[axis], centre[axis] + moved[axis]);
        const float doorTo = std::max(centre[axis], centre[axis] + moved[axis]);
        const float shotFrom = std::min(point[axis], point[axis] - travel[axis]);
        const float shotTo = std::max(point[axis], point[axis] - travel[axis]);
        return doorFrom <= shotTo && shotFrom <= doorTo;
    };
    return crossed(0) || crossed(1);
}

// Carries position, rotation and velocity over in portal space, so the shot leaves the partner as
// it entered this end. If the partner is turned 90 degrees further, a velocity of (5, 0) comes out
// as (0, 5) at the same speed.
void Teleporter::SendProjectile(Projectile& shot, const Collider& shotCollider) {
    Object& shotObject = shot.GetObject();
    const auto colliderCentre = [&] { return shotObject.LocalToWorld(ToVec3(shotCollider.Offset(), 0)); };
    SpawnProjectileSendParticle(colliderCentre());

    const Object& self = GetObject();
    const Object& partner = Destination->GetObject();
    const Vec3 centre =
        self.WorldToLocal(projectileDoorway->GetObject().LocalToWorld(ToVec3(projectileDoorway->Offset(), 0)));
    const Vec2 half = projectileDoorway->Size() / 2.f;
    Vec3 inside = self.WorldToLocal(shotObject.Position());
    // Keeps the shot within the doorway: with a half width of 1 around 0, a shot at 1.3 is brought
    // to 1. A fast one may already be past the edge when the crossing is noticed.
    inside = {std::clamp(inside.x, centre.x - half.x, centre.x + half.x),
              std::clamp(inside.y, centre.y - half.y, centre.y + half.y), 0};
    // Must be read before SetVelocity below replaces it.
    const Vec3 velocity = glm::inverse(self.Rotation()) * ToVec3(shot.Velocity(), 0);

    const Vec3 exit = partner.Position() + partner.Rotation() * inside;
    shotObject.Teleport({exit.x, exit.y, shotObject.Position().z});
    // Names the end it comes out of, which makes that end's TryToSendProjectile pass it over.
    shot.lastExitedTeleporter = Destination;
    shotObject.SetRotation(partner.Rotation() * glm::inverse(self.Rotation()) * shotObject.Rotation());
    shot.SetVelocity(Vec2(partner.Rotation() * velocity));
    // The centre is worked out afresh after the move, so this effect appears at the exit.
    Destination->SpawnProjectileSendParticle(colliderCentre());
}

void Teleporter::SpawnProjectileSendParticle(Vec3 position) {
    if (!sendParticleTemplate) return;
    const Ref<TeleporterProjectileSend> effect =
        sendParticleTemplate.Instantiate({.parent = &GetObject(), .position = position})
            ->Find<TeleporterProjectileSend>();
    if (effect) effect->SetColor(GridColor());
}

void Teleporter::TryToSend(Collider& other) {
    Ref<Character> character;
    // The body collider may hang one or two levels below the object with the Character, so the
    // parent is tried first and then its parent.
    if (const Ref<Object> parent = other.GetObject().Parent()) {
        character = parent->Find<Character>();
        if (!character && parent->Parent()) character = parent->Parent()->Find<Character>();
    }
    if (!character || character->InCannon() || !character->HasAuthority() || character->Success()) return;
    // A dead or dying body on the ground stays where it is, while one in the air, or a ghost, can
    // still travel.
    if ((character->Dead() || character->Dying()) && character->OnGround() && !character->isGhost) return;

    character->Freeze(true, true, true);
    character->PositionCharacter(Destination->ExitPoint(), false);
    // Must be set before StartSendAnimation, whose routine ends its wait when no character is in
    // transit.
    ChrInTeleport = character;
    teleportTimer = 0;
    teleportTime = TimeToTeleport();
    character->ForceAllowSuicideFor(teleportTime);

    StartSendAnimation();
    if (NetSurrogate) NetSurrogate->SetTriggerVal();
    ready = false;
    triggeredLocally = true;
    Destination->ready = false;
    // The cooldown includes the trip: a CoolDownTime of 1 and a trip of 0.5 keep this end closed
    // for at least 1.5 seconds. The partner uses its own CoolDownTime.
    coolDownTimer = CoolDownTime + TimeToTeleport();
    Destination->coolDownTimer = Destination->CoolDownTime + Destination->TimeToTeleport();
}

void Teleporter::StartSendAnimation() {
    StartRoutine(SendAnimation());
}

// Plays the departure here, waits out the trip, then plays the arrival at the partner. Time spent
// paused is not counted, and a cancelled trip ends the wait early. Destination is checked again
// after each wait, since the partner can be destroyed in between.
Routine Teleporter::SendAnimation() {
    float timer = 0;
    if (portalAnimator) {
        portalAnimator->SetTrigger(SendTrigger);
        SetOn(false);
    }
    Audio::Post("SFX_Pieces_Teleporter_Send", GetObject());
    if (Destination && Destination->portalAnimator) Destination->portalAnimator->SetTrigger(ReceivingTrigger);
    if (!Paused()) timer += Time::Delta();
    co_await NextFrame();
    while (timer <= TimeToTeleport() && ChrInTeleport) {
        if (!Paused()) timer += Time::Delta();
        co_await NextFrame();
    }
    if (Destination && Destination->portalAnimator) Destination->portalAnimator->SetTrigger(ReceiveTrigger);
    // One frame lets the partner's animator take up the receive trigger before its open state is
    // switched off.
    co_await NextFrame();
    if (Destination) Destination->SetOn(false);
    Audio::Post("SFX_Pieces_Teleporter_Arrive", GetObject());
}

void TeleporterAnimationEvents::Describe(Fields& fields) {
    fields.Required("teleporter", teleporter);
    // The clips reach these by the registered names, so renaming one here means renaming it in the
    // animation too.
    fields.Operation<&TeleporterAnimationEvents::setReadyTrue>("setReadyTrue");
    fields.Operation<&TeleporterAnimationEvents::activateSound>("activateSound");
}

void TeleporterAnimationEvents::setReadyTrue() {
    teleporter->setReadyTrue();
}

void TeleporterAnimationEvents::activateSound() {
    teleporter->activateSound();
}

}  // namespace brambleton
