#pragma once

#include <string>

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class Animator;
class CreditMover;

/// A plate in the treehouse floor. The first animal to step on it starts the credits on every peer; it stays down
/// while any animal stands on it.
class CreditButton : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void showCredits();

    bool Pressed() const { return characterInsideLastFrame; }
    /// How often the start has rung on this peer.
    int TimesRung() const { return timesRung; }

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnTriggerStay(Collider& other) override;
    void OnStep() override;

    Ref<CreditMover> creditMover;
    std::string wiseAudioString;
    Ref<Animator> buttonAnimator;
    bool characterInside = false;
    bool characterInsideLastFrame = false;
    bool ownCharacterInside = false;  ///< One of those inside is moved by this peer.
    bool listening = false;
    int echoesAwaited = 0;
    int timesRung = 0;  ///< Our own presses that the host has still to hand back.
};

/// Wakes the credits' animation a moment after the treehouse opens, whatever the game's time does meanwhile.
class CreditEnabler : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    Ref<Object> CreditsAnimator;
    float secondsToWait = 2;
};

}  // namespace brambleton
