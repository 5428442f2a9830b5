/*
 * Collects the sprites and animators of three rows once at start, then applies each row's colour,
 * sorting layer and animator speed in updateEverything. A value changed through a setter shows
 * only when that runs again, by a direct call or, with updateAlways on, in the next update.
 */
#include "game/stage/background/wave_system.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"

namespace brambleton {

namespace {

constexpr int VeryFrontOrder = 6;

}  // namespace

REGISTER_COMPONENT(WaveSystem);

void WaveSystem::Describe(Fields& fields) {
    fields.Required("frontwaves", front.root);
    fields.Required("backwaves", back.root);
    fields.Required("veryFrontWaves", veryFront.root);
    fields.Optional("frontWaveColor", front.color);
    fields.Optional("backWaveColor", back.color);
    fields.Optional("veryFrontWaveColor", veryFront.color);
    fields.Optional("frontAnimatorSpeed", front.speed);
    fields.Optional("backAnimatorSpeed", back.speed);
    fields.Optional("veryFrontAnimatorSpeed", veryFront.speed);
    fields.Optional("updateAlways", updateAlways);
    fields.Optional("dontUpdateLayerOrder", dontUpdateLayerOrder);
}

void WaveSystem::OnStart() {
    for (Row* row : {&front, &back, &veryFront}) {
        // The lists are not refreshed, so a sprite or animator added under a root later is left
        // out.
        row->sprites = row->root->FindAllInChildren<Sprite>();
        row->animators = row->root->FindAllInChildren<Animator>();
    }
    updateEverything();
}

void WaveSystem::OnUpdate() {
    if (updateAlways) updateEverything();
}

void WaveSystem::updateEverything() {
    if (!dontUpdateLayerOrder) {
        back.Paint("Background 1");
        front.Paint("Foreground Background");
        veryFront.Paint("Foreground Background");
        // This row shares its sorting layer with the front row, so the order is what sets it
        // apart; the other rows keep the order they have.
        for (const Ref<Sprite>& sprite : veryFront.sprites) sprite->order = VeryFrontOrder;
    }
    for (const Row* row : {&front, &back, &veryFront}) {
        for (const Ref<Animator>& animator : row->animators) animator->SetSpeed(row->speed);
    }
}

void WaveSystem::Row::Paint(std::string_view sortingLayer) const {
    const SortingLayer layer = SortingLayer::Named(sortingLayer);
    for (const Ref<Sprite>& sprite : sprites) {
        sprite->color = color;
        sprite->sortingLayer = layer;
    }
}

}  // namespace brambleton
