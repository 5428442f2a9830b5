#pragma once

#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Sprite;

/// The front of a building that fades away while a character is inside, and shows what was behind it.
/// Our levels show the insides of their buildings cut away, so that builders see where pieces go; none has a front.
class InsideBarnTrigger : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStep() override;
    void OnTriggerStay(Collider& other) override;

    Ref<Sprite> barnfront;
    std::vector<Ref<Sprite>> AllSprites;   ///< Fade with the front.
    std::vector<Ref<Sprite>> ShowSprites;  ///< Appear as it fades.
    float fadeSpeed = 1;                   ///< Of the alpha, a second.
    bool characterInside = false;
    float alpha = 1;
};

}  // namespace brambleton
