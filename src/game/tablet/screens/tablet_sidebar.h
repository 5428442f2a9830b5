#pragma once

#include <vector>

#include "engine/anim/curve.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/core/tween/easings.h"

namespace brambleton {

class PickCursor;
class TabletColorScheme;
class TabletSubdialogController;
class UiImage;

/// The panel that slides out from the side with the home page of the current place: the main menu, the treehouse or
/// a running level.
class TabletSidebar : public Component {
public:
    enum class AnimState { Open, Opening, Closed, Closing };

    void Describe(Fields& fields) override;

    bool IsOpen() const { return currentState == AnimState::Open || currentState == AnimState::Opening; }
    AnimState State() const { return currentState; }
    void Open();
    void Close();
    void ResetStyles();

    void OnClickResumeGame(PickCursor& cursor);

    Ref<TabletSubdialogController> subdialogController;
    Ref<Object> mainmenuHomePage;
    Ref<Object> treehouseHomePage;
    Ref<Object> pauseHomePage;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    Ref<TabletColorScheme> colorScheme;
    Ref<Object> sidebarContainer;
    std::vector<Ref<Object>> hideForClients;
    AnimState currentState = AnimState::Closed;
    float animTime = 0;
    Vec3 startPos;
    Vec3 endPos;
    Curve openCurve = Curve::Smooth(0, 0, 1, 1);
    Curve closeCurve = Curve::Smooth(0, 0, 1, 1);
    float openCloseTime = 0.2f;
};

/// Fades one image from one colour to another.
class TabletSimpleAnimator : public Component {
public:
    void Describe(Fields& fields) override;
    void FadeColor(Color start, Color end, float seconds, Easings::Functions easing);

private:
    void OnUpdate() override;

    Ref<UiImage> targetImage;
    Routine anim;
};

}  // namespace brambleton
