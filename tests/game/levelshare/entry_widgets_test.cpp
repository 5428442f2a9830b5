/*
 * Feeds level data to the list and grid entries and to the dialog's thumbnail slot, then checks
 * the texts, pictures and active flags they end up with. The tests hang their widgets under one
 * canvas in an otherwise empty scene. Thumbnails are real image files in the save folders that
 * worker jobs read, so a test that expects a picture writes the file first, waits for the workers
 * to go idle and lets some frames pass before it looks.
 */
#include <gmock/gmock.h>

#include "engine/assets/localization.h"
#include "engine/assets/template.h"
#include "engine/physics/box_collider.h"
#include "engine/render/images/picture.h"
#include "engine/system/files/files.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/entries/thumbnail_display_slot.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/menus/widgets/text_widgets.h"
#include "game/online/backend/answers/gs_data.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

using InfoLineTypes = SnapshotEntry::InfoLineTypes;

// Boots the empty scene and spawns the sheet anew for each test, so no test sees widgets left by
// another.
class EntryWidgetsTest : public Playtest {
protected:
    void SetUp() override {
        Boot({.scene = "Empty"});
        ASSERT_TRUE(WaitForScene("Empty"));
        // At scale 0.01 the 2000 by 1200 sheet is 20 by 12 world units. The camera of the last
        // test, with its half height of 7, shows 14 units from top to bottom, so the sheet's
        // height fits the screenshot. Positions given to entries are in sheet units: 300 is 3
        // world units.
        sheet = Spawn(R"(<object name="Sheet" scale="0.01"><Canvas/><UiRect size="2000 1200"/></object>)");
    }

    // The kind completes the template path, so "grid" loads levelshare/entries/grid_entry. The
    // entry is made a child of the sheet because its rects need the canvas above them.
    Ref<SnapshotEntry> MakeEntry(std::string_view kind) {
        return Template<SnapshotEntry>(fmt::format("levelshare/entries/{}_entry", kind))
            .Instantiate({.parent = sheet.Get()});
    }

    /// Writes the thumbnail of a local save: a picture of that many pixels.
    static void WriteThumbnail(const std::string& saveName, IVec2 size) {
        // Comes before the write because the thumbnail goes into these folders, which a fresh test
        // has not used yet.
        SaveFolders::CheckSaveFolders();
        Files::Write(QuickSaver::GetThumbnailFilenameForLocalSave(saveName), Picture(size, Color::White).EncodePng());
    }

    // Idle workers mean that the files have been dealt with, not that a widget already shows the
    // result. That is why the callers run more frames after waiting for this.
    static bool FileJobsDone() { return WorkerThreadManager::Instance().IsIdle(); }

    Ref<Object> sheet;
};

// The colon stays with the first part and everything behind it is kept untouched, blanks included:
// "Tries: 4" gives "Tries:" and " 4". Later colons belong to the second part, and a text without
// one gives no pair at all.
TEST_F(EntryWidgetsTest, TipTextsSplitAtTheirFirstColonOfEitherWidth) {
    using Parts = std::optional<std::pair<std::string, std::string>>;
    // The wide colon takes three bytes in UTF-8, so the split has to go behind the whole character
    // and not one byte after its start. Its literal is broken before the 4 because a hex escape
    // would otherwise swallow that digit.
    const std::pair<const char*, Parts> cases[] = {
        {"Tries: 4", Parts({"Tries:", " 4"})},
        {"a:b:c", Parts({"a:", "b:c"})},
        {"Versuche\xEF\xBC\x9A"
         "4",
         Parts({"Versuche\xEF\xBC\x9A", "4"})},
        {"no colon", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, parts] : cases) EXPECT_EQ(SnapshotEntry::SplitAtColon(text), parts) << text;
}

