/*
 * Gives the networked objects of a freshly built scene their keys and, on a peer that is not host
 * but has a lobby, puts them to sleep. Later the host wakes and spawns all that wait, while a
 * client wakes them one by one by key. An object waits as long as it has a scene key but no net
 * id.
 */
#include "engine/net/session/scene_objects.h"

#include "engine/net/net_lobby.h"
#include "engine/net/net_object.h"
#include "engine/net/session/net_session.h"
#include "engine/scene/scene.h"

namespace brambleton {
namespace {

// Subscribes during static initialisation; the comma expression only supplies a value for the
// constant.
[[maybe_unused]] const bool listening =
    (Scene::Built.ConnectForever([](const auto&) { SceneObjects::Prepare(); }), true);

bool HoldsLobby(const Object* object) {
    return object->FindInChildren<NetLobby>(Inactive::Include);
}

}  // namespace

void SceneObjects::Prepare() {
    const std::vector<Ref<Object>> roots = Scene::Roots();
    const bool sleep = !Net::IsHost() && (NetLobby::Current() || std::ranges::any_of(roots, HoldsLobby));
    // Key 0 means "not from a scene", so it counts as taken from the start.
    std::set<uint32_t> takenKeys{0};
    for (Object* root : roots) Mark(*root, sleep, takenKeys);
}

void SceneObjects::Mark(Object& object, bool sleep, std::set<uint32_t>& takenKeys) {
    if (object.Find<NetComponent>() || object.Find<NetObject>()) {
        NetObject& netObject = NetObject::Of(object);
        netObject.sceneKey = Wire::Hash(Scene::Name() + ':' + object.Path());
        while (!takenKeys.insert(netObject.sceneKey).second) ++netObject.sceneKey;

        // What lies below a sleeper wakes with it. The lobby must be awake to start the session.
        if (sleep && object.IsActiveSelf() && !HoldsLobby(&object)) {
            netObject.asleep = true;
            object.SetActive(false);
            // `sleep` is this call's own copy, so only the children below are spared, not the
            // siblings.
            sleep = false;
        }
    }
    for (int index = 0; index < object.ChildCount(); ++index) Mark(object.Child(index), sleep, takenKeys);
}

std::vector<Ref<NetObject>> SceneObjects::Waiting() {
    std::vector<Ref<NetObject>> waiting = Scene::FindAll<NetObject>(Inactive::Include);
    std::erase_if(waiting, [](const NetObject* object) { return object->sceneKey == 0 || object->id != 0; });
    return waiting;
}

void SceneObjects::Wake(NetObject& object) {
    if (std::exchange(object.asleep, false)) object.GetObject().SetActive(true);
}

void SceneObjects::SpawnAll() {
    for (const Ref<NetObject>& object : Waiting()) {
        if (object) Wake(*object);
    }
    // All are awake before the first is spawned. The list is fetched again, and the host tested
    // each time, because hooks run by waking or spawning may change either.
    for (const Ref<NetObject>& object : Waiting()) {
        if (object && Net::IsHost()) NetSession::Host()->Replicator().Spawn(*object);
    }
}

void SceneObjects::WakeAll() {
    for (const Ref<NetObject>& object : Waiting()) {
        if (object) Wake(*object);
    }
}

Ref<Object> SceneObjects::Wake(uint32_t key) {
    for (NetObject* object : Waiting()) {
        if (object->sceneKey != key) continue;
        const Ref<Object> carrier = &object->GetObject();
        Wake(*object);
        return carrier;
    }
    return nullptr;
}

}  // namespace brambleton
