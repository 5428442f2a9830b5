#include "game/online/relay/service/service_settings.h"

#include "engine/system/files/preferences.h"

namespace brambleton {
namespace {

/// Where `./play --server` runs the region service, so that a game with no service set finds it.
constexpr int LocalRegionServicePort = 47741;

}  // namespace

ServiceSettings::ServiceSettings()
    : consumesJson(Preferences::GetInt("relayServiceJson", 0) != 0),
      endpointURL(Preferences::GetText("relayServiceEndpoint", "127.0.0.1")),
      connectionPort(Preferences::GetInt("relayServicePort", LocalRegionServicePort)),
      useSSL(Preferences::GetInt("relayServiceSsl", 0) != 0) {}

}  // namespace brambleton
