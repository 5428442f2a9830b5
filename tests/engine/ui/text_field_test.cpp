/*
 * These tests drive a text field through simulated keys, mouse and clipboard, then check its text,
 * its focus and the endings it reported. The fixture spawns one field holding "old" and collects
 * each text that its EditEnded signal sends. Keys reach a field only between Focus and the end of
 * editing, so most tests focus first.
 */
#include "engine/ui/text_field.h"

#include <gmock/gmock.h>

#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/system/os/clipboard.h"
#include "engine/ui/label.h"
#include "support/engine_test.h"

namespace brambleton {
namespace {

using testing::ElementsAre;

class TextFieldTest : public EngineTest {
protected:
    TextFieldTest() {
        field->EditEnded.ConnectForever([this](const std::string& text) { endings.push_back(text); });
    }

    /// A field that is still being edited reports as it goes, so it must go before `endings`.
    ~TextFieldTest() override { Scene::Shutdown(); }

    // The modifier stays down for the whole tap; another key held by the caller, such as Shift,
    // stays down as well.
    void TapWith(KeyCode modifier, KeyCode key) {
        Hold(modifier);
        Tap(key);
        Release(modifier);
    }

    std::vector<std::string> endings;
    Ref<TextField> field = Spawn(R"(
        <object name="Field">
          <TextField label="." placeholder="Hint" characterLimit="8" text="old"/><Label/>
          <object name="Hint"><Label text="Name"/></object>
        </object>)")
                               ->Find<TextField>();
};

TEST_F(TextFieldTest, TypingReplacesTheTextAndCountsCharactersNotBytes) {
    Type("ignored");
    field->Focus();
    // The limit of 8 keeps "größer a", which is 10 bytes long. Two steps right from Home put the
    // caret after "r"; Delete then takes "ö" and Backspace takes "r".
    Type("größer als");
    Tap(KeyCode::Home);
    for (KeyCode key : {KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::Delete, KeyCode::Backspace}) Tap(key);
    Tap(KeyCode::Return);
    Type("ignored");
    EXPECT_THAT(endings, ElementsAre("gßer a"));
    EXPECT_EQ(field->GetLabel()->Text(), "gßer a");
}

TEST_F(TextFieldTest, MouseSelectsOnlyInTheFieldBeingEdited) {
    Ref<Camera> camera = Spawn(R"(<object name="Eye"><Camera orthographic="true"/></object>)")->Find<Camera>();
    Ref<TextField> wide = Spawn(R"(
        <object name="Wide"><UiRect size="8 2"/><TextField label="." text="oooo"/><Label size="1"/></object>)")
                              ->Find<TextField>();
    const Vec2 middle = camera->WorldToScreen({0, 0, 0});
    // A click alone must not begin editing.
    Click(middle);
    EXPECT_FALSE(wide->IsFocused());

    wide->Focus();
    MoveMouse(middle);
    Hold(KeyCode::MouseLeft);
    // A frame must pass with the button down at the middle, so that the drag starts there and not
    // at the next position.
    RunFrames();
    MoveMouse(camera->WorldToScreen({3, 0, 0}));
    RunFrames();
    Release(KeyCode::MouseLeft);
    Type("x");
    // The drag from the middle to beyond the end selects the last two of the four letters, and "x"
    // replaces them.
    EXPECT_EQ(wide->Text(), "oox");
}

// The caret counts characters, so a field draws a Thai vowel or tone mark as a glyph of its own.
TEST_F(TextFieldTest, MarksTypedInAFieldEachKeepAPlaceForTheCaret) {
    Ref<TextField> wide = Spawn(R"(
        <object name="Wide"><UiRect size="8 2"/><TextField label="." text=""/><Label size="1"/></object>)")
                              ->Find<TextField>();
    wide->Focus();
    Type("กี่ปี");
    RunFrames();
    // The word has five characters: a consonant with two marks, then a consonant with one. Far to
    // the right is therefore position 5, and two steps left give 3, between the two groups.
    EXPECT_EQ(wide->GetLabel()->PositionNear({3.9f, 0}), 5u);
    Tap(KeyCode::LeftArrow);
    Tap(KeyCode::LeftArrow);
    Type("x");
    EXPECT_EQ(wide->Text(), "กี่xปี");
    // A plain label keeps marks with their consonant, so the same word has only two places to step
    // over.
    EXPECT_EQ(Spawn(R"(<object name="Sign"><Label text="กี่ปี"/></object>)")->Find<Label>()->PositionNear({1000, 0}), 2u);
}

TEST_F(TextFieldTest, EscapeBringsTheOldTextBack) {
    field->Focus();
    // One Backspace empties the field because focusing selected the whole text, which is why the
    // placeholder appears.
    Tap(KeyCode::Backspace);
    EXPECT_TRUE(field->Placeholder()->IsEnabled());
    Tap(KeyCode::Escape);
    // Cancelling also reports an ending, and it carries the restored text.
    EXPECT_THAT(endings, ElementsAre("old"));
    EXPECT_EQ(field->LastEnding(), TextField::Ending::Cancelled);
    EXPECT_FALSE(field->Placeholder()->IsEnabled());
}

TEST_F(TextFieldTest, PastedTextLosesLineBreaksAndAWordCanBeCut) {
    Clipboard::SetText("ab\r\nc de");
    field->Focus();
    TapWith(KeyCode::LeftControl, KeyCode::V);
    Hold(KeyCode::LeftShift);
    // With Shift still held, the word jump selects "de" back from the caret at the end of "abc
    // de"; the cut leaves the space before it.
    TapWith(KeyCode::LeftControl, KeyCode::LeftArrow);
    Release(KeyCode::LeftShift);
    TapWith(KeyCode::LeftControl, KeyCode::X);
    EXPECT_EQ(field->Text(), "abc ");
    EXPECT_EQ(Clipboard::Text(), "de");
}

TEST_F(TextFieldTest, FocusGoesWithAnotherFieldOrWithTheObject) {
    Ref<TextField> other = Instantiate(*field);
    field->Focus();
    other->Focus();
    EXPECT_THAT(endings, ElementsAre("old"));
    other->GetObject().Destroy();
    EXPECT_EQ(TextField::Focused(), nullptr);
}

TEST_F(TextFieldTest, AFieldWithoutALabelIsRefusedWhereItStandsAlsoThroughAnAbstractTemplate) {
    // Defining the template stands outside the try block: an abstract object may lack its label,
    // and only making an object from it is refused.
    Templates::Define("text_field_test/base",
                      R"(<object name="Base" abstract="true"><TextField characterLimit="8"/></object>)");
    for (const char* xml : {R"(<object name="Bare"><TextField characterLimit="8"/></object>)",
                            R"(<object name="Made" template="text_field_test/base"/>)"}) {
        SCOPED_TRACE(xml);
        try {
            Spawn(xml);
            ADD_FAILURE() << "it was made";
        } catch (const std::exception& refusal) {
            EXPECT_THAT(refusal.what(), testing::HasSubstr(":1: TextField: label is required"));
        }
    }
}

}  // namespace
}  // namespace brambleton
