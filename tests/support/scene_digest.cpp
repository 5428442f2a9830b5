/*
 * Folds the scene's object tree into one 64-bit number, walking depth first from the kept roots
 * and then the scene's own, parents before children. Each byte is mixed into the result so far, so
 * the order of objects counts.
 */
#include "support/scene_digest.h"

#include <fmt/format.h>

#include <functional>

#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"

namespace brambleton {

uint64_t SceneDigest(std::string* lines) {
    uint64_t digest = 14695981039346656037ULL;
    const auto mix = [&](const void* data, size_t size) {
        for (size_t i = 0; i < size; ++i) digest = (digest ^ static_cast<const uint8_t*>(data)[i]) * 1099511628211ULL;
    };
    const std::function<void(const Object&, int)> walk = [&](const Object& object, int depth) {
        mix(object.Name().data(), object.Name().size());
        const bool active = object.IsActive();
        mix(&active, sizeof active);
        const Vec3 position = object.Position();
        // The raw bits count, so 0.0 and -0.0 give different digests; the hexadecimal floats in
        // the lines show that difference too.
        mix(&position, sizeof position);
        if (lines) {
            *lines += fmt::format("{:{}}{} {} {:a} {:a} {:a}\n", "", depth, object.Name(), active ? "on" : "off",
                                  position.x, position.y, position.z);
        }
        for (const Ref<Object>& child : object.Children()) walk(*child, depth + 1);
    };
    for (const Ref<Object>& root : Scene::KeptRoots()) walk(*root, 0);
    for (const Ref<Object>& root : Scene::Roots()) walk(*root, 0);
    return digest;
}

}  // namespace brambleton
