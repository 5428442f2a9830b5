/*
 * Crossfades a piece of scenery between a background sprite and a foreground copy of it. OnCreate
 * builds the copy and starts listening for phases; PLAY fades the copy in and PLACE fades it out
 * again. One routine handle is shared by both directions, so a new fade replaces the one in
 * progress.
 */
#include "game/scenery/lights/covering_level_part.h"

#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {
namespace {

constexpr float FadeSeconds = 1;

}  // namespace

REGISTER_COMPONENT(CoveringLevelPart);

void CoveringLevelPart::Describe(Fields& fields) {
    fields.Optional("freePlayOnly", freePlayOnly);
}

void CoveringLevelPart::OnCreate() {
    // The mode is checked once, at creation. Outside free play the component goes before it has
    // made a copy or touched the sprite's layer.
    if (freePlayOnly && GameSettings::GetInstance().GameMode() != GameMode::FREEPLAY) {
        DestroyComponent();
        return;
    }
    bottomSprite = Find<Sprite>();
    if (!bottomSprite) {
        Log::Error("Could not find bottom sprite.");
    } else {
        // The copy is a child, so it moves with the original, and it differs in its sorting layer
        // alone.
        const Ref<Object> top = Object::Create("Covering Level Part Top Sprite", &GetObject());
        top->SetLayer(GetObject().Layer());
        topSprite = top->Add<Sprite>();
        topSprite->image = bottomSprite->image;
        topSprite->size = bottomSprite->size;
        topSprite->tiled = bottomSprite->tiled;
        topSprite->flipX = bottomSprite->flipX;
        topSprite->flipY = bottomSprite->flipY;
        topSprite->color = bottomSprite->color;
        topSprite->sortingLayer = SortingLayer::Named("Foreground Background");
        topSprite->order = bottomSprite->order;
        bottomSprite->sortingLayer = SortingLayer::Named("Main Background");
        // The part starts in front: the copy is shown and the original hidden.
        bottomSprite->SetEnabled(false);
    }
    GameEventManager::ChangeListener<StartPhaseEvent>(this, true);
}

void CoveringLevelPart::OnDestroy() {
    GameEventManager::ChangeListener<StartPhaseEvent>(this, false);
}

void CoveringLevelPart::handleEvent(const GameEvent& event) {
    const auto* start = event.As<StartPhaseEvent>();
    if (!start || !topSprite || !bottomSprite) return;
    if (start->Phase == GamePhase::PLAY) {
        // Without this stop, two routines would write the same alpha in turn.
        fading.Stop();
        fading = StartRoutine(Fade(0, 1, FadeSeconds));
    } else if (start->Phase == GamePhase::PLACE) {
        fading.Stop();
        fading = StartRoutine(Fade(1, 0, FadeSeconds));
    }
}

Routine CoveringLevelPart::Fade(float from, float to, float duration) {
    // Both are shown during the fade, so the original is visible through the half-clear copy and
    // no gap appears.
    bottomSprite->SetEnabled(true);
    topSprite->SetEnabled(true);
    topSprite->SetAlpha(from);
    for (float elapsed = Time::Delta(); elapsed < duration; elapsed += Time::Delta()) {
        // Fading from 1 to 0 over 1 second, an elapsed time of 0.25 gives an alpha of 0.75.
        topSprite->SetAlpha(from + (to - from) * elapsed / duration);
        co_await NextFrame();
    }
    // The loop ends without reaching the target exactly, and a first frame longer than the
    // duration skips it altogether, so the final value is set here.
    topSprite->SetAlpha(to);
    // The exact comparisons hold because the callers pass literal 0 and 1. A clear copy need not
    // be drawn, nor an original behind a fully faded-in one.
    if (to == 0) topSprite->SetEnabled(false);
    if (to == 1) bottomSprite->SetEnabled(false);
}

}  // namespace brambleton
