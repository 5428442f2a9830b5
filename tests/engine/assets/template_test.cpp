/*
 * Builds objects from XML templates with a few small components and checks the copies, the
 * references inside them and how long files stay in memory. The fixture defines the template tower
 * for each of its tests; in it, a Rope reaches the Chime below it by interface, by named operation
 * and as a template of its own. Tests about memory compare live counts from before and after a
 * build, or read the static counters of Tally. The rest check that faulty content is refused with
 * its place, and how enum names are found.
 */
#include <gmock/gmock.h>

#include "engine/assets/call.h"
#include "engine/assets/content_node.h"
#include "engine/assets/template_afresh.h"
#include "engine/scene/objects/live_count.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// One value lies far from the others, so that the lookup of names is tried beyond small numbers.
// Each is a single bit, which lets content join them, as in Sweet|Sour.
enum class Flavour { Plain = 1, Sweet = 2, Sour = 1 << 20 };

// Not a Component itself, but polymorphic, so that a Rope can refer to a component by an interface
// it implements.
struct Ringable {
    virtual ~Ringable() = default;
    int rings = 0;
};

struct Chime : Component, Ringable {
    void Describe(Fields& fields) override {
        fields.Optional("pitch", pitch);
        fields.Optional("flavour", flavour);
        fields.Operation<&Chime::Ring>("Ring");
    }

    // Reached through Rope::pull: times comes from the text Ring(2), and by from the argument of
    // Invoke.
    void Ring(int times, Component* by) {
        rings += times;
        ringer = by;
    }

    float pitch = 1;
    Flavour flavour = Flavour::Plain;
    Ref<Component> ringer;
};

struct Rope : Component {
    struct Knot {
        Ref<Object> tiedTo;

        void Describe(Fields& fields) { fields.Optional("tiedTo", tiedTo); }
    };

    void Describe(Fields& fields) override {
        fields.Required("chime", chime);
        fields.Optional("pull", pull);
        fields.Optional("spare", spare);
        fields.Repeated("knot", knots);
    }

    Ref<Ringable> chime;
    Call pull;
    // Leads to a template rather than to an object of the scene; in the tower it names a part of
    // that same tower.
    Template<Chime> spare;
    std::vector<Knot> knots;
};

/// Counts its copies made and freed.
struct Tally : Component {
    Tally() { ++made; }
    ~Tally() override { ++freed; }

    // Static, so the counts run on from test to test; the test that reads them sets them to zero
    // first.
    static inline int made = 0, freed = 0;
};

/// Notes the tallies as its scene's build checks it, once every object is made.
struct Verger : Component {
    // A const method may write seen because it is static, and the test can read it without finding
    // the object.
    void Validate() const override { seen = {Tally::made, Tally::freed}; }

    static inline std::pair<int, int> seen;
};

REGISTER_COMPONENT(Chime);
REGISTER_COMPONENT(Rope);
REGISTER_COMPONENT(Tally);
REGISTER_COMPONENT(Verger);

class TemplateTest : public SceneTest {
protected:
    TemplateTest() {
        // The exposed pitch lets an instance set the Chime's field by an attribute of its own. The
        // second knot is left empty for a test to tie to something outside.
        Templates::Define("tower", R"xml(
            <object name="Tower">
              <expose name="pitch" path="~Chime" field="Chime.pitch"/>
              <Rope chime="Top/Chime" pull="~Chime:Ring(2)" spare="tower:Top/Chime">
                <knot tiedTo="Top"/><knot/>
              </Rope>
              <object name="Top"><object name="Chime"><Chime pitch="3" flavour="Sweet|Sour"/></object></object>
              <object name="Flag"/>
            </object>)xml");
    }
};

