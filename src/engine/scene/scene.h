#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/objects/object.h"
#include "engine/scene/signal.h"

namespace brambleton {

/// The one scene, together with the objects that are kept across scenes.
class Scene {
public:
    using LoadCallback = std::function<void(bool loaded)>;

    /// Empty while there is no scene.
    static const std::string& Name();

    /// Whether there is a file scenes/NAME.xml.
    static bool Exists(std::string_view name);

    /// Replaces the scene at the end of this frame. Requests are served in order.
    static void Load(std::string name, LoadCallback done = {});

    /// Replaces the scene at once; for use between frames, as it frees what has been destroyed before it builds. A
    /// file that is missing, malformed or names a missing template is logged and the old scene stays; a scene that
    /// fails as it is built, the old one having gone, is logged and the old one is built again.
    static bool LoadNow(const std::string& name);

    /// Destroys all but the kept objects, and leaves no scene.
    static void Unload();

    /// Destroys everything, the kept objects too.
    static void Shutdown();
    static bool IsShuttingDown();

    /// The new scene's objects exist and none of their hooks has run.
    static inline Signal<const std::vector<Ref<Object>>&> Built;

    /// The names before and after. It follows the new scene's create hooks and precedes `Loaded` and the start hooks.
    static inline Signal<const std::string&, const std::string&> Changed;
    static inline Signal<const std::string&> Loaded;
    static inline Signal<const std::string&> Unloaded;

    /// The top objects in order, without the kept ones.
    static std::vector<Ref<Object>> Roots();
    static std::vector<Ref<Object>> KeptRoots();

    /// By a path from the top, such as "Level/Goal"; inactive objects count.
    static Ref<Object> FindPath(std::string_view path);

    /// The first active object of that name, at any depth. This walks the whole scene.
    static Ref<Object> FindNamed(std::string_view name);

    /// Components of a class or interface, in order of creation.
    template <class T>
    static std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) {
        return TypeQuery::Cast<T>(SearchAll(TypeQuery::Of<T>(), inactive));
    }
    template <class T>
    static Ref<T> Find(Inactive inactive = Inactive::Skip) {
        std::vector<TypeQuery::Match> matches = SearchAll(TypeQuery::Of<T>(), inactive);
        return matches.empty() ? Ref<T>() : matches.front().As<T>();
    }

    /// How many objects there are, templates aside.
    static int ObjectCount();

private:
    friend class Frame;
    friend class Object;

    static std::vector<Object*>& RootList();
    static std::vector<TypeQuery::Match> SearchAll(TypeQuery& query, Inactive inactive);
    static void ServeLoadRequests();
    static void DestroyRoots(bool keptToo);
};

}  // namespace brambleton
