// A picture of a level goes to the image host as a form, and whatever the host answers, the game hears of it exactly
// once: with a link to the picture, or with none.

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/images/picture.h"
#include "engine/system/files/preferences.h"
#include "game/core/state/game_state.h"
#include "game/levelshare/sharing/tablet_save_and_share_screen.h"
#include "support/expected_log.h"
#include "support/online/image_host.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

using Links = std::vector<std::optional<std::string>>;

class ImageHostUploadTest : public Playtest {
protected:
    void SetUp() override {
        // The host is set up before the game starts, so that no upload of the game can go anywhere
        // else.
        imageHost.Use();
        Boot();
        ASSERT_TRUE(WaitForScene("MainMenu"));
    }

    /// Sends a small picture and gives every link that the game heard of.
    static Links Send(bool linkImageDirectly, const std::string& title = "Pebble Run",
                      const std::string& code = "ABCD-1234") {
        // Shared with the callback, because the routine may still be running when the wait gives
        // up and this method returns; a late answer then still has a list to go to.
        auto heard = std::make_shared<Links>();
        GameState::GetInstance().StartRoutine(TabletSaveAndShareScreen::DoImgurUpload(
            Picture({64, 36}, Color::White).EncodeJpeg(95), title, code, linkImageDirectly,
            [heard](std::optional<std::string> link) { heard->push_back(std::move(link)); }));
        // A method that returns a value cannot use ASSERT, so a timeout is noted here and the
        // caller gets an empty list.
        EXPECT_TRUE(WaitForBackground([&] { return !heard->empty(); })) << "the game never heard";
        // One more second after the first answer lets a second one arrive. The callers expect
        // exactly one element, so a repeated call would fail them.
        RunSeconds(1);
        return *heard;
    }

    ImageHostStandIn imageHost;
};

TEST_F(ImageHostUploadTest, APictureIsPostedAsAFormAndLinkedByItsPageOrDirectly) {
    // The host numbers its pictures in order of arrival. The page link ends in the bare id, the
    // direct one in the id and .jpg.
    EXPECT_THAT(Send(false), testing::ElementsAre(imageHost.PageLinkPrefix() + "Pic0001"));
    EXPECT_THAT(Send(true, "", ""), testing::ElementsAre(imageHost.ImageLinkPrefix() + "Pic0002.jpg"));

    const std::vector<ImageHostStandIn::Upload> uploads = imageHost.Uploads();
    // Fatal, since the lines below index both uploads.
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].title, "Pebble Run");
    EXPECT_EQ(uploads[0].description, "ABCD-1234");
    EXPECT_EQ(uploads[0].contentType, "image/jpeg");
    // A loose bound, as the exact size is up to the JPEG encoder; it rules out an empty or cut-off
    // body.
    EXPECT_GT(uploads[0].bytes, 100u);
    EXPECT_EQ(uploads[1].title, "") << "a level without a name sends no title";
    EXPECT_EQ(uploads[1].description, "");
}

TEST_F(ImageHostUploadTest, EveryAnswerWithoutAPictureGivesNoLinkOnce) {
    struct Case {
        const char* what;
        int status;
        const char* body;
        const char* logged;  ///< Empty: the game says nothing of it.
    };
    // The answers go wrong one step later each time: the body, the success flag, the data, then
    // the id. A link beside a missing id is not used, and a number is not taken for an id.
    const Case cases[] = {
        {"not an object", 200, "<html>Over capacity</html>", ""},
        {"no success", 200, R"({"status":200})", ""},
        {"refused", 429, R"({"data":{"error":"Too many uploads"},"success":false,"status":429})",
         "Uploading the screenshot to Imgur failed."},
        {"no data", 200, R"({"success":true,"status":200})", "Error grabbing Data"},
        {"data of another kind", 200, R"({"data":"Pic1","success":true,"status":200})", "Error grabbing Data"},
        {"no id", 200, R"({"data":{"link":"x"},"success":true,"status":200})", "Error grabbing ID"},
        {"an id that is no text", 200, R"({"data":{"id":7},"success":true,"status":200})", "Error grabbing ID"},
    };
    for (const Case& answer : cases) {
        SCOPED_TRACE(answer.what);
        imageHost.AnswerWith(answer.status, answer.body);
        // Which line comes depends on the case, so both may stay away. They are made anew for each
        // case, which starts their counts at 0.
        const ExpectedLog said("Uploading the screenshot to Imgur failed", ExpectedLog::Need::Maybe);
        const ExpectedLog data("Error grabbing", ExpectedLog::Need::Maybe);
        EXPECT_THAT(Send(true), testing::ElementsAre(std::nullopt));
        const std::string logged = answer.logged;
        if (logged.empty()) {
            EXPECT_EQ(said.Count() + data.Count(), 0);
        } else {
            // The beginning of the text picks the watcher, so a case with another kind of message
            // needs a watcher of its own.
            const ExpectedLog& line = logged.starts_with("Error") ? data : said;
            EXPECT_EQ(line.Count(), 1);
        }
    }
}

TEST_F(ImageHostUploadTest, AHostThatCannotBeReachedGivesNoLinkOnce) {
    {
        // A port that was free a moment ago, where nobody listens now.
        const ImageHostStandIn gone;
        // Cutting the last character off the page prefix leaves the address. The host ends with
        // this block, before the upload starts.
        Preferences::SetText("imageHostAddress", gone.PageLinkPrefix().substr(0, gone.PageLinkPrefix().size() - 1));
    }
    // The colon matters: here the reason for the failure follows it, while a refusal by the host
    // ends in a full stop.
    const ExpectedLog said("Uploading the screenshot to Imgur failed:");
    EXPECT_THAT(Send(false), testing::ElementsAre(std::nullopt));
}

}  // namespace
}  // namespace brambleton
