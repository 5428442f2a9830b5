/*
 * Declares a display that listens for game events and holds both the coin counts and the visible
 * state, so its owner need only show, reset or fade it.
 */
#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class CanvasGroup;
class UiImage;

/// The challenge's mark that every coin of the level is held.
class CoinStatusDisplay : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void Show();
    void Reset();
    void SetAlpha(float alpha);
    // Uses the FadeTime field, while losing a coin passes DropFadeSeconds instead.
    void FadeToAlpha(float target) { FadeToAlpha(target, FadeTime); }
    void FadeToAlpha(float target, float fadeTime);

    bool Showing() const { return showing; }
    int CollectedCoins() const { return collectedCoins; }

private:
    static constexpr float DropFadeSeconds = 1;

    void OnCreate() override;
    void OnDestroy() override;

    Ref<UiImage> Coin;
    Ref<UiImage> Checkmark;
    Ref<brambleton::CanvasGroup> canvasGroup;
    float FadeTime = 0.1f;  ///< Seconds.
    // Set at creation and kept by Reset, which clears only the collected count.
    int totalCoins = 0;
    int collectedCoins = 0;
    bool showing = false;
};

}  // namespace brambleton
