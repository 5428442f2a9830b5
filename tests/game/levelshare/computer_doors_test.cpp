// The level computer of a couch game, signed in to our back end, finding levels by their codes and loading them into
// the treehouse's custom doors.

#include <filesystem>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/scene/scene.h"
#include "engine/system/os/clipboard.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "game/core/players/player.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/core/xml/xml_document.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/computer_fixture.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/portals/custom_level_portal.h"
#include "game/lobby/treehouse_vote_fixture.h"
#include "game/menus/book/inventory_book.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "server/backend_process.h"
#include "support/expected_log.h"
#include "support/shown_messages.h"

namespace brambleton {
namespace {

using namespace computer_fixture;

// Each test gets a back-end process, a signed-in author and a treehouse of its own, so a level
// shared with `ShareLevel` passes through the real lookup, download and door code. Tests reach the
// computer by two paths: `LookUp` drives the code field, and `LoadEntry` drives a level picked
// from a list. Both keep the game running until the answer is in, after which the doors, the save
// and the shown messages can be compared.
class ComputerDoorsTest : public TreehouseVoteTest {
protected:
    // The order matters. The back end has to run before its port can be handed to the manager, and
    // the connection has to stand before the hook and the treehouse, which may already ask for
    // saved levels. The computer comes last because `ReadyComputer` takes its doors from the
    // running `LevelSelectController`.
    void SetUp() override {
        backend = std::make_unique<BackendProcess>(Store::SQLite);
        maker = backend->SignIn("maker", "Maker");
        Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets/lobby_levels");
        // These are static and outlive a test, so doors remembered by an earlier one would
        // otherwise be carried into this treehouse.
        LevelSelectController::snapshotPortalInfo.clear();
        LevelSelectController::snapshotPortalInfoMade = false;
        WorkerThreadManager::Instance().Initialize();
        OpenSession(true);
        StartBackendManager(backend->Port(), 0);
        messages = Object::Create("Messages")->Add<ShownMessages>();
        ASSERT_TRUE(WaitForBackground(Connected));
        BeforeTheTreehouseSetsUp();
        ASSERT_TRUE(WaitForLoadedTreehouse());
        computer = ReadyComputer(Spawn(ComputerXml));
        RunFrames(2);
    }

    /// The treehouse sets itself up, and restores the saved doors, once the first player joins.
    virtual void BeforeTheTreehouseSetsUp() {}

    // A reference into the live save, not a copy: what a test writes here is what the game reads
    // next, and later changes by the game show through it.
    static SaveFileData& Save() { return StatTracker::Instance().GetSaveFileDataForMainUser(); }

    TextField& CodeField() const { return *computer->codeEntryField->inputField; }
    std::string StatusText() const { return std::string(computer->codeStatusText->buttonText->Text()); }
    std::string Checkmark() const { return std::string(computer->codeStatusCheckmark->buttonText->Text()); }

    /// Types the code into the field and submits it, as the end of an edit does.
    [[nodiscard]] bool LookUp(const std::string& typed) {
        computer->ActivateCodeEntryField(nullptr);
        CodeField().SetText(typed);
        computer->OnCodeEntryFieldSubmitted(typed);
        // True means only that the lookup has ended, not that it found a level; a refused code
        // also clears `currentQuery`. Callers therefore check `currentCodeValidated` separately.
        return WaitForBackground([&] { return !computer->currentQuery; }, 15);
    }

    // Spawns a new entry on each call, so two calls with one code give two separate buttons. The
    // name is just what the entry is given to show and may differ from the name the level was
    // shared under.
    Ref<PickableBuildButton> EntryFor(const std::string& code, const std::string& name) {
        return ReadyEntry(Spawn(EntryXml), SharedLevel(code, name));
    }

    /// Loads an entry into a door and runs until the answer has come; its result, or none if it never came.
    std::optional<bool> LoadEntry(PickableBuildButton& entry, LevelSlotEnum slot) {
        // The callback shares ownership of the result, so an answer that arrives after the wait
        // has timed out still writes to living memory. The inner optional tells "failed" from
        // "never answered": comparing with `false` does not pass when no answer came.
        auto result = std::make_shared<std::optional<bool>>();
        computer->LoadCurrentRecentCodeIntoSlot(entry, slot, false, [result](bool success) { *result = success; });
        EXPECT_TRUE(WaitForBackground([&] { return result->has_value(); }, 15));
        return *result;
    }

    std::unique_ptr<BackendProcess> backend;
    BackendUser maker;
    Ref<UndergroundComputer> computer;
    Ref<ShownMessages> messages;
};

TEST_F(ComputerDoorsTest, ACodeTypedInLowerCaseIsFoundAndGoesIntoADoorWithItsAuthor) {
    const std::string code = backend->ShareLevel(maker, "Pebble Hop", SharedFarmLevel(2));
    // The display form has a dash after the fourth character, so a code that starts with ABCD is
    // typed here as abcd- and the rest. The lookup has to undo both the dash and the lower case.
    std::string typed = code.substr(0, 4) + "-" + code.substr(4);
    std::ranges::transform(typed, typed.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });

