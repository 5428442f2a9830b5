/*
 * Small components that each adjust their own object, or one they refer to, to the screen, the
 * camera or the characters' size. They work alone, once per frame; several remember the last value
 * they applied and write only when it changes.
 */
#include "game/menus/scene_scripts/layout_scalers.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_rect.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"

namespace brambleton {
namespace {

constexpr float Aspect5By4 = 1.25f;
constexpr float Aspect16By9Above5By4 = 16.0f / 9 - 1.25f;

}  // namespace

REGISTER_COMPONENT(SafeAreaScaler);
REGISTER_COMPONENT(AspectRatioScaler);
REGISTER_COMPONENT(ContentScaler);
REGISTER_COMPONENT(AutoCenterComputerScreen);
REGISTER_COMPONENT(FixedDepthFollow);
REGISTER_COMPONENT(PreserveRelativeScale);
REGISTER_COMPONENT(RescaleFeetPhysicsSensor);

void SafeAreaScaler::OnLateUpdate() {
    const float ratio = GameSettings::GetInstance().safeAreaScaleRatio;
    // The remembered ratio starts at 1, so a ratio of 1 leaves the scene's own scale untouched.
    if (ratio == currentSafeAreaRatio) return;
    currentSafeAreaRatio = ratio;
    GetObject().SetLocalScale(Vec3(ratio));
}

void AspectRatioScaler::Describe(Fields& fields) {
    fields.Optional("scale_5_4", scale_5_4);
    fields.Optional("scale_16_9", scale_16_9);
}

float AspectRatioScaler::ScaleFor(float aspect) const {
    // Capped above but not below. With the default scales, 5:4 gives 0.75, 16:10 about 0.92, 16:9
    // and wider 1, and a square screen about 0.63.
    const float t = std::min((aspect - Aspect5By4) / Aspect16By9Above5By4, 1.0f);
    return scale_5_4 + (scale_16_9 - scale_5_4) * t;
}

void AspectRatioScaler::OnUpdate() {
    GetObject().SetLocalScale(Vec3(ScaleFor(Screen::Aspect())));
}

void ContentScaler::Describe(Fields& fields) {
    fields.Required("contentRect", contentRect);
}

void ContentScaler::OnLateUpdate() {
    const float contentWidth = contentRect->Width();
    // Rounded up to whole units, so that tiny changes in the content's width don't cause a
    // rescale.
    const int width = static_cast<int>(std::ceil(contentWidth));
    if (width == lastWidth) return;
    lastWidth = width;
    const UiRect* own = Find<UiRect>();
    if (!own || contentWidth <= 0) return;
    // Content 400 wide in a rectangle of 300 gets 0.75; content 200 wide would get 1.5 and is held
    // at 1.
    contentRect->GetObject().SetLocalScale(Vec3(std::min(own->Width() / contentWidth, 1.0f)));
}

void AutoCenterComputerScreen::Describe(Fields& fields) {
    fields.Optional("offset", offset);
    fields.Optional("ApplyAspectRatioScaling", ApplyAspectRatioScaling);
    fields.Optional("MaxAspectRatio", MaxAspectRatio);
    fields.Optional("ReferenceScale", ReferenceScale);
}

void AutoCenterComputerScreen::OnStart() {
    // Without a page the book stays null and OnUpdate does nothing.
    if (const InventoryPage* page = Find<InventoryPage>()) book = page->inventoryBook;
}

void AutoCenterComputerScreen::OnUpdate() {
    if (!book || !book->UiCamera) return;
    const Camera& camera = *book->UiCamera;
    Object& screen = GetObject();
    const Vec3 position = screen.Position();
    screen.SetPosition(Vec3(camera.GetObject().Position().x + offset, position.y, position.z));
    if (!ApplyAspectRatioScaling) return;
    // The width grows with the aspect up to MaxAspectRatio, where it equals ReferenceScale.x. With
    // the defaults, 4:3 gives 2.238 / 1.778 * 1.333, about 1.68.
    const float width = ReferenceScale.x / MaxAspectRatio * std::min(camera.Aspect(), MaxAspectRatio);
    screen.SetLocalScale(Vec3(width, ReferenceScale.y, 1));
}

void FixedDepthFollow::Describe(Fields& fields) {
    fields.Optional("Depth", Depth);
}

void FixedDepthFollow::OnUpdate() {
    Object& object = GetObject();
    const Object* parent = object.Parent();
    // Without a parent it keeps its own x and y, and only the depth is held.
    const Vec3 from = parent ? parent->Position() : object.Position();
    object.SetPosition(Vec3(from.x, from.y, Depth));
}

void PreserveRelativeScale::Describe(Fields& fields) {
    fields.Optional("relativeScale", relativeScale);
}

void PreserveRelativeScale::OnLateUpdate() {
    // Dividing cancels the characters' scale: at 0.5 a relativeScale of 1 becomes 2.
    const float scale = relativeScale / Modifiers::GetInstance().CharacterRelativeScale();
    if (scale == lastScale) return;
    lastScale = scale;
    const Vec3 current = GetObject().LocalScale();
    // Keeps the sign of x, so a mirrored object stays mirrored.
    GetObject().SetLocalScale(Vec3(current.x < 0 ? -scale : scale, scale, current.z));
}

void RescaleFeetPhysicsSensor::Describe(Fields& fields) {
    fields.Required("boxCollider", boxCollider);
    fields.Optional("minYSize", minYSize);
}

// Sized from the world scale alone, so that a second shrink gives the same height as the first and nothing flips
// between frames.
void RescaleFeetPhysicsSensor::OnLateUpdate() {
    BoxCollider& box = *boxCollider;
    if (!box.IsEnabled()) return;
    const Vec2 size = box.Size();
    const float verticalScale = std::abs(box.GetObject().WorldScale().y);
    if (Modifiers::GetInstance().CharacterRelativeScale() < 1) {
        // With a minimum of 0.1 and a world scale of 0.5, a height of 0.1 measures only 0.05 and
        // becomes 0.201. That measures 0.1005, just over the minimum, so the next frame leaves it
        // alone. The test for 0 also prevents a division by zero.
        if (verticalScale > 0 && minYSize > size.y * verticalScale)
            box.SetSize({size.x, minYSize / verticalScale + 0.001f});
    } else if (size.y != minYSize) {
        // Brings the height back once the characters are no longer shrunk.
        box.SetSize({size.x, minYSize});
    }
}

}  // namespace brambleton
