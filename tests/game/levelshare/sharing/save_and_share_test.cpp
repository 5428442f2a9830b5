// The pause tablet's save-and-share page in a game of one, with our back end and the image host's stand-in: the form
// opens one choice after another, an uploaded level is shared with a picture of it, and a level kept on this device
// is played again without the code of an earlier upload.

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/localization.h"
#include "engine/system/files/preferences.h"
#include "engine/system/os/clipboard.h"
#include "engine/ui/text_field.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/levelshare/sharing/tablet_save_and_share_screen.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/tablet/tablet_loaded_level_screen.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "support/expected_log.h"
#include "support/online/image_host.h"
#include "support/online/shared_level_test.h"
#include "support/shown_messages.h"

namespace brambleton {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Name, Shown and ShownParts read the page without checking it, so they may run only once Open has
// filled it or a test has assigned it and asserted that it is there. Their paths start at the
// page's own object, like those given to ClickOnScreen.
class SaveAndShareTest : public SharedLevelTest {
protected:
    SaveAndShareTest() : SharedLevelTest(1) {}

    /// The page, with the level built and signed in.
    TabletSaveAndShareScreen& Open() {
        // The sign-in has to come first: a page opened without it answers the choice of Online
        // with NoOnline instead of the form, as the test without the server shows.
        StartServerAndSignIn();
        BuildInFreePlay();
        page = OpenSaveAndShare();
        // An ASSERT macro returns void and so cannot stand in a method that returns a reference;
        // an exception ends the test as failed just the same.
        if (!page) throw std::runtime_error("no save-and-share page");
        return *page;
    }

    void Name(const std::string& name) {
        page->GetObject().FindChild("Form/Name/Field")->Find<TextField>()->SetText(name);
    }

    // A path that finds nothing counts as not shown, so after a part is renamed the checks that it
    // is shown fail, while the checks that it is hidden go on passing.
    bool Shown(const std::string& path) const {
        const Object* part = page->GetObject().FindChild(path);
        return part && part->IsActive();
    }

    /// What is shown of the form, top to bottom.
    std::vector<std::string> ShownParts() const {
        // The result keeps the order of this list, which ElementsAre compares one by one. A new
        // row of the form must be added here to be noticed; Form/Fullness is not listed and is
        // checked by its own path.
        std::vector<std::string> parts;
        for (const char* path : {"ShareLocal", "Form/Name", "Form/LevelType", "Form/PublicUnlisted", "Form/Publish",
                                 "Form/KeepHere", "Form/Code", "Form/Share", "Form/NoRecords", "Form/Play"}) {
            if (Shown(path)) parts.emplace_back(path);
        }
        return parts;
    }

    /// Waits for the browser to be handed one more address.
    std::string NextOpened(size_t before) {
        // The caller counts the addresses before its click, so one that arrives before this wait
        // begins still counts. If none comes the result is an empty text, and the caller's checks
        // on the address fail instead of reading past the end.
        EXPECT_TRUE(WaitUntil([&] { return opened.size() > before; }, 20)) << "nothing was opened";
        return opened.size() > before ? opened.back() : "";
    }

