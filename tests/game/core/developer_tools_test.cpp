/*
 * Exercises the aids for developers: the debug overlay and its log, the keys that change the speed
 * of time, the marker for beaten goals and the dump of attachment groups. Each test builds the few
 * objects it needs and then looks at the console text, a screenshot, the time scale, a colour or
 * the expected log lines. Overlay visibility and debug mode are static, so the tests that switch
 * them on switch them off again.
 */
#include <gmock/gmock.h>

#include "engine/system/scope_exit.h"
#include "engine/ui/label.h"
#include "game/core/debug/debug_gui.h"
#include "game/core/debug/win_state.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/debug/group_debug_print.h"
#include "game/pieces/attachment/attachment_group.h"
#include "game/pieces/placeable.h"
#include "support/engine_test.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

using testing::HasSubstr;
using DeveloperToolsTest = EngineTest;

Placeable& NewPiece(std::string name, int id) {
    Placeable& piece = *Object::Create(std::move(name))->Add<Placeable>();
    piece.ID = id;
    return piece;
}

TEST_F(DeveloperToolsTest, OneOverlayCollectsTheLog) {
    Spawn(R"(<object name="First"><DebugGUI/></object>)");
    Ref<Object> second = Spawn(R"(<object name="Second"><DebugGUI/></object>)");
    Log::Warning("Loose plank");
    DebugGUI::LogMe(second, "hello");
    RunFrames();
    // The second overlay is gone after a frame, yet the line logged through it is in the shared
    // console, following the earlier warning.
    EXPECT_FALSE(second);
    EXPECT_THAT(DebugGUI::Console().AllLines(), HasSubstr("[Warning]: Loose plank\n[PFDebug.LogMe]: Object"));
}

TEST_F(DeveloperToolsTest, OverlayIsDrawnOnlyWhileShowing) {
    // Runs however the test ends, so a failure can't leave the overlay showing for later tests.
    ScopeExit hide([] { DebugGUI::IsShowing = false; });
    Spawn(R"(<object name="Tools"><DebugGUI/><Camera background="#a8dcf0"/></object>)");
    DebugGUI::SetMousePosn({300, 300});
    DebugGUI::SetBoxPosn({500, 400});
    DebugGUI::SetBoxSize({160, 80});
    RunFrames();
    const Picture hidden = Screenshot("debug_overlay_hidden");
    DebugGUI::IsShowing = true;
    const Picture shown = Screenshot("debug_overlay");
    // Comparing one pixel tells whether the overlay is drawn, without fixing how it looks.
    EXPECT_NE(shown.At(1270, 715), hidden.At(1270, 715));
}

TEST_F(DeveloperToolsTest, NumberKeysSteerTimeOnlyInDebugMode) {
    // Called just to bring the game state into being before the first key press.
    GameState::GetInstance();
    Tap(KeyCode::Alpha5);
    EXPECT_EQ(Time::Scale(), 1);

    GameState::ToggleDebugMode();
    // The second press of 1 brings back 0.5 rather than 1, so the speed before the halt is
    // remembered. Equals and 0 also work from a halt.
    const std::pair<KeyCode, float> presses[] = {{KeyCode::Alpha5, 0.5f}, {KeyCode::Alpha1, 0}, {KeyCode::Alpha1, 0.5f},
                                                 {KeyCode::Alpha1, 0},    {KeyCode::Equals, 2}, {KeyCode::Alpha1, 0},
                                                 {KeyCode::Alpha0, 1}};
    for (auto [key, scale] : presses) {
        Tap(key);
        EXPECT_EQ(Time::Scale(), scale);
    }
    GameState::ToggleDebugMode();
}

TEST_F(DeveloperToolsTest, WinMarkerChangesColour) {
    Ref<Object> marker = Spawn(R"(<object name="Marker"><Label text="Gap of five"/><WinState/></object>)");
    RunFrames();
    EXPECT_EQ(marker->Find<Label>()->color, GameSettings::GetInstance().unbeatColor);
    marker->Find<WinState>()->Beat();
    EXPECT_EQ(marker->Find<Label>()->color, GameSettings::GetInstance().beatColor);
}

TEST_F(DeveloperToolsTest, GroupDumpFindsBrokenLinksAndFamilies) {
    Placeable &plank = NewPiece("Plank", 10), &saw = NewPiece("Saw", 20);
    // Breaks the link on one side: the group still lists it, but the piece at its bottom no longer
    // does.
    AttachmentGroup::Create(plank, saw)->links[0].Bottom->Links.clear();
    saw.Group = nullptr;
    // Names the saw as a child without telling the saw of a parent, which is the mismatch that the
    // check has to report.
    plank.ChildPieces = {&saw};

    EXPECT_THAT(GroupDebugPrint::Dump(), HasSubstr("\tLink:\t[10] Plank / [20] Saw\n\t\t\t(not in links for"));
    // Both expectations must exist before the check runs, as they gather what is logged from then
    // on.
    ExpectedLog family("Saw [20] is child 0 of Plank [10] but has a different parent piece: NULL");
    ExpectedLog stray("but has its group set to: null");
    GroupDebugPrint::DoSanityChecks();
    EXPECT_EQ(stray.Count(), 1);
}

}  // namespace
}  // namespace brambleton