    ASSERT_TRUE(LookUp(typed));
    EXPECT_TRUE(computer->currentCodeValidated);
    EXPECT_EQ(CodeField().Text(), code.substr(0, 4) + "-" + code.substr(4)) << "the field shows the display form";
    EXPECT_EQ(StatusText(), Localization::Translate("Snapshot/LevelName") + " Pebble Hop");
    EXPECT_EQ(Checkmark(), "<color=#ccff99>✓</color>");
    ASSERT_FALSE(Save().recentSnapshotEntries.empty());
    EXPECT_EQ(Save().recentSnapshotEntries.front().code, CodeField().Text()) << "a download is remembered";

    // There is no wait before the check below: the lookup already brought the level, so the
    // callback has to run before `LoadCurrentCodeIntoSlot` returns. If the load became
    // asynchronous, the result would still be empty and the assertion would stop the test.
    auto loaded = std::make_shared<std::optional<bool>>();
    computer->LoadCurrentCodeIntoSlot(LevelSlotEnum::B, false, [loaded](bool success) { *loaded = success; });
    ASSERT_EQ(*loaded, true);
    const Ref<CustomLevelPortal> b = Custom('B');
    EXPECT_TRUE(b->IsPopulated());
    EXPECT_EQ(b->ShownName(), "Pebble Hop");
    EXPECT_TRUE(b->ShowsAuthor());
    ASSERT_TRUE(b->HeldSnapshot());
    EXPECT_EQ(b->HeldSnapshot()->levelType, LevelTypes::Versus) << "the type that the back end reported";
    ASSERT_TRUE(b->HeldSnapshot()->authorInfo);
    EXPECT_EQ(b->HeldSnapshot()->authorInfo->displayName, "Maker");
    EXPECT_EQ(b->HeldTargetLevel(), LevelName::FARM);
    // The code is passed here without its dash, while the save keeps the dashed form, so the
    // comparison must not depend on how the code is written.
    EXPECT_TRUE(computer->CodeAlreadyLoaded(code)) << "in either form";
    EXPECT_TRUE(computer->CodeEntryAlreadyLoaded());
    // A saved entry's index is its door: A is 0 and B is 1. Filling only B therefore still needs
    // two entries, the first standing for the empty door A.
    ASSERT_GE(Save().portalSnapshotEntries.size(), 2u);
    EXPECT_EQ(Save().portalSnapshotEntries[1].name, "Pebble Hop");
    EXPECT_EQ(Save().portalSnapshotEntries[1].code, CodeField().Text());

