#pragma once

#include "game/tablet/screens/tablet_screen.h"

namespace brambleton {

class UiImage;

/// The short animation of the first opening in a run: the bar fills, the logo fades, and the sidebar opens.
class TabletLoadingScreen : public TabletScreen {
public:
    void Describe(Fields& fields) override;
    void OnTransitionInBegin() override;
    void OnTransitionInEnd() override;

private:
    void OnUpdate() override;
    Routine Load();

    Ref<CanvasGroup> logoCanvasGroup;
    Ref<UiImage> loadFillImage;
    Routine anim;
};

}  // namespace brambleton
