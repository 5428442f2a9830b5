/*
 * Shows one piece on the tablet with a bar that sets how often it is dealt, in steps from 0, which
 * crosses the piece out, to buttonSections - 1. TabletPickableBlockButton turns the cursor's
 * height on the bar into a step: while hovering it previews that step, and while pressed it passes
 * it to SetProbability. From there the step goes to the bar's look, to GameSettings and, after a
 * short delay, to the host. InitializeSprites must run before Initialize, which relies on the
 * piece index, the cross and the colour flag it sets.
 */
#include "game/tablet/rules/tablet_block.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/outline.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/cursors/pickable_block.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/rule_messages.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/tablet/rules/tablet_block_list.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

REGISTER_COMPONENT(TabletBlock);
REGISTER_COMPONENT(TabletPickableBlockButton);

namespace {

/// Above the tablet's own drawing, which lies at the canvas's place in the order.
constexpr int ArtOrderAboveTablet = 100;

}  // namespace

void TabletBlock::Describe(Fields& fields) {
    fields.Required("spriteHolder", spriteHolder);
    fields.Required("clickAreaRect", clickAreaRect);
    fields.Optional("backgroundImage", backgroundImage);
    fields.Required("resetButton", resetButton);
    fields.Required("advancedPercentText", advancedPercentText);
    fields.Required("fill", fill);
    fields.Required("fillCurrent", fillCurrent);
    fields.Required("defaultLine", defaultLine);
    fields.Optional("notDefaultOutline", notDefaultOutline);
    fields.Optional("fillAlpha", fillAlpha);
    fields.Optional("negativeColor", negativeColor);
    fields.Optional("artSize", artSize);
    fields.Optional("animateTime", animateTime);
    fields.Optional("playOnce", playOnce);
    fields.Operation<&TabletBlock::OnClickReset>("OnClickReset");
    fields.Operation<&TabletBlock::OnClickPickableBlock>("OnClickPickableBlock");
}

void TabletBlock::InitializeSprites(const PickableBlock& item) {
    // Destroyed at once, so that the old art is gone before the new copy goes under the same
    // holder. The sprite list is cleared with it, as its entries belong to that art.
    for (const Ref<Object>& child : spriteHolder->Children()) child->DestroyNow();
    ArtSprites.clear();
    blockSerializeIndex = item.blockSerializeIndex;
    artScale = item.BlockProbabilityScale;

    const Ref<Canvas> canvas = FindInParents<Canvas>();
    // Adds to the sprite's order instead of replacing it, so the parts of the art keep their order
    // among themselves. On a canvas of order 10, parts with orders 0 and 3 end up at 110 and 113.
    const auto toTablet = [&](Sprite& sprite) {
        if (!canvas) return;
        sprite.sortingLayer = canvas->sortingLayer;
        sprite.order += canvas->order + ArtOrderAboveTablet;
    };
    if (const Ref<Object> art = item.GetObject().FindChild("Holder/Art")) {
        const Ref<Object> copy = Instantiate(*art, {.parent = spriteHolder.Get()});
        copy->SetLocalPosition(Vec3(0));
        animator = copy->Find<Animator>();
        // Hidden sprites are included, since they need the same layer, clipping and tint if they
        // are shown later.
        for (const Ref<Sprite>& sprite : copy->FindAllInChildren<Sprite>(Inactive::Include)) {
            toTablet(*sprite);
            ArtSprites.push_back(sprite);
        }
    }
    if (item.crossOut) {
        const Ref<Object> cross = Instantiate(item.crossOut->GetObject(), {.parent = spriteHolder.Get()});
        crossOut = cross->Find<Sprite>();
        toTablet(*crossOut);
    }
    // One sprite that isn't white is enough. Initialize then records the colour of every sprite,
    // and UpdateHighlight shifts those colours instead of replacing them.
    hasInitialColors =
        std::ranges::any_of(ArtSprites, [](const Ref<Sprite>& sprite) { return sprite->color != Color::White; });
    // The resting scale. UpdateHighlight multiplies the same product by up to 1.1, so the two
    // formulas must stay alike.
    spriteHolder->SetLocalScale(Vec3(artScale * artSize));
}

