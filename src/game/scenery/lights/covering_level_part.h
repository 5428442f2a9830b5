#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class Sprite;

/// A part of the level that stands in front of the runners while they run, and fades back behind the pieces while
/// the players build, so that it hides nothing they place. By default only in free play, where both go on at once.
class CoveringLevelPart : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    Ref<Sprite> TopSprite() const { return topSprite; }
    Ref<Sprite> BottomSprite() const { return bottomSprite; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    Routine Fade(float from, float to, float duration);

    Ref<Sprite> bottomSprite;
    Ref<Sprite> topSprite;
    bool freePlayOnly = true;
    RoutineHandle fading;
};

}  // namespace brambleton
