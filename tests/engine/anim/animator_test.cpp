#include "engine/anim/animator.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>

#include "engine/anim/animator_state_hook.h"
#include "engine/anim/spline_follower.h"
#include "engine/assets/assets.h"
#include "engine/assets/content_node.h"
#include "engine/audio/sound_recorder.h"
#include "support/expected_log.h"
#include "support/scene_test.h"
#include "support/temporary_folder.h"

namespace brambleton {

using testing::ElementsAre;
using testing::HasSubstr;

class Marionette : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Optional("picture", picture);
        fields.Optional("color", color);
        fields.Operation<&Marionette::Note>("Note");
        fields.Operation<&Marionette::Vanish>("Vanish");
    }
    void Note(std::string word) { notes.push_back(std::move(word)); }
    void Vanish() { GetObject().DestroyNow(); }

    std::string picture = "still";
    Color color = Color::White;
    std::vector<std::string> notes;
};
REGISTER_COMPONENT(Marionette);

class NoteEntering : public AnimatorStateHook {
    void OnStateEnter(Animator& animator) const override { animator.Find<Marionette>()->Note("enter"); }
};
REGISTER_STATE_HOOK(NoteEntering);

class AnimatorTest : public SceneTest {
protected:
    void SpawnTrap(std::string_view attributes = R"(graph="test/trap")") {
        trap = Spawn(fmt::format(R"(<object name="Trap"><Marionette/><Animator {}/>
            <object name="Arm" position="1 1"/><object name="Spark" active="false"/></object>)",
                                 attributes));
        animator = trap->Find<Animator>();
        puppet = trap->Find<Marionette>();
        arm = trap->FindChild("Arm");
    }

    Ref<Object> trap, arm;
    Ref<Animator> animator;
    Ref<Marionette> puppet;
};

TEST_F(AnimatorTest, EventsFireExactlyOnceAtAnyFrameRate) {
    for (double framesPerSecond : {10, 20, 60, 240}) {
        SCOPED_TRACE(framesPerSecond);
        SoundRecorder sounds;
        SpawnTrap();
        animator->SetTrigger("Fire");
        RunSeconds(1, framesPerSecond);
        EXPECT_THAT(puppet->notes, ElementsAre("enter", "start", "shot", "shot", "ready"));
        EXPECT_THAT(sounds.Events(), ElementsAre("Test_Beep"));

        puppet->notes.clear();
        animator->SetBool("Spin", true);
        RunSeconds(1, framesPerSecond);
        animator->SetBool("Spin", false);
        RunSeconds(1, framesPerSecond);
        EXPECT_EQ(puppet->notes.size(), 34u);
        EXPECT_EQ(animator->StateName(), "Idle");
    }
}

