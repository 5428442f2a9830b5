/*
 * Finds the group that an object draws in by climbing its parents, and counts the enabled groups
 * so that the climb is skipped while there are none.
 */
#include "engine/render/sorting_group.h"

namespace brambleton {
namespace {

int enabledGroups = 0;

}  // namespace

REGISTER_COMPONENT(SortingGroup);

void SortingGroup::Describe(Fields& fields) {
    fields.Optional("sortingLayer", sortingLayer);
    fields.Optional("order", order);
}

const SortingGroup* SortingGroup::Around(const Object* object) {
    if (enabledGroups == 0) return nullptr;
    for (; object; object = object->Parent()) {
        const SortingGroup* group = object->FindExact<SortingGroup>();
        // A disabled group does not end the climb, so one further up can still apply.
        if (group && group->IsActiveAndEnabled()) return group;
    }
    return nullptr;
}

void SortingGroup::OnEnable() {
    ++enabledGroups;
}
void SortingGroup::OnDisable() {
    --enabledGroups;
}

}  // namespace brambleton
