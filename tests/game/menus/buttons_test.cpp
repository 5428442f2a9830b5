/*
 * Tries single buttons on a page made for the purpose. The constructor defines a book called
 * sampler, with one named object for each kind of button, and opens it, so the tests reach them by
 * short paths such as "Hold" or "High/Box". Hovering is read from a button's scale, which is 1 at
 * rest and larger under the cursor. Masks and the open dropdown are shared by all buttons, so what
 * one of them does can block the others.
 */
#include "engine/audio/sound_recorder.h"
#include "engine/ui/ui_rect.h"
#include "game/menus/book_fixture.h"
#include "game/menus/buttons/checkbox.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/menus/buttons/pickable_online_setting_button.h"
#include "game/menus/buttons/small_buttons.h"

namespace brambleton {
namespace {

class ButtonsTest : public BookFixture {
protected:
    ButtonsTest() {
        // The repeat makes two dropdowns, High at y 400 and Low 1000 below it at y -600. One has
        // room for its list underneath and the other has to open upwards. Hold sits on masking
        // layer 1, the one that the tests close and the destructor opens.
        Templates::Define("menus/book/sampler", R"xml(
            <object name="Book" template="menus/book/base"><override path="Notebook/Pages">
              <object name="Page" template="menus/book/page" title="Book/Options"><override path="Sheet">
                <object name="Hold" template="menus/book/parts/field" position="-500 400"><HoldableButton maskingLayer="1"/></object>
                <object name="Mute" template="menus/book/parts/button" term="Network/Mute" position="500 -400">
                  <PickableOnlineSettingButton job="PlayerMute"/>
                </object>
                <object name="Copy"><Label/><ClipboardCopyButton textToCopy="."/></object>
                <object name="Tick" template="menus/book/parts/checkbox" position="-500 0" scale="100"/>
                <repeat values="High, Low" offset="0 -1000">
                  <object name="$(value)" template="menus/book/parts/dropdown" position="400 400"><override path="List">
                    <object name="One" template="menus/book/parts/dropdown_entry" text="One"/>
                    <object name="Two" template="menus/book/parts/dropdown_entry" text="Two"/>
                  </override></object>
                </repeat>
              </override></object>
            </override></object>)xml");
        Open("sampler");
    }
    // The masks are shared by every button of the game, so a test that masks a layer leaves it open again.
    ~ButtonsTest() override { PickableButton::SetMaskingLayerState(1, true); }
};

TEST_F(ButtonsTest, ButtonGrowsAndCanBeHeldUnlessItIsMasked) {
    const HoldableButton& button = *At("Hold").Find<HoldableButton>();
    PointAt(At("Hold").Position2D());
    Hold(KeyCode::MouseLeft);
    RunSeconds(0.3);
    EXPECT_TRUE(button.Held());
    EXPECT_FALSE(button.HeldWithSprint());
    EXPECT_GT(At("Hold").LocalScale().x, 1.1);

    // The mouse button stays down and the cursor stays put, so the mask alone has to end the hold
    // and the growth.
    PickableButton::SetMaskingLayerState(1, false);
    RunSeconds(0.3);
    EXPECT_FALSE(button.Held());
    EXPECT_EQ(At("Hold").LocalScale().x, 1);
    EXPECT_FALSE(Page().FindInChildren<ClipboardCopyButton>()) << "it is for administrators";
}

TEST_F(ButtonsTest, AHiddenButtonFollowsTheCursorAgainOnceShown) {
    HoldableButton& button = *At("Hold").Find<HoldableButton>();
    button.Enable(false);
    PointAt(At("Hold").Position2D());
    RunSeconds(0.3);
    EXPECT_EQ(At("Hold").LocalScale().x, 1) << "hidden, nothing can hover it";

    // The cursor does not move again. The button has to notice by itself that it is already being
    // pointed at.
    button.Enable(true);
    RunSeconds(0.3);
    EXPECT_GT(At("Hold").LocalScale().x, 1.1);
}

TEST_F(ButtonsTest, OpenListMasksAllElseAndClosesOnAChoiceOrAMiss) {
    const DropdownMenu& list = *At("High").Find<DropdownMenu>();
    Press("High/Box");
    EXPECT_LT(At("High/List").Find<UiRect>()->WorldRect().min.y, At("High").Position().y);
    Screenshot("book_dropdown");
    Press("High/List/Two");
    // Entries count from 0, so Two is entry 1.
    EXPECT_EQ(list.GetSelectedEntryIndex(), 1);
    EXPECT_EQ(TextAt("High/Box"), "Two");

    Press("Low/Box");
    EXPECT_GT(At("Low/List").Find<UiRect>()->WorldRect().min.y, At("Low").Position().y) << "no room below";
    // With Low's list open, High's box is masked. The click counts as a miss: it closes Low's list
    // without opening High's, and Low keeps -1, which stands for no choice.
    Press("High/Box");
    EXPECT_FALSE(DropdownMenu::dropdownDeployed);
    EXPECT_EQ(At("Low").Find<DropdownMenu>()->GetSelectedEntryIndex(), -1);
}

TEST_F(ButtonsTest, CheckboxSoundsOnlyWhenItBecomesChecked) {
    SoundRecorder sounds;
    Checkbox& box = *At("Tick").Find<Checkbox>();
    // From unchecked, the first true sounds, the second changes nothing, false is silent and the
    // last true sounds again, which makes 2.
    for (bool checked : {true, true, false, true}) box.SetChecked(checked);
    EXPECT_EQ(sounds.TimesPosted("UI_InGame_PointAwarded"), 2);
}

TEST_F(ButtonsTest, HiddenOnlineSettingButtonKeepsItsJobButCannotBePressed) {
    PickableOnlineSettingButton& button = *At("Mute").Find<PickableOnlineSettingButton>();
    EXPECT_EQ(button.job, PickableOnlineSettingButton::OnlineSettingsButtonJobs::PlayerMute);
    EXPECT_EQ(TextAt("Mute"), "Mute");

    SoundRecorder sounds;
    button.Show(false);
    // At still finds a hidden button, so the click lands where it was and has to go unanswered.
    Press("Mute");
    EXPECT_EQ(sounds.TimesPosted("UI_Notebook_DefaultClickButton"), 0);
    EXPECT_EQ(TextAt("Mute"), "");
    EXPECT_TRUE(button.Visible) << "only its parts are switched off";

    button.Show(true);
    Press("Mute");
    EXPECT_EQ(sounds.TimesPosted("UI_Notebook_DefaultClickButton"), 1);
    // The cursor still rests on the button after the click, so it is shown grown.
    EXPECT_GT(At("Mute").LocalScale().x, 1);
}

}  // namespace
}  // namespace brambleton
