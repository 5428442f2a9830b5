/*
 * Takes a coin through resting, being asked for, being carried and going home. A touch sends a
 * request, and the coin follows the requester even before Pickup names a carrier. From then on
 * OnUpdate follows the carrier, and turns its death into a drop and its success into an award. A
 * stopped coin that lies away from home is sent back by GlideBack, a routine that spans many
 * frames. While that runs, coinMoving keeps out new grabs and keeps OnUpdate from starting another
 * glide.
 */
#include "game/pieces/items/coin.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "game/character/character.h"
#include "game/core/events/match_events.h"
#include "game/core/players/player.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/network_surrogate.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {
namespace {

constexpr float MostExtraFollowDistance = 1;

/// The save of a character that a player of this machine steers, or null.
SaveFileData* LocalSaveOf(const Character& character) {
    const Player* player = character.LocalPlayer.Get();
    return player ? StatTracker::Instance().GetSaveFileDataForLocalPlayer(player->Number, true) : nullptr;
}

/// Eased at both ends.
float SmoothStep(float u) {
    // For inputs from 0 to 1: a quarter gives about 0.16, a half gives 0.5, and the ends stay at 0
    // and 1.
    return u * u * (3 - 2 * u);
}

}  // namespace

REGISTER_COMPONENT(Coin);

void Coin::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Required("coinHolder", coinHolder);
    fields.Optional("returnToHolderTime", returnToHolderTime);
    fields.Optional("coinFollowDistance", coinFollowDistance);
    fields.Optional("coinFollowSpeed", coinFollowSpeed);
    fields.Optional("coinEffect", coinEffect);
    fields.Optional("CoinPickUpSFX", CoinPickUpSFX);
    fields.Optional("ForceAlwaysRespawn", ForceAlwaysRespawn);
}

void Coin::OnCreate() {
    ActiveBlock::OnCreate();
    animator = FindInChildren<Animator>();
}

void Coin::OnEnable() {
    ActiveBlock::OnEnable();
    // Enabling twice must not list the coin twice.
    if (!Contains(AllCoins, Ref(this))) AllCoins.push_back(this);
}

void Coin::OnDisable() {
    std::erase(AllCoins, Ref(this));
}

bool Coin::AlwaysRespawn() const {
    const GameMode mode = GameSettings::GetInstance().GameMode();
    return mode == GameMode::FREEPLAY || mode == GameMode::CHALLENGE || ForceAlwaysRespawn;
}

// Life

void Coin::Place(int playerNumber, bool sendEvent, bool force) {
    ActiveBlock::Place(playerNumber, sendEvent, force);
    startPosition = GetObject().Position();
    atSpawnPoint = true;
    // Keeps coins with the same carrier from sitting on one spot: with a follow distance of 1,
    // each gets its own distance between 0 and 2.
    randomExtraDistance = Random().Range(-MostExtraFollowDistance, MostExtraFollowDistance);
}

void Coin::EnablePlaced() {
    ActiveBlock::EnablePlaced();
    // Makes the running glide jump to its end. It is set only during a glide, since a flag left
    // over from a rest would cut the next one short.
    if (AlwaysRespawn() && coinMoving) skipMove = true;
}

void Coin::handleEvent(const GameEvent& event) {
    ActiveBlock::handleEvent(event);
    if (event.Is<LevelResetEvent>() && coinMoving) skipMove = true;
}

void Coin::Activate() {
    ActiveBlock::Activate();
    // A carrier or an open request left from before would make OnTriggerEnter turn new grabs away.
    carrier = nullptr;
    pickupRequested = false;
    pickupRequester = nullptr;
    dropRequested = false;
}

void Coin::Reset() {
    ActiveBlock::Reset();
    // The frame's update would see it stopped only in the next frame, and until then it would seem to rest where it
    // was let go.
    if (!disabled && !atSpawnPoint && !coinMoving) returnCoinToSpawn();
}

void Coin::Disable() {
    ActiveBlock::Disable();
    carrier = nullptr;
    pickupRequested = false;
    pickupRequester = nullptr;
    dropRequested = false;
}

