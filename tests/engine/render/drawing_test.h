/*
 * Gives the drawing tests a square screen, one orthographic camera and the helpers to spawn a
 * sprite and read back a colour. The screen is closed again when a test ends.
 */
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/images/picture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "support/scene_test.h"

namespace brambleton {

constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1}, Black = Color::Black, White = Color::White;

// The distance is taken over all four channels, alpha included, and 0.06 is about 15 steps of 255.
MATCHER_P(Is, wanted, "is about #" + wanted.ToHex()) {
    *result_listener << "which is #" << arg.ToHex();
    return glm::distance(arg.ToVec4(), wanted.ToVec4()) < 0.06f;
}

/// The camera shows -5..5 on both axes of a square screen.
class DrawingTest : public SceneTest {
protected:
    DrawingTest() { Screen::SetSize({200, 200}); }
    ~DrawingTest() override { Screen::Close(); }

    // The pose goes to the object and the attributes to its Sprite, so position and scale belong
    // in the last argument.
    static Ref<Sprite> Add(std::string_view image, std::string_view attributes = "", std::string_view pose = "") {
        return Spawn(fmt::format(R"(<object name="S" {}><Sprite image="render/shapes#{}" {}/></object>)", pose, image,
                                 attributes))
            ->Find<Sprite>();
    }

    static Color At(float x, float y) {
        const Picture picture = Renderer::CaptureScreen();
        // Rows count from the top, so y is turned over: on 200 pixels, -4, 4 is column 20, row 20.
        return picture.At((x + 5) / 10 * picture.Width(), (5 - y) / 10 * picture.Height()).ToColor();
    }

    Ref<Camera> camera =
        Spawn(R"(<object name="Camera" position="0 0 -250"><Camera orthographic="true"/></object>)")->Find<Camera>();
};

}  // namespace brambleton
