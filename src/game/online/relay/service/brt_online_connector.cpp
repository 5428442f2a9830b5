/*
 * Creates the game service client along with the connector, hands it out through static calls and
 * steps the HTTP client each frame.
 */
#include "game/online/relay/service/brt_online_connector.h"

#include "engine/assets/fields.h"
#include "engine/system/log.h"
#include "game/online/http/http_client.h"
#include "game/online/relay/service/service.h"

namespace brambleton {

REGISTER_COMPONENT(BRTOnlineConnector);

BRTServices::Service& BRTOnlineConnector::Service() {
    return *SharedService();
}

// A holder of this pointer keeps the client alive even after the connector is gone; the reference
// from `Service` does not.
std::shared_ptr<BRTServices::Service> BRTOnlineConnector::SharedService() {
    if (!mInstance) throw std::logic_error("The game service was asked for before its connector exists");
    return mInstance->mHttpService;
}

void BRTOnlineConnector::Cleanup() {
    if (mInstance && mInstance->mHttpService) mInstance->mHttpService->Cleanup();
}

void BRTOnlineConnector::Describe(Fields&) {}

void BRTOnlineConnector::OnCreate() {
    mInstance = this;
    mHttpService = std::make_shared<BRTServices::Service>();
    GetObject().KeepAcrossScenes();
}

void BRTOnlineConnector::OnUpdate() {
    HttpClient::Instance().Step();
}

void BRTOnlineConnector::OnDestroy() {
    Log::Info("BRTOnlineConnector OnDestroy");
    Cleanup();
    // A newer connector may have taken over `mInstance`, and clearing it then would cut callers
    // off from that one.
    if (mInstance == this) mInstance = nullptr;
}

}  // namespace brambleton
