/*
 * Rereads a shared level from a back end into a list entry, and keeps such a level on this device
 * with its thumbnail. SetUp uploads both, and the code it gets back ties the steps together:
 * ShowCode puts it on the entry, and the computer looks the level up by it. Answers come in the
 * background, so a test waits for a condition before it checks results.
 */
#include <gmock/gmock.h>

#include "engine/assets/localization.h"
#include "engine/assets/template.h"
#include "engine/render/images/picture.h"
#include "engine/system/files/files.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/core/xml/xml_document.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/online/queries/backend_query_test.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"
#include "support/expected_log.h"
#include "support/shown_messages.h"

namespace brambleton {
namespace {

// The kept file is compared with this text as a whole, so attributes and their order must survive
// the upload and the saving.
const std::string LevelXml =
    R"(<scene levelSceneName="Level_Farm" saveFormatVersion="1"><block blockID="-1"/></scene>)";

/// A level that another player shared, on the real back end, as the computer of this game sees it.
class SharedLevelCopyTest : public BackendQueryTest {
protected:
    void SetUp() override {
        SignIn();
        // A fatal failure inside SignIn leaves only SignIn, so it has to be asked for here before
        // the uploads go on.
        if (HasFatalFailure()) return;
        const auto upload = Ok([](GameSparksQuery& query) {
            // The slash in the name is on purpose: it cannot stand in a file name, and the kept
            // copy turns it into an underscore.
            query.UploadStringAsFile(LevelXml, "Gull/Rock", true, LevelTypes::Challenge, false);
        });
        code = Result<std::string>(*upload, "code");
        // The thumbnail is filed under the code, so the level has to be uploaded first. Its 40 by
        // 20 size is recognised again in the kept file.
        Ok([&](GameSparksQuery& query) {
            query.UploadLevelThumbnail(code, Picture({40, 20}, Color::White).EncodePng());
        });

        const Ref<Object> sheet = Spawn(
            R"(<object name="Sheet" scale="0.01"><Canvas/><UiRect size="2000 1200"/><UndergroundComputer/></object>)");
        computer = sheet->Find<UndergroundComputer>();
        entry = Template<SnapshotEntry>("levelshare/entries/grid_entry").Instantiate({.parent = sheet.Get()});
        messages = Object::Create("Shown messages")->Add<ShownMessages>();
    }

    /// Shows the level on the entry as a list shows it before it knows more than the code.
    void ShowCode(const std::string& shownCode) {
        FeaturedLevelData known;
        // A name that differs from the uploaded one tells an entry that was read again from one
        // that was not.
        known.name = "as listed";
        known.code = shownCode;
        const ExpectedLog noComputer("Couldn't locate underground computer", ExpectedLog::Need::Maybe);
        entry->Initialize(known, false);
    }

    std::string code;
    Ref<UndergroundComputer> computer;
    Ref<SnapshotEntry> entry;
    Ref<ShownMessages> messages;
};

TEST_P(SharedLevelCopyTest, AnEntryReadsItsLevelAgainFromTheBackEnd) {
    ShowCode(code);
    computer->currentFilter.filterType = SortingFilter::FilterTypes::Recent;
    // Empty until the callback runs, so the wait can tell no answer yet from an answer of false.
    std::optional<bool> refreshed;
    const ExpectedLog noComputer("Couldn't locate underground computer", ExpectedLog::Need::Maybe);
    computer->RefreshSnapshotMetadata(entry.Get(), [&](bool worked) { refreshed = worked; });
    ASSERT_TRUE(WaitForBackground([&] { return refreshed.has_value(); }));
    EXPECT_TRUE(*refreshed);
    EXPECT_EQ(entry->levelNameText->Text(), "Gull/Rock");
    EXPECT_TRUE(entry->publicMark->GetObject().IsActiveSelf()) << "a recent list marks published levels";

    ShowCode("ZZZZ9999");
    // Without this the wait below would end at once on the first call's answer.
    refreshed.reset();
    const ExpectedLog none("No records returned...");
    const ExpectedLog unknown("No result returned for code", ExpectedLog::Need::Maybe);
    computer->RefreshSnapshotMetadata(entry.Get(), [&](bool worked) { refreshed = worked; });
    ASSERT_TRUE(WaitForBackground([&] { return refreshed.has_value(); }));
    EXPECT_FALSE(*refreshed);
    EXPECT_EQ(entry->levelNameText->Text(), "as listed");
}

TEST_P(SharedLevelCopyTest, ASharedLevelIsKeptAsALocalCopyWithItsThumbnail) {
    ShowCode(code);
    const Ref<PickableBuildButton> button = entry->Find<PickableBuildButton>();
    computer->CreateLocalSaveFromRecentEntry(button.Get());
    // The mask is up as soon as the call returns, before any answer, so a second press cannot
    // start a second copy.
    EXPECT_TRUE(PickableButton::maskAll) << "no button may be pressed until the level has come";
    const std::string file = SaveFolders::Levels() + "/Gull_Rock.c" + QuickSaver::Extension;
    // The file alone is not enough to wait for: the mask is checked next, and the query must have
    // ended by then.
    ASSERT_TRUE(WaitForBackground([&] { return Files::Exists(file) && !computer->currentQuery; }));
    EXPECT_FALSE(PickableButton::maskAll);
    EXPECT_EQ(GetXmlString(*QuickSaver::TryLoadSnapshotXMLFromPath(file)), LevelXml);
    const std::string thumbnail = QuickSaver::GetThumbnailFilenameForLocalSave("Gull_Rock");
    // The thumbnail comes separately from the level. Waiting for idle workers as well keeps the
    // test from reading a file that is still being written.
    ASSERT_TRUE(
        WaitForBackground([&] { return Files::Exists(thumbnail) && WorkerThreadManager::Instance().IsIdle(); }));
    EXPECT_EQ(Picture::Decode(Files::ReadBytes(thumbnail))->Size(), IVec2(40, 20));

    // A second copy takes the next free name.
    computer->CreateLocalSaveFromRecentEntry(button.Get());
    // Gull_Rock is taken, so the copy becomes Gull_Rock_1.
    EXPECT_TRUE(WaitForBackground([&] {
        return !computer->currentQuery &&
               Files::Exists(SaveFolders::Levels() + "/Gull_Rock_1.c" + QuickSaver::Extension);
    }));

    ShowCode("ZZZZ9999");
    const ExpectedLog refused("The code could not be validated: ");
    computer->CreateLocalSaveFromRecentEntry(button.Get());
    ASSERT_TRUE(WaitForBackground([&] { return !computer->currentQuery; }));
    EXPECT_TRUE(messages->Has(Localization::Translate("Snapshot/CodeNotValidated")));
    // The two copies from before are still the only ones: a refused code leaves no file behind.
    EXPECT_EQ(Files::List(SaveFolders::Levels(), QuickSaver::Extension).size(), 2u);
}

// The tests run once for each back end listed here, and QueryBackendName gives the run its name.
INSTANTIATE_TEST_SUITE_P(, SharedLevelCopyTest, testing::Values(QueryBackend{Store::SQLite, "scripts"}),
                         QueryBackendName);

}  // namespace
}  // namespace brambleton
