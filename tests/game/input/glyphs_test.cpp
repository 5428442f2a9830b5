/*
 * Checks which picture and label stand for a logical key on the keyboard, the mouse, pads and
 * touch, and which glyph sets a prompt turns through. Most tests build a glyph with MakeGlyph and
 * compare the text from Shown, with a frame between a change and its check; Cycle collects the
 * sets a prompt would visit. The remaining tests cover the art library, a sign that can leave out
 * its book, and the hints beside a cursor.
 */
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/cursors/cursor_fixture.h"
#include "game/input/controller_monitor.h"
#include "game/input/glyphs/multi_controller_button.h"
#include "game/input/glyphs/multi_controller_ui_manager.h"
#include "game/input/glyphs/ui_control_art_sprite.h"
#include "game/input/glyphs/ui_control_library.h"
#include "game/input/hints/cursor_control_hint_button.h"
#include "game/input/hints/cursor_control_hints.h"
#include "game/menus/elements/control_display.h"

namespace brambleton {
namespace {

using enum GlyphSet;

class GlyphTest : public CursorFixture {
protected:
    // Binds the new glyph to the given controller and lets a frame pass before anyone looks at it.
    // Null binds it to no controller in particular, which suits a glyph with a forced set or one
    // that speaks to all players.
    static Ref<MultiControllerButton> MakeGlyph(InputKey key, const Controller* controller) {
        Ref<MultiControllerButton> glyph = Template<MultiControllerButton>("input/glyph").Instantiate();
        glyph->inputKey = key;
        glyph->ForceController(controller);
        RunFrames();
        return glyph;
    }

    // Gives the image name, then the label after a space if the label is on: the W key is the
    // image input/keys#key with the label W, while the space bar is input/keys#space alone. A
    // glyph whose image is off gives an empty string.
    static std::string Shown(const MultiControllerButton& glyph) {
        if (!glyph.buttonImage->IsEnabled()) return "";
        return glyph.buttonImage->GetImage().Name() +
               (glyph.buttonText->IsEnabled() ? " " + glyph.buttonText->Text() : "");
    }

