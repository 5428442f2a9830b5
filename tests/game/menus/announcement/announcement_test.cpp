// The news beside the title's tablet, against our real back end, whose operator names the picture and the link.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/render/images/picture.h"
#include "engine/scene/scene.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/files/preferences.h"
#include "engine/ui/ui_image.h"
#include "game/menus/elements/main_menu_announcement.h"
#include "server/backend_process.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

/// A picture of the size asked for, as a PNG: noise, so that it packs badly when it is to weigh a lot.
Bytes PngOf(IVec2 size, bool noise = false) {
    // The whole picture starts in one colour; the loop then either replaces each pixel with noise
    // or repaints every other 30-pixel square. Pixel (0, 0) gives 0 + 0 and is repainted, while
    // column 30 of row 0 gives 0 + 1 and keeps the base colour.
    Picture picture(size, Color::Parse("#6fbf5a"));
    // The fixed seed makes two calls with the same arguments draw the same pixels. The braces
    // around the three random() calls below also fix their order, red first.
    std::mt19937 random(7);
    for (int row = 0; row < size.y; ++row) {
        for (int column = 0; column < size.x; ++column) {
            Picture::Pixel& pixel = picture.At(column, row);
            if (noise) {
                pixel = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                         255};
            } else if ((row / 30 + column / 30) % 2 == 0) {
                pixel = Picture::Pixel::From(Color::Parse("#ffc93c"));
            }
        }
    }
    return picture.EncodePng();
}

class AnnouncementTest : public Playtest {
protected:
    /// The operator's file, in a folder of the test's own.
    std::filesystem::path OperatorFile(const std::string& name, const Bytes& bytes) {
        const std::filesystem::path path = operatorFolder.Path() / name;
        Files::Write(path, bytes);
        return path;
    }

    // The server gets only the path, so the file must be written first, as the tests do by passing
    // OperatorFile's result straight in.
    std::unique_ptr<BackendProcess> ServeNews(const std::filesystem::path& picture) {
        return std::make_unique<BackendProcess>(
            Store::SQLite, std::vector<std::string>{"--announcement-picture", picture.string(), "--announcement-link",
                                                    "https://news.example/spring"});
    }

    // The address must be in the preferences before Boot, so that the game starts with this
    // backend's port. ASSERT_TRUE needs a function that returns void, and on failure it leaves
    // only this helper, not the test that called it.
    void BootAt(const BackendProcess& backend) {
        Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(backend.Port()));
        Boot();
        ASSERT_TRUE(WaitForScene("MainMenu"));
    }

    /// The server runs on real time, the game on its own clock.
    static void WaitForTheServersAnswer() {
        // A non-empty address shows that the answer has arrived, not that the picture has been
        // downloaded or even accepted: the backslash case gets past this point too.
        ASSERT_TRUE(WaitForBackground([] { return !MainMenuAnnouncement::LatestImageURL().empty(); }));
    }

    /// After the title's first cards, which take no press.
    void Join() {
        RunSeconds(1.5);
        Tap(KeyCode::Space);
        RunSeconds(2);
    }

    // Looks the panel up afresh on each call and dereferences both results unchecked, so the main
    // menu scene must be up: call it only after BootAt.
    static MainMenuAnnouncement& Panel() {
        return *Scene::FindPath("Camera/Announcement")->Find<MainMenuAnnouncement>();
    }
    static std::filesystem::path Kept(const std::string& name) {
        return MainMenuAnnouncement::MainMenuImageFolder() / name;
    }
    static bool FolderIsEmpty() { return Files::List(MainMenuAnnouncement::MainMenuImageFolder()).empty(); }

    // GoogleTest builds a new fixture for each test, so no file passes from one test to the next.
    // As a member, the folder also outlives the backend, which is a local of the test body.
    TemporaryFolder operatorFolder;
};

