/*
 * Moves a tall list towards a target position, shows a connection's quality and switches the parts
 * of a gamertag button on or off. In the scroller, clicks and scroll input only write
 * targetPosition; OnUpdate then moves the list and disables the button that has nowhere left to
 * go. The quality bars read their public Quality on each update, so a caller only has to set it.
 */
#include "game/tablet/widgets/tablet_simple_scroll.h"

#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/cursors/pick_cursor.h"
#include "game/tablet/widgets/tablet_button.h"

namespace brambleton {

REGISTER_COMPONENT(TabletSimpleScroll);
REGISTER_COMPONENT(TabletConnectionQualityBars);
REGISTER_COMPONENT(TabletGamertagButton);
REGISTER_COMPONENT(TabletGetShareableCodeHelper);

namespace {

/// Scroll input of 1 held for a second moves the target ten steps.
constexpr float StepsPerScroll = 10;

}  // namespace

void TabletSimpleScroll::Describe(Fields& fields) {
    fields.Required("scrollContents", scrollContents);
    fields.Required("scrollContainer", scrollContainer);
    fields.Required("scrollPlusButton", scrollPlusButton);
    fields.Required("scrollMinusButton", scrollMinusButton);
    fields.Optional("scrollAmount", scrollAmount);
    fields.Optional("ScrollSpeed", ScrollSpeed);
    fields.Operation<&TabletSimpleScroll::OnClickScrollPlus>("OnClickScrollPlus");
    fields.Operation<&TabletSimpleScroll::OnClickScrollMinus>("OnClickScrollMinus");
}

// A list 1200 high in a window 800 high gives 400. A list that fits gives 0 and not a negative
// number, which matters to ApplyScrolling: std::clamp needs an upper bound no smaller than the
// lower.
float TabletSimpleScroll::MaxPosition() const {
    return std::max(0.0f, UiRect::Of(*scrollContents).Height() - UiRect::Of(*scrollContainer).Height());
}

// Plus goes up, towards 0: with the default step of 300, a target of 450 becomes 150 and then 0.
void TabletSimpleScroll::OnClickScrollPlus(PickCursor*) {
    targetPosition = std::max(0.0f, targetPosition - scrollAmount);
}

void TabletSimpleScroll::OnClickScrollMinus(PickCursor*) {
    targetPosition = std::min(targetPosition + scrollAmount, MaxPosition());
}

// Positive input goes up as well. With the default step, an input of 0.02 moves the target by 300
// * 0.02 * 10 = 60.
void TabletSimpleScroll::ApplyScrolling(float yScroll) {
    targetPosition = std::clamp(targetPosition - scrollAmount * yScroll * StepsPerScroll, 0.0f, MaxPosition());
}

void TabletSimpleScroll::ResetScrolling() {
    UiRect::Of(*scrollContents).SetAnchoredPosition({0, 0});
}

void TabletSimpleScroll::OnUpdate() {
    const float max = MaxPosition();
    if (!scrollContainer->IsActive() || max <= 0) {
        scrollPlusButton->SetDisabled(true);
        scrollMinusButton->SetDisabled(true);
        return;
    }
    UiRect& list = UiRect::Of(*scrollContents);
    float y = list.AnchoredPosition().y;
    const float distance = std::abs(y - targetPosition);
    const float step = ScrollSpeed.Evaluate(Time::UnscaledDelta() * distance);
    // A step at least as long as the distance lands exactly on the target; a step of 30 with 20
    // left would otherwise overshoot.
    y = step >= distance ? targetPosition : y + (targetPosition > y ? step : -step);
    if (y < 1) y = 0;
    if (y > max + 1) y = max;
    list.SetAnchoredPosition({0, y});
    scrollPlusButton->SetDisabled(targetPosition == 0);
    // The lower end has a tolerance of 1: with a maximum of 400, the button is disabled from a
    // target of 399.
    scrollMinusButton->SetDisabled(targetPosition >= max - 1);
}

void TabletConnectionQualityBars::Describe(Fields& fields) {
    fields.Optional("PoorColour", PoorColour);
    fields.Optional("SlowColour", SlowColour);
    fields.Optional("GoodColour", GoodColour);
    fields.Optional("QualityImage", QualityImage);
    fields.Required("QualitySprites", QualitySprites);
    fields.Optional("Quality", Quality);
}

void TabletConnectionQualityBars::OnStart() {
    if (!QualityImage) QualityImage = FindInChildren<UiImage>();
}

void TabletConnectionQualityBars::OnUpdate() {
    if (!QualityImage) return;
    // A quality without a sprite leaves the image as it was, while the colour still changes. Any
    // value other than POOR or SLOW gets the good colour.
    if (IsValidIndex(QualitySprites, ToInt(Quality))) QualityImage->SetImage(QualitySprites[ToInt(Quality)]);
    QualityImage->color = Quality == ConnectionQuality::POOR   ? PoorColour
                          : Quality == ConnectionQuality::SLOW ? SlowColour
                                                               : GoodColour;
}

void TabletGamertagButton::Describe(Fields& fields) {
    fields.Optional("rawImage", rawImage);
    fields.Optional("buttonText", buttonText);
    fields.Optional("border", border);
    fields.Operation<&TabletGamertagButton::OnClickXboxGamertag>("OnClickXboxGamertag");
}

void TabletGamertagButton::Show(bool shown) {
    if (buttonText) buttonText->SetEnabled(shown);
    if (border) border->SetEnabled(shown);
    if (rawImage) rawImage->SetEnabled(shown);
}

}  // namespace brambleton