    // Clearing all doors empties the saved list itself, whereas `OnClickClearCode` on a single
    // door leaves the list at its length.
    computer->ClearAllSlots();
    EXPECT_FALSE(b->IsPopulated());
    EXPECT_TRUE(Save().portalSnapshotEntries.empty()) << "the next treehouse starts with empty doors";
}

TEST_F(ComputerDoorsTest, ACodeThatFailsOrAnAnswerThatIsStaleChangesNothing) {
    const std::string code = backend->ShareLevel(maker, "Pebble Hop", SharedFarmLevel());
    {
        ExpectedLog refused("The code could not be validated: Snapshot code input is invalid: ABC-1234");
        ASSERT_TRUE(LookUp("ABC-1234"));
    }
    EXPECT_FALSE(computer->currentCodeValidated);
    EXPECT_EQ(Checkmark(), "<color=#ffaaaa>✗</color>");
    EXPECT_EQ(StatusText(), Localization::Translate("Snapshot/InvalidCode"));
    EXPECT_TRUE(messages->Has(Localization::Translate("Snapshot/CodeNotValidated")));

    // An edit while the lookup runs makes its answer stale.
    CodeField().SetText(code);
    // Submitted directly rather than through `LookUp`, which would wait for the answer; the edit
    // below has to arrive while the query is still running.
    computer->OnCodeEntryFieldSubmitted(code);
    ASSERT_TRUE(computer->currentQuery);
    // Keeps the query alive after the computer lets go of it, both to see when it finishes and to
    // hand it in a second time further down.
    std::shared_ptr<GameSparksQuery> stale = computer->currentQuery;
    {
        ExpectedLog ignored("Ignoring result for old query");
        computer->OnCodeEntryFieldChanged(code + "x");
        EXPECT_TRUE(WaitForBackground([&] { return stale->IsDone(); }, 15));
        // The query being done does not mean that its answer has been handled, so a few frames
        // give a wrongly accepted answer the chance to show.
        RunFrames(2);
    }
    EXPECT_FALSE(computer->currentCodeValidated);
    EXPECT_EQ(Checkmark(), "");

    // Nor does it undo a newer lookup that found its level, however late it comes.
    ASSERT_TRUE(LookUp(code));
    ASSERT_TRUE(computer->currentCodeValidated);
    {
        ExpectedLog ignored("Ignoring result for old query");
        // Delivers the finished old query by hand, so the late arrival does not depend on timing.
        // It is no longer the computer's current query, and that must be enough to have it
        // ignored, leaving the newer result in place.
        computer->OnCodeQueryReturn(*stale, code + "x");
    }
    EXPECT_TRUE(computer->currentCodeValidated);
    EXPECT_EQ(computer->currentCodeAssociatedName, "Pebble Hop");
    // A validated flag left over from the lookup above would satisfy the wait after the second
    // paste at once, before the pasted code had been looked up.
    computer->ResetCodeEntryStatus();

    // A paste takes the clipboard's code, or says that it holds none.
    Clipboard::SetText("no code here!");
    {
        ExpectedLog warned("The clipboard doesn't seem to contain a valid code.");
        computer->PasteCodeFromClipboard();
    }
    EXPECT_TRUE(messages->Has(Localization::Translate("Snapshot/InvalidCode")));
    // The space and the line break stand for a carelessly copied code; the paste has to strip them
    // and put the display form into the field.
    Clipboard::SetText(" " + code + "\n");
    computer->PasteCodeFromClipboard();
    EXPECT_EQ(CodeField().Text(), GameSparksQuery::GetFormattedSnapshotCode(code));
    ASSERT_TRUE(WaitForBackground([&] { return computer->currentCodeValidated; }, 15));
    computer->ResetCodeEntryStatus();

    // A level that a moderator deleted is no longer found.
    const BackendUser moderator = backend->MakeModerator(backend->SignIn("mod", "Mod"), "mod", "Mod");
    // The deletion happens only at the back end and the computer is not told, so the next lookup
    // must ask again instead of relying on the level it found before.
    backend->Ok(moderator, "adminDeleteLevel", {{"code", code}});
    computer->ResetCodeEntryStatus();
    ExpectedLog gone("The code could not be validated:");
    ASSERT_TRUE(LookUp(code));
    EXPECT_FALSE(computer->currentCodeValidated);
    EXPECT_EQ(StatusText(), Localization::Translate("Snapshot/InvalidCode"));
}

TEST_F(ComputerDoorsTest, ADownloadThatDoesNotUnpackParseOrNameASceneFillsNoDoorAndSaysSo) {
    // `bytes` is what gets shared as the level, and `logged` is a part of the message that its
    // failed load must write.
    struct Case {
        std::string bytes;
        const char* logged;
    };
    const Case cases[] = {
        {std::string("\x5d\x00\x00\x80\x00 not a level at all", 24), "Error loading XML"},
        {AsText(GetCompressedBytesFromXmlString("<scene levelSceneName=\"Farm\"><block")), "Error loading XML"},
        {AsText(GetCompressedBytesFromXmlString("<scene saveFormatVersion=\"1\"/>")),
         "Could not find level scene name in XML payload."},
    };
    int number = 0;
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.logged);
        // The back end hands out a code even for these bytes, so the damage comes to light only
        // when the game loads the download. The counter gives each level its own name, from
        // "Broken 1" to "Broken 3".
        const std::string code = backend->ShareLevel(maker, "Broken " + std::to_string(++number), bad.bytes);
        const Ref<PickableBuildButton> entry = EntryFor(code, "Broken");
        ExpectedLog why(bad.logged);
        // `Need::Maybe` allows this line without demanding it, since not every case is damaged at
        // the compression stage.
        ExpectedLog damaged("LZMA", ExpectedLog::Need::Maybe);
        // Every case expects the same message, so one left from the previous turn would let this
        // turn pass without showing anything.
        messages->texts.clear();
        EXPECT_EQ(LoadEntry(*entry, LevelSlotEnum::A), false);
        EXPECT_FALSE(Custom('A')->IsPopulated());
        EXPECT_TRUE(Save().portalSnapshotEntries.empty());
        EXPECT_TRUE(messages->Has(Localization::Translate("Snapshot/CodeNotValidated")));
        EXPECT_FALSE(computer->currentQuery);
        EXPECT_FALSE(PickableButton::maskAll) << "the buttons take picks again";
    }

    // A sound level of the same list goes in.
    const std::string code = backend->ShareLevel(maker, "Sound", SharedFarmLevel());
    // Runs on the same computer after three failed loads, so it also shows that a failure leaves
    // nothing behind that blocks the next load.
    EXPECT_EQ(LoadEntry(*EntryFor(code, "Sound"), LevelSlotEnum::D), true);
    EXPECT_TRUE(Custom('D')->IsPopulated());
    // The name passed here matches no level, yet door D is found: when there is a code, the code
    // decides.
    EXPECT_EQ(computer->GetSlotsContainingSnapshot(code, "anything"), std::vector{LevelSlotEnum::D});
}

