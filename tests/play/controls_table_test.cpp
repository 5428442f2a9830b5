/*
 * Holds the README's table of controls against what the input code really does. Each word of the
 * keyboard and pad columns is acted out on simulated devices while a Heard receiver collects the
 * logical keys that arrive. The test then goes through the rows that ReadTable finds, and compares
 * the words listed in each with those whose keys overlap the row's entry in RowKeys. Last, it goes
 * the other way, from the keyboard's bindings back to the words, so that a bound key cannot be
 * missing from the table.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/system/files/files.h"
#include "engine/system/os/build_info.h"
#include "engine/system/text/strings.h"
#include "game/cursors/cursor_fixture.h"
#include "game/input/input_event.h"
#include "game/input/input_receiver.h"

namespace brambleton {
namespace {

using enum InputKey;

/// What each row of the README's table of controls stands for.
const std::map<std::string, std::set<InputKey>, std::less<>> RowKeys{
    {"Move", {Up, Down, Left, Right}},
    {"Jump", {Jump}},
    {"Accept", {Accept}},
    {"Give up, back", {Suicide, Back}},
    {"Sprint", {Sprint, RightTrigger}},
    {"Inventory", {Inventory}},
    {"Rotate a piece", {RotateLeft, RotateRight}},
    {"Zoom out", {Zoom, LeftTrigger}},
    {"Start", {Start}},
    {"Pause", {Pause}},
    {"Scores", {Scoreboard}},
    {"Scroll the tablet", {Up2, Down2, Left2, Right2}},
    {"Chat", {Chat}},
    {"Emotes", {LeftTrigger, OrthoUp2, OrthoRight2, OrthoDown2, OrthoLeft2}},
};

/// The words of the keyboard's column, and the keys that they name; the wheel has none.
const std::map<std::string, std::vector<KeyCode>, std::less<>> KeyWords{
    {"W A S D", {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D}},
    {"arrows", {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow}},
    {"Space", {KeyCode::Space}},
    {"Enter", {KeyCode::Return}},
    {"Backspace", {KeyCode::Backspace}},
    {"left Shift", {KeyCode::LeftShift}},
    {"Escape", {KeyCode::Escape}},
    {"Tab", {KeyCode::Tab}},
    {"left click", {KeyCode::MouseLeft}},
    {"right click", {KeyCode::MouseRight}},
    {"the wheel", {}},
    {"B", {KeyCode::B}},
    {"R", {KeyCode::R}},
    {"Q", {KeyCode::Q}},
    {"E", {KeyCode::E}},
    {"Z", {KeyCode::Z}},
    {"V", {KeyCode::V}},
    {"T", {KeyCode::T}},
    {"1 2 3 4", {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4}},
    {"I J K L", {KeyCode::I, KeyCode::J, KeyCode::K, KeyCode::L}},
    {"keypad 8 4 2 6", {KeyCode::Keypad8, KeyCode::Keypad4, KeyCode::Keypad2, KeyCode::Keypad6}},
};

/// The words of the pad's column.
enum class PadInput { Stick, Dpad, Button, Trigger };
// The kind decides which other field is read: buttons for Button and Dpad, trigger for Trigger,
// stick for Stick.
struct PadWord {
    PadInput kind;
    std::vector<PadButton> buttons;
    PadTrigger trigger = PadTrigger::Left;
    PadStick stick = PadStick::Left;
};
// The values go by position, so the right stick has to give a trigger, which is not read for its
// kind, to reach the stick field.
const std::map<std::string, PadWord, std::less<>> PadWords{
    {"left stick", {PadInput::Stick, {}}},
    {"right stick", {PadInput::Stick, {}, PadTrigger::Left, PadStick::Right}},
    {"d-pad", {PadInput::Dpad, {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight}}},
    {"bottom button", {PadInput::Button, {PadButton::Action1}}},
    {"right button", {PadInput::Button, {PadButton::Action2}}},
    {"left face button", {PadInput::Button, {PadButton::Action3}}},
    {"top button", {PadInput::Button, {PadButton::Action4}}},
    {"bumpers", {PadInput::Button, {PadButton::LeftBumper, PadButton::RightBumper}}},
    {"left trigger", {PadInput::Trigger, {}, PadTrigger::Left}},
    {"right trigger", {PadInput::Trigger, {}, PadTrigger::Right}},
    {"Start", {PadInput::Button, {PadButton::Start}}},
    {"Back", {PadInput::Button, {PadButton::Back}}},
};

struct Row {
    std::string action;
    std::vector<std::string> keyboard;
    std::vector<std::string> pad;
};

// Takes the lines below the header with "| Keyboard and mouse" up to the first that does not start
// with a bar. Without that header the result is empty, and the test stops at its count of rows.
std::vector<Row> ReadTable() {
    const std::string readme = Files::ReadText(BuildInfo::SourceFolder() / "README.md");
    std::vector<Row> rows;
    bool inTable = false;
    for (std::string_view line : Split(readme, '\n')) {
        if (line.find("| Keyboard and mouse") != line.npos) {
            inTable = true;
            continue;
        }
        if (!inTable || line.starts_with("|--")) continue;
        if (!line.starts_with('|')) break;
        const std::vector<std::string_view> cells = Split(Trim(line), '|');
        // The text before the leading bar is cell 0, so the action is cell 1, the keyboard cell 2
        // and the pad cell 3. A line with fewer cells is passed over.
        if (cells.size() < 4) continue;
        Row row{std::string(Trim(cells[1])), {}, {}};
        for (std::string_view word : SplitList(cells[2])) row.keyboard.emplace_back(word);
        for (std::string_view word : SplitList(cells[3])) row.pad.emplace_back(word);
        rows.push_back(std::move(row));
    }
    return rows;
}

/// Every logical key that a controller sends as held.
struct Heard : Tracked, InputReceiver {
    // Releases are ignored, and a key that is sent again on later frames stays a single entry.
    void ReceiveEvent(InputEvent& event) override {
        if (event.Valueb) keys.insert(event.Key);
    }
    std::set<InputKey> keys;
};

class ControlsTableTest : public CursorFixture {
protected:
    // Gives all the logical keys that the word's physical keys send, pressed one after another.
    // The word must be in KeyWords, or at() throws.
    std::set<InputKey> KeysOf(const std::string& word) {
        Heard heard;
        Keys().AddReceiver(&heard);
        RunFrames(2);
        // Whatever arrives in the first two frames was not caused by this word, so it is dropped
        // before the first press.
        heard.keys.clear();
        // The wheel has no key codes, so the loop below does nothing for it. It is turned one way
        // and then back, to hear both directions.
        if (word == "the wheel") {
            TurnWheel(1);
            RunFrames();
            TurnWheel(-1);
            RunFrames();
        }
        for (KeyCode key : KeyWords.at(word)) {
            Hold(key);
            RunFrames(2);
            Release(key);
            RunFrames(2);
        }
        // The receiver is a local of this call, so it is taken off before it goes out of scope.
        Keys().RemoveReceiver(&heard);
        return heard.keys;
    }

    // Does for the pad what KeysOf does for the keyboard, but listens on the given controller
    // while it moves the fixture's pad, so the two must belong together.
    std::set<InputKey> KeysOfPad(Controller& controller, const PadWord& word) {
        Heard heard;
        controller.AddReceiver(&heard);
        RunFrames(2);
        heard.keys.clear();
        switch (word.kind) {
            case PadInput::Stick:
                // Each direction may send a key of its own, so all four are tried and their keys
                // gathered.
                for (Vec2 tilt : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
                    pad->Tilt(tilt, word.stick);
                    RunFrames(2);
                }
                pad->Tilt({}, word.stick);
                break;
            case PadInput::Trigger:
                pad->Pull(word.trigger, 1);
                RunFrames(2);
                pad->Pull(word.trigger, 0);
                break;
            // Button and Dpad both come here, since the d-pad is pressed as four buttons.
            default:
                for (PadButton button : word.buttons) {
                    pad->Hold(button);
                    RunFrames(2);
                    pad->Release(button);
                    RunFrames(2);
                }
        }
        // A stick or trigger has only just been let go, and these frames let it come to rest
        // before the next word is tried.
        RunFrames(2);
        controller.RemoveReceiver(&heard);
        return heard.keys;
    }
};

// One common key is enough. "Zoom out" and "Emotes" both want LeftTrigger, so a word that sends it
// has to be listed in both rows. A word that sends nothing matches no row.
bool Shares(const std::set<InputKey>& a, const std::set<InputKey>& b) {
    return std::ranges::any_of(a, [&](InputKey key) { return b.contains(key); });
}

// Read only when the listing and the keys heard disagree, so the listing alone tells which way
// round the mismatch is.
std::string Mismatch(const std::string& word, bool listed) {
    return "\"" + word + (listed ? "\" is listed and does not do it" : "\" does it and is not listed");
}

TEST_F(ControlsTableTest, TheReadmeTellsTheControlsAsTheyAreBound) {
    const std::vector<Row> rows = ReadTable();
    ASSERT_EQ(rows.size(), RowKeys.size()) << "a row for each of the table's actions";
    Controller& padController = NewPad();
    std::map<std::string, std::set<InputKey>> keyboardWords, padWords;
    // Each word is acted out once here, and the rows below reuse the results.
    for (const auto& [word, codes] : KeyWords) keyboardWords[word] = KeysOf(word);
    for (const auto& [word, input] : PadWords) padWords[word] = KeysOfPad(padController, input);

    const auto& keyboard = dynamic_cast<const KeyboardInput&>(Keys());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.action);
        ASSERT_TRUE(RowKeys.contains(row.action)) << "an action that the table does not know";
        const std::set<InputKey>& wanted = RowKeys.find(row.action)->second;

        // Whatever is listed does it, and whatever does it is listed.
        std::set<std::string> listedKeys(row.keyboard.begin(), row.keyboard.end());
        for (const auto& [word, heard] : keyboardWords)
            EXPECT_EQ(listedKeys.contains(word), Shares(heard, wanted)) << Mismatch(word, listedKeys.contains(word));
        std::set<std::string> listedPad(row.pad.begin(), row.pad.end());
        for (const auto& [word, heard] : padWords)
            EXPECT_EQ(listedPad.contains(word), Shares(heard, wanted)) << Mismatch(word, listedPad.contains(word));

        // And no bound key is left out for want of a word.
        for (InputKey key : wanted) {
            // Either binding may be unset or None, and then there is nothing to name.
            for (const auto code : {keyboard.GetKeyBinding(key), keyboard.GetAltKeyBinding(key)}) {
                if (!code || *code == KeyCode::None) continue;
                // Only the words of this very row count, and a word may stand for several keys:
                // Alpha3 is named by "1 2 3 4".
                const bool named = std::ranges::any_of(row.keyboard, [&](const std::string& word) {
                    return KeyWords.contains(word) && std::ranges::count(KeyWords.find(word)->second, *code);
                });
                EXPECT_TRUE(named) << EnumName(*code) << " is bound and not in the table";
            }
        }
    }
}

}  // namespace
}  // namespace brambleton
