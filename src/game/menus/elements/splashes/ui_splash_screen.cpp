/*
 * Runs a splash screen as a machine of four states. OnUpdate adds up the time in the current state
 * and, when its limit is reached, calls the method that enters the next, while the virtual Fade
 * draws the progress. Enter sets state and clock together, so each change starts from zero.
 */
#include "game/menus/elements/splashes/ui_splash_screen.h"

#include "engine/audio/audio.h"
#include "game/menus/elements/ui_menu.h"

namespace brambleton {
namespace {

constexpr float SkippedSeconds = 50;

}  // namespace

void UISplashScreen::Describe(Fields& fields) {
    fields.Optional("FadeInTime", FadeInTime);
    fields.Optional("FadeOutTime", FadeOutTime);
    fields.Optional("ShowTime", ShowTime);
    fields.Optional("HideTime", HideTime);
    fields.Optional("FadeOutAutomatically", FadeOutAutomatically);
    fields.Optional("FadeInAutomatically", FadeInAutomatically);
    fields.Optional("StartShowing", StartShowing);
    fields.Optional("NextScreen", NextScreen);
    fields.Optional("FadeToMenu", FadeToMenu);
    fields.Optional("FadeInSoundEvent", FadeInSoundEvent);
    fields.Optional("FadeOutSoundEvent", FadeOutSoundEvent);
    fields.Optional("FadeInSoundEventStarter", FadeInSoundEventStarter);
}

void UISplashScreen::OnStart() {
    // With this false, a Hide at the start cannot set off NextScreen.
    visible = false;
    StartShowing ? Show() : Hide();
    Setup();
    SkipBool = false;
}

void UISplashScreen::OnUpdate() {
    // A skipped state counts as 50 seconds old, which is past any limit up to that length.
    stateTime = SkipBool ? SkippedSeconds : stateTime + Time::UnscaledDelta();
    switch (state) {
        // The limit is tested before the division, so a time of 0 goes straight to Show and never
        // divides by zero. With a limit of 2, half a second gives 0.25.
        case STATE::FADING_IN: return stateTime >= FadeInTime ? Show() : Fade(stateTime / FadeInTime);
        case STATE::FADING_OUT: return stateTime >= FadeOutTime ? Hide() : Fade(1 - stateTime / FadeOutTime);
        case STATE::SHOW: return stateTime >= ShowTime && FadeOutAutomatically ? FadeOut() : Fade(1);
        case STATE::HIDE:
            if (stateTime >= HideTime && FadeInAutomatically) FadeIn();
            return Fade(0);
    }
}

void UISplashScreen::FadeIn() {
    Enter(STATE::FADING_IN);
    Audio::Post(FadeInSoundEventStarter, GetObject());
    Audio::Post(FadeInSoundEvent, GetObject());
}

void UISplashScreen::FadeOut() {
    Enter(STATE::FADING_OUT);
    Audio::Post(FadeOutSoundEvent, GetObject());
    if (FadeToMenu) FadeToMenu->Show(true);
}

void UISplashScreen::Show() {
    Enter(STATE::SHOW);
    visible = true;
}

void UISplashScreen::Hide() {
    Enter(STATE::HIDE);
    if (visible && NextScreen) {
        // Cleared before the handover, so a second Hide without a Show between them does not start
        // the next screen again.
        visible = false;
        NextScreen->FadeIn();
    }
}

void UISplashScreen::SkipOff() {
    SkipBool = false;
    stateTime = 0;
}

void UISplashScreen::Enter(STATE next) {
    state = next;
    stateTime = 0;
}

}  // namespace brambleton