TEST_F(EntryWidgetsTest, FactLinesAgreeWithTheirNumbers) {
    // The message may or may not come in this test; the tests below that leave out the second
    // argument demand it.
    const ExpectedLog noComputer("Couldn't locate underground computer", ExpectedLog::Need::Maybe);
    const Ref<SnapshotEntry> entry = MakeEntry("list");
    Label& line = *entry->infoLine1;
    // Initializes the entry again with the data, fills its first info line with the asked type and
    // returns what can be seen. A switched-off line gives "(hidden)", so stale text in a hidden
    // label cannot pass for a shown one. The data record is shared by the steps below, which
    // change one field at a time.
    const auto shown = [&](const FeaturedLevelData& data, InfoLineTypes type) {
        entry->Initialize(data, false);
        entry->PopulateInfoLine(entry->infoLine1, entry->nameTag1, type);
        return line.GetObject().IsActiveSelf() ? line.Text() : "(hidden)";
    };
    FeaturedLevelData data;
    data.name = "Moss";
    // Only the number 1 takes the singular; 0 counts as a plural. The first pair names its type so
    // that the bare braces after it can take the same one.
    for (const auto& [rating, text] : {std::pair{1, "1 point"}, {0, "0 points"}, {2, "2 points"}}) {
        data.rating = rating;
        EXPECT_EQ(shown(data, InfoLineTypes::Points), text);
    }
    data.playCount = 1;
    EXPECT_EQ(shown(data, InfoLineTypes::PlayCount), "Played 1 time");
    data.playCount = 3;
    EXPECT_EQ(shown(data, InfoLineTypes::PlayCount), "Played 3 times");
    EXPECT_EQ(shown(data, InfoLineTypes::LevelType), "(hidden)") << "a level of any type says nothing";
    data.levelType = LevelTypes::Challenge;
    EXPECT_EQ(shown(data, InfoLineTypes::LevelType), Localization::Translate("InLobby/ChallengeModeButtonText"));
    EXPECT_EQ(shown(data, InfoLineTypes::TimeSinceCreation), "(hidden)") << "no date, no age";

    data.authorName = "Ida";
    data.authorId = "gs-1";
    // The result is ignored on purpose: an author goes into the name tag and the label is switched
    // off, so the call would only return "(hidden)".
    shown(data, InfoLineTypes::Author);
    EXPECT_TRUE(entry->nameTag1->GetObject().IsActiveSelf());
    EXPECT_FALSE(line.GetObject().IsActiveSelf());
    EXPECT_EQ(entry->nameTag1->usernameText->Text(), "Ida");
}

// Asks for three thumbnails on one entry: the wide one to fill the cache, then the square one,
// which has to come from the disk, then the wide one again. The square's answer arrives when it is
// no longer wanted and must be dropped, or it would replace the right picture.
TEST_F(EntryWidgetsTest, OnlyTheLatestThumbnailRequestIsAnswered) {
    WriteThumbnail("Square", {10, 10});
    WriteThumbnail("Wide", {20, 10});
    const Ref<SnapshotEntry> entry = MakeEntry("grid");
    UiImage& thumbnail = *entry->thumbnailImage;

    const ExpectedLog noComputer("Couldn't locate underground computer");
    // A local save has a name but no code, so the entry is given an empty code and puts the text
    // for local saves in its place.
    const auto show = [&](const char* name) {
        FeaturedLevelData save;
        save.name = name;
        save.isLocal = true;
        entry->Initialize(save, false);
        entry->SetCode(std::nullopt, true);
    };
    show("Wide");
    ASSERT_TRUE(WaitForBackground(FileJobsDone));
    RunFrames(2);

    // The square is read from the disk, and the wide one, now cached, is answered before it.
    show("Square");
    // No frame runs between the request for the square and the next one, so the square is still
    // outstanding when the wide picture is asked for again.
    EXPECT_TRUE(entry->spinnyLoadingThing->IsActiveSelf());
    EXPECT_EQ(entry->codeText->Text(), Localization::Translate("Snapshot/LocalSaveIndicator"));
    show("Wide");
    ASSERT_TRUE(WaitForBackground(FileJobsDone));
    RunFrames(2);
    EXPECT_FALSE(entry->spinnyLoadingThing->IsActiveSelf());
    ASSERT_TRUE(thumbnail.GetImage());
    // The shapes tell the pictures apart: 20 by 10 gives 2, while the late square would give 10 /
    // 10 = 1.
    EXPECT_FLOAT_EQ(thumbnail.GetImage().Size().x / thumbnail.GetImage().Size().y, 2) << "the square came too late";
    // The entry fades in through its canvas group, and half a second must be enough to reach full
    // opacity.
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(entry->canvasGroup->alpha, 1);

    // A name that is no file name is shown, but no file is looked for.
    WriteThumbnail("a_b", {10, 10});
    // With its slash replaced this name would be a_b, whose thumbnail was written just above. A
    // picture here would therefore mean that the entry had searched under an altered name.
    show("a/b");
    RunFrames(2);
    EXPECT_FALSE(thumbnail.GetImage());
    EXPECT_FALSE(entry->spinnyLoadingThing->IsActiveSelf());
}

