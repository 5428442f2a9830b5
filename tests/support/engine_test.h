#pragma once

#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/key_code.h"
#include "engine/render/images/picture.h"
#include "support/scene_test.h"
#include "support/temporary_folder.h"
#include "support/virtual_pad.h"

namespace brambleton {

/// The whole engine, headless, with an empty scene: a temporary data folder, a virtual clock, a seed, and input that
/// comes the way a player's does. The game sees input in the next frame; what is called a tap or a click runs the two
/// frames that it takes. Points are screen pixels from the bottom left.
class EngineTest : public SceneTest {
protected:
    explicit EngineTest(uint64_t seed = 1);
    ~EngineTest() override;

    /// Runs frames until the condition holds, for at most that much game time: `ASSERT_TRUE(WaitUntil(...))`.
    [[nodiscard]] static bool WaitUntil(const std::function<bool()>& condition, double seconds = 10);

    /// Like `WaitUntil`, for what another thread or process has to do: each frame also takes some real time.
    [[nodiscard]] static bool WaitForBackground(const std::function<bool()>& condition, double realSeconds = 30);

    /// Draws the screen and saves it as screenshots/NAME.png in the build folder.
    static Picture Screenshot(std::string_view name);
    /// A screenshot at 1280x720 and one at 1024x768, named with the size after `name`; the window then has its usual
    /// size again.
    static void ScreenshotAtBothSizes(std::string_view name);

    /// Plugs in a further pad, and runs the frame in which the game finds it.
    VirtualPad& PlugPad(InputDevice::Style style = InputDevice::Style::Xbox);

    /// Mouse buttons are keys too.
    void Hold(KeyCode key);
    void Release(KeyCode key);
    void Tap(KeyCode key);

    /// Runs one frame. The text reaches a field that is being edited, and presses no keys.
    static void Type(std::string_view text);

    void MoveMouse(Vec2 point);
    void Click(Vec2 point, KeyCode button = KeyCode::MouseLeft);
    static void TurnWheel(int notches);

    /// Puts the finger down, or slides it if it is down.
    void TouchAt(Vec2 point, int finger = 0);
    void Lift(int finger = 0);
    void TapScreen(Vec2 point, int finger = 0);

    /// What the browser was asked to show.
    std::vector<std::string> openedLinks;

private:
    void SendKey(KeyCode key, bool down);

    TemporaryFolder dataFolder;
    Engine engine;
    std::list<VirtualPad> pads;
    std::set<KeyCode> heldKeys;
    std::map<int, Vec2> fingers;
    Vec2 mouse;
};

}  // namespace brambleton
