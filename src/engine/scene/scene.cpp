/*
 * Keeps the current scene's name and the list of top objects, and replaces, empties or searches
 * them. Loads are queued and served together, and both they and shutdown tear the old objects down
 * in repeated rounds, because destroy hooks can create new ones. A load reads and checks its file
 * while the old scene still stands, then unloads, builds, and sends its signals around the
 * lifecycle refresh. Searches walk the object trees from the top, or go through the instances of
 * each component type.
 */
#include "engine/scene/scene.h"

#include <optional>

#include "engine/assets/assets.h"
#include "engine/assets/object_loader.h"
#include "engine/scene/lifecycle/lifecycle.h"
#include "engine/scene/objects/component.h"
#include "engine/system/scope_exit.h"

namespace brambleton {
namespace {

struct LoadRequest {
    std::string name;
    Scene::LoadCallback done;
};

std::string currentName;
std::vector<LoadRequest> requests;
bool shuttingDown = false;

std::string FileOf(std::string_view name) {
    return "scenes/" + std::string(name) + ".xml";
}

template <class Predicate>
void CollectActive(Object& object, Predicate matches, std::vector<Ref<Object>>& found) {
    // An inactive object hides its whole branch. Otherwise a parent is listed before its children,
    // and these in their order.
    if (!object.IsActive()) return;
    if (matches(object)) found.emplace_back(&object);
    for (int i = 0; i < object.ChildCount(); ++i) CollectActive(object.Child(i), matches, found);
}

template <class Predicate>
std::vector<Ref<Object>> AllActive(const std::vector<Object*>& roots, Predicate matches) {
    std::vector<Ref<Object>> found;
    for (Object* root : roots) CollectActive(*root, matches, found);
    return found;
}

Ref<Object> FirstOf(const std::vector<Ref<Object>>& objects) {
    return objects.empty() ? nullptr : objects.front();
}

int CountTree(const Object& object) {
    int count = 1;
    for (int i = 0; i < object.ChildCount(); ++i) count += CountTree(object.Child(i));
    return count;
}

}  // namespace

const std::string& Scene::Name() {
    return currentName;
}

bool Scene::Exists(std::string_view name) {
    return Assets::Find(FileOf(name)).has_value();
}

void Scene::Load(std::string name, LoadCallback done) {
    requests.push_back({std::move(name), std::move(done)});
}

void Scene::ServeLoadRequests() {
    // The list is taken out first, so a `Load` called from a hook or callback joins a fresh list
    // and waits for the next serving.
    for (const LoadRequest& request : std::exchange(requests, {})) {
        bool loaded = LoadNow(request.name);
        if (request.done) Guard(nullptr, "Finishing the load of " + request.name, [&] { request.done(loaded); });
    }
}

bool Scene::LoadNow(const std::string& name) {
    const std::string activity = "Loading the scene " + name;
    std::optional<ContentNode> root;
    auto read = [&] {
        root = ContentNode::Load(FileOf(name));
        ObjectLoader::CheckSceneOutline(*root);
    };
    if (!Guard(nullptr, activity, read)) return false;

    // The scene before goes first, its memory too, so that the two never stand side by side. What only the build can
    // find wrong is found once it has gone; then the scene before is built again, as players would rather be back
    // where they were than in no scene at all. The argument may be the current name itself.
    const std::string next = name;
    const std::string previous = currentName;
    Unload();
    Lifecycle::FreeDestroyed();

    Ref<Object> holder;
    const bool built = Guard(nullptr, activity, [&] { holder = &ObjectLoader::LoadScene(*root); });
    // The parsed file is freed before hooks run or another scene is read.
    root.reset();
    if (!built) {
        // Going from A to B, a failed build calls this again for A. `Unload` has emptied the
        // current name by then, so that call has no previous scene and a second failure ends
        // there. The result is false even if A is back.
        if (!previous.empty() && previous != next) LoadNow(previous);
        return false;
    }
    currentName = next;
    Time::sceneLoadTime = Time::ExactNow();

    std::vector<Object*> tops = ObjectLoader::Release(*holder);
    Built.Emit({tops.begin(), tops.end()});
    Lifecycle::Refresh(tops);
    Changed.Emit(previous, next);
    Loaded.Emit(next);
    return true;
}

void Scene::Unload() {
    DestroyRoots(false);
    // The name is emptied before the signal goes out, so listeners get the old name while `Name`
    // is already empty.
    if (!currentName.empty()) Unloaded.Emit(std::exchange(currentName, {}));
}

void Scene::Shutdown() {
    shuttingDown = true;
    ScopeExit finish([] { shuttingDown = false; });
    DestroyRoots(true);
    Lifecycle::FreeDestroyed();
    // Requests still waiting are dropped without calling their callbacks.
    requests.clear();
    currentName.clear();
}

bool Scene::IsShuttingDown() {
    return shuttingDown;
}

// Kept roots get their turn in a round that finds no others. With one kept root and hooks that
// leave nothing behind, round 0 takes the scene, round 1 the kept root, and round 2 finds none and
// ends.
void Scene::DestroyRoots(bool keptToo) {
    // Hooks may leave new objects behind, such as a puff of smoke, or make a manager anew on first use.
    constexpr int mostRounds = 8;
    for (int round = 0; round < mostRounds; ++round) {
        std::vector<Ref<Object>> roots = Roots();
        if (roots.empty() && keptToo) roots = KeptRoots();
        for (const Ref<Object>& root : roots) {
            // Destroying one root may have taken a later one with it.
            if (root) root->Destroy();
        }
        Lifecycle::DestroyDoomed();
        if (roots.empty()) break;
    }
}

std::vector<Object*>& Scene::RootList() {
    static std::vector<Object*>& roots = *new std::vector<Object*>;
    return roots;
}

std::vector<Ref<Object>> Scene::Roots() {
    std::vector<Ref<Object>> roots(RootList().begin(), RootList().end());
    std::erase_if(roots, [](const Object* root) { return root->kept; });
    return roots;
}

std::vector<Ref<Object>> Scene::KeptRoots() {
    std::vector<Ref<Object>> roots(RootList().begin(), RootList().end());
    std::erase_if(roots, [](const Object* root) { return !root->kept; });
    return roots;
}

Ref<Object> Scene::FindPath(std::string_view path) {
    std::string_view first = path.substr(0, path.find('/'));
    for (const Object* root : RootList()) {
        if (root->name != first) continue;
        // For "Level/Goal" the rest starts at 6, "Goal". For "Level" alone 6 would be past the
        // end, where `substr` throws, so it is held to 5. If one root lacks the path, the next of
        // the same name is tried.
        if (Ref<Object> found = root->FindChild(path.substr(std::min(first.size() + 1, path.size())))) return found;
    }
    return {};
}

Ref<Object> Scene::FindNamed(std::string_view name) {
    return FirstOf(AllActive(RootList(), [name](const Object& object) { return object.Name() == name; }));
}

std::vector<TypeQuery::Match> Scene::SearchAll(TypeQuery& query, Inactive inactive) {
    std::vector<TypeQuery::Match> matches;
    for (const ComponentType* type : ComponentType::All()) {
        for (Component* component : type->instances) {
            if (!component) continue;
            TypeQuery::Match match = query.Test(*component);
            // Instances of one type share their class, so one that doesn't match rules out the
            // rest.
            if (!match.target) break;
            const Object& object = component->GetObject();
            bool counts = inactive == Inactive::Skip ? object.IsActive() : !object.IsTemplate();
            if (counts && !component->IsBeingDestroyed()) matches.push_back(match);
        }
    }
    // Matches were gathered type by type. Serials 1 and 4 of one type and 2 of another come out as
    // 1, 2, 4.
    std::ranges::sort(matches, {}, [](const TypeQuery::Match& match) { return match.handle.serial; });
    return matches;
}

int Scene::ObjectCount() {
    int count = 0;
    // The root list holds the kept objects as well, so they count.
    for (const Object* root : RootList()) count += CountTree(*root);
    return count;
}

}  // namespace brambleton
