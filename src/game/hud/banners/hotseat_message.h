#pragma once

#include <vector>

#include "game/menus/elements/ui_graphic.h"

namespace brambleton {

class CanvasGroup;
class Label;
class Player;
class UiImage;

/// Tells the treehouse that players share a controller: their portraits joined by pluses, and what to do next. It
/// fades in, stays `time` seconds and fades out.
class HotseatMessage : public UIGraphic {
public:
    void Describe(Fields& fields) override;

    void ShowMessage(const Player& addedPlayer, const std::vector<Player*>& previousPlayers, float time,
                     bool canChooseAnother);
    void Show() override {}
    void Hide(bool forceQuickHide) override { UIGraphic::Hide(forceQuickHide); }
    void HideControllerImage();

private:
    void OnCreate() override;
    void OnUpdate() override;
    Routine Fade(float from, float to, bool hideAtEnd);
    void StartFade(float from, float to, bool hideAtEnd);

    /// Three layouts in one list: one face from 0, two from 1 and three from 4 (pluses from 0, 1 and 3).
    std::vector<Ref<UiImage>> CharacterPortraits;
    std::vector<Ref<UiImage>> Pluses;
    std::vector<Ref<Object>> ControllerImages;
    Ref<Label> InstructionText;
    Ref<Label> PickLevelText;
    Ref<Label> SharingText;
    Ref<UiImage> background;
    Ref<brambleton::CanvasGroup> canvasgroup;
    float showTime = 0;
    float showTimer = 0;
    float fadeTime = 0.3f;  ///< Seconds.
    RoutineHandle fade;
};

}  // namespace brambleton
