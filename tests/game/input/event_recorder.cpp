/*
 * Stores a copy of each event before the reaction can change it or throw, then gives the events
 * back as words or singly by key.
 */
#include "game/input/event_recorder.h"

#include "engine/system/text/enum_names.h"

namespace brambleton {

void EventRecorder::ReceiveEvent(InputEvent& event) {
    events.push_back(event);
    if (reaction) reaction(event);
}

std::string EventRecorder::Take() {
    std::vector<std::string> words;
    for (const InputEvent& event : std::exchange(events, {})) {
        const char* edge = event.IsPress() ? "+" : event.IsRelease() ? "-" : "";
        if (event.Valueb || event.Changed) words.push_back(edge + EnumName(event.Key));
    }
    return fmt::to_string(fmt::join(words, " "));
}

// The reference points into the list, so use it before the next event or Take.
const InputEvent& EventRecorder::Last(InputKey key) const {
    auto found = std::ranges::find(events.rbegin(), events.rend(), key, &InputEvent::Key);
    if (found == events.rend()) throw std::runtime_error("No event for " + EnumName(key));
    return *found;
}

}  // namespace brambleton
