#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Animator;
class Blackhole;
class Character;
class Sprite;

/// A streak of the pulled character's colours, stretched from the black hole toward it, that goes when the character
/// starts dying. Once the character has been out of reach it stays as it was.
class blackholeBurst : public Component {
public:
    void Describe(Fields& fields) override;

    void DeleteMe();

    Ref<Character> target;
    Ref<Blackhole> parentBlackhole;
    float stopTracking = 0;  ///< A squared distance.

private:
    void OnStart() override;
    void OnUpdate() override;
    void TakeColourOf(const Character& character);

    Ref<Animator> animator;
    Ref<Sprite> sprite;
    bool followChr = false;
};

}  // namespace brambleton
