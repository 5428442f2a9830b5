#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// While enabled, fades every graphic on and below its object. Groups nest. What is faded out wholly takes no hits.
class CanvasGroup : public Component {
public:
    static constexpr int HookPriority = -1100;

    void Describe(Fields& fields) override;

    float alpha = 1;  ///< Values outside 0..1 act like the nearer end.
    bool hittable = true;
};

}  // namespace brambleton