TEST_F(TemplateTest, CopyPointsIntoItselfAndKeepsOutsideReferences) {
    Ref<Object> outside = Object::Create("Outside");
    Ref<Rope> first = Template<Rope>("tower").Instantiate();
    first->knots[1].tiedTo = outside;
    Ref<Rope> second = Instantiate(*first, {.position = Vec3(4, 0, 0)});

    Ref<Chime> chime = second->FindInChildren<Chime>();
    // Ringable is the second base of Chime, so its address need not be that of the Chime; the cast
    // brings both sides to the same kind of pointer.
    EXPECT_EQ(second->chime.Get(), static_cast<Ringable*>(chime.Get()));
    EXPECT_EQ(second->knots[0].tiedTo, second->GetObject().FindChild("Top"));
    EXPECT_EQ(second->knots[1].tiedTo, outside);
    EXPECT_EQ(ToInt(chime->flavour), 2 | 1 << 20);

    // The copy's call rings the copy's own chime twice and leaves the first one at 0, though the
    // caller handed over belongs to the first tower.
    second->pull.Invoke(first);
    EXPECT_EQ(chime->rings, 2);
    EXPECT_EQ(chime->ringer, first);
    EXPECT_EQ(first->chime->rings, 0);
}

TEST_F(TemplateTest, TemplateIsReadableAndAChildCanBeMadeAlone) {
    Template<Rope> tower("tower");
    EXPECT_EQ(tower->spare->pitch, 3);
    // Reading through the template has put no Chime into the scene, not even an inactive one.
    EXPECT_FALSE(Scene::Find<Chime>(Inactive::Include));
    EXPECT_EQ(tower->spare.Instantiate()->GetObject().TemplateName(), "tower:Top/Chime");
    // The part was made without its tower, so one object stands in the scene.
    EXPECT_EQ(Scene::ObjectCount(), 1);
}

TEST_F(TemplateTest, NestedTemplatesTakeOverridesAndRepeat) {
    Ref<Object> town = Spawn(R"xml(
        <object name="Town">
          <repeat values="5, 7" offset="10 0">
            <object name="Tower $(i)" template="tower" pitch="$(value)" position="1 1">
              <override path="Flag" remove="true"/>
              <override path="Top/Chime"><Chime flavour="Plain"/></override>
            </object>
          </repeat>
        </object>)xml");
    // The index counts from 0 and multiplies the offset: the second tower gets the value 7 and
    // stands at (1 + 10, 1).
    Ref<Chime> chime = town->FindChild("Tower 1/Top/Chime")->Find<Chime>();
    EXPECT_EQ(chime->pitch, 7);
    EXPECT_EQ(chime->flavour, Flavour::Plain);
    EXPECT_EQ(chime->GetObject().Position2D(), Vec2(11, 1));
    EXPECT_EQ(town->FindAllInChildren<Chime>().size(), 2u);
    EXPECT_FALSE(town->FindChild("Tower 0/Flag"));
    EXPECT_EQ(Template<Chime>("tower:Top/Chime")->pitch, 3);
}

TEST_F(TemplateTest, AFileReadOnlyForABuildIsForgottenWhenTheBuildEnds) {
    const int before = LiveTrackedCount();
    Object& belfry = Templates::Define("belfry", R"xml(
        <object name="Belfry">
          <object name="Left" template="test/bell"/>
          <object name="Right" template="test/bell" pitch="5"/>
        </object>)xml");
    // The belfry and its two bells, each of two objects and a chime: the bell's own file is not kept beside them.
    EXPECT_EQ(LiveTrackedCount() - before, 7);
    EXPECT_EQ(belfry.FindChild("Right/Clapper")->Find<Chime>()->pitch, 5);
    EXPECT_EQ(Instantiate(belfry)->FindChild("Left/Clapper")->Find<Chime>()->pitch, 2);

    // Asked for outside any build, it is read again and kept, also through builds that read it after.
    const Ref<Chime> bell = Template<Chime>("test/bell:Clapper").Get();
    EXPECT_EQ(bell->pitch, 2);
    EXPECT_TRUE(Scene::LoadNow("test/belfry"));
    // Still the same object, so building the scene did not replace a file that was already kept.
    EXPECT_EQ(Template<Chime>("test/bell:Clapper").Get(), bell);
    EXPECT_EQ(Scene::Find<Chime>(Inactive::Include)->GetObject().Path(), "Belfry/Left/Clapper");
}