TEST_F(AnimatorTest, KeysReachPosesFieldsAndSwitchesAndReturnToRest) {
    SpawnTrap();
    puppet->color.a = 0.8f;
    animator->SetTrigger("Fire");
    RunFrames(15);
    EXPECT_NEAR(arm->LocalPosition().y, 3, 1e-4);
    EXPECT_NEAR(arm->LocalScale().x, 2, 1e-4);
    EXPECT_NEAR(puppet->color.a, 0.5f, 1e-4);
    EXPECT_EQ(puppet->picture, "plain3");
    EXPECT_FALSE(puppet->IsEnabled());
    EXPECT_TRUE(trap->FindChild("Spark")->IsActive());

    animator->SetTrigger("Reset");
    RunFrames();
    EXPECT_EQ(arm->LocalPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(puppet->color.a, 0.8f);
    EXPECT_EQ(puppet->picture, "still");
    EXPECT_TRUE(puppet->IsEnabled());
    EXPECT_FALSE(trap->FindChild("Spark")->IsActive());
}

TEST_F(AnimatorTest, SpeedZeroHoldsAndATriggerWaitsForItsTransition) {
    SpawnTrap();
    animator->SetTrigger("Fire");
    RunFrames(6);
    animator->SetSpeed(0);
    animator->SetTrigger("Fire");
    RunSeconds(2);
    EXPECT_NEAR(animator->Progress(), 0.2f, 1e-4);

    animator->SetSpeed(2);
    RunSeconds(0.5);
    EXPECT_EQ(std::ranges::count(puppet->notes, "ready"), 2);
}

TEST_F(AnimatorTest, PlayingFromAPointSkipsEarlierEventsAndPosingFiresNone) {
    SpawnTrap();
    animator->Play("Fire", 1);
    EXPECT_TRUE(animator->IsInState("Fire"));
    RunSeconds(0.5);
    animator->Pose("Fire", 0.25f);
    RunSeconds(0.5);
    EXPECT_THAT(puppet->notes, ElementsAre("enter", "ready"));
    EXPECT_EQ(arm->LocalPosition(), Vec3(2, 3, 0));
}

TEST_F(AnimatorTest, BlendsByAParameterAndFadesBackToRest) {
    SpawnTrap();
    animator->SetInt("Mode", 2);
    for (auto [lean, y, picture] : {std::tuple{-5.0f, -10, "left"}, {0.5f, 20, "right"}, {-0.5f, 0, "left"}}) {
        animator->SetFloat("Lean", lean);
        RunFrames(3);
        EXPECT_EQ(arm->LocalPosition().y, y);
        EXPECT_EQ(puppet->picture, picture);
    }
    animator->SetInt("Mode", 0);
    RunSeconds(0.5);
    EXPECT_NEAR(arm->LocalPosition().y, 0.5f, 1e-3);
    RunSeconds(1);
    EXPECT_EQ(arm->LocalPosition().y, 1);
}

TEST_F(AnimatorTest, AnotherGraphTakesOverInMidState) {
    SpawnTrap();
    animator->SetTrigger("Fire");
    animator->SetFloat("Pace", 3);
    RunFrames(9);
    animator->SetGraph(&LoadAnimationGraph("test/rusty_trap"));
    RunFrames();
    EXPECT_EQ(puppet->picture, "rusty2");
    EXPECT_EQ(animator->GetFloat("Pace"), 3);
    RunSeconds(1);
    EXPECT_THAT(puppet->notes, ElementsAre("enter", "start", "creak", "creak", "ready"));
    EXPECT_EQ(arm->LocalPosition(), Vec3(1, 1, 0));
}

TEST_F(AnimatorTest, DisablingHoldsAndDeactivatingStartsOver) {
    SpawnTrap();
    animator->SetTrigger("Fire");
    RunFrames(6);
    animator->SetEnabled(false);
    RunSeconds(1);
    animator->SetEnabled(true);
    RunFrames(6);
    EXPECT_NEAR(animator->Progress(), 0.4f, 1e-4);

    animator->SetTrigger("Fire");
    trap->SetActive(false);
    trap->SetActive(true);
    RunFrames();
    EXPECT_EQ(animator->StateName(), "Idle");
    EXPECT_EQ(arm->LocalPosition(), Vec3(1, 1, 0));
}

TEST_F(AnimatorTest, TheStepClockMovesOnlyInSteps) {
    SpawnTrap(R"(graph="test/trap" clock="Step")");
    animator->Play("Fire");
    const int64_t firstStep = Time::StepCount();
    RunFrames(10, 240);
    EXPECT_NEAR(animator->Progress() * 0.5f, (Time::StepCount() - firstStep) * Time::StepLength, 1e-5);
}

TEST_F(AnimatorTest, AnEventMayDestroyTheAnimator) {
    SoundRecorder sounds;
    SpawnTrap();
    animator->Play("Doom");
    RunSeconds(1);
    EXPECT_FALSE(trap);
    EXPECT_TRUE(sounds.Events().empty());
}

TEST_F(AnimatorTest, AnUnknownParameterIsAnError) {
    ExpectedLog error("has no bool \"Fire\"");
    SpawnTrap();
    animator->SetBool("Fire", true);
}

TEST_F(AnimatorTest, MistakesInAGraphAreReportedWithFileAndLine) {
    const TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "animation");
    Assets::AddRoot(folder.Path());
    int number = 0;
    for (const char* mistake : {
             R"(<object path="Leg" x="1"/>)",
             R"(<object path="Arm" x="1" position="2 2"/>)",
             R"(<Marionette path="Arm" picture="a"/>)",
             R"(<Marionette colour="#ffffff"/>)",
             R"(<Marionette color="0: red"/>)",
             R"(<Poppet picture="a"/>)",
             R"(<call do="Dance"/>)",
             R"(<sound event="Unheard"/>)",
             R"(<go to="Nowhere"/>)",
             R"(<go to="A" when="Never"/>)",
             R"(<use clip="Nothing"/>)",
         }) {
        const std::string file = fmt::format("animation/bad{}.xml", ++number);
        std::ofstream(folder.Path() / file) << "<graph><state name='A'>\n" << mistake << "</state></graph>";
        EXPECT_THAT([&] { SpawnTrap(fmt::format("graph='bad{}'", number)); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(file + ":2")))
            << mistake;
    }
}

TEST_F(AnimatorTest, EveryGraphInTheAssetsLoads) {
    for (const std::string& name : Assets::List("animation", ".xml")) EXPECT_NO_THROW(LoadAnimationGraph(name)) << name;
}

TEST_F(AnimatorTest, AFollowerRidesItsTrackInTheWorld) {
    const Ref<Object> ride = Spawn(R"(<object name="Ride" position="5 0"><SplinePath points="0 0, 0 10"/>
        <object name="Car"><SplineFollower track=".."/></object></object>)");
    ride->FindInChildren<SplineFollower>()->SetDistance(4);
    EXPECT_NEAR(glm::distance(ride->Child(0).Position2D(), Vec2(5, 4)), 0, 1e-3);
    EXPECT_NEAR(ride->Child(0).Angle(), 90, 0.1);
}

}  // namespace brambleton
