/*
 * Gives the game state its keyboard and pairs input devices with controllers. Devices that are
 * present at the start and those attached later take the same path: back to their own controller,
 * else to one that has lost a device of the same name, else to a new one. Each new controller, and
 * the keyboard, also gets a cheat listener, which arrives in a later frame through the asset
 * queue.
 */
#include "engine/input/input_devices.h"
#include "engine/system/log.h"
#include "game/core/state/game_state.h"
#include "game/input/cheat_listener.h"
#include "game/input/keyboard_input.h"
#include "game/input/x360_controller.h"
#include "game/platform/asset_load_helper.h"
#include "game/platform/local_game_state_services.h"

namespace brambleton {
namespace {

// If the template can't be loaded, the controller works on without a listener and `then` isn't
// called.
void GiveCheatListener(Ref<Controller> controller, std::function<void()> then = {}) {
    AssetLoadHelper::LoadAndInstantiateObjectAsset("CheaterTemplate", [controller, then](Object* cheater) {
        if (!cheater) return;
        cheater->SetName("Cheater");
        cheater->SetParent(&controller->GetObject());
        controller->AddReceiver(cheater->Find<CheatListener>());
        if (then) then();
    });
}

/// The first controller whose device passes the test.
template <class Test>
DeviceController* FindHolder(const std::vector<Ref<Controller>>& controllers, Test test) {
    for (const Ref<Controller>& controller : controllers) {
        DeviceController* holder = controller.As<DeviceController>();
        // Controllers of another kind and those without a device are passed over, so the test gets
        // a real device.
        if (holder && holder->GetInputDevice() && test(*holder->GetInputDevice())) return holder;
    }
    return nullptr;
}

}  // namespace

void LocalGameStateServices::AddKeyboard(GameState& state) {
    state.Keyboard = Object::Create("Keyboard", &state.GetObject())->Add<KeyboardInput>();
    GiveCheatListener(state.Keyboard);
}

void LocalGameStateServices::WatchDevices(GameState& state) {
    for (const Ref<InputDevice>& device : InputDevices::All()) AttachDeviceToController(state, *device);
    InputDevices::Attached.Connect(state, [&state](InputDevice& device) { AttachDeviceToController(state, device); });
    InputDevices::Detached.Connect(state, [](InputDevice& device) { RemoveDeviceFromController(device); });
}

void LocalGameStateServices::AttachDeviceToController(GameState& state, InputDevice& device) {
    const auto isThisDevice = [&](const InputDevice& held) { return &held == &device; };
    // The held device must be detached: two pads of the same name that are both plugged in get a
    // controller each.
    const auto isMissingTwin = [&](const InputDevice& held) {
        return !held.IsAttached() && held.Name() == device.Name();
    };

    // Identity is tried before the name. Otherwise a returning device could be given to another
    // controller that misses a pad of the same name, while its own stood idle.
    if (DeviceController* own = FindHolder(state.Controllers, isThisDevice)) {
        Log::Info("Controller with input mask {} and device {} Re-Plugged in", own->GetControlMask(), device.Name());
        own->SetInputDevice(&device);
    } else if (DeviceController* vacant = FindHolder(state.Controllers, isMissingTwin)) {
        Log::Info(
            "Couldn't find matching existing device: {}. Assigning to controller missing device with input mask {}",
            device.Name(), vacant->GetControlMask());
        vacant->SetInputDevice(&device);
    } else {
        AddControllerFor(state, device);
    }
}

void LocalGameStateServices::AddControllerFor(GameState& state, InputDevice& device) {
    Ref<X360Controller> controller = Object::Create(device.Name(), &state.GetObject())->Add<X360Controller>();
    state.Controllers.push_back(controller);
    controller->SetInputDevice(&device);
    // Captures the controller and a copy of the name, since the callback runs after this method
    // has returned.
    GiveCheatListener(controller, [controller, name = device.Name()] {
        Log::Info("New device {} plugged in with input mask {}", name, controller->GetControlMask());
    });
}

// The controller keeps its detached device. `AttachDeviceToController` relies on that to find the
// controller again, by identity or by name.
void LocalGameStateServices::RemoveDeviceFromController(InputDevice& device) {
    Log::Info("{} Unplugged {}", device.Name(), device.IsAttached() ? "True" : "False");
}

}  // namespace brambleton
