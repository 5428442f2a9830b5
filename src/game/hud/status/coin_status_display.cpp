/*
 * Keeps a running count of held coins from pickup events and compares it with the number found in
 * the scene at creation. Reaching the total fades the mark in; losing a coin while it is up fades
 * it out more slowly. Listening starts in OnCreate and has to end in OnDestroy.
 */
#include "game/hud/status/coin_status_display.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/player_events.h"
#include "game/hud/status/canvas_fade.h"
#include "game/pieces/items/coin.h"

namespace brambleton {

REGISTER_COMPONENT(CoinStatusDisplay);

void CoinStatusDisplay::Describe(Fields& fields) {
    fields.Required("Coin", Coin);
    fields.Required("Checkmark", Checkmark);
    fields.Required("CanvasGroup", canvasGroup);
    fields.Optional("FadeTime", FadeTime);
}

void CoinStatusDisplay::OnCreate() {
    // The qualified name is needed because the member Coin hides the class. The total is taken
    // once, so coins added later are not counted.
    totalCoins = static_cast<int>(Scene::FindAll<brambleton::Coin>().size());
    collectedCoins = 0;
    GameEventManager::ChangeListener<CoinPickupEvent>(this, true);
}

void CoinStatusDisplay::OnDestroy() {
    GameEventManager::ChangeListener<CoinPickupEvent>(this, false);
}

void CoinStatusDisplay::handleEvent(const GameEvent& event) {
    const auto* pickup = event.As<CoinPickupEvent>();
    if (!pickup) return;
    if (pickup->PickedUp) {
        if (++collectedCoins == totalCoins) Show();
    } else {
        --collectedCoins;
        // The exchange lets only the first loss start a fade: a second coin dropped in a row finds
        // showing already false.
        if (std::exchange(showing, false)) FadeToAlpha(0, DropFadeSeconds);
    }
}

void CoinStatusDisplay::Show() {
    Coin->SetEnabled(true);
    Checkmark->SetEnabled(true);
    SetAlpha(0);
    FadeToAlpha(1);
    showing = true;
}

void CoinStatusDisplay::Reset() {
    Coin->SetEnabled(false);
    Checkmark->SetEnabled(false);
    showing = false;
    collectedCoins = 0;
    SetAlpha(0);
}

void CoinStatusDisplay::SetAlpha(float alpha) {
    canvasGroup->alpha = alpha;
}

void CoinStatusDisplay::FadeToAlpha(float target, float fadeTime) {
    StartRoutine(FadeCanvasGroup(canvasGroup, target, fadeTime));
}

}  // namespace brambleton
