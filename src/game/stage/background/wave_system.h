#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"

namespace brambleton {

class Animator;
class Sprite;

/// Colours, layers and paces a level's three rows of waves.
class WaveSystem : public Component {
public:
    void Describe(Fields& fields) override;
    void updateEverything();

    void SetFrontWaveColor(Color color) { front.color = color; }
    void SetBackWaveColor(Color color) { back.color = color; }
    void SetVeryFrontWaveColor(Color color) { veryFront.color = color; }
    /// While on, the colours are painted again every frame.
    void SetUpdateAlways(bool on) { updateAlways = on; }

private:
    struct Row {
        Ref<Object> root;
        Color color = Color::White;
        float speed = 1;
        std::vector<Ref<Sprite>> sprites;
        std::vector<Ref<Animator>> animators;

        void Paint(std::string_view sortingLayer) const;
    };

    void OnStart() override;
    void OnUpdate() override;

    Row front, back, veryFront;
    bool updateAlways = false;
    bool dontUpdateLayerOrder = false;  ///< Leaves the colours alone too.
};

}  // namespace brambleton
