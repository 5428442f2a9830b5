// The treehouse computer's code page in the real game, signed in to our back end: a code that is not one is refused
// where the player typed it, and a good one goes into the door whose button the player then picks.

#include "engine/assets/localization.h"
#include "engine/scene/scene.h"
#include "engine/system/files/preferences.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "game/character/character.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/computer_fixture.h"
#include "game/lobby/treehouse/game_rule_prop.h"
#include "game/menus/book/inventory_book.h"
#include "game/net/players/lobby_player.h"
#include "server/backend_process.h"
#include "support/expected_log.h"
#include "support/shown_messages.h"
#include "support/treehouse_walk.h"

namespace brambleton {
namespace {

using namespace computer_fixture;
using States = PickableBuildButton::BuildScreenStates;

class CodePageTest : public TreehouseWalk {
protected:
    CodePageTest() : backend(Store::SQLite) {
        Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(backend.Port()));
        Preferences::SetText("backendForm", "scripts");
    }

    /// The horse, picked with the mouse, opens the computer.
    void SetUp() override {
        PlayHere();
        ASSERT_TRUE(WaitForBackground(Connected));
        const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
        ClickOn(RoomCamera(), horse->GetObject());
        ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
        RunSeconds(1);
        for (const Ref<GameRuleProp>& prop : Scene::FindAll<GameRuleProp>()) {
            if (prop->GetObject().Name() == "Computer") {
                ASSERT_TRUE(prop->Use(horse->AssociatedLobbyPlayer(), {}));
            }
        }
        RunSeconds(1.5);
        ASSERT_EQ(Book().CurrentScreenpage, Book().SecondScreenPage);
        PickableBuildButton::buildMenuCurrentState = States::LevelCodesTab;
        Computer().UpdateVisibility();
        RunFrames(3);
    }

    static InventoryBook& Book() { return *Treehouse().GameRuleBook; }
    static UndergroundComputer& Computer() { return *Treehouse().undergroundComputer; }

    /// Types into the code field as the keyboard player does, and ends the edit with Return.
    void TypeCode(const std::string& text) {
        Computer().codeEntryField->OnAccept(*Book().GetCursor(1));
        RunFrames(2);
        ASSERT_TRUE(Controller::InputFieldIsActive()) << "the field takes the keys";
        EngineTest::Type(text);
        Tap(KeyCode::Return);
        RunFrames(2);
    }

    BackendProcess backend;
};

TEST_F(CodePageTest, ACodeThatIsNotOneIsRefusedAndAGoodOneGoesIntoThePickedDoor) {
    {
        ExpectedLog refused("The code could not be validated: Snapshot code input is invalid");
        TypeCode("abc-12");
        ASSERT_TRUE(WaitUntil([] { return !Computer().currentQuery; }, 5));
    }
    EXPECT_FALSE(Computer().currentCodeValidated);
    EXPECT_EQ(std::string(Computer().codeStatusText->buttonText->Text()),
              Localization::Translate("Snapshot/InvalidCode"));
    ScreenshotAtBothSizes("computer_code_refused");

    RunSeconds(2.5);  // The refusal's message has gone.
    const Ref<ShownMessages> messages = Object::Create("Messages")->Add<ShownMessages>();
    const BackendUser maker = backend.SignIn("maker", "Maker");
    const std::string code = backend.ShareLevel(maker, "Clover Leap", SharedFarmLevel(1));
    Computer().codeEntryField->inputField->SetText("");
    TypeCode(code.substr(0, 4) + "-" + code.substr(4));
    ASSERT_TRUE(WaitForBackground([] { return Computer().currentCodeValidated; }, 15));
    RunSeconds(1);
    // Finding the level moves the computer to the recent codes with the level chosen; its door buttons offer
    // themselves.
    PickableBuildButton& doorB = *Computer().ComputerSlots[1];
    doorB.OnAccept(*Book().GetCursor(1));
    ASSERT_TRUE(WaitForBackground([] { return Custom('B')->IsPopulated(); }, 15));
    RunSeconds(1);
    EXPECT_EQ(Custom('B')->ShownName(), "Clover Leap");
    EXPECT_EQ(std::string(doorB.SlotText->Text()), "Clover Leap");
    EXPECT_TRUE(messages->texts.empty()) << messages->texts.front();
    ScreenshotAtBothSizes("computer_code_loaded");
}

}  // namespace
}  // namespace brambleton
