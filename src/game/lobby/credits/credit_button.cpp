/*
 * Starts the credits when a player stands on a button, on each connected peer. Trigger contacts
 * raise flags, OnStep compares them with the previous step, and a fresh press by an animal of this
 * peer rolls the credits at once and tells the host. Other peers start theirs when the message
 * reaches handleEvent, where a counter drops the echoes of our own presses. A second component in
 * the file switches on an animator after a delay.
 */
#include "game/lobby/credits/credit_button.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_object.h"
#include "engine/physics/collider.h"
#include "engine/scene/frame/time.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/tags/tag.h"
#include "game/lobby/credits/credit_mover.h"
#include "game/net/messages/lobby_messages.h"
#include "game/pieces/collision/collision_tag.h"

namespace brambleton {

REGISTER_COMPONENT(CreditButton);
REGISTER_COMPONENT(CreditEnabler);

void CreditButton::Describe(Fields& fields) {
    fields.Required("creditMover", creditMover);
    fields.Optional("wiseAudioString", wiseAudioString);
    fields.Required("buttonAnimator", buttonAnimator);
}

// Subscribes to network messages and notes that it did, so that OnDestroy can undo exactly this.
void CreditButton::OnStart() {
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true);
    listening = true;
}

void CreditButton::OnDestroy() {
    // A button destroyed before OnStart ran was never subscribed, and the flag keeps it from
    // removing a listener that is not there.
    if (listening) GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, false);
}

namespace {

/// Whether this peer moves the animal. Every peer sees it arrive, but only its own peer tells the others, so that one
/// step starts the credits, and rings, once on each.
bool MovedHere(const Collider& other) {
    // The collider may sit on a child object, so the search for the character goes up through the
    // parents.
    const Ref<Character> character = other.GetObject().FindInParents<Character>();
    // With no network running there is no other peer to do the telling, so the press counts as
    // ours. So does a collider without a character.
    if (!character || !Net::IsRunning()) return true;
    const Ref<NetObject> net = character->GetObject().Find<NetObject>();
    return !net || net->HasAuthority();
}

}  // namespace

// Can run several times in a step, once for each collider inside. It only ever raises the two
// flags, so the order of contacts does not matter, and a remote animal cannot cancel our own.
void CreditButton::OnTriggerStay(Collider& other) {
    const CollisionTag* tag = CollisionTag::Of(other);
    if (!tag || !tag->ContainsAnyTag(Tag::Player)) return;
    characterInside = true;
    if (MovedHere(other)) ownCharacterInside = true;
}

// Acts on changes, not on presence. If contacts over four steps read no, yes, yes, no, the button
// goes down on the second, does nothing on the third and comes up on the fourth. Ownership is read
// only at the moment of pressing: our animal joining one that already stands there starts nothing.
void CreditButton::OnStep() {
    if (characterInside && !characterInsideLastFrame) {
        buttonAnimator->SetBool("ButtonPressed", true);
        if (ownCharacterInside) {
            // Offline there is no host and no echo, so the counter must stay as it is; otherwise a
            // later message would be swallowed.
            if (Net::IsConnected()) {
                Net::SendToHost(MsgShowCredits{});
                ++echoesAwaited;
            }
            showCredits();
        }
    } else if (!characterInside && characterInsideLastFrame) {
        buttonAnimator->SetBool("ButtonPressed", false);
    }
    // Remember this step before clearing. In the other order the previous state would always be
    // false, and the button would be pressed anew on each step while someone stands on it.
    characterInsideLastFrame = characterInside;
    characterInside = false;
    ownCharacterInside = false;
}

// Runs for each network message, so other kinds are dropped first. The echoes are told apart by
// count, not by sender: after two quick presses the counter is 2, the next two messages are
// dropped, and the third rolls the credits.
void CreditButton::handleEvent(const GameEvent& event) {
    if (!MessageIn<MsgShowCredits>(event)) return;
    // The host hands our own press back to us as well; it has rolled the credits and rung the start already.
    if (echoesAwaited > 0) {
        --echoesAwaited;
        return;
    }
    showCredits();
}

// Shared by our own press and by messages from others. The credits move even when no sound is
// named; timesRung goes up only when one is posted.
void CreditButton::showCredits() {
    creditMover->Go();
    if (wiseAudioString.empty()) return;
    Audio::Post(wiseAudioString, GetObject());
    ++timesRung;
}

void CreditEnabler::Describe(Fields& fields) {
    fields.Required("CreditsAnimator", CreditsAnimator);
    fields.Optional("secondsToWait", secondsToWait);
}

// Counts down in unscaled time, so slowing or pausing the game's clock does not hold it up. With
// 1.0 to wait and frames of 0.4 it passes 0.6 and 0.2, then fires on the third at -0.2. A wait of
// zero or less fires on the first update.
void CreditEnabler::OnUpdate() {
    secondsToWait -= Time::UnscaledDelta();
    if (secondsToWait > 0) return;
    CreditsAnimator->SetActive(true);
    // Removes this component once it has fired; otherwise the time left would stay below zero and
    // SetActive would be called on each later frame.
    DestroyComponent();
}

}  // namespace brambleton