TEST_F(ComputerDoorsTest, AnArchivedLevelGoesIntoNoDoorButCanBeKeptOnThisDevice) {
    // Our back end archives nothing, so the records that say so are written here, as another back end would send.
    const std::string code = backend->ShareLevel(maker, "Old Mill", SharedFarmLevel(4));
    FeaturedLevelData archived = SharedLevel(code, "Old Mill");
    archived.archived = true;
    const Ref<PickableBuildButton> entry = ReadyEntry(Spawn(EntryXml), archived);
    // Counts the door buttons whose animator shows them as available for the chosen level.
    const auto offered = [&] {
        return std::ranges::count_if(computer->ComputerSlots, [](const Ref<PickableBuildButton>& slot) {
            return slot->GetObject().Find<Animator>()->GetBool("Visible");
        });
    };

    // From a list: chosen, it offers no door, and a load is taken without filling one.
    PickableBuildButton::buildMenuCurrentState = PickableBuildButton::BuildScreenStates::FeaturedLevelTab;
    entry->Select(true);
    RunFrames(2);
    EXPECT_EQ(offered(), 0);
    // True says only that the request was taken, not that a door was filled; the doors are checked
    // separately below.
    EXPECT_TRUE(entry->LoadIntoSlot(LevelSlotEnum::A));
    bool answered = false;
    computer->LoadCurrentRecentCodeIntoSlot(*entry, LevelSlotEnum::B, false, [&](bool) { answered = true; });
    RunFrames(2);
    EXPECT_FALSE(answered) << "the request is dropped without an answer";
    EXPECT_FALSE(computer->currentQuery);
    for (char door : {'A', 'B'}) EXPECT_FALSE(Custom(door)->IsPopulated()) << door;

    // It can still be kept on this device.
    {
        const ExpectedLog thumbnail("thumbnail for", ExpectedLog::Need::Maybe);
        computer->CreateLocalSaveFromRecentEntry(entry.Get());
        EXPECT_TRUE(WaitForBackground(
            [&] { return std::filesystem::exists(SaveFolders::Levels() + "/Old Mill.v.snapshot"); }, 15))
            << "a level of the kind that the back end gives it";
        // The file can exist before the work on it is finished. Waiting for the workers to be idle
        // keeps this save from overlapping the second one, which has to pick a different file
        // name.
        ASSERT_TRUE(WaitForBackground([] { return WorkerThreadManager::Instance().IsIdle(); }));
    }
    // The selection is static too; left in place, the archived entry would still count as chosen
    // when the code field is tried next.
    PickableBuildButton::DeselectLastSelected();

    // From the code field: the answer tells that it is archived; no door is offered and none is filled, but it too
    // can be kept.
    PickableBuildButton::buildMenuCurrentState = PickableBuildButton::BuildScreenStates::LevelCodesTab;
    // This query is filled in by hand and never sent, which allows an answer with `archived` set
    // to be delivered.
    std::shared_ptr<GameSparksQuery> lookup = GameSparksManager::Instance()->CreateQuery(false);
    lookup->ResultData = GameSparksQuery::ResultMap{{"name", std::string("Old Mill")},
                                                    {"bytes", GetCompressedBytesFromXmlString(FarmLevelXml(4))},
                                                    {"levelType", LevelTypes::Challenge},
                                                    {"archived", true}};
    // An answer counts only when it belongs to the current query. Without this line
    // `OnCodeQueryReturn` would treat it as an old one and ignore it.
    computer->currentQuery = lookup;
    computer->OnCodeQueryReturn(*lookup, code);
    RunFrames(2);
    EXPECT_TRUE(computer->currentCodeValidated);
    EXPECT_TRUE(computer->currentCodeArchived);
    EXPECT_EQ(StatusText(), Localization::Translate("Snapshot/LevelName") + " Old Mill");
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, PickableBuildButton::BuildScreenStates::LevelCodesTab)
        << "it does not move to the recent list";
    EXPECT_EQ(offered(), 0);
    EXPECT_FALSE(entry->LoadIntoSlot(LevelSlotEnum::C));
    EXPECT_FALSE(Custom('C')->IsPopulated());
    {
        const ExpectedLog thumbnail("thumbnail for", ExpectedLog::Need::Maybe);
        computer->OnClickSaveArchivedLevel();
        EXPECT_TRUE(WaitForBackground(
            [&] { return std::filesystem::exists(SaveFolders::Levels() + "/Old Mill_1.snapshot"); }, 15))
            << "beside the first copy, under a name of its own";
        ASSERT_TRUE(WaitForBackground([] { return WorkerThreadManager::Instance().IsIdle(); }));
    }

    // Another code typed in its place is not archived until it is looked up.
    computer->OnCodeEntryFieldChanged("ABCD-12");
    EXPECT_FALSE(computer->currentCodeValidated);
    EXPECT_FALSE(computer->currentCodeArchived) << "the notice and its button go with the code";
}

