/*
 * Compares the clock with the date once, on creation; an object switched off here isn't switched
 * on again when the date passes.
 */
#include "game/platform/filters/timegate_object.h"

#include <fmt/chrono.h>

namespace brambleton {

REGISTER_COMPONENT(TimegateObject);

void TimegateObject::Describe(Fields& fields) {
    fields.Optional("enableAfterEpochTimeInSeconds", enableAfterEpochTimeInSeconds);
}

void TimegateObject::OnCreate() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Time::WallClock());
    // One hour east of UTC the offset is 3600, so 1000 becomes 4600.
    const auto localSeconds = static_cast<double>(now + fmt::localtime(now).tm_gmtoff);
    if (localSeconds < enableAfterEpochTimeInSeconds) GetObject().SetActive(false);
}

}  // namespace brambleton
