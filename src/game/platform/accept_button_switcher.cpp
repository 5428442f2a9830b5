/*
 * Chooses the accept button's picture once, at the start, from the main player's input device.
 */
#include "game/platform/accept_button_switcher.h"

#include "engine/render/sprite.h"
#include "game/input/glyphs/multi_controller_ui_manager.h"
#include "game/input/touch/touch_manager.h"

namespace brambleton {
namespace {

constexpr Vec3 PadGlyphScale{2.5f, 2.5f, 1};

}  // namespace

REGISTER_COMPONENT(AcceptButtonSwitcher);

void AcceptButtonSwitcher::OnStart() {
    const MultiControllerUIManager& glyphs = MultiControllerUIManager::Instance();
    GlyphSet set = TouchManager::MainPlayerUsesTouch() ? GlyphSet::Mobile : GlyphSet::KeyboardAndMouse;
    // A gamepad overrides the touch or keyboard choice and enlarges the object. Any pad type other
    // than DualShock4 gets the Xbox picture.
    if (TouchManager::IsMainControllerGamepad()) {
        GetObject().SetLocalScale(PadGlyphScale);
        set = glyphs.CurrentControllerTypeRegular() == GlyphSet::DualShock4 ? GlyphSet::DualShock4 : GlyphSet::Xbox;
    }
    Find<Sprite>()->image = glyphs.AcceptImage(set);
}

}  // namespace brambleton