void TabletBlock::ApplyScheme(TabletColorScheme* scheme) {
    if (!scheme) return;
    for (const Ref<TabletStyledObject>& element : FindAllInChildren<TabletStyledObject>(Inactive::Include)) {
        element->SetScheme(scheme);
        element->ResetStyles();
    }
}

void TabletBlock::SetClickSound(std::string_view name) {
    // An empty name leaves the sound empty instead of a bare prefix, and OnClickPickableBlock
    // takes that as silence.
    clickSound = name.empty() ? "" : "UI_Inventory_Select_" + std::string(name);
}

void TabletBlock::SetHoverSound(std::string_view name) {
    hoverSound = name.empty() ? "" : "UI_Inventory_ScrollOn_" + std::string(name);
}

void TabletBlock::Initialize() {
    ShowPercent(false);
    resetButton->GetObject().SetActive(false);
    if (crossOut) crossOut->SetEnabled(false);

    const Placeable* piece = PlaceableMetadataList::Instance()->GetPlaceableByIndex(blockSerializeIndex);
    // The default step follows from the piece's rarity; an index without a piece falls back to
    // step 5.
    initialStepValue = piece ? TabletBlockList::GetStepValueFromRarity(piece->BaseRarity) : 5;
    const float barHeight = UiRect::Of(*clickAreaRect).Height();
    // The line marks the default step on the same scale as the fill: a visual fill of 0.5 on a bar
    // 200 high puts it at 100.
    UiRect::Of(*defaultLine)
        .SetAnchoredPosition({0, TabletPickableBlockButton::getVisualFill(initialStepValue) * barHeight});

    currentProbStep = GameSettings::GetInstance().GetBlockFrequency(blockSerializeIndex);
    // Needs both initialStepValue and currentProbStep, as the outline and the reset button depend
    // on whether they differ.
    UpdateCrossoutAndResetAndFill();

    // Cleared first so that a second call doesn't append to the old colours. For art that is
    // entirely white the list stays empty, which UpdateHighlight reads as having no colours to
    // preserve.
    initialColors.clear();
    if (hasInitialColors) {
        for (const Ref<Sprite>& sprite : ArtSprites) initialColors.push_back(sprite->color);
    }
}

// Playing without a session counts as hosting, so that the steps can be reset offline as well.
bool TabletBlock::IsHostOfSession() const {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return !session || session->IsHost();
}

Object* TabletBlock::Bar() const {
    return clickAreaRect.Get();
}

// The bar

void TabletBlock::Colour(Ref<UiImage> image, Color colour) const {
    // The image is seen through to the degree set by fillAlpha, whatever alpha the given colour
    // has.
    colour.a = fillAlpha;
    image->color = colour;
}

void TabletBlock::SetFillAmount(int step) {
    // A step outside the bar leaves the fill as it was.
    if (step < 0 || step >= buttonSections) return;
    fill->fillAmount = TabletPickableBlockButton::getVisualFill(step);
}

void TabletBlock::SetCurrentFillAmount(int step) {
    if (step < 0 || step >= buttonSections) return;
    fillCurrent->fillAmount = TabletPickableBlockButton::getVisualFill(step);
}

