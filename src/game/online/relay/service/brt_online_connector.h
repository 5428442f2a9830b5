#pragma once

#include <memory>

#include "engine/scene/objects/component.h"

namespace brambleton {

namespace BRTServices {
class Service;
}

/// Owns the game service client for the run. The scene "Init" holds one; the last made is the instance. It also
/// moves the game's HTTP transfers on each frame, so that the service's answers come in wherever its callers wait.
class BRTOnlineConnector : public Component {
public:
    /// Null until a connector exists.
    static BRTOnlineConnector* Instance() { return mInstance; }
    /// The client of the instance. Asking before a connector exists is the caller's fault, and throws.
    static BRTServices::Service& Service();
    static std::shared_ptr<BRTServices::Service> SharedService();
    static void Cleanup();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    static inline BRTOnlineConnector* mInstance = nullptr;
    std::shared_ptr<BRTServices::Service> mHttpService;
};

}  // namespace brambleton
