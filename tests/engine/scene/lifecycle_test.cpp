/*
 * Test components write their object's name and the hook to one shared journal as the engine calls
 * them, and the tests compare it with the order they expect. A test builds objects from XML or by
 * hand, runs frames or loads scenes, and then takes the journal, which empties it, so that the
 * next expectation covers just what came after. An update can also run a callable of the test,
 * which changes idleness or destroys objects in the middle of a walk. Another component counts its
 * live instances, and one more is left incomplete where the tests use it, to check references to a
 * class that is merely declared.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "engine/assets/assets.h"
#include "support/expected_log.h"
#include "support/scene_test.h"
#include "support/temporary_folder.h"

namespace brambleton {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> journal;

// The exchange leaves an empty journal behind, so an expectation that follows several frames must
// list the entries of all of them since the last take.
std::vector<std::string> TakeJournal() {
    return std::exchange(journal, {});
}

class Diarist : public Component {
public:
    // Called after the update is noted, so whatever it causes is journalled behind that entry. The
    // tests capture locals by reference, so it must not be called once the test body has returned.
    std::function<void()> whenUpdated;

private:
    void Note(std::string_view hook) const { journal.push_back(fmt::format("{} {}", GetObject().Name(), hook)); }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnStep() override { Note("step"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnUpdate() override {
        Note("update");
        if (whenUpdated) whenUpdated();
    }
};

class EarlyDiarist : public Diarist {
public:
    // Puts its hooks before those of a plain Diarist, which declares no priority of its own.
    static constexpr int HookPriority = -1;
};

REGISTER_COMPONENT(Diarist);
REGISTER_COMPONENT(EarlyDiarist);

/// Notes, as each is made, how many of its kind are alive, freed ones not counted.
class Census : public Component {
public:
    // The count is noted before it is raised: the first instance notes 0, and a second beside it
    // notes 1. A component built while two others still live would note 2.
    Census() { seen.push_back(alive++); }
    ~Census() override { --alive; }

    static inline int alive = 0;
    static inline std::vector<int> seen;
};

REGISTER_COMPONENT(Census);

/// Known below only by the interface that it implements, as a layer knows a class of a layer above it.
class Ringer {
public:
    virtual std::string Ring() const = 0;

protected:
    // Protected and not virtual, so nobody can delete a component through a pointer to this
    // interface.
    ~Ringer() = default;
};
// Declared here and defined after the tests, so that the test of references compiles against an
// incomplete class. Moving the definition up would take away what that test checks.
class Doorbell;
Ref<Doorbell> AddDoorbell(Object& door);

class LifecycleTest : public SceneTest {
protected:
    // The journal outlives a single test, so entries left from an earlier one are dropped before
    // the body starts.
    LifecycleTest() { journal.clear(); }

    static Ref<Diarist> MakeDiarist(std::string_view name) { return Object::Create(std::string(name))->Add<Diarist>(); }

    /// The updates in the journal, which it empties.
    static std::vector<std::string> TakeUpdates() {
        std::vector<std::string> found;
        // The taken journal is a temporary that lives until the end of this statement, long enough
        // for the copy. Entries of other hooks are lost with it.
        std::ranges::copy_if(TakeJournal(), std::back_inserter(found),
                             [](const std::string& line) { return line.ends_with(" update"); });
        return found;
    }
};

// The object c stands last in the XML, yet its component goes first in each phase because of its
// priority; a and b share a priority and follow their creation. Within a frame one hook runs on
// all three before the next hook begins.
TEST_F(LifecycleTest, HooksRunByPriorityThenCreation) {
    Spawn(R"(<object name="a"><Diarist/>
               <object name="b"><Diarist/></object>
               <object name="c"><EarlyDiarist/></object>
             </object>)");
    EXPECT_THAT(TakeJournal(), ElementsAre("c create", "c enable", "a create", "a enable", "b create", "b enable"));
    RunFrames();
    EXPECT_THAT(TakeJournal(), ElementsAre("c start", "a start", "b start", "c step", "a step", "b step", "c update",
                                           "a update", "b update", "c late", "a late", "b late"));
}

// Being idle applies to one hook and holds back calls without disabling the component. It must
// survive disabling and enabling, and must not cost the component its place in the order.
TEST_F(LifecycleTest, IdleComponentIsPassedOverUntilWokenAlsoInTheMiddleOfAWalk) {
    Ref<Diarist> first = MakeDiarist("first");
    Ref<Diarist> second = MakeDiarist("second");
    MakeDiarist("third");
    RunFrames();
    TakeJournal();

    second->SetIdle(Hook::Update, true);
    RunFrames();
    EXPECT_THAT(TakeUpdates(), ElementsAre("first update", "third update"));
    // The first component wakes the second while the walk is still ahead of it, so the second runs
    // in that same frame.
    first->whenUpdated = [&] { second->SetIdle(Hook::Update, false); };
    RunFrames();
    EXPECT_THAT(TakeUpdates(), ElementsAre("first update", "second update", "third update"));

    first->whenUpdated = nullptr;
    second->SetIdle(Hook::Update, true);
    second->SetEnabled(false);
    RunFrames();
    // Enabling alone does not wake it: the expectation below spans two frames, one disabled and
    // one enabled, and the second component is absent from both.
    second->SetEnabled(true);
    RunFrames();
    EXPECT_THAT(TakeUpdates(), ElementsAre("first update", "third update", "first update", "third update"));
    second->SetIdle(Hook::Update, false);
    RunFrames();
    EXPECT_THAT(TakeUpdates(), ElementsAre("first update", "second update", "third update")) << "it keeps its turn";

    second->SetIdle(Hook::Update, true);
    // An idle component is destroyed too, and the walk over the remaining two must go on
    // undisturbed for two frames.
    second->GetObject().Destroy();
    RunFrames(2);
    EXPECT_THAT(TakeUpdates(), ElementsAre("first update", "third update", "first update", "third update"));
}

TEST_F(LifecycleTest, AComponentWokenBehindTheWalkWaitsForTheNextAndNoneRunsTwice) {
    Ref<Diarist> first = MakeDiarist("first");
    Ref<Diarist> second = MakeDiarist("second");
    Ref<Diarist> third = MakeDiarist("third");
    RunFrames();
    TakeJournal();

    first->SetIdle(Hook::Update, true);
    RunFrames();
    // By the time the third component runs, the turn of the first has passed, so waking it takes
    // effect in the next frame. The two frames taken below therefore both read second, third.
    third->whenUpdated = [&] { first->SetIdle(Hook::Update, false); };
    RunFrames();
    EXPECT_THAT(TakeUpdates(), ElementsAre("second update", "third update", "second update", "third update"));
    third->whenUpdated = nullptr;
    RunFrames();
    EXPECT_THAT(TakeUpdates(), ElementsAre("first update", "second update", "third update"));

    // Idle and awake again before its turn, then put to rest and woken while the walk runs on over the others.
    first->whenUpdated = [&] {
        third->SetIdle(Hook::Update, true);
        third->SetIdle(Hook::Update, false);
        // The second is put to rest before its turn and woken by the third after it, so it misses
        // this frame. The third, idle and awake again before its own turn, runs once and not
        // twice.
        second->SetIdle(Hook::Update, true);
    };
    third->whenUpdated = [&] { second->SetIdle(Hook::Update, false); };
    RunFrames();
    EXPECT_THAT(TakeUpdates(), ElementsAre("first update", "third update"));
    first->whenUpdated = third->whenUpdated = nullptr;
    RunFrames();
    EXPECT_THAT(TakeUpdates(), ElementsAre("first update", "second update", "third update"));

    second->SetIdle(Hook::Update, true);
    RunFrames();
    second->SetEnabled(false);
    // Waking a disabled component does not make it run, but the wake is remembered: once enabled
    // below, it updates without another call to SetIdle.
    second->SetIdle(Hook::Update, false);
    RunFrames();
    EXPECT_THAT(TakeUpdates(), ElementsAre("first update", "third update", "first update", "third update"));
    second->SetEnabled(true);
    RunFrames();
    EXPECT_THAT(TakeUpdates(), ElementsAre("first update", "second update", "third update"));
}

// Creation waits for the first activation and happens once, so the second activation adds just an
// enable. Although a is created after b, it was spawned before it and so steps and updates first.
// The object that was never active is destroyed without a single entry.
TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivationAndKeepsItsTurn) {
    Ref<Object> a = Spawn(R"(<object name="a" active="false"><Diarist/></object>)");
    Ref<Object> never = Spawn(R"(<object name="never" active="false"><Diarist/></object>)");
    Spawn(R"(<object name="b"><Diarist/></object>)");
    RunFrames();
    TakeJournal();

    a->SetActive(true);
    a->SetActive(false);
    a->SetActive(true);
    never->Destroy();
    RunFrames();
    EXPECT_THAT(TakeJournal(), ElementsAre("a create", "a enable", "a disable", "a enable", "a start", "a step",
                                           "b step", "a update", "b update", "a late", "b late"));
}

// Destroy works in two stages. Disabling and leaving the parent and searches happen at once, while
// the destroy hook and the emptying of references wait for the frame, so code that still holds a
// reference can use it until then.
TEST_F(LifecycleTest, DestroyedObjectLeavesSearchesAtOnceAndReferencesAtTheEndOfTheFrame) {
    Ref<Object> parent = Spawn(R"(<object name="p"><object name="a"><Diarist/></object></object>)");
    Ref<Diarist> diarist = parent->FindInChildren<Diarist>();
    TakeJournal();

    diarist->GetObject().Destroy();
    EXPECT_THAT(TakeJournal(), ElementsAre("a disable"));
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_FALSE(Scene::Find<Diarist>(Inactive::Include));
    EXPECT_TRUE(diarist);

    Ref<Diarist> key = diarist;
    RunFrames();
    EXPECT_THAT(TakeJournal(), ElementsAre("a destroy"));
    EXPECT_FALSE(diarist);
    EXPECT_THROW(diarist->IsEnabled(), EmptyRefError);
    // A new component must not bring the old reference back to life, even if it were to take the
    // same storage. The emptied reference still equals its copy and differs from the successor, so
    // it stays usable as a key.
    Ref<Diarist> successor = parent->Add<Diarist>();
    EXPECT_FALSE(diarist);
    EXPECT_TRUE(key == diarist && key != successor);
}

TEST_F(LifecycleTest, ReferenceToADeclaredClassReachesWhatItImplementsWhileItLives) {
    Ref<Object> door = Object::Create("door");
    Ref<Doorbell> bell = AddDoorbell(*door);
    Ref<Ringer> ringer = bell.AsImplemented<Ringer>();
    ASSERT_TRUE(ringer);
    EXPECT_EQ(ringer->Ring(), "ding");
    EXPECT_TRUE(ringer == bell);
    // A class that the component does not implement gives an empty reference instead of a wrong
    // cast.
    EXPECT_FALSE(bell.AsImplemented<Diarist>());

    door->Destroy();
    RunFrames();
    // Another component is made after the doorbell is freed, so the stale reference is tried when
    // its storage may have a new occupant.
    Object::Create("next")->Add<Diarist>();
    EXPECT_FALSE(bell.AsImplemented<Ringer>());
}

TEST_F(LifecycleTest, HookMayDestroyItsOwnObjectAtOnceOrFail) {
    Ref<Diarist> a = Object::Create("a")->Add<Diarist>();
    Ref<Diarist> b = Object::Create("b", Object::Create("top"))->Add<Diarist>();
    Object::Create("c")->Add<Diarist>();
    RunFrames();
    TakeJournal();

    // Destroying at once runs the disable and destroy hooks inside the update, and a gets no late
    // update afterwards.
    a->whenUpdated = [&] { a->GetObject().DestroyNow(); };
    // The reference to a is empty by now, so using it throws out of b's hook. The failure is
    // logged with the object's path, and both b and c go on to their late updates.
    b->whenUpdated = [&] { a->SetEnabled(false); };
    ExpectedLog failure("of Diarist on \"top/b\" failed: Used an empty Ref");
    // A frame of one millisecond is far shorter than a step of a sixtieth of a second, which keeps
    // step entries out of the journal.
    RunFrames(1, 1000);
    EXPECT_THAT(TakeJournal(),
                ElementsAre("a update", "a disable", "a destroy", "b update", "c update", "b late", "c late"));
}

TEST_F(LifecycleTest, SceneChangeSparesKeptObjectsAndCreatesAllBeforeAnyStart) {
    Ref<Object> old = Object::Create("old");
    // The kept object is a child of one that is not kept, so it must outlive its own parent.
    Ref<Object> kept = Object::Create("kept", old);
    kept->KeepAcrossScenes();
    bool loaded = false;
    Scene::Load("test/two_diarists", [&](bool success) { loaded = success; });
    // Load merely asks for the change; nothing is created until a frame runs. That frame creates
    // and enables both objects but starts neither.
    EXPECT_THAT(TakeJournal(), IsEmpty());

    RunFrames();
    EXPECT_TRUE(loaded && kept && !old);
    EXPECT_THAT(TakeJournal(), ElementsAre("a create", "a enable", "b create", "b enable"));

    ExpectedLog failure("Loading the scene Nowhere failed");
    EXPECT_FALSE(Scene::LoadNow("Nowhere"));
    EXPECT_TRUE(Scene::FindPath("a"));

    // Shutdown also frees what was kept across scenes, and disables both diarists before it
    // destroys either.
    Scene::Shutdown();
    EXPECT_THAT(TakeJournal(), ElementsAre("a disable", "b disable", "a destroy", "b destroy"));
    EXPECT_FALSE(kept);
}

TEST_F(LifecycleTest, ASceneIsBuiltOnlyOnceTheSceneBeforeIsFreed) {
    Census::seen.clear();
    ASSERT_TRUE(Scene::LoadNow("test/census"));
    ASSERT_TRUE(Scene::LoadNow("test/census"));
    Scene::Load("test/census");
    RunFrames();
    // Three loads of two components each give 0, 1 every time. Had a new scene been built beside
    // the old one, its components would have noted 2 and 3.
    EXPECT_THAT(Census::seen, ElementsAre(0, 1, 0, 1, 0, 1));
    EXPECT_EQ(Census::alive, 2);
}

// There are two points of failure. A missing template is noticed before the standing scene is
// touched, whereas an unknown attribute shows up during building, after that scene was freed.
TEST_F(LifecycleTest, ASceneThatCannotBeBuiltLeavesTheScenePlayersWereIn) {
    const TemporaryFolder folder;
    // An output stream does not create folders, so the path has to exist before the files are
    // written.
    std::filesystem::create_directories(folder.Path() / "scenes/test");
    std::ofstream(folder.Path() / "scenes/test/astray.xml")
        << R"(<scene><object name="Stray"><Diarist/></object><object name="Lost" template="test/nowhere"/></scene>)";
    std::ofstream(folder.Path() / "scenes/test/blotted.xml")
        << R"(<scene><object name="Draft"><Diarist/></object><object name="Blot"><Diarist ink="red"/></object></scene>)";
    Assets::AddRoot(folder.Path());
    ASSERT_TRUE(Scene::LoadNow("test/two_diarists"));
    RunFrames();
    TakeJournal();
    const Ref<Object> before = Scene::FindPath("a");

    // Refused while the scene before still stands: it is left as it was.
    ExpectedLog astray("Loading the scene test/astray failed: ");
    EXPECT_FALSE(Scene::LoadNow("test/astray"));
    EXPECT_EQ(Scene::FindPath("a"), before);
    EXPECT_THAT(TakeJournal(), IsEmpty());

    // Found wrong only once the scene before had gone: that scene is built again.
    ExpectedLog blotted("Loading the scene test/blotted failed: ");
    EXPECT_FALSE(Scene::LoadNow("test/blotted"));
    EXPECT_EQ(Scene::Name(), "test/two_diarists");
    // The scene has its name and objects again, but they are new ones, so the reference taken
    // earlier is empty. Draft leaves no entries, which shows that no hook ran on the half-built
    // scene.
    EXPECT_FALSE(before);
    EXPECT_TRUE(Scene::FindPath("a") && Scene::FindPath("b"));
    EXPECT_FALSE(Scene::FindPath("Draft"));
    EXPECT_THAT(TakeJournal(), ElementsAre("a disable", "b disable", "a destroy", "b destroy", "a create", "a enable",
                                           "b create", "b enable"));
}

// At 60 steps a second, 20 frames take three steps each and 240 frames take one step in four. Half
// speed halves the steps, and scale 0 gives none.
TEST_F(LifecycleTest, StepsFollowScaledTimeAtAnyFrameRate) {
    for (auto [rate, scale, steps] :
         {std::tuple(20.0, 1.0f, 60), {240.0, 1.0f, 60}, {60.0, 0.5f, 30}, {60.0, 0.0f, 0}}) {
        Time::SetScale(scale);
        int64_t before = Time::StepCount();
        RunSeconds(1, rate);
        EXPECT_EQ(Time::StepCount() - before, steps) << rate << " frames a second at scale " << scale;
    }
}

class Doorbell : public Component, public Ringer {
public:
    std::string Ring() const override { return "ding"; }
};

// Adding the component needs the complete class, so this body has to follow its definition.
Ref<Doorbell> AddDoorbell(Object& door) {
    return door.Add<Doorbell>();
}

}  // namespace
}  // namespace brambleton
