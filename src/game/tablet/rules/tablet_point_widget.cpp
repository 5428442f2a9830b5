/*
 * Turns cursor positions over a bar into point values, and draws the chosen value, a hover preview
 * and the off state. A click passes its value to the rule book and marks the cursor; from then on
 * OnUpdate follows that cursor while it is held and passes on each new step the same way.
 * SetPointEnabled reads the setting back and stores it in currentPointValue, which both the drag
 * and the preview compare against. Settings are only read here, so the bar must be refreshed after
 * a rule changes.
 */
#include "game/tablet/rules/tablet_point_widget.h"

#include "engine/audio/audio.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/tween/property_tweeners.h"
#include "game/cursors/pick_cursor.h"
#include "game/net/lobby_manager.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "game/tablet/widgets/tablet_toggles.h"

namespace brambleton {

REGISTER_COMPONENT(TabletPointWidget);

namespace {

constexpr float WobbleSeconds = 0.3f;
constexpr float WobbleScale = 1.1f;
constexpr int PointsPerBand = 10;

void Show(UiImage* image, bool shown) {
    if (image) image->GetObject().SetActive(shown);
}

// A missing session counts as not being a client, so a local game keeps its controls enabled.
bool IsClient() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return session && !session->IsHost();
}

}  // namespace

void TabletPointWidget::Describe(Fields& fields) {
    fields.Required("rulesScreen", rulesScreen);
    fields.Required("pointType", pointType);
    fields.Required("blockImageContainer", blockImageContainer);
    fields.Required("blockImage", blockImage);
    fields.Required("blockName", blockName);
    fields.Required("crossedOutImage", crossedOutImage);
    fields.Required("alwaysAwardCheckboxDisableGroup", alwaysAwardCheckboxDisableGroup);
    fields.Required("alwaysAwardCheckbox", alwaysAwardCheckbox);
    fields.Required("pointBarButton", pointBarButton);
    fields.Required("pointBarColorGhost", pointBarColorGhost);
    fields.Optional("validateSound", validateSound);
    fields.Required("wobbleTarget", wobbleTarget);
    fields.Operation<&TabletPointWidget::OnClickPointArea>("OnClickPointArea");
    fields.Operation<&TabletPointWidget::OnClickButton>("OnClickButton");
    fields.Operation<&TabletPointWidget::OnAlwaysAwardValueChange>("OnAlwaysAwardValueChange");
}

// Positions left of the bar count as 0 percent and those right of it as 100, and a bar without
// width gives 0.
int TabletPointWidget::GetPointValueAtPosition(Vec3 cursorWorldPosition) const {
    const Rect area = UiRect::Of(*blockImageContainer).WorldRect();
    const float width = area.Width();
    const float t = width > 0 ? (cursorWorldPosition.x - area.min.x) / width : 0;
    const float percentage = t < 0 ? 0 : std::min(t, 1.0f) * 100;
    const int rounded = RoundToInt(percentage);
    const GameSettings& settings = GameSettings::GetInstance();
    // The integer division drops to the ten below and the addition moves up one band: 34 percent
    // gives 30 + 10 = 40, and 0 gives 10. At 100 percent the sum is 110, which the clamp cuts to
    // the maximum.
    return std::clamp(rounded / PointsPerBand * PointsPerBand + PointsPerBand, settings.minPointValue,
                      settings.maxPointValue);
}

void TabletPointWidget::SetPointValue(int pointValue, bool ghost) {
    const int maxValue = GameSettings::GetInstance().maxPointValue;
    const float full = UiRect::Of(*blockImageContainer).Size().x;
    // With a maximum of 100 and a container 400 wide, 30 points make a bar 120 wide.
    const float width = maxValue > 0 ? full * static_cast<float>(pointValue) / static_cast<float>(maxValue) : 0;
    UiImage& bar = ghost ? *pointBarColorGhost : *blockImage;
    UiRect::Of(bar.GetObject()).SetWidth(width);
    // The preview must leave currentPointValue alone, or a hover would pass for a chosen value.
    if (!ghost) currentPointValue = pointValue;
}

