/*
 * Works the presets overlay and the plain save panel through their click handlers and text fields,
 * and checks the result on the page shown, in GameSettings and in the rules folder. The overlay
 * tests follow its pages: Files leads to NameEntry for a new preset, to Confirm before overwriting
 * or deleting, and to Parts when loading. Pages change over time, so tests run for a while after a
 * click before they look at the next one. Two tests lock the rules folder to make a save fail, and
 * TearDown unlocks it again.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/localization.h"
#include "engine/assets/template.h"
#include "engine/input/key_code.h"
#include "engine/scene/scene.h"
#include "engine/system/files/files.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/user_message_events.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/input/controller.h"
#include "game/saves/save_folders.h"
#include "game/tablet/overlays/save_rule_presets.h"
#include "game/tablet/overlays/tablet_preset_entry.h"
#include "game/tablet/overlays/tablet_preset_select_overlay.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "game/tablet/widgets/tablet_toggles.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

using Mode = TabletPresetSelectOverlay::Mode;

/// Hears the short messages that the game shows the player.
class MessageWatcher : public Component, public IGameEventListener {
public:
    void handleEvent(const GameEvent& event) override {
        // Texts are kept in order of arrival and never cleared, so an ElementsAre check proves
        // both the message and that no second one came.
        if (const auto* shown = event.As<ShowUserMessageEvent>()) texts.push_back(shown->Text);
    }
    void OnDestroy() override { GameEventManager::ChangeListener<ShowUserMessageEvent>(this, false); }

    std::vector<std::string> texts;
};

/// The presets overlay on its own, as the host works it, without a session.
class PresetsOverlayTest : public Playtest {
protected:
    void SetUp() override {
        Boot({.scene = "Empty"});
        ASSERT_TRUE(WaitForScene("Empty"));
        overlay = Instantiate(Templates::Get("tablet/rulebook/presets_overlay"))->Find<TabletPresetSelectOverlay>();
        RunFrames(1);
    }

    void Open(Mode mode) {
        // Lets one test open the overlay several times, in either mode. The callback is what
        // brings up the file list, which the assertion below relies on.
        if (overlay->IsOpen()) overlay->Close();
        overlay->Initialize(mode, [this] { overlay->SwitchToFileDialog(); });
        RunSeconds(1);
        ASSERT_EQ(overlay->CurrentPage()->Name(), "Files");
    }

    std::string Page() const { return overlay->CurrentPage()->Name(); }

    static void SaveSome(int count) {
        // Numbering starts at 1 on every call, so a second call in the same test would ask for
        // names already taken.
        for (int n = 1; n <= count; ++n) GameRulePreset::SaveRules("Rules " + std::to_string(n), "", {}, {});
        RunFrames(1);
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const Ref<TabletPresetEntry>& entry : overlay->Entries()) {
            // The overlay has a fixed set of rows that it fills anew for each page. Rows without a
            // preset are inactive, so this yields the current page only, five names at most.
            if (entry->GetObject().IsActiveSelf()) names.push_back(entry->Name());
        }
        return names;
    }

    // The path must exist below the overlay, since the result is dereferenced at once.
    Object& Child(const std::string& path) const { return *overlay->GetObject().FindChild(path); }
    std::string PageLabel() const { return Child("Panel/Pages/Files/Paging/Label").Find<TabletTextLabel>()->text(); }

    /// Even for the superuser, no file can then be written into the rules folder.
    bool LockRulesFolder() {
        // The immutable attribute binds root too, which permission bits would not. Setting it
        // needs a file system that supports it and sufficient rights; otherwise chattr exits with
        // an error, this returns false and the caller skips its test.
        locked = std::system(fmt::format("chattr +i '{}' 2>/dev/null", SaveFolders::Rules()).c_str()) == 0;
        return locked;
    }
    void UnlockRulesFolder() {
        // The exchange clears the flag first, so a test may unlock by itself and TearDown then
        // does nothing.
        if (std::exchange(locked, false)) std::system(fmt::format("chattr -i '{}'", SaveFolders::Rules()).c_str());
    }
    // Also runs after a failed ASSERT or a skip, so the folder does not stay locked for whatever
    // has to write to or empty it next.
    void TearDown() override { UnlockRulesFolder(); }

    Ref<TabletPresetSelectOverlay> overlay;
    bool locked = false;
};

TEST_F(PresetsOverlayTest, TheListOffersANewPresetFirstWhenSavingAndEveryPresetWhenLoading) {
    SaveSome(2);
    Open(Mode::Save);
    EXPECT_EQ(overlay->Entries().front()->PresetIdx(), -1);
    EXPECT_EQ(Shown().front(), Localization::Translate("RuleBook/Presets/NewPreset"));
    // One row for the new preset and two for those just saved.
    EXPECT_EQ(Shown().size(), 3u) << "no premade preset can be saved over";
    EXPECT_FALSE(overlay->Entries().front()->DeleteShown());
    EXPECT_TRUE(overlay->Entries()[1]->DeleteShown());

    Open(Mode::Open);
    const GameSettings& settings = GameSettings::GetInstance();
    // Compares the whole list and not Shown, which would stop at the five rows of a page.
    EXPECT_EQ(static_cast<int>(overlay->ListedPresets().size()), static_cast<int>(settings.RulePresetList().size()));
    EXPECT_EQ(Shown().front(), settings.DefaultRuleset().GetNameString()) << "premade ones first";
    EXPECT_FALSE(overlay->Entries().front()->DeleteShown());
}

TEST_F(PresetsOverlayTest, PagesHoldFiveAndDeletingTheLastOfAPageGoesBackOne) {
    const int perPage = static_cast<int>(overlay->Entries().size());
    ASSERT_EQ(perPage, 5);
    SaveSome(perPage - 1);  // With the new preset, one page exactly.
    Open(Mode::Save);
    EXPECT_EQ(overlay->NumPages(), 1);
    EXPECT_FALSE(Child("Panel/Pages/Files/Paging/Next").IsActiveSelf()) << "no paging on one page";

    // The fifth preset and the new-preset row make six rows, so the second page holds just one.
    GameRulePreset::SaveRules("Rules 5", "", {}, {});
    RunFrames(1);
    Open(Mode::Save);
    ASSERT_EQ(overlay->NumPages(), 2);
    EXPECT_EQ(PageLabel(), "1/2");
    overlay->OnClickNextPage(nullptr);
    EXPECT_EQ(PageLabel(), "2/2");
    ASSERT_EQ(Shown().size(), 1u);

    // Rows are reused, so on the second page the front one carries the index of the preset listed
    // there, no longer -1.
    overlay->OnClickDeletePreset(overlay->Entries().front()->PresetIdx());
    RunSeconds(0.5);
    ASSERT_EQ(Page(), "Confirm");
    overlay->OnClickPromptConfirm(nullptr);
    RunSeconds(0.5);
    EXPECT_EQ(Page(), "Files");
    // The page index counts from 0 while the label counts from 1: index 0 is the page labelled
    // "1/2" above.
    EXPECT_EQ(overlay->CurrentListPage(), 0) << "the last page is gone";
    EXPECT_EQ(overlay->NumPages(), 1);
    EXPECT_EQ(Files::List(SaveFolders::Rules(), ".ruleset").size(), 4u);
}

TEST_F(PresetsOverlayTest, SavingOverAPresetAsksThenKeepsItsFileAndName) {
    GameSettings& settings = GameSettings::GetInstance();
    GameRulePreset::SaveRules("Picnic", "Sunny", {}, {});
    RunFrames(1);
    // A newly saved preset stands last in the list.
    const std::string path = settings.RulePresetList().back()->PathToFile;
    // Changed after the first save, so finding 450 in the preset later proves that the overwrite
    // stored the live rules.
    settings.SetMaxScore(450);

    Open(Mode::Save);
    // Row 0 is the new preset, so row 1 is the first one that can be overwritten.
    overlay->OnSelectPreset(overlay->Entries()[1]->PresetIdx());
    RunSeconds(0.5);
    ASSERT_EQ(Page(), "Confirm");
    EXPECT_EQ(Child("Panel/Pages/Confirm/Question").Find<TabletTextLabel>()->text(),
              Localization::Translate("RuleBook/Presets/AreYouSureOverwrite"));
    overlay->OnClickPromptConfirm(nullptr);
    RunSeconds(0.5);
    ASSERT_EQ(Page(), "NameEntry");
    EXPECT_EQ(overlay->NameField().Text(), "Picnic");
    EXPECT_EQ(overlay->DescriptionField().Text(), "Sunny");

    overlay->OnClickNameEntryConfirm(nullptr);
    RunSeconds(1);
    EXPECT_FALSE(overlay->IsOpen());
    const GameSettings::PresetPtr saved = settings.GetCurrentRuleset();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Name, "Picnic");
    // The same path and a single file show that the preset was replaced, not saved beside the old
    // one.
    EXPECT_EQ(saved->PathToFile, path);
    EXPECT_EQ(saved->MaxScore, 450);
    EXPECT_EQ(Files::List(SaveFolders::Rules(), ".ruleset").size(), 1u);
}

TEST_F(PresetsOverlayTest, AFailedSaveOverAPresetLeavesItWholeAndTellsThePlayer) {
    GameSettings& settings = GameSettings::GetInstance();
    GameRulePreset::SaveRules("Picnic", "Sunny", {}, {});
    RunFrames(1);
    const GameSettings::PresetPtr old = settings.RulePresetList().back();
    // The exact bytes are kept, so that even a partly written file would show up in the comparison
    // at the end.
    const Bytes before = Files::ReadBytes(old->PathToFile);
    settings.SetMaxScore(450);
    // Locked only now, because the preset to be overwritten had to be written first.
    if (!LockRulesFolder()) GTEST_SKIP() << "this file system cannot lock a folder";
    const Ref<MessageWatcher> watcher = Object::Create("Watcher")->Add<MessageWatcher>();
    GameEventManager::ChangeListener<ShowUserMessageEvent>(watcher.Get(), true);
    Open(Mode::Save);
    overlay->OnSelectPreset(overlay->Entries()[1]->PresetIdx());
    RunSeconds(0.5);
    overlay->OnClickPromptConfirm(nullptr);
    RunSeconds(0.5);
    {
        // The inner scope limits the expected errors to the confirming click and the two frames
        // after it.
        ExpectedLog refused("Couldn't save file"), told("There was an error saving the ruleset");
        overlay->OnClickNameEntryConfirm(nullptr);
        RunFrames(2);
    }
    UnlockRulesFolder();
    EXPECT_THAT(watcher->texts, testing::ElementsAre(Localization::Translate("Snapshot/ErrorSavingFile")))
        << "the player hears of it, and is not told that the name is at fault";
    EXPECT_EQ(Page(), "NameEntry") << "to try again";
    EXPECT_EQ(Files::ReadBytes(old->PathToFile), before);
    // Looks the preset up by its pointer, so the very same object must still be listed; -1 would
    // mean it is not.
    EXPECT_NE(settings.GetRulesetIndex(old.get()), -1);
    EXPECT_EQ(Files::List(SaveFolders::Rules(), ".ruleset").size(), 1u);
}

TEST_F(PresetsOverlayTest, AFailedNewPresetLeavesTheChosenPresetChosen) {
    GameSettings& settings = GameSettings::GetInstance();
    GameRulePreset::SaveRules("Picnic", "Sunny", {}, {});
    RunFrames(1);
    // The pointer is held so that the check after the failure compares the object itself and not
    // just a name. The new preset's name differs from it as well.
    const GameSettings::PresetPtr chosen = settings.GetCurrentRuleset();
    const size_t presets = settings.RulePresetList().size();
    if (!LockRulesFolder()) GTEST_SKIP() << "this file system cannot lock a folder";
    Open(Mode::Save);
    overlay->OnSelectPreset(-1);
    RunSeconds(0.5);
    overlay->NameField().SetText("Picnic again");
    {
        ExpectedLog refused("Couldn't save file"), told("There was an error saving the ruleset");
        overlay->OnClickNameEntryConfirm(nullptr);
        RunFrames(2);
    }
    EXPECT_EQ(settings.GetCurrentRuleset(), chosen);
    EXPECT_FALSE(settings.HasDirtyRuleset()) << "the rules still are the chosen preset's";
    // A preset that never reached the disk must not stay in the list either.
    EXPECT_EQ(settings.RulePresetList().size(), presets);
}

TEST_F(PresetsOverlayTest, TabMovesTheTypingFromTheNameToTheDescription) {
    Open(Mode::Save);
    overlay->OnSelectPreset(-1);
    RunSeconds(0.5);
    ASSERT_EQ(Page(), "NameEntry");
    // The field takes its highlight from the rule book's colours.
    overlay->rulesScreen =
        Instantiate(Templates::Get("tablet/tablet"))->FindInChildren<TabletRulesScreen>(Inactive::Include);
    RunFrames(2);
    // Reads the colour at the moment of the call, so the resting colour has to be taken before a
    // field is clicked. The half seconds in between give the highlight time to change.
    const auto background = [this](const char* field) {
        return Child("Panel/Pages/NameEntry/" + std::string(field)).Find<UiImage>()->color;
    };
    const Color resting = background("Name");
    overlay->OnClickNameEntryNameField(nullptr);
    Type("Picnic");
    RunSeconds(0.5);
    EXPECT_NE(background("Name"), resting) << "the field being typed into stands out";
    Tap(KeyCode::Tab);
    EXPECT_EQ(Controller::LockedInputField(), &overlay->DescriptionField());
    EXPECT_EQ(overlay->NameField().Text(), "Picnic") << "the name keeps what was typed";
    RunSeconds(0.5);
    EXPECT_EQ(background("Name"), resting) << "and goes back to rest once left";
    EXPECT_NE(background("Description"), resting);
    Type("Sunny");
    Tap(KeyCode::Tab);
    EXPECT_EQ(Controller::LockedInputField(), &overlay->DescriptionField()) << "Tab goes no further";

    // Confirmed while the description is still the locked field, so text whose edit has not been
    // ended must be saved too.
    overlay->OnClickNameEntryConfirm(nullptr);
    RunSeconds(1);
    const GameSettings::PresetPtr saved = GameSettings::GetInstance().GetCurrentRuleset();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Name, "Picnic");
    EXPECT_EQ(saved->Description, "Sunny");
}

TEST_F(PresetsOverlayTest, ANameTooLongIsRefusedAndLoadingNeedsAPart) {
    Open(Mode::Save);
    overlay->OnSelectPreset(-1);
    RunSeconds(0.5);
    // Typed in from elsewhere, past the field's own limit.
    overlay->NameField().SetCharacterLimit(0);
    overlay->NameField().SetText(std::string(60, 'x'));
    const Ref<MessageWatcher> watcher = Object::Create("Watcher")->Add<MessageWatcher>();
    GameEventManager::ChangeListener<ShowUserMessageEvent>(watcher.Get(), true);
    overlay->OnClickNameEntryConfirm(nullptr);
    RunFrames(2);
    EXPECT_THAT(watcher->texts, testing::ElementsAre(Localization::Translate("RuleBook/Presets/RulesetNameTooLong")));
    EXPECT_EQ(Page(), "NameEntry");
    EXPECT_TRUE(Files::List(SaveFolders::Rules(), ".ruleset").empty());

    Open(Mode::Open);
    // This test has saved nothing, so index 1 is a premade preset. In this mode a choice leads to
    // the parts, with no question or name entry before it.
    overlay->OnSelectPreset(1);
    RunSeconds(0.5);
    ASSERT_EQ(Page(), "Parts");
    TabletDisableGroup& load = *Child("Panel/Pages/Parts/Buttons/Load").Find<TabletDisableGroup>();
    EXPECT_FALSE(load.Disabled());
    for (const char* part : {"Rules", "Points", "Pieces", "Modifiers"}) {
        Child(std::string("Panel/Pages/Parts/Boxes/") + part).Find<TabletCheckbox>()->SetValue(false, true);
    }
    EXPECT_TRUE(load.Disabled()) << "nothing to load";
    // A single ticked part is enough to allow loading again.
    Child("Panel/Pages/Parts/Boxes/Pieces").Find<TabletCheckbox>()->SetValue(true, true);
    EXPECT_FALSE(load.Disabled());
}

/// The plain save panel, on a screen of its own.
class SaveRulePanelTest : public Playtest {
protected:
    void SetUp() override {
        Boot({.scene = "Empty"});
        ASSERT_TRUE(WaitForScene("Empty"));
        // The panel is spawned without the tablet, so the test supplies the camera and canvas
        // itself.
        Spawn(R"(<object name="Camera" position="0 0 -10"><Camera orthographic="true" main="true"/></object>)");
        const Ref<Object> screen = Spawn(R"(
            <object name="Screen" layer="UI">
              <Canvas space="Screen" referenceSize="1900 1400"/>
              <object name="Panel" template="tablet/rulebook/save_panel"/>
            </object>)");
        panel = screen->FindChild("Panel")->Find<SaveRulePresets>();
        RunFrames(1);
    }

    bool Ticked(const char* part) const {
        // Reads whether the tick is visible, so a toggle that changed only its internal state
        // would fail here.
        return panel->GetObject().FindChild(std::string("Parts/") + part + "/Box/Tick")->IsActiveSelf();
    }

    Ref<SaveRulePresets> panel;
};

TEST_F(SaveRulePanelTest, TheTicksSwitchButEveryPartIsSavedAndATakenNameIsMadeFree) {
    GameSettings& settings = GameSettings::GetInstance();
    GameRulePreset::SaveRules("Picnic", "", {}, {});
    RunFrames(1);
    // One change each in the rules, points and pieces, so a part left out of the save would make
    // the final IsCurrentlyApplied fail.
    settings.SetMaxScore(450);
    settings.SetPointTypeValue(PointBlockType::coin, 150);
    settings.SetBlockFrequency(0, 9);

    // The parts start ticked, so one toggle each clears them.
    panel->ToggleSaveRules();
    panel->ToggleSavePoints();
    panel->ToggleSaveBlocks();
    EXPECT_FALSE(Ticked("Rules") || Ticked("Points") || Ticked("Pieces"));
    panel->ToggleSavePoints();
    EXPECT_TRUE(Ticked("Points"));
    Screenshot("save_rule_panel");
    // Clears the points again, so all three are unticked at the save. Only then does the last
    // check show that the ticks leave nothing out.
    panel->ToggleSavePoints();

    panel->ActivateNameInputField(nullptr);
    Type("Picnic");
    panel->ActivateDescriptionInputField(nullptr);
    EXPECT_EQ(panel->PresetName(), "Picnic") << "ending the edit keeps the text";
    Type("Sunny");
    // Ends the edit of the description, as moving to that field ended the edit of the name, so
    // that SaveRules finds the typed text.
    Controller::UnlockInputField();
    panel->SaveRules();
    RunFrames(2);

    const GameSettings::PresetPtr saved = settings.GetCurrentRuleset();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Description, "Sunny");
    EXPECT_NE(saved->Name, "Picnic") << "the first Picnic keeps its file";
    // The field takes over the name that was made free, so the player sees what the preset is
    // really called.
    EXPECT_EQ(panel->GetObject().FindChild("Name")->Find<TextField>()->Text(), saved->Name);
    EXPECT_TRUE(saved->IsCurrentlyApplied(true, true, true, true)) << "all of the rules, whatever the ticks said";
    EXPECT_EQ(Files::List(SaveFolders::Rules(), ".ruleset").size(), 2u);
}

}  // namespace
}  // namespace brambleton
