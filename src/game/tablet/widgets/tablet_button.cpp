/*
 * Gives a tablet button its colours, sounds, click animation and tooltip, and passes its clicks
 * on. Cursor events choose a colour from the scheme by button type and state, and OnAccept starts
 * the animation and sound before it invokes OnClick. OnUpdate moves the animation on and shows or
 * hides the tooltip according to the set of tracked cursors. OnEnable clears what an earlier
 * showing may have left behind.
 */
#include "game/tablet/widgets/tablet_button.h"

#include "engine/audio/audio.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/tween/property_tweeners.h"
#include "game/cursors/pick_cursor.h"
#include "game/tablet/screens/tablet_screen.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

REGISTER_COMPONENT(TabletButton);
REGISTER_COMPONENT(TabletButtonEventDispatcher);

namespace {

constexpr float ClickAnimationSeconds = 0.25f;
constexpr Vec3 WobbleStartScale{1.1f};

}  // namespace

void TabletEvent::Invoke(Component* sender) const {
    for (const Call& call : calls) call.Invoke(sender);
    // Loops over a copy, so a callback may add another one; the new one is first called on the
    // next Invoke.
    const auto current = listeners;
    for (const auto& listener : current) listener();
}

void TabletButtonEvent::Invoke(PickCursor& cursor) const {
    // Operations chosen in content run before the callbacks added by code.
    for (const Call& call : calls) call.Invoke(&cursor);
    // A listener may change the list, as a toggle group's set-up does.
    const auto current = listeners;
    for (const auto& listener : current) listener(cursor);
}

// Also drops the operations chosen in content, not just the callbacks that code has added.
void TabletButtonEvent::RemoveAllListeners() {
    calls.clear();
    listeners.clear();
}

void TabletButton::Describe(Fields& fields) {
    TabletStyledObject::Describe(fields);
    // The images, sprite and tooltip are optional, so the methods below test each of them before
    // use.
    fields.Optional("background", background);
    fields.Optional("labelImage", labelImage);
    fields.Optional("sprite", sprite);
    fields.Optional("clickSound", clickSound);
    fields.Optional("hoverSound", hoverSound);
    fields.Optional("OnClick", OnClick.calls);
    fields.Optional("buttonType", buttonType);
    fields.Optional("tracksCursors", tracksCursors);
    fields.Optional("tracksCursorsWhenDisabled", tracksCursorsWhenDisabled);
    fields.Optional("clickAnimation", clickAnimation);
    fields.Optional("toolTip", toolTip);
}

// Transparent and Invisible buttons have no resting colour, and neither has a button without a
// scheme; all of these come out clear.
Color TabletButton::NormalColour() const {
    if (!colorScheme) return Color::Clear;
    switch (buttonType) {
        case ButtonType::Simple: return colorScheme->buttonBgColor;
        case ButtonType::Dangerous: return colorScheme->buttonBgColor_Dangerous;
        default: return Color::Clear;
    }
}

Color TabletButton::DisabledColour() const {
    if (!colorScheme) return Color::Clear;
    switch (buttonType) {
        case ButtonType::Simple: return colorScheme->buttonBgColor_Disabled;
        case ButtonType::Dangerous: return colorScheme->buttonBgColor_Dangerous_Disabled;
        default: return Color::Clear;
    }
}

// Transparent differs from Invisible just here: it gets a highlight under a cursor, while
// Invisible stays clear.
Color TabletButton::HoverColour() const {
    if (!colorScheme) return Color::Clear;
    switch (buttonType) {
        case ButtonType::Simple: return colorScheme->buttonBgColor_Hover;
        case ButtonType::Transparent: return colorScheme->buttonBgColor_TransparentHighlight;
        case ButtonType::Dangerous: return colorScheme->buttonBgColor_Dangerous_Hover;
        default: return Color::Clear;
    }
}

void TabletButton::ApplyOutColour() {
    SetColour(disabled ? DisabledColour() : NormalColour());
}

void TabletButton::SetColour(Color colour) {
    if (background) background->color = colour;
    if (sprite) sprite->color = colour;
}

void TabletButton::ResetStyles() {
    TabletStyledObject::ResetStyles();
    SetColour(ResetColour());
    if (labelImage && colorScheme) labelImage->color = colorScheme->mainTextColor;
    ResetStylesBelow();
}

void TabletButton::SetDisabled(bool value) {
    disabled = value;
    ApplyOutColour();
    if (labelImage && colorScheme)
        labelImage->color = value ? colorScheme->mainTextColor_Disabled : colorScheme->mainTextColor;
    if (const Ref<TabletTextLabel> label = FindInChildren<TabletTextLabel>()) label->SetDisabled(value);
    // Forgets the cursors, so a cursor that stays on the button has to be added again after the
    // button is enabled.
    if (value && tracksCursors && !tracksCursorsWhenDisabled) trackedCursors.clear();
}

