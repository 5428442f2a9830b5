/*
 * Runs the shared life of a menu button: it gathers its parts on creation, shows itself on start,
 * and then in each update follows the cursors over it and calls the subclass's `Refresh`.
 * `Visible` says whether the button takes part at all, while `Show` merely switches its parts. A
 * hidden button puts its update to sleep, and enabling it or changing its fields wakes it. Masks
 * shared by all buttons decide separately which of them may be picked.
 */
#include "game/menus/buttons/pickable_button.h"

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_image.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/menus/book/inventory_book.h"

namespace brambleton {

REGISTER_COMPONENT(PickableButton);

void PickableButton::Describe(Fields& fields) {
    fields.Optional("PickColliders", PickColliders);
    fields.Optional("buttonText", buttonText);
    fields.Optional("image", image);
    fields.Optional("sprite", sprite);
    fields.Optional("inventoryBook", inventoryBook);
    fields.Optional("Visible", Visible);
    fields.Optional("paused", paused);
    fields.Optional("HoverSoundEvent", HoverSoundEvent);
    fields.Optional("ClickSoundEvent", ClickSoundEvent);
    fields.Optional("scaleTarget", scaleTarget);
    fields.Optional("tipContainer", tipContainer);
    fields.Optional("outlineHighlightOverrideColor", outlineHighlightOverrideColor);
    fields.Optional("outlineHighlightSizer", outlineHighlightSizer);
    fields.Optional("outlineHighlightSpeedModifier", outlineHighlightSpeedModifier);
    fields.Optional("hoveredScaleModifier", hoveredScaleModifier);
    fields.Optional("overrideDeactivatedAlphafloat", overrideDeactivatedAlphafloat);
    fields.Optional("maskingLayer", maskingLayer);
}

// Parts set by content win, and the searches fill in just what is still empty.
void PickableButton::OnCreate() {
    if (!buttonText) buttonText = Find<Label>();
    if (const Object* child = GetObject().FindChild("Label"); child && !buttonText) buttonText = child->Find<Label>();
    if (!image) image = Find<UiImage>();
    if (PickColliders.empty()) PickColliders = FindAll<Collider>();
    if (!scaleTarget) scaleTarget = &GetObject();
    // Taken once, before any hover growth. `FollowHover` multiplies this value, so reading the
    // grown scale instead would make the growth pile up.
    initialScale = scaleTarget->LocalScale();
    outlineHighlight =
        outlineHighlightOverrideColor.value_or(GameSettings::GetInstance().pickableButtonDefaultHoverColor);
    AddOutlineTo(GetObject());

    if (!tipContainer) return;
    // The container stays active from here on, because `ShowTip` switches the single graphics
    // inside it. `tipShown` starts as true so that the first `ShowTip(false)` counts as a change
    // and really turns them off.
    tipContainer->SetActive(true);
    for (Graphic* element : tipContainer->FindAllInChildren<Graphic>()) AddTipElement(*element);
    ShowTip(false);
}

void PickableButton::OnStart() {
    if (!inventoryBook) inventoryBook = FindInParents<InventoryBook>();
    // Must come before `Enable`, which refreshes the button only once it has started.
    initialized = true;
    Enable(Visible);
}

void PickableButton::OnUpdate() {
    // Only `Enable` and the fields write `Visible`, and each wakes it.
    if (!Visible || !initialized) return SetIdle(Hook::Update, true);
    UpdateShown();
}

void PickableButton::OnFieldsChanged() {
    if (Visible) SetIdle(Hook::Update, false);
}

void PickableButton::UpdateShown() {
    // Repeats the check of `OnUpdate` because a subclass with its own update calls this directly.
    if (!Visible || !initialized) return;
    FollowHover();
    Refresh();
}

void PickableButton::FollowHover() {
    const GameSettings& settings = GameSettings::GetInstance();
    // The list may hold null entries, which do not count as hovering.
    const bool hovered = std::ranges::any_of(HoveredCursors, [](const Cursor* cursor) { return cursor != nullptr; });
    const float seconds = Time::Delta() * outlineHighlightSpeedModifier;

    // With a `hoverScaledAmount` of 1.1 and a modifier of 2, growth is 0.2 and the target is 1.2
    // times the initial scale.
    const float growth = hovered ? (settings.hoverScaledAmount - 1) * hoveredScaleModifier : 0;
    // The step is multiplied by the initial scale, so evenly scaled large and small buttons take
    // equally long to grow.
    scaleTarget->SetLocalScale(MoveTowards(scaleTarget->LocalScale(), initialScale * (1 + growth),
                                           settings.hoverScaledSpeed * seconds * initialScale.x));
    // Fades to the highlight colour at zero alpha rather than to `Color::Clear`, so the hue holds
    // while the outline disappears.
    SetOutlineColor(MoveTowards(currentOutlineColor, hovered ? outlineHighlight : outlineHighlight.WithAlpha(0),
                                settings.hoverHighlightSpeed * seconds));
    if (tipContainer) ShowTip(hovered);
}

void PickableButton::PutOnPage(InventoryBook* book, int page) {
    if (book) inventoryBook = book;
    pageNumber = page;
}

// Calls the base `Show` by name, so an override does not run at this point. `Refresh` comes last
// and may hide the parts again for the button's own reasons.
void PickableButton::Enable(bool onOff) {
    Visible = onOff;
    if (Visible) SetIdle(Hook::Update, false);
    PickableButton::Show(onOff);
    if (Visible && initialized) Refresh();
}

void PickableButton::Show(bool show) {
    // A null collider is logged and skipped, and the others are still switched.
    for (Collider* collider : PickColliders) {
        if (collider) {
            collider->SetEnabled(show);
        } else {
            Log::Warning("Warning: PickableButton \"{}\" has a null PickCollider", Name());
        }
    }
    if (buttonText) buttonText->SetEnabled(show);
    if (image) image->SetEnabled(show);
    if (sprite) sprite->SetEnabled(show);
}

void PickableButton::OnAccept(PickCursor& cursor) {
    lastCursor = &cursor;
    Audio::Post(ClickSoundEvent.empty() ? "UI_Notebook_DefaultClickButton" : ClickSoundEvent, GetObject());
}

void PickableButton::PlayHoverSound() {
    Audio::Post(HoverSoundEvent.empty() ? "UI_Notebook_DefaultHoverButton" : HoverSoundEvent, GetObject());
}

void PickableButton::SetAlpha(float newAlpha) {
    if (buttonText) buttonText->SetAlpha(newAlpha);
    if (image) image->SetAlpha(newAlpha);
    if (sprite) sprite->SetAlpha(newAlpha);
}

// Sets the new resting size for all three axes, from which later hovering grows and to which it
// returns.
void PickableButton::setInitialScale(float newScale) {
    initialScale = Vec3(newScale);
    scaleTarget->SetLocalScale(initialScale);
}

void PickableButton::ResetScale() {
    scaleTarget->SetLocalScale(initialScale);
    SetOutlineColor(Color::Clear);
}

void PickableButton::AddOutlineTo(Object& object) {
    const Ref<Outline> outline = object.Add<Outline>();
    outline->width = outlineHighlightSizer;
    // An outline added late starts in the current colour, and being in the list it follows each
    // later change.
    outline->color = currentOutlineColor;
    outlines.push_back(outline);
}

void PickableButton::SetOutlineColor(Color newColor) {
    currentOutlineColor = newColor;
    for (Outline* outline : outlines) outline->color = newColor;
}

void PickableButton::AddTipElement(Graphic& element) {
    tipElements.insert(&element);
}

void PickableButton::RemoveTipElement(Graphic& element) {
    tipElements.erase(&element);
}

void PickableButton::ResetTipElements() {
    tipElements.erase_if([](const Ref<Graphic>& element) { return !element || element->IsBeingDestroyed(); });
}

void PickableButton::ShowTip(bool show) {
    // Stores the new state and stops if nothing changed, so `onShowTip` runs on changes and not in
    // every frame. A graphic added in between keeps its own state until the next change.
    if (std::exchange(tipShown, show) == show) return;
    for (Graphic* element : tipElements) {
        if (element) element->SetEnabled(show);
    }
    if (onShowTip) onShowTip(show);
}

// An empty `allowedButtons` means no restriction. `maskedLayers` holds true for a blocked layer,
// and `at` throws if `maskingLayer` is out of range.
bool PickableButton::IsButtonAllowed() const {
    return !maskAll && (allowedButtons.empty() || Contains(allowedButtons, this)) && !maskedLayers.at(maskingLayer);
}

void PickableButton::ResetMasks() {
    // Lifts `maskAll` and the list of allowed buttons, but leaves the masking layers as they are.
    AllowOnlyButtons({});
}

void PickableButton::AllowOnlyButtons(const std::vector<Ref<PickableButton>>& buttons) {
    maskAll = false;
    allowedButtons = buttons;
}

void PickableButton::SetMaskingLayerState(int layerId, bool enabled) {
    if (!IsValidIndex(maskedLayers, layerId)) return Log::Error("ERROR: {} is not a valid layer ID", layerId);
    // Stored inverted: disabling layer 3 sets `maskedLayers[3]` to true, so the zeroed array
    // starts with all layers enabled.
    maskedLayers[layerId] = !enabled;
}

bool PickableButton::CursorInsideMaskedArea(Vec3 cursorWorldPos) const {
    const Ref<RectMask> mask = FindInParents<RectMask>();
    // A button without a mask above it is nowhere cut off.
    return !mask || mask->WorldRect().Contains(cursorWorldPos);
}

}  // namespace brambleton