void Coin::Pause() {
    ActiveBlock::Pause();
    if (animator) animator->SetSpeed(0);
}

void Coin::Unpause() {
    ActiveBlock::Unpause();
    if (animator) animator->SetSpeed(1);
}

// Grabbing

void Coin::OnTriggerEnter(Collider& other) {
    // One request at a time: the flag stays up until Pickup, Activate or Disable clears it.
    if (carrier || coinMoving || !isActive || pickupRequested || !NetSurrogate) return;
    const Ref<Character> character = other.FindInParents<Character>();
    // Only the peer with authority over the character asks, so one touch seen on several peers
    // does not send several requests.
    if (!character || !MayGrab(*character, other) || !character->HasAuthority()) return;

    character->CmdRequestGrabCoin(NetSurrogate->GetNetId());
    pickupRequested = true;
    pickupRequester = character;
}

bool Coin::MayGrab(const Character& character, const Collider& touching) const {
    if (character.Dying() || character.Dead()) return false;
    // A locally dead character may grab only as a zombie, and a zombie only until it is locally
    // dead in its turn.
    if (character.LocallyDead && !character.isZombie) return false;
    if (character.isZombie && character.zombieLocallyDead) return false;
    return character.ReachesWith(touching);
}

void Coin::SetCarrier(Character& character) {
    ++character.CoinsCollected;
    Pickup(character);
}

void Coin::Pickup(Character& character) {
    if (carrier) return Log::Error("Attempted to pick up coin with a carrier.");
    carrier = &character;
    pickupRequested = false;
    pickupRequester = nullptr;
    dropRequested = false;

    // A coin taken from home is no theft. One picked up anywhere else counts as stolen, if the
    // character has a save on this machine.
    if (atSpawnPoint) {
        atSpawnPoint = false;
    } else if (SaveFileData* save = LocalSaveOf(character)) {
        save->IncrementStat(Stats::CoinsStolen);
    }
    if (!CoinPickUpSFX.empty()) Audio::Post(CoinPickUpSFX, GetObject());
    GetObject().SetRotation(NoRotation);
    // A carried coin has no colliders, so it cannot be touched by others. Drop and GlideBack bring
    // them back.
    SwitchColliderTo(ColliderModeEnum::NoColliders);
    // It flies free, but stays the piece's for when it comes home.
    if (ParentPiece) GetObject().SetParent(nullptr);
}

// Carrying

void Coin::OnUpdate() {
    if (disabled) return;
    if (!isActive) {
        if (!atSpawnPoint && !coinMoving) returnCoinToSpawn();
        return;
    }

    // Following the requester hides the wait for the grant.
    const Ref<Character> followed = carrier ? carrier : pickupRequested ? pickupRequester : nullptr;
    if (!followed) return;
    Follow(*followed);
    // A mere requester is only followed; death and goal matter once there is a carrier.
    if (!carrier) return;
    if (carrier->Dying()) return LetGoOnDeath(*carrier);
    if (carrier->Success() && !awarded) BankAtGoal(*carrier);
}

void Coin::Follow(Character& character) {
    const Vec3 position = GetObject().Position();
    const Vec3 toward = character.GetObject().Position();
    const float distance = coinFollowDistance + randomExtraDistance;
    // The coin stays on the side it is on. At x 5, with the character at 3 and a distance of 1.5,
    // it heads for 4.5; at an equal x it goes to the lower side.
    const Vec3 beside = toward + Vec3(position.x > toward.x ? distance : -distance, 0, 0);
    // Each is asked about the same point, and the last one has its way.
    Vec3 target = beside;
    for (const auto& [owner, modify] : ModifyTargetPosition) target = modify(position, beside);

    const Vec3 way = target - position;
    // The curve is read at the squared distance, so a coin 3 units away looks up 9. With the
    // default constant of 8, a frame of 0.02 seconds allows a step of 0.16.
    const float step = coinFollowSpeed.Evaluate(glm::dot(way, way)) * Time::Delta();
    const float length = glm::length(way);
    // Within one step it lands on the target, which prevents overshooting and also keeps a length
    // of zero out of the division.
    GetObject().SetPosition(length <= step ? target : position + way / length * step);
}