void TabletButton::OnCursorOver() {
    // A disabled button makes no hover sound and keeps its disabled colour.
    if (!disabled && !hoverSound.empty()) Audio::Post(hoverSound, GetObject());
    SetColour(disabled ? DisabledColour() : HoverColour());
}

void TabletButton::OnCursorOut() {
    ApplyOutColour();
}

void TabletButton::OnAccept(PickCursor& cursor) {
    switch (clickAnimation) {
        case ClickAnimation::Wobble:
            // Starts at 1.1 times the size and eases back to 1 within a quarter of a second. A new
            // click replaces a running animation.
            clickAnim = LocalScaleTweener(GetObject(), WobbleStartScale, Vec3(1), ClickAnimationSeconds,
                                          Easings::Functions::CubicEaseOut)
                            .PrimeAndAnimate();
            break;
        case ClickAnimation::Shade:
            if (background && colorScheme)
                clickAnim =
                    ImageColorTweener(*background, colorScheme->buttonBgColor_Disabled, colorScheme->buttonBgColor,
                                      ClickAnimationSeconds, Easings::Functions::CubicEaseOut)
                        .PrimeAndAnimate();
            break;
        case ClickAnimation::None: break;
    }
    if (!clickSound.empty()) Audio::Post(clickSound, GetObject());
    OnClick.Invoke(cursor);
}

void TabletButton::OnEnable() {
    // An animation cut short, say at a scale of 1.05, would leave the button too large, so the
    // scale goes back to 1. ApplyOutColour below does the same for a half-finished shade.
    if (clickAnim) {
        clickAnim = {};
        if (clickAnimation == ClickAnimation::Wobble) GetObject().SetLocalScale(Vec3(1));
    }
    trackedCursors.clear();
    ApplyOutColour();
}

void TabletButton::OnUpdate() {
    // Step returns false at the end of the animation, and the routine is then dropped.
    if (clickAnim && !clickAnim.Step()) clickAnim = {};
    // Acts on a change alone: the first cursor to arrive shows the tooltip, a second changes
    // nothing, and the last to leave hides it. As showToolTip starts out false, the tooltip object
    // is expected to start inactive.
    if (toolTip && HasTrackedCursors() != showToolTip) {
        showToolTip = !showToolTip;
        toolTip->SetActive(showToolTip);
    }
}

void TabletButton::AddTrackedCursor(PickCursor& cursor) {
    if (TracksCursors()) trackedCursors.insert(&cursor);
}

void TabletButton::RemoveTrackedCursor(PickCursor& cursor) {
    if (TracksCursors()) trackedCursors.erase(&cursor);
}

bool TabletButton::HasTrackedCursors() const {
    return !trackedCursors.empty() && (tracksCursorsWhenDisabled || !disabled);
}

// Cursors that are gone or have no point are neither added nor counted: x positions of 1 and 3
// beside one such cursor give 2. Zero also stands for no usable cursor, so check HasTrackedCursors
// first.
Vec3 TabletButton::AverageTrackedCursorPosition() const {
    if (trackedCursors.empty()) return Vec3(0);
    if (trackedCursors.size() == 1) {
        const PickCursor* only = trackedCursors[0].Get();
        return only && only->cursorPoint ? only->cursorPoint->Position() : Vec3(0);
    }
    Vec3 sum(0);
    int counted = 0;
    for (const Ref<PickCursor>& cursor : trackedCursors) {
        if (!cursor || !cursor->cursorPoint) continue;
        sum += cursor->cursorPoint->Position();
        ++counted;
    }
    return counted > 0 ? sum / static_cast<float>(counted) : Vec3(0);
}

// For a container from x = 10 to x = 50, a point at 20 gives 0.25 and a point at 60 is clamped to
// 1. A container without width gives 0 and avoids the division.
float TabletButton::GetNormalizedXPositionInContainer(const Object& container, Vec3 worldPosition) {
    const Rect area = UiRect::Of(const_cast<Object&>(container)).WorldRect();
    return area.Width() > 0 ? Clamp01((worldPosition.x - area.min.x) / area.Width()) : 0;
}

// The same along the height, measured up from the rectangle's min.y.
float TabletButton::GetNormalizedYPositionInContainer(const Object& container, Vec3 worldPosition) {
    const Rect area = UiRect::Of(const_cast<Object&>(container)).WorldRect();
    return area.Height() > 0 ? Clamp01((worldPosition.y - area.min.y) / area.Height()) : 0;
}

void TabletButtonEventDispatcher::Describe(Fields& fields) {
    fields.Required("tabletScreen", tabletScreen);
    fields.Optional("overlayType", overlayType);
    fields.Operation<&TabletButtonEventDispatcher::OpenOverlay>("OpenOverlay");
}

void TabletButtonEventDispatcher::OpenOverlay() {
    // The screen is a required field, so it is used without a test.
    tabletScreen->OpenModalOverlay(overlayType);
}

}  // namespace brambleton
