#pragma once

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/geometry.h"
#include "game/core/util/async_command.h"

namespace brambleton {

class BoxCollider;

namespace Util_SceneObject {

/// The copy has the template's local pose.
template <class T>
Ref<T> AddTemplateAsChild(Object& parent, const Template<T>& original) {
    return original.Instantiate({.parent = &parent});
}

}  // namespace Util_SceneObject

namespace Util_Transform {

void DestroyAllChildren(Object& parent);

}  // namespace Util_Transform

namespace Collider2DExtensions {

/// Goes by the object's own scale alone, sign included: turns and the parents' scale are ignored.
Bounds CalculateScaledBounds(const BoxCollider& box);

}  // namespace Collider2DExtensions

}  // namespace brambleton
