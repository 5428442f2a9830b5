/*
 * Runs one roll of the credits at a time. Starting it fires the animation, then gathers and hides
 * the items below this object; on each frame every tracked item's height is compared with two
 * markers, and it is switched on inside the band or handed to a fading routine above it. Items
 * leave the tracked lists as they pass the top, so the lists shrink during a roll and the next
 * start fills them again.
 */
#include "game/lobby/credits/credit_mover.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/frame/time.h"
#include "engine/ui/label.h"
#include "engine/ui/outline.h"
#include "engine/ui/ui_image.h"
#include "game/lobby/level_select/level_select_controller.h"

namespace brambleton {

REGISTER_COMPONENT(CreditMover);

namespace {

// FadeOut uses the seconds left directly as the alpha, which runs from 1 down to 0 only because
// this is 1. At 2, the first second would be spent on alphas above 1.
constexpr float FadeSeconds = 1;

}  // namespace

void CreditMover::Describe(Fields& fields) {
    fields.Required("Animator", Animator);
    fields.Optional("LevelSelectController", LevelSelectController);
    fields.Required("top", top);
    fields.Required("bottom", bottom);
    fields.Operation<&CreditMover::MovementDone>("MovementDone");
    fields.Operation<&CreditMover::CreditCameraBounds>("CreditCameraBounds");
    fields.Operation<&CreditMover::ReturnToRegularCameraBounds>("ReturnToRegularCameraBounds");
}

void CreditMover::OnStart() {
    AllCreditTexts = FindAllInChildren<Label>();
    AllCreditImages = FindAllInChildren<UiImage>();
}

void CreditMover::CreditCameraBounds() {
    if (LevelSelectController) LevelSelectController->GotoCreditCameraMode();
}

void CreditMover::ReturnToRegularCameraBounds() {
    if (LevelSelectController) LevelSelectController->GotoRegularCameraBounds();
}

void CreditMover::SetCollider(Graphic& item, bool on) {
    if (const Ref<Collider> collider = item.GetObject().Find<Collider>()) collider->SetEnabled(on);
}

void CreditMover::SetAlpha(Graphic& item, float alpha) {
    item.color = Color{1, 1, 1, alpha};
    // The ink around a line fades with it.
    if (const Ref<Outline> outline = item.GetObject().Find<Outline>()) outline->color.a = alpha;
}

void CreditMover::Go() {
    if (MovementActivated) return;
    MovementActivated = true;
    Animator->SetTrigger("StartCredits");
    Refill();
}

void CreditMover::Refill() {
    // Inactive objects count too, and both lists are built afresh, because Track has dropped
    // whatever passed the top in an earlier roll.
    AllCreditTexts = FindAllInChildren<Label>(Inactive::Include);
    AllCreditImages = FindAllInChildren<UiImage>(Inactive::Include);
    auto hide = [](Graphic& item) {
        item.SetEnabled(false);
        SetCollider(item, false);
        // FadeOut leaves an item disabled at the last alpha it reached, so full opacity has to be
        // restored here before the item shows again.
        SetAlpha(item, 1);
    };
    for (const Ref<Label>& text : AllCreditTexts) hide(*text);
    for (const Ref<UiImage>& image : AllCreditImages) hide(*image);
    Remove.clear();
    RemovedImages.clear();
}

void CreditMover::OnUpdate() {
    if (!MovementActivated) return;
    Track(AllCreditTexts, Remove);
    Track(AllCreditImages, RemovedImages);
}

template <class Item>
void CreditMover::Track(std::vector<Ref<Item>>& items, std::vector<Ref<Item>>& passed) {
    const float topHeight = top->Position().y;
    const float bottomHeight = bottom->Position().y;
    for (const Ref<Item>& item : items) {
        if (!item) continue;
        const float height = item->GetObject().Position().y;
        if (height > topHeight) {
            StartRoutine(FadeOut(item.Get()));
            passed.push_back(item);
        } else if (height > bottomHeight) {
            item->SetEnabled(true);
            SetCollider(*item, true);
        }
    }
    // Erasing waits for the loop to end, as it would upset the iteration. An item dropped here is
    // not tracked again during this roll, so it cannot start a second fade; references that have
    // gone empty leave as well.
    std::erase_if(items, [&](const Ref<Item>& item) { return !item || std::ranges::count(passed, item) > 0; });
    passed.clear();
}

Routine CreditMover::FadeOut(Ref<Graphic> item) {
    float timer = FadeSeconds;
    // The reference is tested again after each frame's wait, so the routine simply ends if the
    // item is destroyed halfway through its fade.
    while (item) {
        if (timer <= 0) {
            item->SetEnabled(false);
            co_return;
        }
        SetAlpha(*item, timer);
        if (timer < FadeSeconds) SetCollider(*item, false);
        timer -= Time::Delta();
        co_await NextFrame();
    }
}

}  // namespace brambleton