// Brings the whole look in line with currentProbStep, and so also wipes any preview. Step 0 is
// drawn as a full bar in negativeColor with the cross on, because an empty bar would show no
// colour; other steps fill both images to the same height.
void TabletBlock::UpdateCrossoutAndResetAndFill() {
    if (notDefaultOutline) notDefaultOutline->SetEnabled(currentProbStep != initialStepValue);
    const bool never = currentProbStep <= 0;
    if (crossOut) crossOut->SetEnabled(never);
    SetCurrentFillAmount(never ? 0 : currentProbStep);
    SetFillAmount(never ? buttonSections - 1 : currentProbStep);
    const Color colour =
        never ? negativeColor : tabletBlockList->probabilityBarColors[std::min(currentProbStep, buttonSections - 1)];
    Colour(fill, colour);
    Colour(fillCurrent, colour);

    // The reset button shows if there is something to reset, the block isn't disabled and the
    // player hosts or plays without a session.
    Object& reset = resetButton->GetObject();
    if (currentProbStep == initialStepValue) {
        resetButton->SetDisabled(true);
        reset.SetActive(false);
    } else {
        const Ref<LobbyManager> session = LobbyManager::instance();
        const bool host = !disabled && (!session || session->IsHost());
        reset.SetActive(host);
        resetButton->SetDisabled(!host);
    }
}

// Previews a step by colour alone; the button sets the two fill heights afterwards. Neither this
// nor IndicateBlockOff changes currentProbStep, so UpdateCrossoutAndResetAndFill can restore the
// true look.
void TabletBlock::IndicateBlockOn(int step) {
    const Color colour = tabletBlockList->probabilityBarColors[std::clamp(step, 0, buttonSections - 1)];
    Colour(fill, colour);
    Colour(fillCurrent, colour);
    if (crossOut) crossOut->SetEnabled(false);
}

// Previews step 0 with the same look that UpdateCrossoutAndResetAndFill gives a piece at that
// step.
void TabletBlock::IndicateBlockOff() {
    SetFillAmount(buttonSections - 1);
    SetCurrentFillAmount(0);
    Colour(fill, negativeColor);
    Colour(fillCurrent, negativeColor);
    if (crossOut) crossOut->SetEnabled(true);
}

bool TabletBlock::ResetShown() const {
    return resetButton->GetObject().IsActiveSelf();
}

// Steps

void TabletBlock::SetProbability(int step, bool sendNetwork) {
    // A repeat of the current step ends here and causes neither a write to the settings nor a
    // message.
    if (step == currentProbStep) return;
    currentProbStep = step;
    UpdateCrossoutAndResetAndFill();
    OnProbStepChanged(sendNetwork);
}

// The settings take the step in any case. Without sendNetwork it ends there: no message is queued
// and the rules are not marked dirty.
void TabletBlock::OnProbStepChanged(bool sendNetwork) {
    GameSettings::GetInstance().SetBlockFrequency(blockSerializeIndex, currentProbStep);
    if (!sendNetwork) return;
    // Just marks that a message is due. OnUpdate sends it after the delay with the step of that
    // moment, so a drag from 3 through 4 to 5 within the delay sends a single message with 5.
    shouldSendFrequencyMessage = true;
    tabletBlockList->MarkRulesDirty();
    if (tabletBlockList->ShowingAdvancedProbabilities()) tabletBlockList->RefreshAdvancedProbabilities();
}

// Takes the step back from the settings. It bypasses SetProbability, so nothing is written or sent
// in return.
void TabletBlock::OnItemFilterRefreshed() {
    currentProbStep = GameSettings::GetInstance().GetBlockFrequency(blockSerializeIndex);
    UpdateCrossoutAndResetAndFill();
}

void TabletBlock::SendFrequencyMessage() {
    MsgSetBlockFrequency message;
    message.blockIndex = blockSerializeIndex;
    message.frequency = currentProbStep;
    if (Net::IsRunning()) Net::SendToHost(message);
}

// Goes back to the default step through the same path as a click on the bar, so the reset is
// stored and sent too.
void TabletBlock::OnClickReset(PickCursor*) {
    if (!IsHostOfSession() || currentProbStep == initialStepValue) return;
    currentProbStep = initialStepValue;
    UpdateCrossoutAndResetAndFill();
    OnProbStepChanged(true);
}

void TabletBlock::OnClickPickableBlock(PickCursor*) {
    if (IsHostOfSession() && !clickSound.empty()) Audio::Post(clickSound, GetObject());
}

