/*
 * Keeps one list of devices in order of attachment. `Detach` marks a device and releases its
 * controls but leaves it listed, so that `Advance` still carries the releases through.
 */
#include "engine/input/input_devices.h"

namespace brambleton {
namespace {

/// Detached devices stay, since their releases have yet to play out.
std::vector<Ref<InputDevice>> known;

}  // namespace

std::vector<Ref<InputDevice>> InputDevices::All() {
    std::vector<Ref<InputDevice>> attached = known;
    std::erase_if(attached, [](const Ref<InputDevice>& device) { return !device || !device->IsAttached(); });
    return attached;
}

void InputDevices::Attach(InputDevice& device) {
    if (device.attached) return;
    device.attached = true;
    // A returning device is taken out before it is added again, so it is listed once, at the end.
    std::erase_if(known, [&](const Ref<InputDevice>& other) { return !other || other.Get() == &device; });
    known.push_back(&device);
    Attached.Emit(device);
}

void InputDevices::Detach(InputDevice& device) {
    if (!device.attached) return;
    device.attached = false;
    device.ReleaseAll();
    Detached.Emit(device);
}

void InputDevices::Advance() {
    for (InputDevice* device : known) {
        if (device) device->Advance();
    }
}

}  // namespace brambleton
