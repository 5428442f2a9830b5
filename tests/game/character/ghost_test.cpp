/*
 * Covers recorded runs from the data up to a replaying character. The plain tests fill a GhostData
 * by hand and check how it answers for a time and how it is written as XML. The others let a
 * GhostRecorder track the fixture's character, then compare its samples with what happened, or
 * hand them to a second character that replays them.
 */
#include "engine/ui/label.h"
#include "game/character/replay/ghost_recorder.h"
#include "game/character/replay/ghost_xml.h"
#include "game/core/xml/xml_document.h"
#include "life_fixture.h"

namespace brambleton {

namespace {

using Point = GhostData::GhostDataPoint;
using GhostEvent = GhostData::GhostEvent;

TEST(GhostData, AnswersWithTheLatestSampleOnItsWayToTheNext) {
    GhostData ghost;
    ghost.AddGhostData(Point::At(1, {0, 0, 0}, {{GhostEvent::Coin, 2}}));
    ghost.AddGhostData(Point::At(3, {4, 8, 0}));

    // Before the first sample there is nothing to answer with, so the result is invalid; after the
    // last one, at 9, the last sample is repeated.
    EXPECT_FALSE(ghost.GetDataForTime(0.5f, true).valid);
    const Point between = ghost.GetDataForTime(1.5f, true);
    // 1.5 is a quarter of the way from 1 to 3, so the position is a quarter of (4, 8), which is
    // (1, 2). The events and the frame timestamp still come from the sample at 1.
    EXPECT_EQ(between.ToString(), "1.500: ( 1.00,2.00 ) - Coin: 2");
    EXPECT_EQ(between.frameTimestamp, 1);
    EXPECT_TRUE(ghost.GetDataForTime(1, true).interpolated);
    EXPECT_EQ(ghost.GetDataForTime(2, false).timestamp, 1);
    EXPECT_EQ(ghost.GetDataForTime(9, true).timestamp, 3);
}

TEST(GhostData, FileHasSevenDigitsAndTheDevicesSeparator) {
    GhostData ghost;
    ghost.SetCharacterInfo(Animals::FOX, {-1, 3}, "A & B");
    // Each value tries one rule of the number format: a third is cut to seven digits, 0.00001
    // turns into 1E-05 and negative zero loses its sign.
    ghost.AddGhostData(Point::At(1 / 3.f, {-2.5f, 0.00001f, -0.f},
                                 {{GhostEvent::AnimState, AnimState::RUN}, {GhostEvent::Zombie, true}}));
    // An invalid point is written too, but with its valid flag as the sole attribute.
    ghost.AddGhostData(GhostData::invalid);
    EXPECT_EQ(GhostXml(ghost, ","),
              R"(<GhostInfo><CharacterInfo PlayerName="A &amp; B" Accessory="-1" Body="3"/><GhostData>)"
              R"(<datapoint valid="True" timestamp="0,3333333" frameTimestamp="0,3333333" posX="-2,5" posY="1E-05" )"
              R"(posZ="0" framePosX="-2,5" framePosY="1E-05" framePosZ="0" interpolated="False" AnimState="RUN" )"
              R"(Zombie="True"/><datapoint valid="False"/></GhostData></GhostInfo>)");
}

using Ghost = LifeTest;

TEST_F(Ghost, StandingStillAndPausesLeaveNoTrace) {
    StartCourse();
    Ref<GhostRecorder> recorder = Object::Create("Recorder")->Add<GhostRecorder>();
    recorder->StartTracking(&Hero());
    RunSeconds(1);
    // A sample is kept when something changes, so a second of standing leaves just the first.
    EXPECT_EQ(recorder->CurrentGhostData().GetData().size(), 1u);

    recorder->PauseTracking();
    RunSeconds(5);
    recorder->ResumeTracking();
    Hero().CoinsCollected = 1;
    RunSeconds(0.1);
    const Point& last = recorder->CurrentGhostData().LastDataPoint();
    // The recorder's clock leaves out the pause: the stamp is near 1, not near 6. The coin count
    // alone is enough to cause this sample, as the character has not moved.
    EXPECT_NEAR(last.timestamp, 1, 0.05f);
    EXPECT_EQ(last.eventVals, (GhostData::Events{{GhostEvent::Coin, 1}}));
    EXPECT_TRUE(GetXmlStringFromBytes(recorder->SerializeData()).starts_with("<GhostInfo>"));
}

TEST_F(Ghost, ReplaysTheRecordedRun) {
    StartCourse();
    Ref<GhostRecorder> recorder = Object::Create("Recorder")->Add<GhostRecorder>();
    recorder->StartTracking(&Hero());
    std::vector<Vec3> path;
    // Twenty beats of 0.1 seconds: right for 12 and left for 8, with jump held in beats 5 to 9 and
    // 15 to 19, and two coins from beat 8.
    for (int beat = 0; beat < 20; ++beat) {
        Pad().Tilt({beat < 12 ? 1 : -1, 0});
        beat % 10 < 5 ? Pad().Release(JumpButton) : Pad().Hold(JumpButton);
        Hero().CoinsCollected = beat < 8 ? 0 : 2;
        RunSeconds(0.1);
        path.push_back(Hero().GetObject().Position());
    }
    recorder->StopTracking();
    Pad().Tilt({0, 0});

    Ref<Character> ghost = Template<Character>("character/character").Instantiate();
    ghost->CharacterSprite = Animals::HORSE;
    // The replay gets its own copy of the recording, apart from the recorder's data.
    ghost->SetupReplay(std::make_shared<GhostData>(recorder->CurrentGhostData()));
    ghost->StartReplay();
    for (size_t beat = 0; beat < path.size(); ++beat) {
        RunSeconds(0.1);
        EXPECT_LT(glm::distance(ghost->GetObject().Position(), path[beat]), 1) << beat;
        // Beat 7 falls within the first jump. The replay is halted there for a second; if its
        // clock ran on, the later beats would no longer match the recorded path.
        if (beat != 7) continue;
        EXPECT_EQ(ghost->CurrentAnim(), AnimState::JUMP);
        ghost->PauseReplay();
        RunSeconds(1);
        ghost->ResumeReplay();
    }
    EXPECT_EQ(ghost->FlipSpriteX(), -1);
    EXPECT_EQ(ghost->GetObject().FindChild("Signs/Coins/Count")->Find<Label>()->Text(), "2");
    ghost->SlowedIcon->SetActive(true);
    Photograph(*ghost, "life_replay");
}

}  // namespace

}  // namespace brambleton
