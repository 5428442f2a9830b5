#pragma once

#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

class UIMenu;

/// A screen that fades in, stays and fades out on unscaled time, and may hand over to another screen or to a menu.
class UISplashScreen : public Component {
public:
    enum class STATE { FADING_IN, FADING_OUT, SHOW, HIDE };

    void Describe(Fields& fields) override;

    STATE State() const { return state; }

    /// Each of these four may be called at any time, and starts its state afresh.
    virtual void FadeIn();
    virtual void FadeOut();
    virtual void Show();
    virtual void Hide();

    /// From now until `SkipOff`, each state lasts one frame.
    void Skip() { SkipBool = true; }
    void SkipOff();

    /// Whether it leaves the screen by itself once shown.
    bool FadesOutAutomatically() const { return FadeOutAutomatically; }
    void SetFadeOutAutomatically(bool on) { FadeOutAutomatically = on; }

protected:
    void OnStart() override;
    void OnUpdate() override;

    virtual void Setup() {}

    /// Draws the screen between hidden (0) and shown (1).
    virtual void Fade(float /*alpha*/) {}

    bool SkipBool = false;

private:
    void Enter(STATE next);

    // In seconds.
    float FadeInTime = 0;
    float FadeOutTime = 0;
    float ShowTime = 0;
    float HideTime = 0;

    bool FadeOutAutomatically = true;
    bool FadeInAutomatically = false;
    bool StartShowing = false;
    Ref<UISplashScreen> NextScreen;
    Ref<UIMenu> FadeToMenu;
    std::string FadeInSoundEvent;
    std::string FadeOutSoundEvent;
    std::string FadeInSoundEventStarter;

    STATE state = STATE::HIDE;
    float stateTime = 0;
    bool visible = false;  ///< It has been shown and has not handed over yet.
};

}  // namespace brambleton