void TabletPointWidget::SetPointEnabled(int val, bool animate) {
    const bool soloWin = pointType == PointBlockType::soloWin;
    if (soloWin) alwaysAwardCheckbox->GetObject().SetActive(false);
    const bool client = IsClient();
    if (val == 1 || val == 2) {
        Show(crossedOutImage.Get(), false);
        alwaysAwardCheckbox->SetValue(val == 2, false);
        alwaysAwardCheckboxDisableGroup->SetDisabled(client || pointType == PointBlockType::coin);
        pointBarButton->SetDisabled(client);
        Show(blockImage.Get(), true);
        const int value = GameSettings::GetInstance().PointTypeValue(pointType);
        // Compared before SetPointValue overwrites currentPointValue; afterwards the two would
        // match and nothing would wobble.
        if (animate && value != currentPointValue) Wobble();
        SetPointValue(value, false);
        return;
    }
    Show(crossedOutImage.Get(), true);
    alwaysAwardCheckbox->SetValue(false, false);
    alwaysAwardCheckboxDisableGroup->SetDisabled(true);
    pointBarButton->SetDisabled(true);
    Show(blockImage.Get(), false);
    // Zero makes a later animated switch-on wobble whenever the type's value is not zero.
    currentPointValue = 0;
}

void TabletPointWidget::Wobble() {
    anim = LocalScaleTweener(*wobbleTarget, Vec3(WobbleScale), Vec3(1), WobbleSeconds, Easings::Functions::CubicEaseOut)
               .PrimeAndAnimate();
}

void TabletPointWidget::OnClickPointArea(PickCursor* cursor) {
    if (!cursor || !cursor->cursorPoint) return;
    const int value = GetPointValueAtPosition(cursor->cursorPoint->Position());
    const int current = GameSettings::GetInstance().PointTypeValue(pointType);
    Audio::Post(value == current  ? "UI_UPad_PointsSettings_Same"
                : value > current ? "UI_UPad_PointsSettings_Up"
                                  : "UI_UPad_PointsSettings_Down",
                GetObject());
    // The sound above is chosen first, because this call may change the setting that it compares
    // with.
    rulesScreen->SetPointValue(pointType, value);
    // Only cursors in this set can drag the bar; OnUpdate drops them once they are released.
    clickingCursors.insert(cursor);
    Wobble();
    if (!validateSound.empty()) Audio::Post(validateSound, GetObject());
}

void TabletPointWidget::OnClickButton(PickCursor*) {
    rulesScreen->OnClickPointTypeEnabled(pointType);
}

void TabletPointWidget::OnAlwaysAwardValueChange() {
    rulesScreen->SetPointAlwaysAward(pointType, alwaysAwardCheckbox->Value());
}

// A drag applies each new value as a click would, so what the bar shows is what every player plays by.
void TabletPointWidget::FollowDrag(int value) {
    // Keeps a cursor held within one step from sending the rule and playing the sound on every
    // update.
    if (value == currentPointValue) return;
    Audio::Post(value > currentPointValue ? "UI_UPad_PointsSettings_Up" : "UI_UPad_PointsSettings_Down", GetObject());
    rulesScreen->SetPointValue(pointType, value);
}

void TabletPointWidget::OnUpdate() {
    if (anim && !anim.Step()) anim = {};
    const bool disabled = pointBarButton->Disabled();
    if (pointBarButton->HasTrackedCursors()) {
        if (!colorGhostShown) Show(pointBarColorGhost.Get(), true);
        colorGhostShown = true;
        const int value = GetPointValueAtPosition(pointBarButton->AverageTrackedCursorPosition());
        // The loop runs over a copy, so it stays valid if a rule change in FollowDrag alters the
        // tracked cursors.
        for (const Ref<PickCursor>& cursor :
             std::vector(pointBarButton->TrackedCursors().begin(), pointBarButton->TrackedCursors().end())) {
            if (!cursor || !clickingCursors.contains(cursor)) continue;
            if (!cursor->Held()) {
                clickingCursors.erase(cursor);
            } else if (cursor->cursorPoint) {
                FollowDrag(GetPointValueAtPosition(cursor->cursorPoint->Position()));
            }
        }
        SetPointValue(value, true);
        // The solid bar shows only where the preview agrees with it, so two different lengths are
        // not drawn together.
        Show(blockImage.Get(), value == currentPointValue);
    }
    // colorGhostShown starts as true, so the first update without cursors also comes here and
    // hides the preview.
    if (colorGhostShown && (!pointBarButton->HasTrackedCursors() || disabled)) {
        Show(pointBarColorGhost.Get(), false);
        colorGhostShown = false;
        // A disabled bar may belong to a type that is off, whose solid bar SetPointEnabled has
        // hidden.
        if (!disabled) {
            Show(blockImage.Get(), true);
            Wobble();
        }
    }
}

}  // namespace brambleton
