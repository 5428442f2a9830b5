/*
 * Tests what the computer does with save files on disk: listing them by type, forgetting codes
 * whose save is gone, storing copies of shared levels and rewriting a save as plain text. A save's
 * type is part of its file name: .c for Challenge, .v for Versus. Listing and copying finish in
 * the background, so the tests wait and then look at the disk or the shown messages. Linux inotify
 * watches record the order of file events, which shows that a save never appears half written.
 */
#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/assets/localization.h"
#include "engine/assets/template.h"
#include "engine/system/files/files.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/core/xml/xml_document.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"
#include "support/expected_log.h"
#include "support/playtest.h"
#include "support/shown_messages.h"

namespace brambleton {
namespace {

// Compared letter by letter with what comes back from the disk, so its spacing and quotes must
// stay as the XML writer prints them.
const std::string LevelXml =
    R"(<scene levelSceneName="Level_Farm" saveFormatVersion="1"><block blockID="-1"/></scene>)";

/// The computer's work on the files of the levels kept on this device.
class LocalCopyTest : public Playtest {
protected:
    void SetUp() override {
        Boot({.scene = "Empty"});
        ASSERT_TRUE(WaitForScene("Empty"));
        sheet = Spawn(
            R"(<object name="Sheet" scale="0.01"><Canvas/><UiRect size="2000 1200"/><UndergroundComputer/></object>)");
        // Collects the messages shown to the player, by which the tests tell how a copy ended.
        messages = Object::Create("Shown messages")->Add<ShownMessages>();
    }

    UndergroundComputer& Computer() { return *sheet->Find<UndergroundComputer>(); }
    static SaveFileData& Save() { return StatTracker::Instance().GetSaveFileDataForMainUser(); }

    // Takes the name with its type suffix and adds the extension: "Moss.c" becomes Moss.c.snapshot
    // in the levels folder.
    static std::string Path(const std::string& fileWithoutExtension) {
        return SaveFolders::Levels() + "/" + fileWithoutExtension + QuickSaver::Extension;
    }
    // Writes the compressed form in which saves are stored, under whatever type suffix the caller
    // includes.
    static void WriteSave(const std::string& fileWithoutExtension) {
        SaveFolders::CheckSaveFolders();
        Files::Write(Path(fileWithoutExtension), GetCompressedBytesFromXmlString(LevelXml));
    }
    static bool Kept(const std::string& fileWithoutExtension) { return Files::Exists(Path(fileWithoutExtension)); }

