/*
 * Gives the service tests a loopback HTTP server and a way to run a service routine to its end and
 * see how it went. Start wraps the routine in Capture, which turns exceptions into fields of a
 * shared Outcome, and hands it to the connector; Run does the same and then waits for the outcome
 * to be done. UseService must be called before a routine that is to reach a test server.
 */
#include "service_test_support.h"

#include "engine/scene/frame/time.h"
#include "engine/scene/objects/object.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/relay/messages/service-error.pb.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/error_message_exception.h"
#include "game/online/relay/service/service.h"

namespace brambleton {
namespace {

// Both parameters are taken by value, so the coroutine keeps the routine and the outcome alive
// after Start has returned.
Routine Capture(Routine routine, std::shared_ptr<Outcome> outcome) {
    try {
        co_await std::move(routine);
    } catch (const ErrorMessageException& failure) {
        outcome->serviceError = failure.ErrorMessage().errorcode();
        outcome->failure = failure.what();
    } catch (const std::exception& failure) {
        outcome->failure = failure.what();
        // An empty text means success to the tests, so an exception without a message is given
        // one.
        if (outcome->failure.empty()) outcome->failure = "failed";
    }
    outcome->done = true;
    outcome->endedAt = Time::ExactNow();
}

}  // namespace

TestHttpServer::TestHttpServer(const std::string& host) : host(host) {
    // One request a connection, so that stopping need not wait for an idle one.
    server.set_keep_alive_max_count(1);
    port = server.bind_to_any_port(host);
    // The port is bound and stored before the thread starts, and the constructor returns only once
    // the server runs, so Port and stop can be used straight away.
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpServer::~TestHttpServer() {
    server.stop();
    thread.join();
}

void ServiceTest::SetUp() {
    // The matchmaker asks the service for this device's public address once it is ready; these tests count and
    // answer only their own requests.
    GameSettings::GetInstance().ExternalIp = "192.0.2.1";
    StartIn("Empty");
    connector = Object::Create("Online Connector")->Add<BRTOnlineConnector>().Get();
}

std::shared_ptr<Outcome> ServiceTest::Start(Routine routine) {
    auto outcome = std::make_shared<Outcome>();
    BRTOnlineConnector::Instance()->StartRoutine(Capture(std::move(routine), outcome));
    return outcome;
}

Outcome ServiceTest::Run(Routine routine, double realSeconds) {
    std::shared_ptr<Outcome> outcome = Start(std::move(routine));
    // The limit is in real seconds, not game time. The caller gets a copy, so a routine that ends
    // later no longer changes it.
    if (!WaitForBackground([&] { return outcome->done; }, realSeconds)) outcome->failure = "never ended";
    return *outcome;
}

void ServiceTest::UseService(int port, const std::string& address) {
    ServiceSettings& settings = BRTOnlineConnector::Service().Settings();
    settings.useSSL = false;
    settings.connectionPort = port;
    auto region = std::make_shared<AvailableRegion>();
    region->id = "test";
    region->name = "Test";
    region->queryAddress = address;
    GameSettings::GetInstance().SelectedRegion = region;
}

}  // namespace brambleton
