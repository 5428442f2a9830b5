/*
 * Hands out the handles by which a `Ref` tells whether its target still lives. Each tracked thing
 * takes a slot in one shared table, and a handle is alive while its serial equals the one stored
 * there. Expiring clears the serial and frees the slot for reuse.
 */
#include "engine/scene/objects/ref.h"

#include <fmt/format.h>

#include <vector>

#include "engine/scene/objects/live_count.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

struct Slots {
    std::vector<uint32_t> serials;
    std::vector<Tracked*> things;  ///< By slot, beside the serials.
    std::vector<uint32_t> vacant;
    uint32_t lastSerial = 0;
};

/// Never destroyed, because statics of any lifetime may be tracked.
Slots& GetSlots() {
    static Slots& slots = *new Slots;
    return slots;
}

}  // namespace

Tracked::Tracked() {
    Slots& slots = GetSlots();
    if (slots.vacant.empty()) {
        slots.vacant.push_back(static_cast<uint32_t>(slots.serials.size()));
        slots.serials.push_back(0);
        slots.things.push_back(nullptr);
        // Growing the vector may move it, and IsAlive reads through this pointer.
        Handle::liveSerials = slots.serials.data();
    }
    // A reused slot gets a new serial: after slot 3 passes from serial 7 to 12, old handles with 7
    // read as dead.
    handle = {slots.vacant.back(), ++slots.lastSerial};
    slots.vacant.pop_back();
    slots.serials[handle.slot] = handle.serial;
    slots.things[handle.slot] = this;
}

Tracked* Tracked::Find(Handle handle) {
    return handle.IsAlive() ? GetSlots().things[handle.slot] : nullptr;
}

void Tracked::Expire() {
    // The destructor calls this again after an early expiry; a second pass would list the slot as
    // vacant twice.
    if (!handle.IsAlive()) return;
    GetSlots().serials[handle.slot] = 0;
    GetSlots().vacant.push_back(handle.slot);
}

int LiveTrackedCount() {
    const Slots& slots = GetSlots();
    return static_cast<int>(slots.serials.size() - slots.vacant.size());
}

void EmptyRefError::Throw(const char* where) {
    // Keeps what lies between the last "= " and the closing bracket: "[T = brambleton::Object]" is
    // reported as "Object".
    std::string_view type = where;
    type.remove_prefix(type.rfind("= ") + 2);
    type.remove_suffix(1);
    throw EmptyRefError(fmt::format("Used an empty Ref<{}>", ReplaceAll(std::string(type), "brambleton::", "")));
}

}  // namespace brambleton