TEST_F(AnnouncementTest, TheOperatorsPictureComesOnceAPlayerJoinsIsKeptAndLeadsToTheOperatorsPage) {
    const auto backend = ServeNews(OperatorFile("spring.png", PngOf({640, 360})));
    BootAt(*backend);
    WaitForTheServersAnswer();
    RunSeconds(5);
    EXPECT_FALSE(Panel().CanShow()) << "a download is taken only once the title has a player";
    EXPECT_TRUE(Panel().UpdatingImage());

    Join();
    ASSERT_TRUE(WaitForBackground([] { return Panel().CurrentlyShown(); }));
    EXPECT_EQ(Panel().LastImageFilename(), "spring.png");
    EXPECT_EQ(MainMenuAnnouncement::LinkURL(), "https://news.example/spring");
    RunSeconds(1);
    // The picture can be on screen before its file is on disk, so the file gets a wait of its own.
    ASSERT_TRUE(WaitForBackground([] { return Files::Exists(Kept("spring.png")); }));
    // Compares with a second encoding, which relies on PngOf giving the same bytes for the same
    // size.
    EXPECT_EQ(Files::ReadBytes(Kept("spring.png")), PngOf({640, 360}));
    ScreenshotAtBothSizes("announcement");

    // Its button opens the operator's page.
    const Vec3 more = Scene::FindPath("Camera/Announcement/Card/More")->Position();
    // The point comes from the button's place in the scene, so the click follows the card if the
    // layout changes.
    const Vec2 point = Vec2(Scene::FindPath("Camera")->Find<Camera>()->WorldToScreen(more));
    MoveMouse(point);
    RunFrames(4);
    Click(point);
    RunFrames(4);
    // Compares the whole list, so a click that opened the page twice would fail as well.
    EXPECT_EQ(openedLinks, std::vector<std::string>{"https://news.example/spring"});

    // The book asks for it only while its tablet page is up.
    Panel().Hide();
    RunSeconds(1);
    EXPECT_FALSE(Panel().CurrentlyShown());
}

TEST_F(AnnouncementTest, APictureKeptFromAnEarlierRunIsShownWithoutTheNetworkBeforeAnyoneJoins) {
    const std::filesystem::path picture = OperatorFile("autumn.png", PngOf({400, 300}));
    // The server starts while the picture still exists; it is deleted only afterwards, so the name
    // is still announced but the kept copy has to serve.
    const auto backend = ServeNews(picture);
    Files::CreateFolder(DataFolder::Path() / "mainmenu");
    Files::Write(DataFolder::Path() / "mainmenu" / "autumn.png", PngOf({400, 300}));
    std::filesystem::remove(picture);  // the server can no longer hand it out
    BootAt(*backend);
    ASSERT_TRUE(WaitForBackground([] { return Panel().CanShow(); }));
    EXPECT_EQ(Panel().LastImageFilename(), "autumn.png");
    EXPECT_FALSE(Panel().UpdatingImage());
}

TEST_F(AnnouncementTest, WithoutAPictureSetTheTitleHasNoNews) {
    BackendProcess backend(Store::SQLite);
    BootAt(backend);
    Join();
    // With no picture set there is no address to wait for, so a fixed stretch of game time passes
    // instead.
    RunSeconds(5);
    EXPECT_FALSE(Panel().CanShow());
    EXPECT_FALSE(Panel().CurrentlyShown());
    EXPECT_TRUE(FolderIsEmpty());
}

/// A picture that the game must not take: the operator's file, and the error that the game logs for it.
struct BadPicture {
    std::string label;
    std::string name;
    // A function rather than the bytes themselves, so that the large pictures are made only when
    // their case runs, not when the table is built at program start.
    std::function<Bytes()> bytes;
    // The text expected in the log; empty when the game should refuse without logging an error.
    std::string error;
};

class BadPictureTest : public AnnouncementTest, public testing::WithParamInterface<BadPicture> {};

TEST_P(BadPictureTest, LeavesNoPictureAndNoFile) {
    const BadPicture& bad = GetParam();
    const auto backend = ServeNews(OperatorFile(bad.name, bad.bytes()));
    // Set up before the boot, so that it is already in place whenever the error comes, and left
    // empty for a case that expects none.
    std::optional<ExpectedLog> error;
    if (!bad.error.empty()) error.emplace(bad.error);
    BootAt(*backend);
    WaitForTheServersAnswer();
    Join();
    RunSeconds(2);
    // Waits for the attempt to end before checking: a panel still busy with its download would
    // also show nothing, and the checks below would pass too early.
    ASSERT_TRUE(WaitForBackground([] { return !Panel().UpdatingImage(); }, 40));
    RunSeconds(1);
    EXPECT_FALSE(Panel().CanShow());
    EXPECT_FALSE(Panel().CurrentlyShown());
    EXPECT_TRUE(FolderIsEmpty());
}

