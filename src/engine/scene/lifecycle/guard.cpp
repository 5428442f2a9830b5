/*
 * Turns a caught exception into one line of the error log, which says where the culprit sits if it
 * is a component or an object.
 */
#include "engine/scene/lifecycle/guard.h"

#include "engine/scene/objects/component.h"
#include "engine/system/log.h"

namespace brambleton {

void LogFailure(const Tracked* culprit, std::string_view activity, const std::exception& failure) {
    // Stays empty for null and for other kinds of `Tracked`: "Creating failed: ...".
    std::string place;
    if (const auto* component = dynamic_cast<const Component*>(culprit)) {
        place = fmt::format(" of {} on \"{}\"", component->Type().Name(), component->GetObject().Path());
    } else if (const auto* object = dynamic_cast<const Object*>(culprit)) {
        place = fmt::format(" of \"{}\"", object->Path());
    }
    Log::Error("{}{} failed: {}", activity, place, failure.what());
}

}  // namespace brambleton