    // Open returns a reference to this same object, so a test's screen and the fixture's helpers
    // look at one page.
    Ref<TabletSaveAndShareScreen> page;
};

TEST_F(SaveAndShareTest, EachChoiceOpensTheNextAndTheUploadGivesACodeToCopy) {
    TabletSaveAndShareScreen& screen = Open();
    Object& form = screen.GetObject();
    EXPECT_THAT(ShownParts(), testing::ElementsAre("ShareLocal"));
    ScreenshotAtBothSizes("save_share_nothing_chosen");

    ClickOnScreen(form, "ShareLocal/Online");
    // Publish is held back until both the level type and public or unlisted are chosen; picking
    // Online alone opens just the rows that ask for them.
    EXPECT_THAT(ShownParts(), testing::ElementsAre("ShareLocal", "Form/Name", "Form/LevelType", "Form/PublicUnlisted"));
    ClickOnScreen(form, "Form/LevelType/Challenge");
    EXPECT_EQ(screen.GetSelectedLevelType(), LevelTypes::Challenge);
    ClickOnScreen(form, "Form/PublicUnlisted/Unlisted");
    EXPECT_TRUE(Shown("Form/Publish")) << "every choice made: the upload is offered";
    EXPECT_EQ(screen.publicUnlistedValue, 1);
    ScreenshotAtBothSizes("save_share_online_chosen");

    // Free play may keep the level without its modifiers; the button says which.
    const auto tip = [&] { return form.FindChild("Form/Name/Mods/Tip/Text")->Find<TabletTextLabel>()->text(); };
    ClickOnScreen(form, "Form/Name/Mods");
    // The button is a toggle that starts with the modifiers kept. The first click drops them and
    // shows the cross, the second brings them back, and the tip must change along with each.
    EXPECT_FALSE(screen.saveModifiers);
    EXPECT_TRUE(form.FindChild("Form/Name/Mods/Cross")->IsActiveSelf());
    EXPECT_EQ(tip(), "The level keeps no modifiers");
    ClickOnScreen(form, "Form/Name/Mods");
    EXPECT_FALSE(form.FindChild("Form/Name/Mods/Cross")->IsActiveSelf());
    EXPECT_EQ(tip(), "The level keeps the modifiers");

    ClickOnScreen(form, "ShareLocal/Local");
    // The type picked under Online survives the change to Local, so KeepHere is offered at once
    // although no type was clicked since. Public or unlisted means nothing for a local level and
    // its row goes.
    EXPECT_THAT(ShownParts(),
                testing::ElementsAre("ShareLocal", "Form/Name", "Form/LevelType", "Form/KeepHere", "Form/NoRecords"));
    ScreenshotAtBothSizes("save_share_local_chosen");

    ClickOnScreen(form, "ShareLocal/Online");
    // The level type is still Challenge from the first round, so this one choice is enough to make
    // Publish clickable again.
    ClickOnScreen(form, "Form/PublicUnlisted/Public");
    // Created before the click so that a line logged early in the upload is counted too.
    const ExpectedLog thumbnail("Thumbnail successfully uploaded");
    ClickOnScreen(form, "Form/Publish/Go");
    // The thumbnail goes up after the code has come back, so the code alone does not mean that the
    // upload is finished; the wait needs both.
    ASSERT_TRUE(WaitUntil([&] { return screen.clipboardCopyEnabled && thumbnail.Count() > 0; }, 20));
    const std::string code = screen.lastUploadedSnapshotCode;
    // Eight characters and the dash that the screen puts after the fourth, as in ZZZZ-9999 for an
    // answer of ZZZZ9999.
    EXPECT_EQ(code.size(), 9u);
    EXPECT_THAT(ShownParts(), testing::IsSupersetOf({"Form/Code", "Form/Share", "Form/Play"}));
    const std::string name = screen.lastUploadedSnapshotName.value_or("");
    EXPECT_THAT(name, StartsWith("Bramble Farm.")) << "an empty name takes the next free one";
    EXPECT_EQ(form.FindChild("Form/Name/Field")->Find<TextField>()->Text(), name);

    // The code on display copies itself.
    ClickOnScreen(form, "Form/Code");
    EXPECT_EQ(Clipboard::Text(), code);
    EXPECT_EQ(screen.lastUploadedSnapshotCode, code) << "a copy uploads nothing";
}

TEST_F(SaveAndShareTest, WithoutTheServerTheUploadSaysSoAndKeepingItHereStillWorks) {
    // Open is not used here because it would start the server and sign in; the page is opened by
    // hand and left signed out.
    BuildInFreePlay();
    page = OpenSaveAndShare();
    ASSERT_TRUE(page);
    ClickOnScreen(page->GetObject(), "ShareLocal/Online");
    EXPECT_TRUE(Shown("NoOnline"));
    EXPECT_FALSE(Shown("Form"));
    ScreenshotAtBothSizes("save_share_not_signed_in");
    ClickOnScreen(page->GetObject(), "ShareLocal/Local");
    // The notice belongs to the choice of Online, so changing to Local must take it away as well
    // as open the form.
    EXPECT_FALSE(Shown("NoOnline"));
    EXPECT_TRUE(Shown("Form/Name"));
}

TEST_F(SaveAndShareTest, FreePlayTellsHowFullTheLevelGrowsAndATooFullLevelCannotBeUploaded) {
    const Ref<ShownMessages> messages = Object::Create("Shown messages")->Add<ShownMessages>();
    StartServerAndSignIn();
    BuildInFreePlay();
    GameSettings& settings = GameSettings::GetInstance();
    const int kept = settings.LevelFullnessScoreLimit;
    // Measured on the level as BuildInFreePlay leaves it, which weighs as much as one crate. With
    // the limit at four times that, the three crates placed below bring it to 2/4, 3/4 and 4/4.
    const int cost = QuickSaver::CalculateLevelFullness();
    // A cost of 0 would make the limit 0 too, and the percentages below would say nothing.
    ASSERT_GT(cost, 0);
    // Four crates fill the level.
    settings.LevelFullnessScoreLimit = 4 * cost;
    // Drops whatever was shown while the level was being built, so that the list holds just the
    // messages of the three placements.
    messages->texts.clear();
    for (const Vec2& cell : {Vec2(-4, 4), Vec2(4, 4), Vec2(-2, 7)}) Put("Crate", cell);
    // The last crate takes the level from 75% to 100%, yet the message names the mark it passed,
    // 95%, and not the exact fullness.
    EXPECT_THAT(messages->texts, testing::ElementsAre("The level is filling up: 50%", "The level is filling up: 75%",
                                                      "The level is filling up: 95%"))
        << "the first mark that a placement passes, and no other";

    page = OpenSaveAndShare();
    ASSERT_TRUE(page);
    ChooseUpload(page->GetObject(), LevelTypes::Versus, true);
    const std::string full = std::to_string(4 * cost) + "/" + std::to_string(4 * cost);
    EXPECT_EQ(page->GetObject().FindChild("Form/Fullness/Value")->Find<TabletTextLabel>()->text(), full);
    EXPECT_FALSE(Shown("Form/Fullness/Warning")) << "as full as may be is not too full";
    TabletButton& publish = *page->GetObject().FindChild("Form/Publish/Go")->Find<TabletButton>();
    // The limit itself is still allowed. If a crate cost 10, the level would stand at 40/40 and
    // could be uploaded; with the limit at 39 below, the same 40 is refused.
    EXPECT_FALSE(publish.Disabled());

    // One point less allowed, and the same level is too full.
    settings.LevelFullnessScoreLimit = 4 * cost - 1;
    // Reset takes the form back to its choices, which is why ChooseUpload runs again. The warning
    // shows already at this point, before anything is chosen, while the disabled button is checked
    // after the choices.
    ClickOnScreen(page->GetObject(), "Form/Publish/Reset");
    EXPECT_TRUE(Shown("Form/Fullness/Warning"));
    ChooseUpload(page->GetObject(), LevelTypes::Versus, true);
    EXPECT_TRUE(publish.Disabled());
    ScreenshotAtBothSizes("save_share_too_full");
    // The settings are one shared instance, so the limit saved at the start is put back for
    // whatever runs next.
    settings.LevelFullnessScoreLimit = kept;
}

TEST_F(SaveAndShareTest, AnAnswerWithoutACodeOfEightFailsTheUploadAndAThumbnailThatFailsIsNotCalledUploaded) {
    TabletSaveAndShareScreen& screen = Open();
    Object& form = screen.GetObject();
    ChooseUpload(form, LevelTypes::Challenge, true);
    const Ref<ShownMessages> messages = Object::Create("Shown messages")->Add<ShownMessages>();
    TabletButton& publish = *form.FindChild("Form/Publish/Go")->Find<TabletButton>();
    TextField& name = *form.FindChild("Form/Name/Field")->Find<TextField>();
    // Hands the screen an answer through its own handler, so that codes a working server would not
    // send can be tried. The query stays alive through the half second that follows, in which the
    // screen can act on the answer.
    const auto answer = [&](const std::string& code) {
        // As the form stands while its upload runs.
        publish.SetDisabled(true);
        name.interactable = false;
        std::shared_ptr<GameSparksQuery> query = GameSparksManager::Instance()->CreateQuery(false);
        query->ResultData = GameSparksQuery::ResultMap{{"code", code}};
        screen.OnUploadAnswered(*query, "Pebble Run", true, false, nullptr, {});
        RunSeconds(0.5);
    };

    // Lengths of 0, 7 and 9: nothing at all, one character too few and one too many. The last has
    // nine characters like a code on display, but without the dash it is still no code of eight.
    for (const std::string code : {"", "ABC1234", "ABCD12345"}) {
        SCOPED_TRACE("answered code \"" + code + "\"");
        const ExpectedLog refused("Received upload code");
        messages->texts.clear();
        answer(code);
        EXPECT_TRUE(messages->Has("The level could not be uploaded. Are you signed in?"));
        EXPECT_FALSE(publish.Disabled()) << "the form may send it again";
        EXPECT_TRUE(name.interactable);
        EXPECT_FALSE(screen.clipboardCopyEnabled);
        EXPECT_FALSE(Shown("Form/Code"));
    }

    // A code that names no level of this player: the server refuses its thumbnail.
    const ExpectedLog failed("Thumbnail upload failed");
    // An expected log normally has to turn up; Maybe lets this one stay away, so that the count at
    // the end can demand zero.
    const ExpectedLog uploaded("Thumbnail successfully uploaded", ExpectedLog::Need::Maybe);
    answer("ZZZZ9999");
    EXPECT_TRUE(Shown("Form/Code"));
    EXPECT_EQ(screen.lastUploadedSnapshotCode, "ZZZZ-9999");
    // The success line is counted only after the failure has been logged. Counted earlier, zero
    // would merely mean that the thumbnail had not been answered yet.
    ASSERT_TRUE(WaitUntil([&] { return failed.Count() > 0; }, 20));
    EXPECT_EQ(uploaded.Count(), 0);
}

TEST_F(SaveAndShareTest, PostsAndPicturesUploadTheLevelWithItsPictureAndShareTheNewCode) {
    const ImageHostStandIn& host = imageHost;
    TabletSaveAndShareScreen& screen = Open();
    Object& form = screen.GetObject();
    ChooseUpload(form, LevelTypes::Versus, false);
    Name("Pebble Run");
    ClickOnScreen(form, "Form/Publish/Go");
    ASSERT_TRUE(WaitUntil([&] { return screen.clipboardCopyEnabled; }, 20));
    const std::string first = screen.lastUploadedSnapshotCode;
    ScreenshotAtBothSizes("save_share_code");

    ClickOnScreen(form, "Form/Share/Twitter");
    // Nothing has been opened so far, hence 0. The address is opened after the picture has reached
    // the host, so Uploads()[0] can be read as soon as this returns.
    const std::string post = NextOpened(0);
    ASSERT_EQ(host.Uploads().size(), 1u);
    const ImageHostStandIn::Upload picture = host.Uploads()[0];
    // The server answers the same level from the same player with the code it has already.
    const std::string second = screen.lastUploadedSnapshotCode;
    EXPECT_EQ(second, first);
    EXPECT_EQ(picture.title, "Pebble Run");
    EXPECT_EQ(picture.description, second);
    EXPECT_EQ(picture.contentType, "image/jpeg");
    EXPECT_GT(picture.bytes, 10000u) << "a picture of the whole level";
    EXPECT_THAT(post, StartsWith("https://twitter.com/intent/tweet?text="));
    EXPECT_THAT(post, HasSubstr(second));
    EXPECT_THAT(post, HasSubstr("+%22Pebble+Run%22+")) << "blanks as +, the name in quotes";
    EXPECT_THAT(post, HasSubstr("%2Fi%2F" + picture.id)) << "the direct link";
    EXPECT_THAT(post, Not(HasSubstr(".jpg"))) << "without its extension";

    // Taken before the click, because the checks below need to tell that the thread has not opened
    // yet and then that exactly one address was added.
    const size_t beforeForum = opened.size();
    ClickOnScreen(form, "Form/Share/Reddit");
    ASSERT_TRUE(WaitUntil([] { return Clipboard::Text().starts_with("A Brambleton level"); }, 20));
    const std::string third = screen.lastUploadedSnapshotCode;
    // Each share sends a picture of its own, so this one is the host's second, at index 1. Unlike
    // the tweet, the text for the forum keeps the .jpg at the end of the link.
    EXPECT_EQ(Clipboard::Text(), "A Brambleton level to play: Pebble Run\n\nCode: " + third + "\n\n" +
                                     host.ImageLinkPrefix() + host.Uploads()[1].id + ".jpg");
    EXPECT_EQ(opened.size(), beforeForum) << "the thread opens a little later, once the text can be pasted";
    RunSeconds(2.5);
    ASSERT_EQ(opened.size(), beforeForum + 1);
    // Checked apart from the next line: if the translation were missing, both sides there could
    // agree on a text that is no address at all.
    EXPECT_THAT(opened.back(), StartsWith("https://")) << "the thread has an address";
    EXPECT_EQ(opened.back(), Localization::Translate("RedditLevelShareMegaThread"));

    const size_t before = opened.size();
    ClickOnScreen(form, "Form/Share/Imgur");
    // Twitter and Reddit sent the first two pictures, so this is index 2. The browser gets the
    // link to the picture's page here, not the direct link used in the posts.
    EXPECT_EQ(NextOpened(before), host.PageLinkPrefix() + host.Uploads()[2].id) << "the picture's own page";
    EXPECT_EQ(host.Uploads()[2].description, third) << "a picture alone uploads no level";
}

TEST_F(SaveAndShareTest, APostGoesWithoutAPictureWhenTheImageHostRefusesIt) {
    const ImageHostStandIn& host = imageHost;
    TabletSaveAndShareScreen& screen = Open();
    // With this client id the image host turns the picture down. The level goes to our back end,
    // so its upload and its code are not affected.
    Preferences::SetText("imageHostClientId", "fedcba987654321");
    Object& form = screen.GetObject();
    ChooseUpload(form, LevelTypes::Challenge, true);
    ClickOnScreen(form, "Form/Publish/Go");
    ASSERT_TRUE(WaitUntil([&] { return screen.clipboardCopyEnabled; }, 20));
    ClickOnScreen(form, "Form/Share/Twitter");
    const std::string post = NextOpened(0);
    EXPECT_TRUE(host.Uploads().empty());
    EXPECT_THAT(post, HasSubstr(screen.lastUploadedSnapshotCode));
    EXPECT_THAT(post, Not(HasSubstr("http%3A"))) << "no link to a picture";
    EXPECT_TRUE(screen.clipboardCopyEnabled) << "the level is shared all the same";

    const size_t before = opened.size();
    ClickOnScreen(form, "Form/Share/Imgur");
    // That nothing happens cannot be waited for, so the test lets a fixed time pass in which an
    // address could have been opened.
    RunSeconds(2);
    EXPECT_EQ(opened.size(), before) << "a picture that is not there opens nothing";
}

TEST_F(SaveAndShareTest, ALevelKeptOnThisDeviceAfterAnUploadIsPlayedAgainWithoutThatCode) {
    TabletSaveAndShareScreen& screen = Open();
    Object& form = screen.GetObject();
    ChooseUpload(form, LevelTypes::Challenge, true);
    ClickOnScreen(form, "Form/Publish/Go");
    ASSERT_TRUE(WaitUntil([&] { return screen.clipboardCopyEnabled; }, 20));

    // After an upload the form shows its result; Reset brings back the choices, and the place and
    // type are then picked afresh for the local level.
    ClickOnScreen(form, "Form/Publish/Reset");
    ClickOnScreen(form, "ShareLocal/Local");
    ClickOnScreen(form, "Form/LevelType/Challenge");
    Name("Mossy*Steps");
    {
        // A device that keeps as many levels as it may keeps no more.
        const Ref<ShownMessages> messages = Object::Create("Shown messages")->Add<ShownMessages>();
        GameSettings& settings = GameSettings::GetInstance();
        // The exchange sets the limit to 0 and hands back the old one. With no saves on the
        // device, 0 of 0 is already full, so the very first level is refused.
        const int limit = std::exchange(settings.maxLocalSnapshots, 0);
        const ExpectedLog refused("Too many snapshots! (max: 0 current: 0)");
        ClickOnScreen(form, "Form/KeepHere/Go");
        RunSeconds(1);
        // Restored before the checks, so that the second click on KeepHere, after this block, is
        // allowed to save.
        settings.maxLocalSnapshots = limit;
        EXPECT_TRUE(messages->Has("This device keeps no more than 0 levels. Delete some to make room."));
        EXPECT_FALSE(QuickSaver::CheckLocalSaveExists("Mossy-Steps.c"));
        EXPECT_FALSE(Shown("Form/Play"));
        // The flag is static and so belongs to no single button; a refusal must not leave it set.
        EXPECT_FALSE(PickableButton::maskAll);
    }
    // The same click again with nothing else chosen or typed: the refusal has left the form and
    // its name ready to be sent once more.
    ClickOnScreen(form, "Form/KeepHere/Go");
    ASSERT_TRUE(WaitUntil([&] { return Shown("Form/Play"); }, 20)) << "a kept level may be played again";
    EXPECT_EQ(screen.lastUploadedSnapshotName, "Mossy-Steps") << "a star in a name becomes a dash";
    EXPECT_TRUE(QuickSaver::CheckLocalSaveExists("Mossy-Steps.c"));
    ScreenshotAtBothSizes("save_share_kept");

    ClickOnScreen(form, "Form/Play/Challenge");
    ASSERT_TRUE(WaitUntil(
        [] {
            // The order matters: the mode and the current GameControl are tested first, so Match()
            // is not asked for its phase while the level is still loading.
            return GameSettings::GetInstance().GameMode() == GameMode::CHALLENGE && GameControl::Current() &&
                   Match().Phase() != GamePhase::NONE;
        },
        30));
    const PlayedSnapshotInfo& played = GameState::GetInstance().currentSnapshotInfo;
    EXPECT_EQ(played.snapshotName, "Mossy-Steps");
    EXPECT_EQ(played.snapshotType, LevelTypes::Challenge);
    EXPECT_EQ(played.snapshotCode, "") << "the upload before is another level";
    const Ref<TabletLoadedLevelScreen> loaded = TabletLoadedLevelScreen::Instance();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->CurrentlyInSnapshot());
    EXPECT_FALSE(loaded->UsingCode());
}

}  // namespace
}  // namespace brambleton
