#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class Label;
class UiImage;

/// Dims the screen while the game is paused.
class PauseFade : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;

    virtual void ChangeListener(bool addRemove);
    void handleEvent(const GameEvent& event) override;

protected:
    void OnStart() override;

private:
    Routine Fade(bool in);
    void SetDrawn(bool drawn);

    Ref<UiImage> SolidImage;
    Ref<Label> PauseText;
    Color PauseColor{0.5f, 0.5f, 0.5f, 0.5f};
    Color PauseTextColor{0.5f, 0.5f, 0.5f, 0.5f};
    Color FadeColor = Color::Clear;
    Color FadeTextColor = Color::Clear;

    RoutineHandle fade;
    float fadeAmt = 0;  ///< How far it has faded in, from which a reversed fade goes on.
};

}  // namespace brambleton
