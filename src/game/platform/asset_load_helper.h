#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

class ContentNode;

/// The queue through which scenes, data and templates are loaded, one at a time. Asking starts nothing: callbacks run
/// in later frames, in the order of asking and at most one a frame. A failure is logged and still answered.
/// Main thread only.
class AssetLoadHelper : public Component {
public:
    enum class AsyncRequestType { LOAD_AND_CHANGE_SCENE, LOAD_DATA_ASSET, LOAD_AND_INSTANTIATE_OBJECT_ASSET };

    /// `path` comes from `ScenePathHelper`, or is the plain name of a scene.
    static void LoadScene(const std::string& path, std::function<void(bool loaded)> callback = {});

    /// The callback gets the top element of data/PATH.xml, or null.
    static void LoadDataAsset(const std::string& path, std::function<void(const ContentNode*)> callback = {});

    /// The callback gets a new copy of the template at the top of the scene, or null.
    static void LoadAndInstantiateObjectAsset(const std::string& path, std::function<void(Object*)> callback = {});

    /// A request has been started and not answered yet.
    static bool IsBusy() { return instance && instance->waitingForResponse; }

    /// Not busy, and with no request waiting either.
    static bool IsIdle() { return !IsBusy() && (!instance || instance->requests.empty()); }

private:
    struct AsyncRequest {
        AsyncRequestType requestType;
        std::string path;
        std::function<void()> start;  ///< Leads to one call of `Complete`, now or later.
    };

    struct AsyncResponse {
        bool status;
        std::function<void()> callback;
        int64_t frame;
    };

    static void Enqueue(AsyncRequest request);
    static void Complete(bool status, std::function<void()> callback);

    void OnUpdate() override;
    void ProcessAsyncRequests();
    void ProcessAsyncResponses();
    void StopWaiting();

    static inline Ref<AssetLoadHelper> instance;

    std::deque<AsyncRequest> requests;
    std::deque<AsyncResponse> responses;
    bool waitingForResponse = false;
    float waitTime = 0;  ///< Seconds for which the request in flight has held up others.
};

}  // namespace brambleton
