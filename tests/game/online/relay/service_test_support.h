#pragma once

#include <httplib.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/scene/objects/component.h"
#include "engine/scene/routines/routine.h"
#include "support/playtest.h"

namespace brambleton {

class BRTOnlineConnector;

/// How a routine of the game service ended.
struct Outcome {
    bool done = false;
    std::string failure;              ///< Empty if it succeeded.
    std::optional<int> serviceError;  ///< The error code, if it failed with one of the service.
    double endedAt = 0;               ///< Game time.
};

/// An HTTP server in the test, on a free loopback port, for what the game fetches from outside: object storage, or
/// answers that our own server never gives.
class TestHttpServer {
public:
    explicit TestHttpServer(const std::string& host = "127.0.0.1");
    ~TestHttpServer();

    httplib::Server server;
    int Port() const { return port; }
    std::string Origin() const { return "http://" + host + ":" + std::to_string(port); }

private:
    std::string host;
    int port = 0;
    std::thread thread;
};

/// A game with a service connector, on the virtual clock.
class ServiceTest : public Playtest {
protected:
    void SetUp() override;

    /// Runs the routine on the connector until it ends, and tells how.
    static Outcome Run(Routine routine, double realSeconds = 30);
    /// Starts it on the connector and gives its outcome, which fills in when it ends.
    static std::shared_ptr<Outcome> Start(Routine routine);

    /// Points the service client at http on this port, and selects a region at this address.
    static void UseService(int port, const std::string& address = "127.0.0.1");

    BRTOnlineConnector* connector = nullptr;
};

}  // namespace brambleton
