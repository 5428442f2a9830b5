// Coins, bees and jetpacks. Two players may touch one at the same moment on different peers, so each only asks, and
// the host grants it to the first.

#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/character/life/character_item_state.h"
#include "game/character/life/point_awards.h"
#include "game/character/life/usable.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/player_events.h"
#include "game/pieces/items/coin.h"
#include "game/pieces/items/jetpack.h"
#include "game/pieces/traps/honey/bee_swarm.h"
#include "game/pieces/traps/honey/beehive.h"

namespace brambleton {

namespace {

/// A piece goes by the id of its surrogate, which is its child. It may be gone by the time a call about it arrives.
template <class Piece>
Piece* FindItem(NetId surrogateId, std::string_view kind) {
    // Both the surrogate and its parent are tested, and a piece that is gone gives null with a
    // warning. Callers must take null as an ordinary answer and drop the call.
    const Object* surrogate = Net::FindObject(surrogateId);
    Piece* piece = surrogate && surrogate->Parent() ? surrogate->Parent()->Find<Piece>().Get() : nullptr;
    if (!piece) Log::Warning("Could not find {} from provided net surrogate ID.", kind);
    return piece;
}

/// True once for each grant, and only for the character that got it.
bool GiveBack(NetId id, const Character& character) {
    Coin* coin = FindItem<Coin>(id, "coin");
    if (!coin) return false;
    // grantedTo is the host's record of who holds the coin. Clearing it below makes a repeated
    // report fail here, so one coin cannot be awarded twice, or be both awarded and dropped.
    if (coin->grantedTo.Get() != &character) {
        Log::Debug("{} let go of coin {}, which it does not hold", character.GetObject().Name(), id);
        return false;
    }
    coin->grantedTo = nullptr;
    return true;
}

}  // namespace

// While crouching, the two head colliders and the coin grabber do not count as touching; the other
// colliders still do. Standing, each collider counts.
bool Character::ReachesWith(const Collider& touching) const {
    const bool overhead =
        &touching == headCollider.Get() || &touching == hazardHeadcollider.Get() || &touching == coinGrabber.Get();
    return !(CrouchingDown() && overhead);
}

// First step of a coin's way: the host checks that nobody carries it and grants it to all peers
// through RpcGrantCoin. It comes back through CmdFinishedWithCoin or CmdDroppedCoin, which both go
// through GiveBack.
void Character::CmdRequestGrabCoin(NetId id) {
    COMMAND(CmdRequestGrabCoin, id);
    const Coin* coin = FindItem<Coin>(id, "coin");
    if (coin && !coin->Carrier()) RpcGrantCoin(id);
}

void Character::RpcGrantCoin(NetId id) {
    REMOTE_CALL(RpcGrantCoin, id);
    GameEventManager::SendEvent(CoinPickupEvent{true});
    Coin* coin = FindItem<Coin>(id, "coin");
    if (!coin) return;

    // Two requests that reach the host in one frame are both granted, and only the first takes effect.
    if (coin->Carrier()) return;
    coin->SetCarrier(*this);
    // Recorded only on the host, where GiveBack checks it, and only after the carrier test, so a
    // grant that came second cannot overwrite the first holder.
    if (Net::IsHost()) coin->grantedTo = this;
}

void Character::CmdFinishedWithCoin(NetId id) {
    COMMAND(CmdFinishedWithCoin, id);
    // Must come before the award: it turns away a character that does not hold the coin and a
    // second report of the same one.
    if (!GiveBack(id, *this)) return;
    if (PointAwards* awards = PointAwards::Find()) awards->Award(PointBlockType::coin, networkNumber);
    RpcFinishedWithCoin(id);
}

void Character::RpcFinishedWithCoin(NetId id) {
    REMOTE_CALL(RpcFinishedWithCoin, id);
    // The peer with authority leaves here, so the award animation is started by this call on the
    // other peers only.
    if (HasAuthority()) return;
    if (Coin* coin = FindItem<Coin>(id, "coin")) coin->DoAwardAnimation();
}

void Character::CmdDroppedCoin(NetId id, Vec2 position, bool returnToCoinSpawn) {
    COMMAND(CmdDroppedCoin, id, position, returnToCoinSpawn);
    // The drop is told to the peers only if the coin was really held, so a late or repeated
    // command cannot move a coin that someone else has since picked up.
    if (GiveBack(id, *this)) RpcDroppedCoin(id, position, returnToCoinSpawn);
}

void Character::RpcDroppedCoin(NetId id, Vec2 position, bool returnToCoinSpawn) {
    REMOTE_CALL(RpcDroppedCoin, id, position, returnToCoinSpawn);
    GameEventManager::SendEvent(CoinPickupEvent{false});
    if (Coin* coin = FindItem<Coin>(id, "coin")) coin->Drop(position, returnToCoinSpawn);
}

// The counter is hidden at 0 and comes back with the first coin.
void Character::ShowCoinCount(int count) {
    items->CoinNumberText->SetText(std::to_string(count));
    items->CoinCanvas->SetActive(count != 0);
}

void Character::CmdRequestBees(NetId id) {
    COMMAND(CmdRequestBees, id);
    const Beehive* hive = FindItem<Beehive>(id, "beehive");
    // A hive that already follows someone grants nothing, and the character that asked gets no
    // answer.
    if (hive && !hive->followedCharacter) RpcGrantBees(id);
}

void Character::RpcGrantBees(NetId id) {
    REMOTE_CALL(RpcGrantBees, id);
    Beehive* hive = FindItem<Beehive>(id, "beehive");
    if (!hive) return;
    // The hive learns whom it follows before its bees are released on that same character.
    hive->SetFollowedCharacter(*this);
    hive->bees->Release(*this);
}

// jetpackTouched marks a request that awaits its answer. Contact can go on for many steps, and
// without the mark each would send another command. True means that this touch sent the request.
bool Character::TryPickUpJetpack(NetId id) {
    if (std::exchange(items->jetpackTouched, true)) return false;
    CmdRequestGrabJetpack(id);
    return true;
}

void Character::CmdRequestGrabJetpack(NetId id) {
    COMMAND(CmdRequestGrabJetpack, id);
    const Jetpack* jetpack = FindItem<Jetpack>(id, "jetpack");
    // Both outcomes must answer, because each clears jetpackTouched; a refusal without a reply
    // would leave the character unable to ask for another jetpack.
    jetpack && !jetpack->Carrier() ? RpcGrantJetpack(id) : RpcSetJetPackTouched(false);
}

void Character::RpcGrantJetpack(NetId id) {
    REMOTE_CALL(RpcGrantJetpack, id);
    // Cleared before the checks below, so the character can try again even when the jetpack is
    // gone or was taken by an earlier grant.
    items->jetpackTouched = false;
    Jetpack* jetpack = FindItem<Jetpack>(id, "jetpack");
    if (!jetpack || jetpack->Carrier()) return;
    // One jetpack at a time: with pickedUpJetpack set, the new one keeps no carrier and stays free
    // for others.
    items->pickedUpJetpack ? Log::Warning("Character already has a jetpack") : jetpack->SetCarrier(*this);
}

void Character::RpcSetJetPackTouched(bool value) {
    REMOTE_CALL(RpcSetJetPackTouched, value);
    items->jetpackTouched = value;
}

void Character::SetUseableProp(IUsable* prop) {
    // The old prop is told first, while it can still be reached; after the assignment it would go
    // on treating this character as hovering. A null prop simply leaves none.
    if (items->standingAtProp) items->standingAtProp->Unhover(*this);
    items->standingAtProp = prop;
}

bool Character::Jetpacking() const {
    return items->jetpacking;
}

void Character::SetJetpackPickedUp(bool pickedUp) {
    items->pickedUpJetpack = pickedUp;
}

Ref<IUsable> Character::GetUseableProp() const {
    return items->standingAtProp;
}

}  // namespace brambleton