TEST_F(ComputerDoorsTest, PlayNowTakesThePlayerToTheDoorThatHoldsTheLevelOrLoadsItIntoTheFirst) {
    const std::string inC = backend->ShareLevel(maker, "Held In C", SharedFarmLevel(1));
    const std::string elsewhere = backend->ShareLevel(maker, "Not Held", SharedFarmLevel(2));
    const Ref<PickableBuildButton> heldEntry = EntryFor(inC, "Held In C");
    // Only door C is filled, so door A stays empty and can show later whether Play Now loaded
    // anything.
    ASSERT_EQ(LoadEntry(*heldEntry, LevelSlotEnum::C), true);
    const Ref<PickableBuildButton> otherEntry = EntryFor(elsewhere, "Not Held");

    Ref<Character> horse = JoinAs(Animals::HORSE);
    const Ref<LobbyPlayer> rider = horse->AssociatedLobbyPlayer();
    InventoryBook& book = *Treehouse().RuleBook();
    // Play Now closes the book and the player's cursor goes with it, so the book has to be opened
    // again, and a new cursor fetched, before each click.
    const auto openComputer = [&] {
        book.AddPlayer(rider->localNumber, rider->networkNumber, rider->LocalPlayer->UseController(), Animals::HORSE);
        RunFrames(2);
        return book.GetCursor(rider->localNumber);
    };

    PickableBuildButton::SelectedEntry = heldEntry;
    computer->OnClickPlayNow(openComputer(), false);
    // Two frames are enough here because the level is already in door C. The second click has to
    // download its level first, so it waits for door A to fill.
    RunFrames(2);
    EXPECT_FALSE(book.GetCursor(rider->localNumber)) << "the book closes";
    EXPECT_NEAR(horse->GetObject().Position().x, Custom('C')->GetObject().Position().x, 0.01);
    EXPECT_FALSE(Custom('A')->IsPopulated()) << "nothing was loaded";

    // The suggested mode goes to every peer before the level goes into the first door.
    UndergroundComputer::quickPlayMode = GameMode::CREATIVE;
    PickableBuildButton::SelectedEntry = otherEntry;
    computer->OnClickPlayNow(openComputer(), true);
    ASSERT_TRUE(WaitForBackground([&] { return Custom('A')->IsPopulated(); }, 15));
    RunFrames(2);
    EXPECT_EQ(Custom('A')->ShownName(), "Not Held");
    EXPECT_NEAR(horse->GetObject().Position().x, Custom('A')->GetObject().Position().x, 0.01);
    EXPECT_TRUE(WaitUntil([] { return GameSettings::GetInstance().GameMode() == GameMode::CREATIVE; }, 3));
    // The selected entry is static and would otherwise stay set after this test is over.
    PickableBuildButton::SelectedEntry = nullptr;
}

TEST_F(ComputerDoorsTest, SlotsOfferThemselvesOnlyForALevelThatNoDoorHoldsAndASelectedSlotDescribesItsLevel) {
    const std::string held = backend->ShareLevel(maker, "Held", SharedFarmLevel(1));
    const std::string free = backend->ShareLevel(maker, "Free", SharedFarmLevel(2));
    const Ref<PickableBuildButton> heldEntry = EntryFor(held, "Held");
    ASSERT_EQ(LoadEntry(*heldEntry, LevelSlotEnum::B), true);
    const auto offered = [&] {
        int count = 0;
        for (const Ref<PickableBuildButton>& slot : computer->ComputerSlots)
            count += slot->GetObject().Find<Animator>()->GetBool("Visible");
        return count;
    };

    const Ref<PickableBuildButton> freeEntry = EntryFor(free, "Free");
    computer->OnSelectEntry(freeEntry);
    // All four doors are offered, including B, which holds another level: a full door may be given
    // a new one.
    EXPECT_EQ(offered(), 4);
    computer->OnSelectEntry(heldEntry);
    EXPECT_EQ(offered(), 0) << "every door offers nothing for a level that one of them holds";
    // Selecting a free level again brings the offers back, so the zero after the next line is
    // caused by picking the door button and is not left over from the held level.
    computer->OnSelectEntry(EntryFor(free, "Free"));
    computer->OnSelectEntry(computer->ComputerSlots[2]);
    EXPECT_EQ(offered(), 0) << "nor while a door button is selected";
    computer->OnSelectEntry(nullptr);
    EXPECT_EQ(offered(), 0);

    // The button of door B learns what its door holds from the back end.
    computer->OnSelectLevelSlot(*computer->ComputerSlots[1]);
    const SnapshotEntry& described = *computer->ComputerSlots[1]->GetObject().Find<SnapshotEntry>();
    ASSERT_TRUE(WaitForBackground([&] { return described.Code().has_value(); }, 15));
    EXPECT_EQ(*described.Code(), held);
    EXPECT_EQ(described.UncensoredName(), "Held");
    EXPECT_FALSE(described.Local());

    computer->OnClickClearCode(LevelSlotEnum::C);
    EXPECT_TRUE(Custom('B')->IsPopulated()) << "clearing an empty door changes nothing";
    computer->OnClickClearCode(LevelSlotEnum::B);
    EXPECT_FALSE(Custom('B')->IsPopulated());
    // Only B was ever filled, so the list covers A and B. Clearing B blanks its place instead of
    // removing it, which keeps every index matched to its door.
    EXPECT_EQ(Save().portalSnapshotEntries.size(), 2u) << "clearing one door keeps the saved doors";
}