void TabletBlock::OnCursorOver() {
    hovered = true;
}

// Resets the timer and the animating flag along with the animation, so that the next hover waits
// the full animateTime again.
void TabletBlock::OnCursorOut() {
    hovered = false;
    StopArtAnimation();
    animating = false;
    animateTimer = 0;
}

void TabletBlock::StopArtAnimation() {
    if (animator) animator->SetBool("KeepActive", false);
}

// Percentages

std::string TabletBlock::PercentText() const {
    return advancedPercentText->text();
}

void TabletBlock::SetPercentText(std::string_view text) {
    advancedPercentText->SetText(text);
}

void TabletBlock::ShowPercent(bool shown) {
    advancedPercentText->GetObject().SetActive(shown);
}

void TabletBlock::ClipArt(std::optional<Rect> clip) {
    for (const Ref<Sprite>& sprite : ArtSprites) sprite->clip = clip;
    // The cross is not among ArtSprites and has to be clipped on its own.
    if (crossOut) crossOut->clip = clip;
}

// Each frame

void TabletBlock::OnUpdate() {
    if (shouldSendFrequencyMessage) {
        // The time counts from the first unsent change, and later changes don't restart it, so a
        // long drag still sends at intervals. Unscaled time keeps this going while the game is
        // slowed or paused.
        lastFrequencyMessage += Time::UnscaledDelta();
        if (lastFrequencyMessage > frequencyMessageDelay) {
            lastFrequencyMessage = 0;
            shouldSendFrequencyMessage = false;
            SendFrequencyMessage();
        }
    }
    if (hovered) {
        animateTimer += Time::UnscaledDelta();
        // The animating flag lets the trigger fire once per hover instead of in each frame after
        // the wait. Unless playOnce is set, KeepActive stays on until StopArtAnimation clears it.
        if (animateTimer > animateTime && animator && !animating) {
            animating = true;
            animator->SetTrigger("Active");
            if (!playOnce) animator->SetBool("KeepActive", true);
        }
    }
    UpdateHighlight();
}

// A page that slides away or a tablet that closes stops the wait, so what waits goes out now: the others would
// otherwise deal this piece by its old step until the page is shown again.
void TabletBlock::OnDisable() {
    if (!shouldSendFrequencyMessage) return;
    lastFrequencyMessage = 0;
    shouldSendFrequencyMessage = false;
    SendFrequencyMessage();
}

void TabletBlock::UpdateHighlight() {
    // The reset button counts as part of the block, so moving from the bar to it doesn't drop the
    // highlight or play the hover sound again.
    const bool highlighted = hovered || (resetButton->HasTrackedCursors());
    if (highlighted != wasHovered) {
        wasHovered = highlighted;
        animateTimer = 0;
        if (highlighted && !hoverSound.empty()) Audio::Post(hoverSound, GetObject());
    }
    const float target = highlighted ? 1.0f : 0.0f;
    // The exact comparison works because the clamp below ends at precisely 0 or 1. Once there, the
    // scale and colours are left alone.
    if (scaleAlpha == target) return;
    // scaleTime is the length of the whole change: with 0.2 seconds and frames of 0.02, each frame
    // moves a tenth of the way. Leaving midway turns back from the point reached.
    scaleAlpha = std::clamp(scaleAlpha + (highlighted ? 1 : -1) * Time::UnscaledDelta() / scaleTime, 0.0f, 1.0f);

    spriteHolder->SetLocalScale(Vec3((1 + 0.1f * scaleAlpha) * artScale * artSize));
    const GameSettings& settings = GameSettings::GetInstance();
    const Color highlight = Lerp(settings.neutralColor, settings.highlightColor, scaleAlpha);
    for (size_t index = 0; index < ArtSprites.size(); ++index) {
        Sprite& sprite = *ArtSprites[index];
        Color colour = highlight;
        if (index < initialColors.size()) {
            const Color& own = initialColors[index];
            // Shifts the sprite's own colour by the distance of the highlight from neutral: own
            // red 0.5, neutral 0.8 and highlight 1.0 give 0.7. Back at rest the distance is zero,
            // which restores the recorded colour.
            colour = Color(own.r + highlight.r - settings.neutralColor.r, own.g + highlight.g - settings.neutralColor.g,
                           own.b + highlight.b - settings.neutralColor.b, own.a);
        }
        // The alpha is the one the sprite has now, so a fade applied elsewhere survives the tint.
        colour.a = sprite.color.a;
        sprite.color = colour;
    }
}

