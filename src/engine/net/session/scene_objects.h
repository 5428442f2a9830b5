#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "engine/scene/objects/object.h"

namespace brambleton {

class NetObject;

/// The networked objects that scene files hold. Every peer gives each the same key, from the scene's name and the
/// object's path. Where there is a lobby they sleep, inactive and not yet created, until the host has spawned them.
class SceneObjects {
public:
    /// Before any hook of the new scene.
    static void Prepare();

    /// On the host: those that are not spawned yet.
    static void SpawnAll();

    /// On a client; empty if no object with that key awaits its spawn.
    static Ref<Object> Wake(uint32_t key);

    /// For a scene that is only looked at, with no session to spawn its objects: they all wake as they are.
    static void WakeAll();

private:
    static void Mark(Object& object, bool sleep, std::set<uint32_t>& takenKeys);
    static void Wake(NetObject& object);
    static std::vector<Ref<NetObject>> Waiting();
};

}  // namespace brambleton
