#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/objects/ref.h"
#include "game/input/input_event.h"
#include "game/input/input_receiver.h"

namespace brambleton {

/// Keeps every input event that reaches it.
class EventRecorder : public Tracked, public InputReceiver {
public:
    void ReceiveEvent(InputEvent& event) override;

    /// What has come since the last call, as "+Jump" for a press, "Jump" while held and "-Jump" for a release.
    /// Events without news are left out.
    std::string Take();

    /// The last one for that key since `Take`; throws if there is none.
    const InputEvent& Last(InputKey key) const;

    std::function<void(InputEvent&)> reaction;

private:
    std::vector<InputEvent> events;
};

}  // namespace brambleton