    // Feeds each answer back in as the next question, eight times over, and gathers the answers.
    // The starting set counts only if the cycle comes back to it.
    static std::set<GlyphSet> Cycle(bool join) {
        std::set<GlyphSet> seen;
        GlyphSet set = SingleJoyconR;
        for (int turn = 0; turn < 8; ++turn)
            seen.insert(set = MultiControllerUIManager::GetNextControllerType(set, join));
        return seen;
    }
};

TEST_F(GlyphTest, KeysShowTheirBindings) {
    // The last two keys have no keyboard binding to show, so they get a plain key with question
    // marks.
    const std::pair<InputKey, std::string> cases[] = {
        {InputKey::Up, "input/keys#key W"},         {InputKey::Sprint, "input/keys#wide ⇧"},
        {InputKey::Jump, "input/keys#space"},       {InputKey::Start, "input/keys#return ⏎"},
        {InputKey::OrthoUp2, "input/keys#key ???"}, {InputKey::DpadUp, "input/keys#key ???"},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(Shown(*MakeGlyph(key, &Keys())), expected);

    Ref<MultiControllerButton> glyph = MakeGlyph(InputKey::Back, &Keys());
    GameState::GetInstance().Keyboard->RebindKey(InputKey::Back, KeyCode::KeypadPlus);
    glyph->MarkDirty();
    RunFrames();
    EXPECT_EQ(Shown(*glyph), "input/keys#key #+");
}

TEST_F(GlyphTest, APromptForTheMouseShowsTheKeysToAPlayerWhoUsesThem) {
    Ref<MultiControllerButton> accept = MakeGlyph(InputKey::Accept, &Keys());
    Ref<MultiControllerButton> back = MakeGlyph(InputKey::Back, &Keys());
    for (MultiControllerButton* glyph : {accept.Get(), back.Get()}) glyph->preferMouseButtons = true;
    RunFrames();
    EXPECT_EQ(Shown(*accept), "input/keys#space");
    EXPECT_EQ(Shown(*back), "input/keys#key B");

    // Preferring the mouse is not enough by itself: the glyphs follow the input used last, which
    // is the keys at first, the mouse after these moves and the keys again after D.
    MoveMouse({300, 300});
    RunFrames(2);
    MoveMouse({340, 320});
    RunFrames(2);
    EXPECT_EQ(Shown(*accept), "input/keys#mouse-left") << "the player took the mouse";
    EXPECT_EQ(Shown(*back), "input/keys#mouse-right");

    Hold(KeyCode::D);
    RunFrames(3);
    Release(KeyCode::D);
    RunFrames();
    EXPECT_EQ(Shown(*accept), "input/keys#space") << "and went back to the keys";

    // A page about the mouse shows it to everyone: it names a set, not a player.
    Ref<MultiControllerButton> page = MakeGlyph(InputKey::Accept, nullptr);
    page->preferMouseButtons = page->forceControllerType = true;
    page->forcedControllerType = KeyboardAndMouse;
    RunFrames();
    EXPECT_EQ(Shown(*page), "input/keys#mouse-left");
}

TEST_F(GlyphTest, ForcedGlyphKeepsToItsPadAndSurvivesHiding) {
    PlugPad(InputDevice::Style::PlayStation);
    RunFrames();
    Ref<MultiControllerButton> glyph = MakeGlyph(InputKey::Accept, GameState::GetInstance().Controllers.back());
    // WaitUntil gives true once its condition holds, so false means that for 2.5 seconds the glyph
    // neither changed its picture nor faded.
    EXPECT_FALSE(WaitUntil([&] { return Shown(*glyph) != "input/pad#cross" || glyph->canvasGroup->alpha < 1; }, 2.5));

    glyph->SetHidden(true);
    RunFrames();
    EXPECT_EQ(Shown(*glyph), "");
    glyph->SetHidden(false);
    RunFrames();
    EXPECT_EQ(Shown(*glyph), "input/pad#cross");
}

// DpadUp has no picture among the pad's, so it falls back to the plain key of the keyboard sheet.
TEST_F(GlyphTest, PadsShowTheirStickForTheDirectionsAndTheFallbackForTheRest) {
    PlugPad(InputDevice::Style::PlayStation);
    RunFrames();
    const Controller* pad = GameState::GetInstance().Controllers.back();
    const std::pair<InputKey, std::string> cases[] = {
        {InputKey::Right, "input/pad#left-stick"},
        {InputKey::Up, "input/pad#left-stick"},
        {InputKey::Back, "input/pad#circle"},
        {InputKey::DpadUp, "input/keys#key ???"},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(Shown(*MakeGlyph(key, pad)), expected) << EnumName(key);
}

TEST_F(GlyphTest, PromptsCycleThroughThoseTheySpeakTo) {
    Template<>("input/touch_controls").Instantiate();
    EXPECT_EQ(Cycle(true), (std::set{KeyboardAndMouse, Xbox, DualShock4}));
    Controller& xbox = NewPad();
    // The new pad has no player yet, so it counts in the cycle for joining but not in the one for
    // those who play.
    EXPECT_EQ(Cycle(true), (std::set{KeyboardAndMouse, Xbox}));
    EXPECT_EQ(Cycle(false), std::set{KeyboardAndMouse});

    xbox.AddPlayer(1);
    Ref<MultiControllerButton> glyph = MakeGlyph(InputKey::Accept, nullptr);
    RunSeconds(1.5);
    EXPECT_EQ(Shown(*glyph), "input/pad#a");

    Keys().AddPlayer(2);
    EXPECT_EQ(Cycle(false), (std::set{KeyboardAndMouse, Xbox}));
    // The keyboard has its player now and drops out of the joining cycle. With the only pad taken
    // as well, both pad styles are offered again.
    EXPECT_EQ(Cycle(true), (std::set{Xbox, DualShock4}));
}

TEST_F(GlyphTest, TouchPlayerSeesTheOnScreenButtons) {
    Template<>("input/touch_controls").Instantiate();
    TouchAt({100, 600});
    RunFrames();
    // The finger comes first, so the keyboard becomes the main menu's controller while touch is
    // the input in use.
    ControllerMonitor::Instance().SetMainMenuController(&Keys());
    EXPECT_EQ(Shown(*MakeGlyph(InputKey::Jump, &Keys())), "input/touch#jump");
    EXPECT_EQ(Shown(*MakeGlyph(InputKey::Left, &Keys())), "input/touch#ring") << "the on-screen stick steers";
    EXPECT_EQ(Cycle(false), std::set{Mobile});
}

TEST_F(GlyphTest, LibraryHasEveryButtonOfEveryScheme) {
    UIControlLibrary::LoadUIControlLibraryAsset();
    UIControlLibrary& library = *UIControlLibrary::GetInstance();
    const auto loadedScheme = library.currentControlType;
    for (auto scheme : EnumValues<UIControlLibrary::ControlSchemeTypes>()) {
        library.currentControlType = scheme;
        // EXPECT carries on after a miss, so each gap is reported and the scheme is still put back
        // below.
        for (auto button : EnumValues<UIControlLibrary::buttonTypes>()) EXPECT_TRUE(library.GetButtonArt(button));
    }
    // The library lasts as long as the program; the next test sees it as the asset has it.
    library.currentControlType = loadedScheme;
}

TEST_F(GlyphTest, SignLeavesOutTheBookUnlessItIsWanted) {
    Ref<Object> sign = Spawn(R"(
        <object name="Sign">
          <ControlDisplay YButton="Book" InventoryText="Caption"/>
          <object name="Jump"><Sprite/><UIControlArtSprite buttontype="AcceptButton" targetSprite="."/></object>
          <object name="Book"><Sprite/></object>
          <object name="Caption"><Sprite/></object>
        </object>)");
    const auto sprite = [&](const char* name) { return sign->FindChild(name)->Find<Sprite>(); };
    sign->FindInChildren<UIControlArtSprite>()->UpdateSprite();
    EXPECT_EQ(sprite("Jump")->image.Name(), "input/pad#a");

    // The wanted pass comes second, so it also shows that Show turns the sprites on again after it
    // has hidden them. The flag has to be set before Show, which applies it.
    for (bool wanted : {false, true}) {
        sign->Find<ControlDisplay>()->ShowInventory = wanted;
        sign->Find<ControlDisplay>()->Show();
        RunFrames();
        EXPECT_TRUE(sprite("Jump")->IsEnabled());
        EXPECT_EQ(sprite("Book")->IsEnabled(), wanted);
        EXPECT_EQ(sprite("Caption")->IsEnabled(), wanted);
    }
}

TEST_F(GlyphTest, HintsShowOnlyWhatIsAskedForAndKeepTheirLabels) {
    Controller* controllers[] = {&Keys(), &NewPad()};
    for (int seat : {0, 1}) {
        Ref<PickCursor> cursor = SeatPickCursor(*controllers[seat]);
        cursor->SetSprites(seat == 0 ? Animals::NONE : Animals::HORSE);
        cursor->GetObject().SetPosition(Vec2(seat * 10 - 8, 4));
        Ref<CursorControlHints> hints =
            Template<CursorControlHints>("cursors/hints")
                .Instantiate({.position = cursor->GetObject().Position() + Vec3(1.8f, -0.3f, 0)});
        // The hint buttons start inactive, so a plain search would miss the glyphs inside them.
        // The expectation after this loop uses such a plain search to show that no button is on
        // yet.
        for (auto& glyph : hints->FindAllInChildren<MultiControllerButton>(Inactive::Include)) {
            glyph->ForceController(controllers[seat]);
        }
        EXPECT_FALSE(hints->FindInChildren<CursorControlHintButton>());

        const std::vector spared{hints->SetButtonVisibleReturn(CursorHint::Copy, true, "Inventory/Flip", true)};
        hints->SetButtonVisible(CursorHint::Cancel, true, "Inventory/Cancel");
        hints->HideAll(spared);
        EXPECT_EQ(hints->FindAllInChildren<CursorControlHintButton>(), spared);

        // No label is passed this time, yet Cancel must return with the one it was given before
        // HideAll.
        hints->SetButtonVisible(CursorHint::Cancel, true);
        EXPECT_EQ(hints->GetObject().FindChild("Cancel/Text")->Find<Label>()->Text(), "Cancel");
        hints->SetButtonVisible(CursorHint::Rotate, true, "Inventory/Rotate");
        hints->SetButtonVisible(CursorHint::PickUp, true, "Inventory/Pick Up");
    }
    RunSeconds(1);
    Screenshot("cursor_hints");
}

}  // namespace
}  // namespace brambleton
