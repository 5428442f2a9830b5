#pragma once

#include <deque>
#include <functional>

#include "engine/scene/objects/component.h"
#include "game/online/backend/requests/bcgs_request.h"

namespace brambleton {

/// Sends the request layer's events that can wait, one at a time and at least `delayForTimeUncriticalCalls` of game
/// time apart, and only while the request bridge is signed in and idle.
class BCGSController : public Component {
public:
    /// Dropped, never to be sent, unless the bridge is signed in now.
    void SendRequestToQueue(LogEventRequest request, std::function<void(const LogEventResponse&)> callback);
    size_t Queued() const { return callQueue.size(); }

private:
    void OnStart() override;
    void OnUpdate() override;

    std::deque<std::function<void()>> callQueue;
    float nextCallTime = 0;
    float delayForTimeUncriticalCalls = 0.15f;  ///< Seconds.
};

}  // namespace brambleton
