/*
 * Starts a fetch of the region list when R goes down, provided a connector exists, and throws the
 * answer away.
 */
#include "game/online/relay/service/service_tests.h"

#include "engine/assets/fields.h"
#include "engine/input/keyboard.h"
#include "engine/system/log.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/region_records.h"
#include "game/online/relay/service/service.h"

namespace brambleton {

REGISTER_COMPONENT(ServiceTests);

namespace {

// Catches whatever the fetch throws, including a failure of the fallback source, so that no
// exception leaves a routine that nobody awaits.
Routine FetchAndForget() {
    try {
        co_await BRTOnlineConnector::Service().GetAvailableRegions(std::make_shared<AvailableRegionsResponse>());
    } catch (const std::exception& failure) {
        Log::Info("The region list could not be fetched: {}", failure.what());
    }
}

}  // namespace

void ServiceTests::Describe(Fields&) {}

void ServiceTests::OnUpdate() {
    if (Keyboard::WentDown(KeyCode::R) && BRTOnlineConnector::Instance()) StartRoutine(FetchAndForget());
}

}  // namespace brambleton