const std::vector<BadPicture> badPictures{
    {"TooWide", "wide.png",
     [] {
         // Large flat squares pack well, so this case is about the width and not the weight.
         return PngOf({4000, 200});
     },
     "Could not load image from downloaded file"},
    {"TooHeavy", "heavy.png",
     [] {
         // 1300 x 1300 pixels with three random bytes each make 5,070,000 bytes that hardly
         // shrink, so the answer is refused for its length.
         return PngOf({1300, 1300}, true);
     },
     "WWW error: The answer is larger than"},
    {"NoPictureType", "notes.txt",
     [] {
         // Refused by its type before any decoding, whereas the HTML named fake.png below passes
         // the type check and fails only when it is read as an image.
         return Bytes{'h', 'e', 'l', 'l', 'o'};
     },
     "Downloaded data was not the right content type"},
    {"NoPictureInside", "fake.png", [] { return Bytes{'<', 'h', 't', 'm', 'l', '>'}; },
     "Could not load image from downloaded file"},
    // A backslash is a separator to some systems: the game takes no such name, and asks for nothing.
    {"Backslashes", "up\\..\\up.png",
     [] {
         // A sound, small picture, so that only its name can be the reason for refusing it.
         return PngOf({64, 64});
     },
     ""},
};

// GoogleTest appends this to the test's name, so labels must be unique and hold only letters,
// digits and underscores.
std::string CaseName(const testing::TestParamInfo<BadPicture>& info) {
    return info.param.label;
}

INSTANTIATE_TEST_SUITE_P(Announcement, BadPictureTest, testing::ValuesIn(badPictures), CaseName);

TEST(AnnouncementNames, OnlyAPlainLastSegmentNamesTheFile) {
    struct Case {
        const char* address;
        std::optional<std::string> name;
    };
    // The query and fragment are cut off and escapes decoded before the name is judged: %20
    // becomes a space, but %2F becomes a slash and %2E%2E becomes "..", both refused. An escape
    // needs two hex digits of either case, so %4a%4B%6c gives JKl, while %2 at the end, %G0, %0g
    // and %%4 void the whole name.
    const Case cases[] = {
        {"https://news.example/pictures/spring.png", "spring.png"},
        {"https://news.example/spring%20days.png?size=2#top", "spring days.png"},
        {"https://news.example/a%2Fb.png", std::nullopt},
        {"https://news.example/a%5Cb.png", std::nullopt},
        {"https://news.example/pictures/..", std::nullopt},
        {"https://news.example/pictures/%2E%2E", std::nullopt},
        {"https://news.example/.", std::nullopt},
        {"https://news.example/pictures/", std::nullopt},
        {"https://news.example", std::nullopt},
        {"https://news.example/bad%2", std::nullopt},
        {"https://news.example/%4a%4B%6c.png", "JKl.png"},
        {"https://news.example/bad%G0.png", std::nullopt},
        {"https://news.example/bad%0g.png", std::nullopt},
        {"https://news.example/bad%%41.png", std::nullopt},
        {"spring.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MainMenuAnnouncement::GetLatestImageFilenameFromURL(c.address), c.name) << c.address;
    }
}

TEST(AnnouncementNames, AnyCaseOfImageIsAPicture) {
    struct Case {
        // No value stands for an answer without a type, as distinct from an empty one; both are
        // refused.
        std::optional<std::string> contentType;
        bool picture;
    };
    // Only the first five letters count, so "imagery" passes, while "imag" is too short and a
    // leading space spoils the match.
    const Case cases[] = {
        {"image/png", true}, {"IMAGE/PNG", true},  {"Image/Jpeg; q=1", true},
        {"imagery", true},   {"text/html", false}, {" image/png", false},
        {"imag", false},     {"", false},          {std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MainMenuAnnouncement::IsImageContentType(c.contentType), c.picture) << c.contentType.value_or("none");
    }
}

}  // namespace
}  // namespace brambleton
