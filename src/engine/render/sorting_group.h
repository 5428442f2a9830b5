#pragma once

#include "engine/render/sorting_layer.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

/// Makes the drawables on and below its object take one place in the drawing order, so that nothing else comes
/// between them. Their own layers and orders then count only among themselves. Groups nest.
class SortingGroup : public Component {
public:
    static constexpr int HookPriority = -1000;

    void Describe(Fields& fields) override;

    /// The nearest enabled group on or above the object.
    static const SortingGroup* Around(const Object* object);

    SortingLayer sortingLayer;
    int order = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace brambleton
