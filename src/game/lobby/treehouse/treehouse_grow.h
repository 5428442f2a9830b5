#pragma once

#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Shows how far the treehouse has grown with the players' progress. Entry i of each list belongs to stage i: what is
/// in `enableBelow` stays once its stage is reached, what is in `enableExact` shows at that stage alone.
class TreehouseGrow : public Component {
public:
    void Describe(Fields& fields) override;

    /// A stage past the last is taken as the last, with an error.
    void SetNewState(int newState);
    int TreeState() const { return treeState; }

private:
    std::vector<Ref<Object>> enableBelow;
    std::vector<Ref<Object>> enableExact;
    int treeState = 0;
};

}  // namespace brambleton
