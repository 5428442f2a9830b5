/*
 * Animates a pickable piece while cursors hover it and colours it by how many there are. The
 * update lets it grow at once and starts the animation after a delay; the late update then sets
 * tint and opacity. Hidden or paused items put both updates to sleep, so whatever shows or resumes
 * one must call `Rouse`.
 */
#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/cursor.h"
#include "game/cursors/pickable_block.h"
#include "game/menus/book/inventory_book.h"

namespace brambleton {
namespace {

constexpr AnimatorId Active("Active");
constexpr AnimatorId KeepActive("KeepActive");
constexpr AnimatorId ImmediateHold("ImmediateHold");

}  // namespace

void PickableBlock::OnUpdate() {
    if (!Visible || paused) {
        StopHoverAnimation();
        if (!animating) SetIdle(Hook::Update, true);
        return;
    }
    if (inventoryBook && !inventoryBook->Visible) return;
    // In the lobby, only the host's book can be changed.
    if (inventoryBook) deactivatedInBook = InLobby && !inventoryBook->ShowingOnHost;

    const bool hovered = CountHoveringCursors() > 0 && RespondsToHover();
    // Any update without hovering starts the delay again from 0.
    hoverTimer = hovered ? hoverTimer + Time::Delta() : 0;
    Grow(hovered);
    PlayHoverAnimation(hovered && hoverTimer >= GameSettings::GetInstance().animationDelay && Available());
}

void PickableBlock::OnLateUpdate() {
    if (!Visible || paused) return SetIdle(Hook::LateUpdate, true);

    const Vec4 highlight = HighlightColor().ToVec4();
    const Vec4 neutral = GameSettings::GetInstance().neutralColor.ToVec4();
    const float opacity = Opacity();
    for (int index = 0; index < Count(ArtSprites); ++index) {
        const Vec4 own = IsValidIndex(initialColors, index) ? initialColors[index].ToVec4() : neutral;
        // Keeps each sprite's difference from neutral. With neutral 1 and highlight 0.5, a channel
        // of 0.8 becomes 0.3, and one of 0.4 would be -0.1 and is held at 0.
        const Vec4 tint = glm::max(highlight + (own - neutral), Vec4(0));
        ArtSprites[index]->color = Color::FromVec4(tint).WithAlpha(opacity);
    }
}

void PickableBlock::Disable() {
    Enable(false);
    if (animator) animator->ClearTrigger(Active);
}

void PickableBlock::SetPaused(bool pausing) {
    paused = pausing;
    Rouse();
    if (animator) animator->SetSpeed(paused ? 0 : initialsAnimatorSpeed);
}

void PickableBlock::TakeCustomColor(Color color) {
    if (!canHaveCustomColorSet) return;
    CustomColor = color;
    // The alpha of each sprite's colour is kept.
    for (Color& own : initialColors) own = color.WithAlpha(own.a);
}

void PickableBlock::Rouse() {
    if (!Visible || paused) return;
    SetIdle(Hook::Update, false);
    SetIdle(Hook::LateUpdate, false);
}

int PickableBlock::CountHoveringCursors() const {
    // Empty entries are not counted.
    return static_cast<int>(std::ranges::count_if(HoveredCursors, [](const Cursor* cursor) { return cursor; }));
}

void PickableBlock::Grow(bool hovered) {
    const GameSettings& settings = GameSettings::GetInstance();
    const Vec3 aim = initialScale * (hovered ? settings.hoverScaledAmount : 1);
    const Vec3 scale = ArtHolderTransform->LocalScale();
    if (scale == aim) return;
    // The step grows with the item's own scale, so large and small pieces take equally long.
    ArtHolderTransform->SetLocalScale(
        MoveTowards(scale, aim, settings.hoverScaledSpeed * Time::Delta() * initialScale.x));
}

void PickableBlock::PlayHoverAnimation(bool playing) {
    // Acts only on a change, so the trigger is set once per hover and not each frame.
    if (!animator || playing == animating) return;
    animating = playing;
    if (playing) animator->SetTrigger(Active);
    animator->SetBool(KeepActive, playing && !playOnce);
}

void PickableBlock::StopHoverAnimation() {
    if (!animating) return;
    PlayHoverAnimation(false);
    // Needs no test for an animator, since `animating` becomes true only with one.
    animator->SetTrigger(ImmediateHold);
}

Color PickableBlock::HighlightColor() const {
    const GameSettings& settings = GameSettings::GetInstance();
    const std::array byCursorCount{settings.neutralColor, settings.highlightColor, settings.highlightColor2,
                                   settings.highlightColor3, settings.highlightColor4};
    // Index 0 is neutral and the last is 4, so six cursors give the same colour as four.
    return byCursorCount[RespondsToHover() ? std::min(CountHoveringCursors(), Count(byCursorCount) - 1) : 0];
}

float PickableBlock::Opacity() const {
    const GameSettings& settings = GameSettings::GetInstance();
    const float opacity = deactivatedInBook ? settings.CantChangeBecauseNotHostAlpha : 1;
    if (InPartybox || Available()) return opacity;
    // Both reductions multiply: 0.5 for a guest's book and 0.4 for a disabled piece give 0.2.
    return opacity * (InLobby ? settings.DisabledObjectAlpha : settings.DisabledObjectInGameAlpha);
}

}  // namespace brambleton