// The level has a code, so only the archived flag keeps the entry from asking for a picture:
// neither the spinner nor the image is on right after Initialize.
TEST_F(EntryWidgetsTest, AnArchivedLevelAsksForNoThumbnailAndAMissingFileShows) {
    const ExpectedLog noComputer("Couldn't locate underground computer");
    const Ref<SnapshotEntry> entry = MakeEntry("grid");
    FeaturedLevelData data;
    data.name = "Old";
    data.code = "ABCD1234";
    data.archived = true;
    entry->Initialize(data, true);
    // An eight-letter code is stored without a dash and shown in two groups of four.
    EXPECT_EQ(entry->codeText->Text(), "ABCD-1234");
    EXPECT_FALSE(entry->spinnyLoadingThing->IsActiveSelf());
    EXPECT_FALSE(entry->thumbnailImage->GetObject().IsActiveSelf());
    EXPECT_TRUE(entry->publicMark->GetObject().IsActiveSelf());
    EXPECT_FALSE(entry->hasModsMark->GetObject().IsActiveSelf());

    // Reuses the initialized entry: the marks overwrite the code text and turn the level's name a
    // half-transparent red.
    entry->MarkFileMissing();
    EXPECT_EQ(entry->codeText->Text(), "!!!");
    EXPECT_EQ(entry->levelNameText->color, Color(1, 0, 0, 0.5f));
}

TEST_F(EntryWidgetsTest, ADialogSlotShowsTheThumbnailOrSaysThereIsNone) {
    // The attributes name the child objects that the slot drives. The spinner starts switched off
    // and the "none" text switched on, so the checks after the first load can only pass if the
    // slot itself changed both.
    const Ref<ThumbnailDisplaySlot> slot = Spawn(R"(
        <object name="Slot" layer="UI">
          <UiRect size="400 300"/>
          <ThumbnailDisplaySlot thumbnailSpinner="Spinner" thumbnailImage="Picture" thumbnailNotFoundText="None"/>
          <object name="Spinner" active="false"><UiRect size="80 80"/><UiImage/></object>
          <object name="Picture"><UiRect size="400 300"/><UiImage keepAspect="true"/></object>
          <object name="None"><Label size="46" text="none"/></object>
        </object>)",
                                                 {.parent = sheet.Get()})
                                               ->Find<ThumbnailDisplaySlot>();
    WriteThumbnail("Kept", {12, 12});
    slot->LoadThumbnail("", "Kept");
    EXPECT_TRUE(slot->thumbnailSpinner->IsActiveSelf());
    ASSERT_TRUE(WaitForBackground(FileJobsDone));
    RunFrames(2);
    EXPECT_TRUE(slot->thumbnailImage->GetImage());
    EXPECT_FALSE(slot->thumbnailNotFoundText->GetObject().IsActiveSelf());
    EXPECT_FALSE(slot->thumbnailSpinner->IsActiveSelf());

    // The same slot is used again while it still holds the first picture, so a failed load has to
    // hide that picture as well as show the text.
    slot->LoadThumbnail("", "Gone");
    ASSERT_TRUE(WaitForBackground(FileJobsDone));
    RunFrames(2);
    EXPECT_FALSE(slot->thumbnailImage->GetObject().IsActiveSelf());
    EXPECT_TRUE(slot->thumbnailNotFoundText->GetObject().IsActiveSelf());
}

