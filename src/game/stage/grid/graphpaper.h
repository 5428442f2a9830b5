#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"
#include "game/stage/grid/colored_things.h"

namespace brambleton {

class CanvasGroup;

/// The grid that helps players line their pieces up. It fades in for placing and out for the run.
class Graphpaper : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// These two do nothing while its object is inactive.
    void enableGrid();
    void disableGrid();
    void quickDisableGrid();

    void ToPlaceMode() { enableGrid(); }
    void ToPlayMode() { disableGrid(); }

    float Alpha() const { return currentAlpha; }
    float MaxAlpha() const { return maxAlpha; }
    void ApplyAlpha(float alpha);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    Routine fadeAlpha(float from, float to, float seconds);

    std::vector<ColoredThings> coloredThings;
    Ref<CanvasGroup> canvasGroup;
    bool updateColorEveryFrame = false;
    float fadeTime = 1;
    float maxAlpha = 0.7f;
    float currentAlpha = 0;
    bool isEnabled = false;  ///< Shown, or fading in.
};

}  // namespace brambleton