TEST_F(ComputerDoorsTest, RenamingALocalSaveRenamesTheFirstDoorThatHoldsIt) {
    std::filesystem::create_directories(SaveFolders::Levels());
    // The temporary stream is closed at the end of the statement, so the whole file is on disk
    // before the load below reads it.
    std::ofstream(SaveFolders::Levels() + "/Cabin.c.snapshot") << FarmLevelXml(1);
    FeaturedLevelData local;
    local.name = "Cabin";
    local.isLocal = true;
    const Ref<PickableBuildButton> entry = ReadyEntry(Spawn(EntryXml), local);
    // A local save has no code and is identified by its name alone.
    entry->GetObject().Find<SnapshotEntry>()->SetInfoInternal(std::nullopt, "Cabin", true);
    for (LevelSlotEnum slot : {LevelSlotEnum::A, LevelSlotEnum::C}) {
        auto loaded = std::make_shared<std::optional<bool>>();
        // A local level is read from disk within the call, so the callback has run by the time it
        // returns and no wait is needed.
        computer->LoadCurrentLocalSaveIntoSlot(*entry, slot, false, [loaded](bool success) { *loaded = success; });
        ASSERT_EQ(*loaded, true);
    }
    EXPECT_EQ(Custom('A')->HeldSnapshot()->levelType, LevelTypes::Challenge) << "the file's suffix gives the type";
    EXPECT_EQ(Custom('A')->ShownCode(), Localization::Translate("Snapshot/localSnapshot"));

    // Takes the old name and then the new one. The door's label, the snapshot it holds and its
    // saved entry must all change together; otherwise the next treehouse would look for the old
    // name.
    computer->updateLevelPortalInfo("Cabin", "Log Cabin", Save());
    EXPECT_EQ(Custom('A')->ShownName(), "Log Cabin");
    EXPECT_EQ(Custom('A')->HeldSnapshot()->snapshotName, "Log Cabin");
    EXPECT_EQ(Save().portalSnapshotEntries[0].name, "Log Cabin");
    EXPECT_EQ(Custom('C')->ShownName(), "Cabin") << "only the first door";

    // A name that reaches out of the saves folder is shown, but never read.
    {
        ExpectedLog refused("Failed to read snapshot file");
        SnapshotEntry& named = *entry->GetObject().Find<SnapshotEntry>();
        // The two leading dots would lead to the folder above the saves. The path is set both in
        // the entry's info and on its label, and the load has to answer false before the call
        // returns.
        named.SetInfoInternal(std::nullopt, "../Cabin.c", true);
        named.levelNameText->SetText("../Cabin.c");
        auto loaded = std::make_shared<std::optional<bool>>();
        computer->LoadCurrentLocalSaveIntoSlot(*entry, LevelSlotEnum::D, false,
                                               [loaded](bool success) { *loaded = success; });
        EXPECT_EQ(*loaded, false);
    }
    EXPECT_FALSE(Custom('D')->IsPopulated());
    EXPECT_TRUE(messages->Has(Localization::Translate("Snapshot/ErrorLoadingFromDisk")));
}

