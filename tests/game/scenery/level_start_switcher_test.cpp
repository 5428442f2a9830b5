/*
 * Drives a stage with three start areas through a list of phase starts and checks after each one
 * which start point the level holds and which area is lit. One loop walks four parallel arrays,
 * and the start reached in one pass is where the next begins, so the order of the rows matters.
 */
#include "game/scenery/starts/level_start_switcher.h"

#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/stage/level.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

class LevelStartSwitcherTest : public Playtest {
protected:
    LevelStartSwitcherTest() { StartIn("test/stage/two_starts"); }

    static std::string StartName() { return Scene::Find<Level>()->StartPoint->Parent()->Name(); }
    // An area counts as lit when its lamp's animator has On set and its Sign child is active too,
    // so a half-done switch reads as dark.
    static bool Lit(std::string_view area) {
        const Object& lamp = *Scene::FindPath(fmt::format("Level/{}/Lamp", area));
        return lamp.Find<Animator>()->GetBool("On") && lamp.FindChild("Sign")->IsActiveSelf();
    }
};

TEST_F(LevelStartSwitcherTest, EachPlacementAndSuddenDeathMovesTheStartOnAndTheFirstChangeKeepsTheFirst) {
    EXPECT_EQ(StartName(), "Start") << "the first setup is there from the beginning";
    EXPECT_TRUE(Lit("West"));
    const GamePhase phases[] = {GamePhase::PLACE, GamePhase::PLACE, GamePhase::SUDDENDEATH,
                                GamePhase::PLACE, GamePhase::PLAY,  GamePhase::PLACE};
    const char* expected[] = {"Start", "High Start", "East Start", "Start", "Start", "High Start"};
    // Placements and sudden death step through 1, 2, 3 and wrap to 1. The 0 marks the PLAY row,
    // which moves nothing, so the last placement goes on to 2.
    const int positions[] = {1, 2, 3, 1, 0, 2};
    const char* lit[] = {"West", "High", "East", "West", "", "High"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        std::optional<ExpectedLog> warned;
        // The expectation has to exist before the event is sent, and it ends with this pass of the
        // loop.
        if (positions[i] > 0)
            warned.emplace(fmt::format("MULTIPLE STARTS: Changing to Start Position {}", positions[i]));
        GameEventManager::SendEvent(StartPhaseEvent{.Phase = phases[i]});
        EXPECT_EQ(StartName(), expected[i]);
        if (positions[i] > 0) {
            for (const char* area : {"West", "High", "East"}) EXPECT_EQ(Lit(area), area == std::string(lit[i])) << area;
        }
    }
}

}  // namespace
}  // namespace brambleton
