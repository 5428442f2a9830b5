#pragma once

#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Animator;
class Sprite;

/// One set of dance-floor lights, which its animator plays while "Enabled" is set.
class DanceLightGroup : public Component {
public:
    void Activate(bool enabled);
    void Deactivate() { Activate(false); }
    void Pause();
    void Unpause();

private:
    void OnCreate() override;

    Ref<Animator> animator;
    std::vector<Ref<Sprite>> srs;
};

}  // namespace brambleton