TEST_F(EntryWidgetsTest, EntriesShowTheirLevelAndATipWithItsStatistics) {
    const ExpectedLog noComputer("Couldn't locate underground computer");
    WriteThumbnail("Moss", {512, 366});
    FeaturedLevelData shared;
    shared.name = "Windy Ridge";
    shared.code = "WNDY4242";
    shared.authorName = "Ida";
    shared.authorId = "gs-1";
    shared.rating = 12;
    shared.playCount = 40;
    shared.attempts = 25;
    shared.successes = 9;
    // Agrees with the counts above: 9 successes in 25 attempts are 0.36, which the tip shows as "
    // 36%" and as " 9 (36%)".
    shared.completionRate = 0.36f;
    shared.isPublished = true;
    shared.hasMods = true;
    shared.levelType = LevelTypes::Versus;
    FeaturedLevelData local;
    local.name = "Moss";
    local.isLocal = true;
    local.levelType = LevelTypes::Challenge;

    const Ref<SnapshotEntry> grid = MakeEntry("grid");
    grid->GetObject().SetLocalPosition({-620, 300, 0});
    grid->Initialize(local, false);
    grid->SetCode(std::nullopt, true);
    const Ref<SnapshotEntry> tipped = MakeEntry("grid");
    tipped->GetObject().SetLocalPosition({20, 300, 0});
    tipped->Initialize(shared, true);
    const Ref<SnapshotEntry> row = MakeEntry("list");
    row->GetObject().SetLocalPosition({-100, -300, 0});
    row->Initialize(shared, true);
    for (SnapshotEntry* entry : {grid.Get(), tipped.Get(), row.Get()}) {
        entry->PopulateInfoLine(entry->infoLine1, entry->nameTag1, InfoLineTypes::Author);
        entry->PopulateInfoLine(entry->infoLine2, entry->nameTag2, InfoLineTypes::Points);
    }
    ASSERT_TRUE(WaitForBackground(FileJobsDone));
    RunSeconds(0.5);
    Spawn(
        R"(<object name="Eye" position="0 0 -10"><Camera orthographic="true" halfHeight="7" background="#fff6e3"/></object>)");
    RunFrames(2);
    // The tip shows while a cursor is over the entry; the button would hide it again in its next frame.
    PickableButton& button = *tipped->Find<PickableButton>();
    // The callback goes straight to the entry, so ShowTip(true) builds the tip within the call and
    // no cursor is needed. It holds its own Ref to the entry.
    button.onShowTip = [entry = tipped](bool show) { entry->OnShowTip(show); };
    // Counted before the first tip is built, as the base for both later checks: the tip must add
    // to it, and clearing the tip must bring it back.
    const size_t elementsWithoutTip = button.TipElementCount();
    button.ShowTip(true);
    EXPECT_TRUE(tipped->TipInitialized());
    EXPECT_EQ(tipped->tipInfoLineContainer->Children().size(), 7u)
        << "type, finished, tries, finishes, plays, date, points";
    Screenshot("level_computer_entries");
    // Lines are addressed by position in the order the message above lists them: 0 is the type, 1
    // the finished share, 3 the finishes, 4 the plays. A new line in the middle would shift these
    // numbers.
    const auto value = [&](size_t line) {
        return tipped->tipInfoLineContainer->Children()[line]->Find<TipInfoLine>()->valueText->Text();
    };
    EXPECT_EQ(value(1), " 36%");
    EXPECT_EQ(value(3), " 9 (36%)");
    EXPECT_EQ(value(4), "40 times");

    const size_t elementsWithTip = button.TipElementCount();
    EXPECT_GE(elementsWithTip, elementsWithoutTip + 2 * 7) << "seven lines of two texts";

    // Clearing only marks the lines for destruction, and they may still hang under the container a
    // frame later. The button's count must leave out such dying lines.
    tipped->ClearTip();
    RunFrames(1);
    EXPECT_FALSE(tipped->TipInitialized());
    EXPECT_TRUE(std::ranges::all_of(tipped->tipInfoLineContainer->Children(),
                                    [](const Ref<Object>& line) { return line->IsBeingDestroyed(); }));
    EXPECT_EQ(button.TipElementCount(), elementsWithoutTip) << "the spent lines are no part of the tip";

    // Pages turned again and again build the tip anew each time; it keeps only the lines it shows.
    for (int turn = 0; turn < 3; ++turn) {
        button.ShowTip(true);
        RunFrames(1);
        tipped->ClearTip();
        RunFrames(1);
    }
    button.ShowTip(true);
    // An exact match is needed to catch leftovers: each earlier turn whose lines stayed registered
    // would add at least 14 elements.
    EXPECT_EQ(button.TipElementCount(), elementsWithTip);
}

}  // namespace
}  // namespace brambleton
