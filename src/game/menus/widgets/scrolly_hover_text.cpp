/*
 * Slides an element through its box when it is wider than the box. OnUpdate compares what
 * ShouldScroll wants with the current state, resets timer and position on a change, and lets
 * Scroll place the element from scrollTimer. ScrollMessageOnce sets that state itself, so its
 * message takes a different start from a hover.
 */
#include "game/menus/widgets/scrolly_hover_text.h"

#include <cmath>

#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

REGISTER_COMPONENT(ScrollyHoverText);

void ScrollyHoverText::Describe(Fields& fields) {
    fields.Optional("scrollableText", scrollableText);
    fields.Optional("scrollableElement", scrollableElement);
    fields.Required("box", box);
    fields.Optional("pickableButton", pickableButton);
    fields.Optional("alwaysScroll", alwaysScroll);
    fields.Optional("scrollSpeed", scrollSpeed);
}

void ScrollyHoverText::OnCreate() {
    // The label's own rectangle wins over scrollableElement when both are given.
    moving = scrollableText ? scrollableText->Find<UiRect>() : scrollableElement;
}

bool ScrollyHoverText::ShouldScroll() const {
    return scrollOnce || alwaysScroll || (pickableButton && !pickableButton->HoveredCursors.empty());
}

void ScrollyHoverText::OnUpdate() {
    if (!initialized) {
        initialized = true;
        RecenterText();
    }
    const bool should = ShouldScroll();
    const bool startedNow = should && !scrolling;
    if (should != scrolling) {
        scrollTimer = 0;
        scrolling = should;
        RecenterText();
    }
    if (scrolling) Scroll(startedNow);
}

void ScrollyHoverText::Scroll(bool startedNow) {
    if (!moving) return;
    const float w = moving->Width();
    const float W = box->Width();
    if (w <= W) return RecenterText();
    const float p = moving->Pivot().x;
    // The element travels from a, just beyond the box's right edge, to 0 in b seconds, then to -c,
    // just beyond the left edge, in d seconds.
    const float a = w * p + W * (1 - p);
    const float b = a / scrollSpeed;
    const float c = W * p + w * (1 - p);
    const float d = std::abs(c) / scrollSpeed;
    // A hover starts at x = 0, skipping the way in. A message has already set scrolling, so it
    // begins at a.
    if (startedNow) scrollTimer = b;

    // With w = 400, W = 200, a pivot of 0.5 and a speed of 300, a and c are 300 and b and d are 1
    // s: x is 150 at 0.5 s and -150 at 1.5 s.
    const float x = scrollTimer <= b ? a * (1 - scrollTimer / b) : -c * (scrollTimer - b) / d;
    moving->SetAnchoredPosition({x, moving->AnchoredPosition().y});

    scrollTimer += Time::UnscaledDelta();
    if (scrollTimer <= b + d) return;
    // Keeps the time beyond the end, so a repeated pass runs on without a jump.
    scrollTimer -= b + d;
    if (scrollOnce) EndScrollOnce();
}

void ScrollyHoverText::EndScrollOnce() {
    ResetScrollOnce();
    if (scrollableText) scrollableText->SetText("");
}

void ScrollyHoverText::ResetScrollOnce() {
    if (!scrollOnce) return;
    scrollOnce = false;
    scrollTimer = 0;
    scrolling = false;
    RecenterText();
}

void ScrollyHoverText::RecenterText() {
    if (!moving) return;
    const float w = moving->Width();
    const float W = box->Width();
    // For a centred pivot and anchor this lines up the left edges, so a wide text shows its
    // beginning: 400 in 200 moves by 100.
    moving->SetAnchoredPosition({w > W ? (w - W) * 0.5f : 0, moving->AnchoredPosition().y});
}

void ScrollyHoverText::ScrollMessageOnce(const std::string& message) {
    if (!scrollableText) return Log::Error("Could not scroll message once: scrollableText is null");
    scrollTimer = 0;
    scrolling = true;
    scrollOnce = true;
    scrollableText->SetText(message);
}

}  // namespace brambleton
