#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/core/state/game_mode.h"

namespace brambleton {

class Sprite;
class UiImage;

/// Lights up the sprite or UI image on its object while its game mode is the chosen one.
class GameModeIndicator : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnUpdate() override;

    GameMode gameModeToIndicate{};
    Color OnColor = Color::White;
    Color OffColor;
    float ChangeSpeed = 1;  ///< Whole fades per second.

    Ref<Sprite> sprite;
    Ref<UiImage> image;
    float CurrentColorFloat = 0.5f;
};

}  // namespace brambleton
