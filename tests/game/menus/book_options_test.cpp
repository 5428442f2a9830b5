/*
 * Works the options, controls and languages pages with the mouse and keys, and checks the settings
 * behind them as well as the texts on the page. Restart stands in for closing and starting the
 * game: it resets what lives in memory and loads the profile again, so that a value found
 * afterwards has come from there. The other tests deal with input and choices that must have no
 * side effect on the book or the language.
 */
#include "engine/assets/localization.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/menus/book_fixture.h"
#include "game/menus/options/pickable_button_languages.h"

namespace brambleton {
namespace {

class BookOptionsTest : public BookFixture {
protected:
    static KeyboardInput& Bindings() { return *GameState::GetInstance().Keyboard; }

    /// Closes the book, forgets all that is not in the file, and loads the profile again.
    void Restart() {
        book->Hide();
        RunFrames(3);
        StatTracker::Instance().ClearKeybindings();
        StatTracker::Instance().OnMainControllerRemoved();
        // Any value but the 0.5 that the test drags the slider to would do, as long as the load
        // has to change it.
        GameSettings::Music = 1;
        // Up has to be back on W before the load, or a Keypad7 found after it could be a leftover.
        ASSERT_EQ(Bindings().GetKeyBinding(InputKey::Up), KeyCode::W);
        StatTracker::Instance().LoadGameForMainUser();
        RunFrames(3);
    }
};

TEST_F(BookOptionsTest, SettingsAndBindingsSurviveARestart) {
    OpenAt("options");
    PointAt(At("Music/Knob").Position2D());
    Hold(KeyCode::MouseLeft);
    RunFrames(4);
    // Letting go at the x of the slider's own position gives half volume, checked after the
    // restart as 0.5 within 0.02. The pointer is 3 units lower by then, which must not end the
    // drag.
    PointAt(At("Music").Position2D() + Vec2(0, -3));
    Release(KeyCode::MouseLeft);
    RunFrames(2);
    Press("ShowVersionToggle/Switch");
    EXPECT_EQ(TextAt("ShowVersionToggle/Switch"), "Off");
    Press("VSyncToggle/Switch");
    const bool vsync = Screen::VSync();

    Press("Controls");
    RunSeconds(0.5);
    Press("Up/Key");
    EXPECT_EQ(TextAt("Up/Key"), "...?");
    Tap(KeyCode::Keypad7);
    RunFrames(4);
    EXPECT_EQ(TextAt("Up/Key"), "No.7");
    PointAt(At("Left/Second Key").Position2D());
    Tap(KeyCode::Delete);
    EXPECT_EQ(TextAt("Left/Second Key"), "...");

    // The screen now disagrees with the choice made on the page, so the profile's value cannot be
    // a copy of the screen's state at the restart.
    Screen::SetVSync(!vsync);
    Restart();
    EXPECT_NEAR(GameSettings::Music, 0.5, 0.02);
    EXPECT_TRUE(Profile().HideVersion);
    EXPECT_EQ(Profile().VSync, vsync);
    EXPECT_EQ(Bindings().GetKeyBinding(InputKey::Up), KeyCode::Keypad7);
    // The test rebinds Up alone, and OrthoUp has to follow it.
    EXPECT_EQ(Bindings().GetKeyBinding(InputKey::OrthoUp), KeyCode::Keypad7);
    // A removed second key may come back as no value or as None, and both pass.
    EXPECT_EQ(Bindings().GetAltKeyBinding(InputKey::Left).value_or(KeyCode::None), KeyCode::None);
}

TEST_F(BookOptionsTest, KeysThatAnswerARebindingDoNotActOnTheBook) {
    OpenAt("controls");
    const int page = book->currentPage;
    // Each pair holds the key that answers the prompt and the binding expected afterwards. Escape
    // goes first because it cancels and leaves Z, while each of the other three becomes the
    // binding itself.
    const std::pair<KeyCode, KeyCode> answersAndBindings[] = {{KeyCode::Escape, KeyCode::Z},
                                                              {KeyCode::E, KeyCode::E},
                                                              {KeyCode::B, KeyCode::B},
                                                              {KeyCode::Space, KeyCode::Space}};
    for (const auto& [answer, binding] : answersAndBindings) {
        SCOPED_TRACE(EnumName(answer));
        Press("Zoom/Key");
        ASSERT_TRUE(book->FrozenOnPage);
        Tap(answer);
        RunSeconds(1);
        EXPECT_EQ(Bindings().GetKeyBinding(InputKey::Zoom), binding);
        ASSERT_EQ(book->currentPage, page);
        // The next round presses the same field again, so neither the frozen page nor the mask
        // shared by the buttons may outlast the answer.
        ASSERT_FALSE(book->FrozenOnPage || PickableButton::maskAll);
    }
    Press("Reset");
    EXPECT_EQ(TextAt("Zoom/Key"), "Z");
}

TEST_F(BookOptionsTest, ApplyShowsOnlyForAnotherResolution) {
    Screen::SetSize({1000, 700});
    OpenAt("options");
    EXPECT_EQ(TextAt("Apply"), "");
    Press("Resolution Down");
    const std::string chosen = TextAt("Resolution Value");
    // If the step down had landed on the current size, Apply would have nothing to do and the rest
    // would prove nothing.
    ASSERT_FALSE(chosen.starts_with("1000 x 700"));
    Screenshot("book_apply");
    Press("Apply");
    EXPECT_TRUE(chosen.starts_with(fmt::format("{} x {}", Screen::Width(), Screen::Height())));
    EXPECT_EQ(TextAt("Apply"), "");
}

TEST_F(BookOptionsTest, OnlyLanguagesWithTextAreOfferedAndTheCurrentOneChangesNothing) {
    OpenAt("languages");
    HeardEvents<LanguageChangeEvent> changes;
    EXPECT_EQ(TextAt("Choices/en"), "English");
    // Each language with text and a button shows it in its own name, and no other language shows one.
    std::vector<std::string> shown;
    // TextAt is empty for a hidden button, which leaves the languages that are really offered.
    for (const Ref<Object>& choice : At("Choices").Children())
        if (std::string text = TextAt("Choices/" + choice->Name()); !text.empty()) shown.push_back(text);
    std::vector<std::string> withText;
    for (const std::string& language : Localization::Languages())
        if (std::string_view name = PickableButtonLanguages::OwnName(language); !name.empty())
            withText.emplace_back(name);
    // The buttons need not stand in the order of Languages(), so both lists are sorted before they
    // are compared.
    std::ranges::sort(shown);
    std::ranges::sort(withText);
    EXPECT_EQ(shown, withText);
    Press("Choices/en");
    EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace brambleton
