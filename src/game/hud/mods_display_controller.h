#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class Canvas;
class CanvasGroup;
class Label;
class UiRect;

/// Lists the modifiers in effect and the rules that differ from the usual ones: for a few seconds when a match starts
/// so, whenever they change, and for as long as the rules page of the book is open.
class ModsDisplayController : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void DoFadeInOut(float fadeInTime, float stayTime, float fadeOutTime);
    void OnStartPhaseEnded();
    bool TabletShown() const;
    void UpdateContainerAnchors();

    bool Shown() const;
    float Opacity() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    Routine FadeInOut(float fadeInTime, float stayTime, float fadeOutTime);
    static bool InTreehouse();

    Ref<Canvas> modCanvas;
    Ref<brambleton::CanvasGroup> modCanvasGroup;
    Ref<Label> modListText;
    Ref<Label> rulesHeaderText;
    Ref<Label> rulesListText;
    Ref<UiRect> container;
    Routine anim;
    bool fadingStarted = false;
};

}  // namespace brambleton
