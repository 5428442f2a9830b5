/*
 * Tests teleporters without a match: how they pair and choose colours, how a pair's colour is
 * written and read as text, and how a walker is sent through. Pads are placed with PutTeleporter,
 * which also makes the pairing call itself, so a new pad joins a free one laid before it. A new
 * pair starts shut, and tests that need it open either wait for it or call Reset.
 */
#include "game/pieces/transport/teleporter.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "support/character_test.h"

namespace brambleton {
namespace {

class TeleporterTest : public CharacterTest {
protected:
    void SetUp() override {
        StartCourse();
        // This colour is static and outlives a test, so it is cleared to let each one start from
        // the same place.
        Teleporter::lastColorUsed = {0, 0, 0, 0};
    }

    static Ref<Teleporter> PutTeleporter(Vec2 position, float angle = 0) {
        Ref<Teleporter> teleporter = Template<Placeable>("pieces/transport/teleporter")
                                         .Instantiate({.position = ToVec3(position, 0), .rotation = FromAngle(angle)})
                                         .As<Teleporter>();
        RunFrames(2);
        teleporter->Place(2, false, true);
        teleporter->SetActive(true);
        // Without a match nothing hands it a shared value, so it pairs the way it does once one has come.
        teleporter->ConnectToAnotherTeleporter(0);
        RunFrames(2);
        return teleporter;
    }

