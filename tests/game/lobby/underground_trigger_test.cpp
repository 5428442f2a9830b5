/*
 * Checks that the area's audio flag follows whether a character is inside its trigger box, by
 * teleporting one in and out and running frames before each reading.
 */
#include "game/lobby/treehouse/underground_trigger.h"

#include "engine/assets/template.h"
#include "engine/scene/objects/object.h"
#include "game/character/character.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

/// An underground area, and an animal that goes down into it and comes back up.
class UndergroundTriggerTest : public Playtest {
protected:
    void SetUp() override {
        StartIn("Empty");
        area = Spawn(R"(<object name="Underground" position="0 -20">
                          <BoxCollider size="10 30" trigger="true"/><UndergroundTrigger/></object>)")
                   ->Find<UndergroundTrigger>();
        // Starts 40 units above the area's centre, more than the box's whole height of 30, so the
        // first check finds nobody inside.
        animal = Template<Character>("character/character").Instantiate({.position = Vec3(0, 20, 0)});
        RunFrames(3);
    }

    void MoveAnimal(Vec3 to) {
        animal->GetObject().Teleport(to);
        // The flag is read only after these frames, which give the engine time to notice the new
        // overlap.
        RunFrames(3);
    }

    Ref<UndergroundTrigger> area;
    Ref<Character> animal;
};

TEST_F(UndergroundTriggerTest, TheSoundOpensWhileAnAnimalIsDownThereAndMufflesOnceItLeaves) {
    EXPECT_FALSE(area->AudioUnderground());
    MoveAnimal({0, -20, 0});
    EXPECT_TRUE(area->AudioUnderground());
    RunSeconds(1);
    EXPECT_TRUE(area->AudioUnderground()) << "standing still down there keeps it open";
    MoveAnimal({0, 20, 0});
    EXPECT_FALSE(area->AudioUnderground());
}

}  // namespace
}  // namespace brambleton