// The bar as a button

void TabletPickableBlockButton::Describe(Fields& fields) {
    TabletButton::Describe(fields);
    fields.Required("tabletBlock", tabletBlock);
}

int TabletPickableBlockButton::getTargetProb() const {
    // With several cursors on the bar their average position decides. If the bar had 10 sections,
    // a height of 0.37 would give step 3; the very top gives 10, which the clamp brings down to 9.
    const float height = GetNormalizedYPositionInContainer(*tabletBlock->Bar(), AverageTrackedCursorPosition());
    return std::clamp(static_cast<int>(std::floor(height * TabletBlock::buttonSections)), 0,
                      TabletBlock::buttonSections - 1);
}

bool TabletPickableBlockButton::Disabled() const {
    return TabletButton::Disabled() || (tabletBlock && tabletBlock->Disabled());
}

void TabletPickableBlockButton::OnAccept(PickCursor& cursor) {
    if (tabletBlock->Disabled()) return;
    // Remembers who pressed, so that OnUpdate lets this cursor drag the step for as long as it is
    // held.
    clickingCursors.insert(&cursor);
    tabletBlock->SetProbability(getTargetProb(), true);
    TabletButton::OnAccept(cursor);
}

// Each frame either previews the step under the cursor or, while a press lasts, applies it.
void TabletPickableBlockButton::OnUpdate() {
    TabletButton::OnUpdate();
    if (tabletBlock->Disabled() || !HasTrackedCursors()) return;
    for (const Ref<PickCursor>& cursor : trackedCursors) {
        if (!cursor || !cursor->Held()) clickingCursors.erase(cursor);
    }
    // The loop above looks at tracked cursors; this removes entries whose cursor no longer exists,
    // which would otherwise keep the bar in its pressed state.
    clickingCursors.erase_if([](const Ref<PickCursor>& cursor) { return !cursor; });
    const int target = getTargetProb();
    if (clickingCursors.empty()) {
        if (target > 0) {
            tabletBlock->IndicateBlockOn(target);
            tabletBlock->SetFillAmount(target);
            // The two fills part here: one shows the step a click would set, the other the step in
            // force, both in the colour of the former.
            tabletBlock->SetCurrentFillAmount(tabletBlock->CurrentStep());
        } else {
            tabletBlock->IndicateBlockOff();
        }
    } else if (target != tabletBlock->CurrentStep()) {
        // Dragging changes the step as soon as the cursor enters another section, through the same
        // path as the first press.
        tabletBlock->SetProbability(target, true);
    }
}

void TabletPickableBlockButton::OnCursorOver() {
    TabletButton::OnCursorOver();
    if (!tabletBlock->Disabled()) tabletBlock->OnCursorOver();
}

void TabletPickableBlockButton::OnCursorOut() {
    TabletButton::OnCursorOut();
    // Removes the preview that hovering left on the bar. It runs for a disabled block too, as the
    // block may have been disabled during the hover.
    tabletBlock->UpdateCrossoutAndResetAndFill();
    if (!tabletBlock->Disabled()) tabletBlock->OnCursorOut();
}

void TabletPickableBlockButton::OnEnable() {
    TabletButton::OnEnable();
    // When the bar is shown again, the art is not left held in the animation of an earlier hover.
    if (tabletBlock) tabletBlock->StopArtAnimation();
}

}  // namespace brambleton