    static bool WaitUntilOpen(const Teleporter& teleporter) {
        return WaitUntil([&] { return teleporter.Ready(); }, 2);
    }
};

TEST_F(TeleporterTest, PairsTwoByTwoInColoursThatDifferAndNeverTheLastOfTheList) {
    const Ref<Teleporter> first = PutTeleporter({-6, 0});
    const Ref<Teleporter> second = PutTeleporter({-3, 0});
    const Ref<Teleporter> third = PutTeleporter({0, 0});
    EXPECT_EQ(Teleporter::AllTeleporters.size(), 3u);
    EXPECT_EQ(first->colorOptions.size(), 7u);
    EXPECT_TRUE(first->Placed());
    EXPECT_EQ(first->Destination, second);
    EXPECT_EQ(second->Destination, first);
    EXPECT_FALSE(third->Destination);
    EXPECT_EQ(first->GridColor(), second->GridColor());

    const Color last = first->colorOptions.back();
    // A new pair avoids both the colour before it and the last of the list, so at least three
    // options are needed for one to be left.
    ASSERT_GE(first->colorOptions.size(), 3u);
    Color previous = first->GridColor();
    EXPECT_NE(previous, last);
    // Each destruction re-pairs a survivor with the free one, in a new colour, never with the one destroyed.
    Ref<Teleporter> survivor = second;
    Ref<Teleporter> spare = third;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const int gone = survivor->Destination->ID;
        survivor->Destination->DestroySelf(true, false, false);
        RunFrames(2);
        ASSERT_EQ(survivor->Destination, spare);
        EXPECT_NE(survivor->Destination->ID, gone);
        EXPECT_NE(survivor->GridColor(), previous);
        EXPECT_NE(survivor->GridColor(), last);
        EXPECT_EQ(spare->GridColor(), survivor->GridColor());
        previous = survivor->GridColor();
        // The new pad goes where the destroyed one stood: round 0 frees x = -6 and round 1 frees x
        // = 0, while the survivor stays at -3. The other two are paired by then, so it finds no
        // partner.
        spare = PutTeleporter({round % 2 ? 0.f : -6.f, 0});
        EXPECT_FALSE(spare->Destination);
    }
}

TEST_F(TeleporterTest, ReadsThePairColourTextAndRefusesAMalformedOne) {
    Color color = Color::White;
    EXPECT_EQ(Teleporter::ColorText({0.25f, 0.5f, 1, 1}), "RGBA(0.250, 0.500, 1.000, 1.000)");
    // Four numbers of five characters and three separators of two make 26, which follow the five
    // characters of the opening.
    EXPECT_EQ(Teleporter::ColorText({0.25f, 0.5f, 1, 1}).substr(5, 26).size(), 26u);
    ASSERT_TRUE(Teleporter::ParseColorText("RGBA(0.250, 0.500, 1.000, 1.000)", color));
    EXPECT_EQ(color, (Color{0.25f, 0.5f, 1, 1}));
    for (const char* bad : {"", "RGBA(", "RGBA(1, 2, 3)", "RGBA(a, b, c, d)", "RGBA(1, 1, 1, 1, 1)",
                            "RGBA(nan, 1, 1, 1)", "rgba(1, 1, 1, 1)", "RGBA(1, 1, 1, 1"}) {
        SCOPED_TRACE(bad);
        // Set anew for each text, so the last check shows that a refused text leaves the caller's
        // colour untouched.
        color = Color::Black;
        EXPECT_FALSE(Teleporter::ParseColorText(bad, color));
        EXPECT_EQ(color, Color::Black);
    }
}

TEST_F(TeleporterTest, SendsAWalkerToItsPartnerThenRestsAndOpensAgain) {
    for (const float angle : {0.f, 180.f}) {
        SCOPED_TRACE(angle);
        StandAt(-8);
        const Ref<Teleporter> entry = PutTeleporter({-4, 0});
        const Ref<Teleporter> exit = PutTeleporter({6, 4}, angle);
        ASSERT_TRUE(WaitUntilOpen(*entry));
        const Vec2 arrival = exit->TeleportPosition->Position2D();
        // An upright pad lets out at its own position and an upside-down one half a unit away, so
        // the walker is compared with this point and not with the pad.
        EXPECT_NEAR(glm::distance(arrival, exit->GetObject().Position2D()), angle == 0 ? 0 : 0.5f, 0.01f);

        Pad().Tilt({1, 0});
        ASSERT_TRUE(WaitUntil([&] { return !entry->Ready(); }, 2)) << "the walker never reached the doorway";
        Pad().Tilt({});
        EXPECT_FALSE(exit->Ready());
        EXPECT_NEAR(glm::distance(Hero().GetObject().Position2D(), arrival), 0, 0.6f);
        RunSeconds(entry->TimeToTeleport() + 0.1f);
        EXPECT_TRUE(Hero().Enabled());
        EXPECT_LT(glm::distance(Hero().GetObject().Position2D(), arrival), 1.5f) << "it comes out at the far pad";
        EXPECT_TRUE(WaitUntilOpen(*entry)) << "the pair opens again once it has rested";

        // Both pads go before the next angle is tried, or the old pair would still stand where the
        // new one is laid.
        entry->DestroySelf(true, false, false);
        exit->DestroySelf(true, false, false);
        RunFrames(2);
    }
}

TEST_F(TeleporterTest, AnUnpairedPadStaysShutAndAResetOpensAPairAtOnce) {
    StandAt(-8);
    const Ref<Teleporter> alone = PutTeleporter({-6, 0});
    RunSeconds(1);
    EXPECT_FALSE(alone->Ready());
    EXPECT_FALSE(alone->CanTeleport());
    Pad().Tilt({1, 0});
    RunSeconds(0.6);
    Pad().Tilt({});
    // The walker starts at -8 and the pad stands at -6, so being past -5.5 means an unpaired pad
    // neither sends it away nor stops it.
    EXPECT_GT(Hero().GetObject().Position().x, -5.5f) << "the walker passed through";

    const Ref<Teleporter> partner = PutTeleporter({4, 0});
    EXPECT_FALSE(alone->Ready());
    // Pairing alone leaves both shut for a while; Reset opens them with no frame run in between.
    alone->Reset();
    partner->Reset();
    EXPECT_TRUE(alone->Ready());
    EXPECT_TRUE(partner->Ready());
    alone->Pause();
    EXPECT_EQ(alone->portalAnimator->Speed(), 0);
    alone->Unpause();
    EXPECT_EQ(alone->portalAnimator->Speed(), 1);
}

}  // namespace
}  // namespace brambleton
