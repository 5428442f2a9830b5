/*
 * Decides which controller's glyphs the prompts show. A timer runs each frame, and when it passes
 * the delay two cycles, one for ordinary prompts and one for join prompts, each step to their next
 * glyph set. The sets on offer are gathered afresh from `GameState` at every step, so a controller
 * that comes or goes is noticed at the next switch. `GetControllerType` maps a controller to its
 * set, both for these queries and for buttons forced to one player.
 */
#include "game/input/glyphs/multi_controller_ui_manager.h"

#include "engine/assets/template.h"
#include "engine/input/input_device.h"
#include "engine/scene/scene.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/input/keyboard_input.h"
#include "game/input/touch/touch_manager.h"

namespace brambleton {
namespace {

constexpr GlyphSet PadSets[] = {GlyphSet::Xbox, GlyphSet::DualShock4, GlyphSet::Switch, GlyphSet::SingleJoyconL,
                                GlyphSet::SingleJoyconR};

/// What join prompts suggest while no pad is free.
constexpr GlyphSet hypotheticalControllersForPlatform[] = {GlyphSet::Xbox, GlyphSet::DualShock4};

bool IsPresentAs(const Controller* controller, GlyphSet set) {
    const auto* fed = dynamic_cast<const DeviceController*>(controller);
    if (!fed || fed->IsTouchInputDevice() || MultiControllerUIManager::GetControllerType(fed) != set) return false;
    // A controller without a device still counts as present, while one whose device is detached
    // does not.
    return !fed->GetInputDevice() || fed->GetInputDevice()->IsAttached();
}

template <class Test>
bool AnyOfSet(GlyphSet set, Test test) {
    const GameState& state = GameState::GetInstance();
    if (set == GlyphSet::KeyboardAndMouse || set == GlyphSet::KeyboardAndMouseAlt) {
        // Both keyboard sets stand for the one keyboard, which is looked up as `KeyboardAndMouse`.
        // While the main player uses touch, a keyboard maps to `Mobile` instead, so neither set is
        // present, unless the debug override says otherwise.
        return IsPresentAs(state.Keyboard, GlyphSet::KeyboardAndMouse) && test(*state.Keyboard);
    }
    return std::ranges::any_of(state.Controllers, [&](const Ref<Controller>& controller) {
        return IsPresentAs(controller, set) && test(*controller);
    });
}

}  // namespace

REGISTER_COMPONENT(MultiControllerUIManager);

void MultiControllerUIManager::Describe(Fields& fields) {
    fields.Optional("switchDelaySeconds", switchDelaySeconds);
    fields.Optional("fadeDuration", fadeDuration);
    fields.Required("KeyboardKeySprite", KeyboardKeySprite);
    fields.Required("KeyboardSpacebarSprite", KeyboardSpacebarSprite);
    fields.Required("KeyboardAltSprite", KeyboardAltSprite);
    fields.Required("KeyboardReturnSprite", KeyboardReturnSprite);
    fields.Required("KeyboardShiftSprite", KeyboardShiftSprite);
    fields.Required("MouseLeftButton", MouseLeftButton);
    fields.Required("MouseRightButton", MouseRightButton);
    fields.Repeated("pad", pads);
}

void MultiControllerUIManager::PadArt::Describe(Fields& fields) {
    fields.Required("sets", sets);
    fields.Required("buttons", buttons);
    fields.Optional("stick", stick);
}

MultiControllerUIManager& MultiControllerUIManager::Instance() {
    // Relies on `OnCreate` having set `instance` by the time the template is instantiated, since
    // the reference is taken right after.
    if (!instance) Template<>("input/glyph_manager").Instantiate();
    return *instance;
}

void MultiControllerUIManager::OnCreate() {
    // A second manager destroys its own object and leaves the first in charge.
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
}

void MultiControllerUIManager::OnUpdate() {
    if (switchTimer > switchDelaySeconds) {
        // The remainder is kept so that late frames do not stretch the rhythm: with a delay of 1,
        // a timer at 1.3 goes on from 0.3. A long stall still moves each cycle by a single step,
        // as 3.3 also becomes 0.3.
        switchTimer = std::fmod(switchTimer, switchDelaySeconds);
        currentControllerTypeRegular = GetNextControllerType(currentControllerTypeRegular, false);
        currentControllerTypeJoinIndicator = GetNextControllerType(currentControllerTypeJoinIndicator, true);
    }
    switchTimer += Time::UnscaledDelta();
}

GlyphSet MultiControllerUIManager::GetControllerType(const Controller* controller) {
    // The debug override comes before everything else, even a null controller or a touch screen.
    if (GameState::DebugMode && GameSettings::GetInstance().forcedControllerVisual) {
        return GameSettings::GetInstance().forcedControllerType;
    }
    if (!controller) return GlyphSet::KeyboardAndMouse;
    // Tested before the device cast below, which would give pad glyphs to a keyboard that is a
    // `DeviceController`.
    if (controller->IsKeyboard()) return DefaultPlatformController();
    if (controller->IsTouchInputDevice()) return GlyphSet::Mobile;

    if (const auto* fed = dynamic_cast<const DeviceController*>(controller)) {
        const InputDevice* device = fed->GetInputDevice();
        // A controller without a device, or with a device of another style, gets the Xbox glyphs.
        return device && device->GetStyle() == InputDevice::Style::PlayStation ? GlyphSet::DualShock4 : GlyphSet::Xbox;
    }

    using enum brambleton::ControllerType;
    switch (controller->GetControllerType()) {
        case SWITCH_LEFT: return GlyphSet::SingleJoyconL;
        case SWITCH_RIGHT: return GlyphSet::SingleJoyconR;
        case SWITCH_DUAL:
        case SWITCH_FULL:
        case SWITCH_HANDHELD: return GlyphSet::Switch;
        default: return GlyphSet::KeyboardAndMouse;
    }
}

bool MultiControllerUIManager::PlatformHasKeyboard() {
    return !TouchManager::MainPlayerUsesTouch();
}

GlyphSet MultiControllerUIManager::DefaultPlatformController() {
    return PlatformHasKeyboard() ? GlyphSet::KeyboardAndMouse : GlyphSet::Mobile;
}

bool MultiControllerUIManager::ControllerOfTypeFree(GlyphSet set) {
    // A control mask of zero is what counts as free.
    return AnyOfSet(set, [](const Controller& controller) { return controller.GetControlMask() == 0; });
}

bool MultiControllerUIManager::ControllerOfTypeConnected(bool inUse, GlyphSet set) {
    // With `inUse` false the mask is ignored, and being present is enough.
    return AnyOfSet(set, [&](const Controller& controller) { return !inUse || controller.GetControlMask() != 0; });
}

bool MultiControllerUIManager::KeyboardAlreadyAssigned() {
    return GameState::GetInstance().Keyboard->GetControlMask() != 0;
}

bool MultiControllerUIManager::ShouldShowAllConnectedControllers() {
    return Scene::Name() == "TreeHouseLobby";
}

std::vector<GlyphSet> MultiControllerUIManager::GetAllowedControllerTypes(bool isJoinIndicator) {
    std::vector<GlyphSet> allowed;
    for (GlyphSet set : PadSets) {
        // Join prompts offer the pads that nobody holds. Other prompts show those in use, or every
        // connected one where `ShouldShowAllConnectedControllers` says so.
        const bool present = isJoinIndicator ? ControllerOfTypeFree(set)
                                             : ControllerOfTypeConnected(!ShouldShowAllConnectedControllers(), set);
        if (present) allowed.push_back(set);
    }
    return allowed;
}

GlyphSet MultiControllerUIManager::GetNextControllerType(GlyphSet current, bool isJoinIndicator) {
    std::vector<GlyphSet> cycle = GetAllowedControllerTypes(isJoinIndicator);
    // Checked before the keyboard is added, so a free keyboard takes turns with the suggested pads
    // instead of standing alone.
    if (isJoinIndicator && cycle.empty()) {
        cycle.assign(std::begin(hypotheticalControllersForPlatform), std::end(hypotheticalControllersForPlatform));
    }

    // The keyboard takes its turn in join prompts while it is free, and in the others once it plays.
    if (PlatformHasKeyboard() && isJoinIndicator != KeyboardAlreadyAssigned()) {
        cycle.push_back(GlyphSet::KeyboardAndMouse);
    }
    // With Xbox and the keyboard in the cycle, Xbox at index 0 steps to 1, and the keyboard wraps
    // round, as (1 + 1) % 2 is 0. An empty cycle must be caught first, because the modulo would
    // divide by zero.
    return cycle.empty() ? DefaultPlatformController() : cycle[(IndexOf(cycle, current) + 1) % cycle.size()];
}

}  // namespace brambleton
