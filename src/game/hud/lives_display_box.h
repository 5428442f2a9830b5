#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "game/core/types/animals.h"

namespace brambleton {

class Controller;
class HoldBToGiveUp;
class Label;
class UiImage;

/// One player's lives: an icon a life, or one icon and a count when there are more lives than icons, and the button
/// that they hold to respawn, which wobbles the icons while it may be used.
class LivesDisplayBox : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(Animals animal);
    void SetNumLives(int lives, bool forceUpdate = false);
    void FillRespawnButton(float amount);
    void SetLocalController(const Controller* controller);
    void StartWobble();
    void StopWobble();

    bool CanRespawn = false;

private:
    void OnUpdate() override;
    void UpdateSprites();
    Routine Wobble();

    std::vector<Ref<UiImage>> lifeSprites;
    Ref<Label> lifeText;
    Ref<HoldBToGiveUp> respawnButton;
    int lastShownLives = 0;
    Routine anim;
};

}  // namespace brambleton
