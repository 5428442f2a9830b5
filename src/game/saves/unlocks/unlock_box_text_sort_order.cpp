/*
 * Puts the card's canvas at fixed places in the drawing order, through operations that can be
 * called by name.
 */
#include "game/saves/unlocks/unlock_box_text_sort_order.h"

#include "engine/render/sorting_layer.h"
#include "engine/ui/canvas.h"

namespace brambleton {
namespace {

// Shared by the front and UI moves, which differ only in the layer.
constexpr int FrontOrder = 15;
constexpr int EffectOrder = 0;

}  // namespace

REGISTER_COMPONENT(UnLockBoxTextSortOrder);

void UnLockBoxTextSortOrder::Describe(Fields& fields) {
    fields.Required("UnlockBoxTextAndImage", UnlockBoxTextAndImage);
    fields.Operation<&UnLockBoxTextSortOrder::MoveToFrontSortOrder>("MoveToFrontSortOrder");
    fields.Operation<&UnLockBoxTextSortOrder::MoveToEffectSortOrder>("MoveToEffectSortOrder");
    fields.Operation<&UnLockBoxTextSortOrder::MoveToUISortOrder>("MoveToUISortOrder");
}

void UnLockBoxTextSortOrder::MoveToFrontSortOrder() {
    Move(FrontOrder);
}

void UnLockBoxTextSortOrder::MoveToEffectSortOrder() {
    Move(EffectOrder, "Effects");
}

void UnLockBoxTextSortOrder::MoveToUISortOrder() {
    Move(FrontOrder, "UI 1");
}

// Without a layer the canvas keeps the one it has, so the front move depends on what came before:
// order 15 on "Effects" after the effect move, but on "UI 1" after the UI move.
void UnLockBoxTextSortOrder::Move(int order, const char* layer) {
    UnlockBoxTextAndImage->order = order;
    if (layer) UnlockBoxTextAndImage->sortingLayer = SortingLayer::Named(layer);
}

}  // namespace brambleton