    Ref<Object> sheet;
    Ref<ShownMessages> messages;
};

TEST_F(LocalCopyTest, TheLocalListHoldsTheSavesOfItsTypeNewestFirst) {
    // The file system stamps creation from a coarse clock: files written in one tick would tie.
    for (const char* file : {"Moss.c", "Fern", "Oak.v", "Pine.c"}) {
        WriteSave(file);
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // Lies in the same folder with another extension, and none of the lists expected below
    // contains it.
    Files::Write(SaveFolders::Levels() + "/notes.txt", std::string_view("not a level"));
    // Sets the type, starts a listing and returns the file names once the running flag has
    // dropped. The flag is up as soon as the first call returns, so the second request is surely
    // made during a listing. It must be dropped together with its callback, which would fail the
    // test if it ran.
    const auto listed = [&](LevelTypes type) {
        Computer().currentFilter.levelType = type;
        Computer().RefreshLocalSavesList(false, nullptr);
        EXPECT_TRUE(Computer().refreshingLocalSavesList);
        Computer().RefreshLocalSavesList(false, [] { ADD_FAILURE() << "a second listing while one runs is dropped"; });
        EXPECT_TRUE(WaitForBackground([&] { return !Computer().refreshingLocalSavesList; }));
        return Computer().localSaveFilenames;
    };
    EXPECT_EQ(listed(LevelTypes::Challenge), (std::vector<std::string>{"Pine.c", "Moss.c"}));
    EXPECT_EQ(listed(LevelTypes::Versus), (std::vector<std::string>{"Oak.v"}));
    // Fern has no type suffix, so only the list of any type holds it. The order is the reverse of
    // the writing order above.
    EXPECT_EQ(listed(LevelTypes::Any), (std::vector<std::string>{"Pine.c", "Oak.v", "Fern", "Moss.c"}));
    EXPECT_EQ(Computer().GetPageNumberForFileEntry("Nothing"), -1);

    Computer().featuredLevelEntries.assign(2, std::nullopt);
    // The entry is built from the file name alone: "Moss.c" is cut into the name Moss and the type
    // Challenge. The slots have to exist beforehand, which is why two empty ones are assigned
    // first.
    Computer().SetLocalLevelEntry(1, "Moss.c");
    const FeaturedLevelData& entry = *Computer().featuredLevelEntries[1];
    EXPECT_EQ(entry.name, "Moss");
    EXPECT_EQ(entry.levelType, LevelTypes::Challenge);
    EXPECT_TRUE(entry.isLocal);
    EXPECT_FALSE(entry.code);
}

// Codes are kept under the save's name without its type, so "Kept" must be matched with the file
// Kept.c and survive. Looking at the disk is background work and its result reaches the profile on
// a later frame, hence the wait and the two frames.
TEST_F(LocalCopyTest, ACodeIsForgottenAtLoadOnlyWhenItsSaveIsGone) {
    WriteSave("Kept.c");
    SaveFileData& save = Save();
    save.AssociateLocalSnapshotCode("Kept", "AAAA-1111");
    save.AssociateLocalSnapshotCode("Gone", "BBBB-2222");
    UndergroundComputer::ClearMissingLocalSnapshotCodeEntries(save);
    ASSERT_TRUE(WaitForBackground([] { return WorkerThreadManager::Instance().IsIdle(); }));
    RunFrames(2);
    EXPECT_EQ(save.localSnapshotCodes, (std::map<std::string, std::string>{{"Kept", "AAAA-1111"}}));
}

TEST_F(LocalCopyTest, ACopyOfASharedLevelGetsAFreeNameThatNoFileForbidsAndIsWrittenWhole) {
    // These two saves use up the first two names. "Rock/Pool" becomes Rock_Pool, which is taken;
    // Rock_Pool_1 is taken too, although by a save of another type; so the Challenge copy ends up
    // as Rock_Pool_2.c.
    WriteSave("Rock_Pool");
    WriteSave("Rock_Pool_1.v");
    // Non-blocking, so that the reading loop below ends when no events are left and does not hang.
    // The watch starts after the two saves are written and so records only the copy's events.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, SaveFolders::Levels().c_str(), IN_CREATE | IN_MOVED_TO), 0);

    const Bytes stored = GetCompressedBytesFromXmlString(LevelXml);
    Computer().SaveLocalCopy("Rock/Pool", "", std::string(stored.begin(), stored.end()), LevelTypes::Challenge);
    EXPECT_FALSE(Kept("Rock_Pool_2.c")) << "the level is compressed and written off the frame";
    const std::string said = Localization::Translate("Snapshot/SavedFileAs") + " Rock_Pool_2.c.snapshot";
    ASSERT_TRUE(WaitForBackground([&] { return messages->Has(said); }));
    EXPECT_TRUE(Kept("Rock_Pool_2.c")) << "a slash cannot be in a file name, and a name of any type is taken";
    EXPECT_EQ(GetXmlString(*QuickSaver::TryLoadSnapshotXMLFromPath(Path("Rock_Pool_2.c"))), LevelXml);

    // The file appears whole, under its name, only once it is written.
    std::vector<std::pair<uint32_t, std::string>> events;
    alignas(inotify_event) char buffer[4096];
    // One read can return several events. Each is a header followed by len bytes of name, so the
    // cursor moves on by both. The buffer is aligned because event headers are read straight out
    // of it.
    for (ssize_t length; (length = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            events.emplace_back(event->mask & (IN_CREATE | IN_MOVED_TO), event->len ? event->name : "");
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    // Exactly two events are allowed: a file is created under a name without the save extension,
    // then moved to its final name. A listing that goes by extension can therefore never meet a
    // half-written copy.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, uint32_t(IN_CREATE));
    EXPECT_FALSE(events[0].second.ends_with(QuickSaver::Extension)) << events[0].second;
    EXPECT_EQ(events[1], std::pair(uint32_t(IN_MOVED_TO), std::string("Rock_Pool_2.c.snapshot")));

    // Plain text is taken as well as the stored form, and copies of one frame are written in turn.
    Computer().SaveLocalCopy("Plain", "", LevelXml, LevelTypes::Any);
    // Asked for with no frame in between, the second copy must still respect the name the first
    // one takes, and so becomes Plain_1.
    Computer().SaveLocalCopy("Plain", "", LevelXml, LevelTypes::Any);
    EXPECT_TRUE(WaitForBackground([] { return Kept("Plain") && Kept("Plain_1"); }));

    {
        const ExpectedLog refused("Error while saving file: ");
        // Linux file systems commonly allow 255 bytes for a name, so 300 letters make the write
        // itself fail and the error has to come back from the worker as a message.
        Computer().SaveLocalCopy(std::string(300, 'x'), "", LevelXml, LevelTypes::Any);
        EXPECT_TRUE(
            WaitForBackground([&] { return messages->Has(Localization::Translate("Snapshot/ErrorSavingFile")); }));
    }
    // The five are Rock_Pool, Rock_Pool_1.v, Rock_Pool_2.c, Plain and Plain_1.
    EXPECT_THAT(Files::List(SaveFolders::Levels(), QuickSaver::Extension), testing::SizeIs(5))
        << "nothing of the copy that could not be written";

    const ExpectedLog unreadable("Downloaded XML could not be parsed!");
    const ExpectedLog reading("Error reading XML string", ExpectedLog::Need::Maybe);
    // Text that does not parse is refused within the call, so the checks follow without waiting.
    Computer().SaveLocalCopy("Broken", "", "<scene", LevelTypes::Any);
    EXPECT_FALSE(Kept("Broken"));
    EXPECT_TRUE(messages->Has(Localization::Translate("UndergroundComputer/ErrorParysingFile")));
}

// Saves of every type count towards the limit, and reaching it is enough: with two saves and a
// limit of 2 the third is refused. This too is decided within the call.
TEST_F(LocalCopyTest, AtTheLimitACopyOnlySaysSo) {
    WriteSave("One");
    WriteSave("Two.c");
    GameSettings::GetInstance().maxLocalSnapshots = 2;
    const ExpectedLog limit("Too many snapshots! (max: 2 current: 2)");
    Computer().SaveLocalCopy("Three", "", LevelXml, LevelTypes::Any);
    EXPECT_FALSE(Kept("Three"));
    EXPECT_TRUE(messages->Has(Localization::Translate("Snapshot/SaveShare/SnapshotLimitReached", 2)));
}

TEST_F(LocalCopyTest, ASaveIsWrittenBackAsPlainTextInOnePiece) {
    WriteSave("Moss.v");
    const Ref<SnapshotEntry> entry =
        Template<SnapshotEntry>("levelshare/entries/list_entry").Instantiate({.parent = sheet.Get()});
    FeaturedLevelData save;
    save.name = "Moss";
    save.isLocal = true;
    const ExpectedLog noComputer("Couldn't locate underground computer");
    entry->Initialize(save, false);

    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Watches for changes as well as new files: a save overwritten in place would report a
    // modification first, while one replaced as a whole starts with the creation of another file.
    ASSERT_GE(inotify_add_watch(watch, SaveFolders::Levels().c_str(), IN_CREATE | IN_MODIFY), 0);
    const ExpectedLog written("Saved unscrambled XML directly to " + Path("Moss.v"));
    // The entry is reached through a button inside it and knows the save only as Moss, yet the
    // file Moss.v must be found and keep its type suffix.
    Computer().DescrambleFile(entry->Find<PickableBuildButton>().Get());
    EXPECT_EQ(Files::ReadText(Path("Moss.v")), LevelXml);
    alignas(inotify_event) char buffer[4096];
    // The rewriting is finished when the call returns, so the events are already queued, and one
    // read is enough because only the first of them matters.
    const ssize_t length = read(watch, buffer, sizeof buffer);
    close(watch);
    ASSERT_GT(length, 0);
    const auto* first = reinterpret_cast<const inotify_event*>(buffer);
    EXPECT_TRUE(first->mask & IN_CREATE) << "the save is never written in place";
    EXPECT_NE(std::string(first->name), "Moss.v.snapshot");
}

}  // namespace
}  // namespace brambleton