void Coin::LetGoOnDeath(Character& character) {
    character.CoinsCollected = 0;
    if (!NetSurrogate) return;
    const bool freePlay = GameSettings::GetInstance().GameMode() == GameMode::FREEPLAY;
    if (character.HasAuthority()) {
        // The carrier stays ours until the host's answer comes back, a round trip later: ask once.
        if (!dropRequested) character.CmdDroppedCoin(NetSurrogate->GetNetId(), GetObject().Position2D(), freePlay);
        dropRequested = true;
    } else if (!freePlay) {
        // Without authority there is nothing to ask, so the coin just stops following. In free
        // play it keeps its carrier at this point.
        carrier = nullptr;
    }
}

void Coin::BankAtGoal(Character& character) {
    if (GameSettings::GetInstance().GameMode() == GameMode::FREEPLAY) {
        // In free play nothing is reported to the host. The end of the glide clears the awarded
        // flag, so the coin can be banked again.
        returnCoinToSpawn();
    } else if (character.HasAuthority() && NetSurrogate) {
        character.CmdFinishedWithCoin(NetSurrogate->GetNetId());
    }
    DoAwardAnimation();
    if (AlwaysRespawn()) markedForDestruction = false;
}

void Coin::Drop(Vec2 coinPosition, bool returnToRespawn) {
    // Comes before the carrier is forgotten, as the loss is booked in the carrier's save.
    if (carrier) {
        if (SaveFileData* save = LocalSaveOf(*carrier)) {
            save->IncrementStat(Stats::CoinsLost);
            AchievementChecker::Instance().Droppin_Bills_AchievementCheck(*save);
        }
    }
    carrier = nullptr;
    dropRequested = false;
    SwitchColliderTo(ColliderModeEnum::RunPhase);
    GetObject().SetPosition(ToVec3(coinPosition));
    if (returnToRespawn) returnCoinToSpawn();
}

void Coin::DoAwardAnimation() {
    carrier = nullptr;
    awarded = true;
    if (coinHolder) coinHolder->SetParent(&GetObject());
    Audio::Post("SFX_Pieces_Coin_ReachGoal", GetObject());
    if (coinEffect) coinEffect.Instantiate({.position = GetObject().Position(), .rotation = GetObject().Rotation()});
    // A coin that will not come back leaves its parent piece and is marked for destruction.
    // Otherwise it is only hidden, until GlideBack shows it again.
    if (!AlwaysRespawn()) {
        if (ParentPiece) ParentPiece->DetachPiece(*this, false);
        markedForDestruction = true;
    }
    ShowArt(false);
}

void Coin::ShowArt(bool show) {
    for (const Ref<Sprite>& sprite : ArtSprites) {
        if (sprite) sprite->SetEnabled(show);
    }
}

// Going home

void Coin::returnCoinToSpawn() {
    StartRoutine(GlideBack());
}

Routine Coin::GlideBack() {
    // Out of reach for the whole way, so that nobody touches it in flight.
    SwitchColliderTo(ColliderModeEnum::NoColliders);
    coinMoving = true;
    const Vec3 start = coinHolder ? coinHolder->Position() : GetObject().Position();
    const Vec3 target = startPosition;
    // With a time of 1, half a second brings it halfway. A skip moves the clock to the end, so the
    // same pass puts the coin on its target. A time of zero never enters the loop, and so never
    // divides by it.
    for (float t = 0; t < returnToHolderTime;) {
        if (skipMove) t = returnToHolderTime;
        t += Time::Delta();
        const float u = SmoothStep(std::clamp(t / returnToHolderTime, 0.0f, 1.0f));
        GetObject().SetPosition(start + (target - start) * u);
        co_await NextFrame();
    }

    GetObject().SetPosition(target);
    // Opens the coin to grabs and to being banked again. With atSpawnPoint set as well, the next
    // pickup is not counted as a theft.
    skipMove = coinMoving = awarded = false;
    atSpawnPoint = true;
    if (ParentPiece) GetObject().SetParent(&ParentPiece->GetObject());
    SwitchColliderTo(ColliderModeEnum::RunPhase);
    ShowArt(true);
}

}  // namespace brambleton
