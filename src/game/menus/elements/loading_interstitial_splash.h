#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class UISplashScreen : public Component {
public:
    enum class STATE { FADING_IN, FADING_OUT, SHOW, HIDE };

    STATE State() const {
        Pending();
        return STATE::SHOW;
    }
    void FadeIn() { Pending(); }
    void FadeOut() { Pending(); }
    void SkipOff() { Pending(); }
};

/// Covers the screen while scenes change.
class LoadingInterstitialSplash : public UISplashScreen {
public:
    static Ref<LoadingInterstitialSplash> Instance() {
        Pending();
        return nullptr;
    }
};

}  // namespace brambleton
