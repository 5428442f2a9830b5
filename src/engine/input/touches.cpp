/*
 * Follows fingers from landing to lifting and gives each landing an id of its own. `contacts`
 * holds the fingers that are down by the latest event, while `touches` holds what frames see and
 * keeps a lifted finger until its release has been shown. Events pass through `Land` and `Move`,
 * which also let one finger drive the mouse, and `Advance` steps the touches once a frame.
 */
#include "engine/input/touches.h"

#include <SDL_events.h>

#include "engine/input/mouse.h"
#include "engine/render/screen.h"

namespace brambleton {
namespace {

// The finger number under which `HandleMouse` passes the mouse through the same path as real
// fingers.
constexpr int64_t MouseFinger = INT64_MIN;

/// A finger that is on the glass at this moment.
struct Contact {
    // SDL's number, which may come again for a later finger; `touchId` is what tells the two
    // landings apart.
    int64_t finger;
    int touchId;
    // Settled at landing: a second finger does not take over the pointer when the first one lifts.
    bool leadsMouse;
};

std::vector<Touch> touches;
std::vector<Contact> contacts;
int lastId = 0;

// The pointer holds only until `touches` next grows or shrinks.
Touch* FindTouch(int id) {
    auto found = std::ranges::find(touches, id, &Touch::id);
    return found == touches.end() ? nullptr : &*found;
}

Vec2 PositionOf(const SDL_TouchFingerEvent& finger) {
    // SDL gives fractions of the window with y down. On a screen of 1920 by 1080, (0.25, 0.25)
    // becomes (480, 810).
    return Vec2(finger.x, 1 - finger.y) * Vec2(Screen::Size());
}

/// A laptop's touch pad reports fingers too, but they point at nothing on the screen.
bool IsOnScreen(const SDL_TouchFingerEvent& finger) {
    if (Screen::IsHeadless()) return true;
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(finger.touchId);
    return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

void Touches::Forget() {
    touches.clear();
    contacts.clear();
    lastId = 0;
    mouseActsAsFinger = false;
}

std::span<const Touch> Touches::All() {
    return touches;
}

const Touch* Touches::Find(int id) {
    return FindTouch(id);
}

void Touches::Handle(const SDL_Event& event) {
    const bool isFinger = event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP;
    if (!isFinger || !IsOnScreen(event.tfinger)) return;
    if (event.type == SDL_FINGERDOWN) {
        Land(event.tfinger.fingerId, PositionOf(event.tfinger));
    } else {
        Move(event.tfinger.fingerId, PositionOf(event.tfinger), event.type == SDL_FINGERMOTION);
    }
}

void Touches::HandleMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        // Does nothing while the button is up, since there is no contact for `Move` to find.
        Move(MouseFinger, Screen::FromWindowPoint(Vec2(event.motion.x, event.motion.y)), true);
    } else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        Land(MouseFinger, Screen::FromWindowPoint(Vec2(event.button.x, event.button.y)));
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
        Move(MouseFinger, Screen::FromWindowPoint(Vec2(event.button.x, event.button.y)), false);
    }
}

void Touches::Land(int64_t finger, Vec2 position) {
    Move(finger, position, false);  // In case its lifting was never reported.
    // Must be asked before the new contact is added, or no finger would ever lead.
    const bool leadsMouse = contacts.empty();
    contacts.push_back({finger, ++lastId, leadsMouse});
    touches.push_back({lastId, position, position});
    Move(finger, position, true);
}

void Touches::Move(int64_t finger, Vec2 position, bool stillDown) {
    auto contact = std::ranges::find(contacts, finger, &Contact::finger);
    if (contact == contacts.end()) return;
    // Counts on the touch outliving its contact: `Advance` drops only touches that went up, and
    // reporting that also ends the contact below.
    Touch& touch = *FindTouch(contact->touchId);
    touch.position = position;
    touch.contact.Report(stillDown);
    if (contact->leadsMouse) Mouse::FollowFinger(position, stillDown);
    // Comes last because the contact is read up to here. The touch itself stays for the frames to
    // see it lift.
    if (!stillDown) contacts.erase(contact);
}

void Touches::Advance() {
    // Drops the touches whose lifting the last frame has shown. Done after advancing, this would
    // remove a touch before anyone saw it go up.
    std::erase_if(touches, [](const Touch& touch) { return touch.contact.WentUp(); });
    for (Touch& touch : touches) touch.contact.Advance();
}

}  // namespace brambleton
