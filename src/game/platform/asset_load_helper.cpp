/*
 * Queues load requests and works them off one at a time, from an object that outlives scene
 * changes. Each public method wraps its load in a `start` function and queues it; OnUpdate runs
 * it, Complete stores the outcome, and a later frame delivers it to the caller's callback. Even a
 * load that finishes at once is thus never answered within the call that asked for it.
 */
#include "game/platform/asset_load_helper.h"

#include "engine/assets/content_node.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/platform/scene_path_helper.h"

namespace brambleton {
namespace {

constexpr float MAX_WAIT_TIME = 5;  ///< Seconds.

}  // namespace

void AssetLoadHelper::LoadScene(const std::string& path, std::function<void(bool)> callback) {
    // Captures by value, since it runs frames later, when the caller's arguments are gone.
    auto start = [=] {
        Scene::Load(ScenePathHelper::GetSceneName(path), [=](bool loaded) {
            Complete(loaded, [=] {
                if (callback) callback(loaded);
            });
        });
    };
    Enqueue({AsyncRequestType::LOAD_AND_CHANGE_SCENE, path, start});
}

void AssetLoadHelper::LoadDataAsset(const std::string& path, std::function<void(const ContentNode*)> callback) {
    auto start = [=] {
        std::optional<ContentNode> data;
        Guard(nullptr, "Loading the data " + path, [&] { data = ContentNode::Load("data/" + path + ".xml"); });
        Complete(data.has_value(), [=] {
            // The callback gets null if the load failed. Otherwise the pointer leads into the
            // stored response, which is gone after delivery, so the caller must copy what it wants
            // to keep.
            if (callback) callback(data ? &*data : nullptr);
        });
    };
    Enqueue({AsyncRequestType::LOAD_DATA_ASSET, path, start});
}

void AssetLoadHelper::LoadAndInstantiateObjectAsset(const std::string& path, std::function<void(Object*)> callback) {
    auto start = [=] {
        const bool loaded = Guard(nullptr, "Loading the template " + path, [&] { Templates::Get(path); });
        // Copied only on delivery, so that the caller can set it up before its first update.
        Complete(loaded, [=] {
            const Ref<Object> copy = loaded ? Template<>(path).Instantiate() : nullptr;
            if (callback) callback(copy);
        });
    };
    Enqueue({AsyncRequestType::LOAD_AND_INSTANTIATE_OBJECT_ASSET, path, start});
}

void AssetLoadHelper::Enqueue(AsyncRequest request) {
    if (!instance) {
        instance = Object::Create("Asset Loader")->Add<AssetLoadHelper>();
        // Without this a scene change would take the queue with it, along with the answer to the
        // very request that caused the change.
        instance->GetObject().KeepAcrossScenes();
    }
    instance->requests.push_back(std::move(request));
}

void AssetLoadHelper::Complete(bool status, std::function<void()> callback) {
    // The frame is noted so that delivery can wait for a later one.
    if (instance) instance->responses.push_back({status, std::move(callback), Time::FrameCount()});
}

void AssetLoadHelper::OnUpdate() {
    // Requests go before responses, so the next load starts the frame after an answer. One that
    // starts and finishes in frame 10 is answered in 11, and its successor starts in 12.
    ProcessAsyncRequests();
    ProcessAsyncResponses();
}

void AssetLoadHelper::ProcessAsyncRequests() {
    // The wait is timed only while another request is queued behind the current one.
    if (requests.empty()) return;
    if (waitTime > MAX_WAIT_TIME) {
        const char* status = responses.empty() ? "None" : responses.back().status ? "Succeeded" : "Failed";
        Log::Error("[AssetLoadHelper][ProcessAsyncRequests] Request has timed out: '{}'.", status);
        StopWaiting();
    }
    if (waitingForResponse) {
        waitTime += Time::Delta();
        return;
    }

    // Taken off the queue before it runs, so the queue is free to change meanwhile.
    const AsyncRequest request = std::move(requests.front());
    requests.pop_front();
    Log::Debug("[AssetLoadHelper][ProcessAsyncRequests] Request type: '{}'. Request path: '{}'.",
               EnumName(request.requestType), request.path);
    request.start();
    // Can be set after the start even if the load has already finished, because only the delivery
    // clears it.
    waitingForResponse = true;
    Log::Debug("[AssetLoadHelper][ProcessAsyncRequests] Waiting for response...");
}

void AssetLoadHelper::ProcessAsyncResponses() {
    if (responses.empty() || responses.front().frame == Time::FrameCount()) return;

    const AsyncResponse response = std::move(responses.front());
    responses.pop_front();
    Log::Debug("[AssetLoadHelper][ProcessAsyncResponses] Response status: '{}'.", response.status ? "True" : "False");
    Guard(this, "Answering a load request", response.callback);
    StopWaiting();
    Log::Debug("[AssetLoadHelper][ProcessAsyncResponses][ANONYMOUS_CALLBACK] Finished responding to request.");
}

void AssetLoadHelper::StopWaiting() {
    waitingForResponse = false;
    waitTime = 0;
}

}  // namespace brambleton