TEST_F(TemplateTest, ACopyMadeAfreshKeepsNoFileThatNothingHadReadBefore) {
    const int before = LiveTrackedCount();
    const Ref<Chime> chime = InstantiateAfresh(Template<Chime>("test/gong:Mallet"));
    ASSERT_TRUE(chime);
    EXPECT_EQ(chime->pitch, 7);
    EXPECT_EQ(chime->GetObject().Name(), "Mallet");
    // The copy alone, an object and its chime: the gong's file is not kept beside it.
    EXPECT_EQ(LiveTrackedCount() - before, 2);

    // A file read before stays as it was.
    const Ref<Object> gong = Template<>("test/gong").Get();
    const Ref<Object> copy = InstantiateAfresh(Template<>("test/gong"));
    EXPECT_NE(copy, gong);
    EXPECT_EQ(copy->FindChild("Mallet")->Find<Chime>()->pitch, 7);
    // The Ref still leads to an object, so making the fresh copy did not free the kept file.
    EXPECT_TRUE(gong);
    EXPECT_EQ(Template<>("test/gong").Get(), gong);
}

TEST_F(TemplateTest, AScenesFilesAreForgottenOnceItIsBuilt) {
    // Emptied first, so that both counts are taken without a scene; the fixture's tower is in
    // both.
    Scene::Shutdown();
    const int before = LiveTrackedCount();
    ASSERT_TRUE(Scene::LoadNow("test/chapel"));
    EXPECT_EQ(Scene::ObjectCount(), 3);
    EXPECT_EQ(Scene::Find<Chime>(Inactive::Include)->pitch, 4);
    Scene::Shutdown();
    // Nothing of the scene stays behind, nor of the file that it read.
    EXPECT_EQ(LiveTrackedCount(), before);
}

TEST_F(TemplateTest, AFileThatATemplateReadIsFreedOnceThatTemplateIsBuilt) {
    // The counts below start from here: 1 for the bell's own file, 2 in the tower's file and 2 in
    // the scene make 5. The freed ones go from 1 to 1 + 2 = 3, which leaves the scene's two.
    Tally::made = Tally::freed = 0;
    ASSERT_TRUE(Scene::LoadNow("test/steeple"));
    // While the scene was still being built, the small bell's own file had gone, memory and all; the tower's file
    // and the scene each held their two copies of it.
    EXPECT_EQ(Verger::seen, std::make_pair(5, 1));
    // The tower's file goes as soon as the scene is built.
    EXPECT_EQ(Tally::freed, 3);
    EXPECT_EQ(Scene::FindAll<Tally>(Inactive::Include).size(), 2u);
}

TEST_F(TemplateTest, MistakesAreReportedWithFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Gong/>", "there is no component Gong"},
        {"<Chime pich='2'/>", "Chime.pich: there is no such field"},
        {"<Chime pitch='2,5'/>", "is not a number"},
        {"<Chime flavour='Salty'/>", "one of: Plain Sweet Sour"},
        {"<Rope/>", "chime is required"},
        {"<Rope chime='Nobody'/>", "there is no object"},
        {"<Rope chime='.'/>", "there is no Ringable"},
        {"<Chime/><Rope chime='.' pull='Smash'/>", "has the operation Smash"},
        {"<Chime/><Rope chime='.' spare='nothing'/>", "no template nothing"},
        {"<object name='x' template='nothing'/>", "there is no asset"},
        {"<object name='x' layer='Attic'/>", "is not a layer"},
        {"<object name='x' colour='red'/>", "no such attribute"},
        {"<object name='x' <", "Error parsing"},
    };
    for (auto [xml, message] : cases) {
        // Wrapped in a lambda, because the matcher has to make the call itself to catch what it
        // throws.
        auto define = [xml = xml] { Templates::Define("bad", fmt::format("<object name='Bad'>\n{}\n</object>", xml)); };
        EXPECT_THAT(define, testing::ThrowsMessage<ContentError>(AllOf(HasSubstr("bad:2: "), HasSubstr(message))));
    }
}

TEST(EnumNames, ComeFromTheDeclaration) {
    EXPECT_THAT(EnumValues<Flavour>(), ElementsAre(Flavour::Plain, Flavour::Sweet, Flavour::Sour));
    EXPECT_EQ(EnumName(Flavour::Sour), "Sour");
    // A value without a name is written as its number. Names are matched with their case, so sweet
    // finds nothing.
    EXPECT_EQ(EnumName(Flavour{9}), "9");
    EXPECT_EQ(EnumFromName<Flavour>("sweet"), std::nullopt);
}

}  // namespace
}  // namespace brambleton
