#include "game/lobby/credits/credit_button.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/scene/time.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/tag.h"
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

void CreditButton::OnStart() {
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true);
    listening = true;
}

void CreditButton::OnDestroy() {
    if (listening) GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, false);
}

void CreditButton::OnTriggerStay(Collider& other) {
    const CollisionTag* tag = CollisionTag::Of(other);
    if (tag && tag->ContainsAnyTag(Tag::Player)) characterInside = true;
}

void CreditButton::OnStep() {
    if (characterInside && !characterInsideLastFrame) {
        buttonAnimator->SetBool("ButtonPressed", true);
        Net::SendToHost(MsgShowCredits{});
        showCredits();
    } else if (!characterInside && characterInsideLastFrame) {
        buttonAnimator->SetBool("ButtonPressed", false);
    }
    characterInsideLastFrame = characterInside;
    characterInside = false;
}

void CreditButton::handleEvent(const GameEvent& event) {
    if (MessageIn<MsgShowCredits>(event)) showCredits();
}

void CreditButton::showCredits() {
    creditMover->Go();
    if (!wiseAudioString.empty()) Audio::Post(wiseAudioString, GetObject());
}

void CreditEnabler::Describe(Fields& fields) {
    fields.Required("CreditsAnimator", CreditsAnimator);
    fields.Optional("secondsToWait", secondsToWait);
}

void CreditEnabler::OnUpdate() {
    secondsToWait -= Time::UnscaledDelta();
    if (secondsToWait > 0) return;
    CreditsAnimator->SetActive(true);
    DestroyComponent();
}

}  // namespace brambleton
