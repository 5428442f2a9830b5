#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class CanvasGroup;

/// Fades a level's building aids in for placing and out for the run, and hides them for its thumbnail.
class CanvasGroupFader : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void SetAllCanvasGroupAlphas(float value);

private:
    void OnCreate() override;
    void FadeTo(float alpha);
    Routine FadeCanvasGroups(float from, float to);

    std::vector<Ref<CanvasGroup>> canvasGroups;
    std::vector<Ref<CanvasGroup>> canvasGroupsBlankLevelOnly;  ///< Hidden outside free play.
    std::vector<Ref<CanvasGroup>> InvertedCanvasGroups;        ///< Fade the other way; always shown outside free play.
    float currentAlpha = 0;
    RoutineHandle animationRoutine;
};

}  // namespace brambleton