TEST_F(ComputerDoorsTest, TheFavouritesPageShowsEachKnownLevelOnceAndLeavesGapsForTheUnknown) {
    const std::string known = backend->ShareLevel(maker, "Known", SharedFarmLevel(1));
    const std::string gone = backend->ShareLevel(maker, "Gone", SharedFarmLevel(2));
    const BackendUser moderator = backend->MakeModerator(backend->SignIn("mod", "Mod"), "mod", "Mod");
    backend->Ok(moderator, "adminDeleteLevel", {{"code", gone}});
    SaveFileData& save = Save();
    // Newest first, so the page shows them in the opposite order of these calls.
    save.AddFavoriteSnapshotCode("Shed", "");
    save.AddFavoriteSnapshotCode("Known again", known);
    save.AddFavoriteSnapshotCode("Gone", gone);
    save.AddFavoriteSnapshotCode("Known", known);
    PickableBuildButton::buildMenuCurrentState = PickableBuildButton::BuildScreenStates::FeaturedLevelTab;

    bool finished = false;
    ExpectedLog missing("GetLevelInfo: No result returned for code", ExpectedLog::Need::Maybe);
    computer->PopulateFeaturedLevelEntriesFromFavourites(0, [&] { finished = true; });
    ASSERT_TRUE(WaitForBackground([&] { return finished; }, 15));
    // Gaps are kept as empty entries, so the page still has four places and each index matches its
    // favourite. The recent page, by contrast, closes up.
    ASSERT_EQ(computer->featuredLevelEntries.size(), 4u);
    ASSERT_TRUE(computer->featuredLevelEntries[0]);
    EXPECT_EQ(computer->featuredLevelEntries[0]->name, "Known");
    EXPECT_FALSE(computer->featuredLevelEntries[1]) << "a level the back end no longer has leaves a gap";
    EXPECT_FALSE(computer->featuredLevelEntries[2]) << "the same code again on one page shows once";
    ASSERT_TRUE(computer->featuredLevelEntries[3]);
    EXPECT_TRUE(computer->featuredLevelEntries[3]->isLocal);
    EXPECT_EQ(computer->totalFeaturedEntries, 4);

    // A page of local favourites asks the back end nothing, so it is ready at once.
    finished = false;
    // Starting at index 3 leaves only Shed on the page. `finished` was reset, so finding it true
    // straight after the call proves that the callback ran inside it.
    computer->PopulateFeaturedLevelEntriesFromFavourites(3, [&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_EQ(computer->firstFeaturedEntryIndex, 3);

    // Taken out and put back, a favourite comes first.
    const Ref<PickableBuildButton> entry = EntryFor(gone, "Gone");
    // The level is gone from the back end, but favourites live in the save, so taking it out and
    // putting it back works all the same. It moves from second place, behind Known, to the front.
    computer->ToggleFavorite(entry);
    EXPECT_FALSE(save.IsFavorite("Gone", gone));
    computer->ToggleFavorite(entry);
    ASSERT_FALSE(save.favoriteSnapshots.empty());
    EXPECT_EQ(save.favoriteSnapshots.front().name, "Gone");
}

TEST_F(ComputerDoorsTest, TheRecentPageListsTheCodesThatTheBackEndStillKnows) {
    const std::string first = backend->ShareLevel(maker, "First", SharedFarmLevel(1));
    const std::string second = backend->ShareLevel(maker, "Second", SharedFarmLevel(2));
    const std::string gone = backend->ShareLevel(maker, "Gone", SharedFarmLevel(3));
    // Each successful lookup is remembered, newest first, so the save then lists Second, Gone,
    // First. The reset gives every lookup a blank field to start from.
    for (const std::string& code : {first, gone, second}) {
        ASSERT_TRUE(LookUp(code));
        computer->ResetCodeEntryStatus();
    }
    const BackendUser moderator = backend->MakeModerator(backend->SignIn("mod", "Mod"), "mod", "Mod");
    // Deleted only after the lookups: a code that is not found would never have entered the recent
    // list.
    backend->Ok(moderator, "adminDeleteLevel", {{"code", gone}});
    PickableBuildButton::buildMenuCurrentState = PickableBuildButton::BuildScreenStates::FeaturedLevelTab;

    bool finished = false;
    ExpectedLog missing("GetLevelInfo: No result returned for code", ExpectedLog::Need::Maybe);
    computer->PopulateFeaturedLevelEntriesFromRecent(0, [&] { finished = true; });
    ASSERT_TRUE(WaitForBackground([&] { return finished; }, 15));
    // The total counts the saved codes, including the one that the back end has lost, while the
    // page holds just the levels that came back: 3 against 2.
    EXPECT_EQ(computer->totalFeaturedEntries, 3);
    ASSERT_EQ(computer->featuredLevelEntries.size(), 2u) << "the page is one short";
    EXPECT_EQ(computer->featuredLevelEntries[0]->name, "Second") << "the newest download first";
    EXPECT_EQ(computer->featuredLevelEntries[1]->name, "First");

    // A code taken off the list is gone from the save too.
    const Ref<PickableBuildButton> entry = EntryFor(second, "Second");
    // This entry was spawned separately and is not the one on the page, so the code is matched by
    // its value. Gone and First remain, with Gone now at the front.
    computer->DeleteRecentCode(entry);
    EXPECT_EQ(Save().recentSnapshotEntries.size(), 2u);
    EXPECT_NE(Save().recentSnapshotEntries.front().code, GameSparksQuery::GetFormattedSnapshotCode(second));
}

/// A fresh run whose save remembers three doors of shared levels, one of which the back end has since lost.
class SavedSharedDoorsTest : public ComputerDoorsTest {
protected:
    // Runs once the back end is connected but before the treehouse restores its doors, which is
    // the only moment when a saved list written here is taken for that of an earlier run.
    void BeforeTheTreehouseSetsUp() override {
        kept = backend->ShareLevel(maker, "Kept", SharedFarmLevel(1));
        const std::string gone = backend->ShareLevel(maker, "Gone", SharedFarmLevel(2));
        const BackendUser moderator = backend->MakeModerator(backend->SignIn("mod", "Mod"), "mod", "Mod");
        backend->Ok(moderator, "adminDeleteLevel", {{"code", gone}});
        // The position picks the door: Kept goes to A, Gone to B, and the blank entry leaves C
        // empty. One code is written in display form and the other as the back end gave it.
        Save().portalSnapshotEntries = {{"Kept", GameSparksQuery::GetFormattedSnapshotCode(kept), LevelTypes::Versus},
                                        {"Gone", gone, LevelTypes::Any},
                                        {"", "", LevelTypes::Any}};
    }

    std::string kept;
};

TEST_F(SavedSharedDoorsTest, DownloadsTheSavedLevelsAgainAndLeavesALostOneEmpty) {
    ExpectedLog lost("There is no level");
    // B never becomes populated, so the end of its loading is the sign that its answer came.
    // Without that condition, the check for an empty door could pass while the download was still
    // running.
    ASSERT_TRUE(WaitForBackground([] { return Custom('A')->IsPopulated() && !Custom('B')->IsLoading(); }, 15));
    RunFrames(2);
    EXPECT_EQ(Custom('A')->ShownName(), "Kept");
    ASSERT_TRUE(Custom('A')->HeldSnapshot());
    EXPECT_EQ(Custom('A')->HeldSnapshot()->levelType, LevelTypes::Versus);
    ASSERT_TRUE(Custom('A')->HeldSnapshot()->authorInfo) << "the author comes back with the level";
    EXPECT_EQ(Custom('A')->HeldSnapshot()->authorInfo->displayName, "Maker");
    EXPECT_FALSE(Custom('B')->IsPopulated()) << "the lost level's door stays empty";
    EXPECT_FALSE(Custom('C')->IsPopulated());
    EXPECT_FALSE(Custom('A')->IsLoading());
}

TEST(QuickPlayMode, StepsAroundTheFourModesAndStaysCreativeOnTheCouch) {
    // Each row gives a mode, then the one after it and the one before it. Going forward the ring
    // is FREEPLAY, PARTY, CREATIVE, CHALLENGE and back to FREEPLAY; going back is the exact
    // reverse.
    const std::pair<GameMode, std::pair<GameMode, GameMode>> table[] = {
        {GameMode::FREEPLAY, {GameMode::PARTY, GameMode::CHALLENGE}},
        {GameMode::CREATIVE, {GameMode::CHALLENGE, GameMode::PARTY}},
        {GameMode::PARTY, {GameMode::CREATIVE, GameMode::FREEPLAY}},
        {GameMode::CHALLENGE, {GameMode::FREEPLAY, GameMode::CREATIVE}},
    };
    // Hot seat play changes how the steps behave, and the game state is shared by all tests, so
    // the flag is set here explicitly and put back at the end.
    GameState::GetInstance().UsingHotSeat = false;
    for (const auto& [from, steps] : table) {
        UndergroundComputer::quickPlayMode = from;
        UndergroundComputer::NextQuickPlayMode();
        EXPECT_EQ(UndergroundComputer::quickPlayMode, steps.first) << "after " << static_cast<int>(from);
        // The step forward has already moved the mode, so it is set again before the step back is
        // tried.
        UndergroundComputer::quickPlayMode = from;
        UndergroundComputer::PrevQuickPlayMode();
        EXPECT_EQ(UndergroundComputer::quickPlayMode, steps.second) << "before " << static_cast<int>(from);
    }
    UndergroundComputer::SuggestQuickPlayMode(GameMode::CHALLENGE);
    EXPECT_EQ(UndergroundComputer::quickPlayMode, GameMode::CHALLENGE);
    GameState::GetInstance().UsingHotSeat = true;
    // The mode is CHALLENGE at this point, so an ordinary step would give FREEPLAY; with hot seat
    // on it has to become CREATIVE, and the suggestion of PARTY below must not change that.
    UndergroundComputer::NextQuickPlayMode();
    EXPECT_EQ(UndergroundComputer::quickPlayMode, GameMode::CREATIVE);
    UndergroundComputer::SuggestQuickPlayMode(GameMode::PARTY);
    EXPECT_EQ(UndergroundComputer::quickPlayMode, GameMode::CREATIVE);
    GameState::GetInstance().UsingHotSeat = false;
}

}  // namespace
}  // namespace brambleton
