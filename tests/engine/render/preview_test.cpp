/*
 * Runs the preview tool as a program of its own and judges it by its exit status and the picture
 * it leaves. Preview starts the tool and PictureOf names its picture, so a test can find and
 * decode afterwards what was drawn.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <iostream>

#include "engine/render/images/picture.h"
#include "engine/system/files/files.h"
#include "engine/system/os/build_info.h"

namespace brambleton {
namespace {

std::filesystem::path PictureOf(std::string_view name) {
    // Each test draws to a picture of its own, so that tests that run at once do not take each other's.
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    return BuildInfo::BuildFolder() / fmt::format("screenshots/preview_{}{}.png", test, name);
}

bool Preview(std::string_view arguments, std::string_view name = "") {
    const std::filesystem::path folder = BuildInfo::BuildFolder();
    const std::filesystem::path picture = PictureOf(name);
    std::filesystem::create_directories(picture.parent_path());
    // A picture left by an earlier run would otherwise pass for this one's.
    std::filesystem::remove(picture);
    const std::filesystem::path output = std::filesystem::path(picture).replace_extension(".log");
    // The arguments go in without quotes, so that one string can hold several subjects and
    // options. The shell splits them, and a name that must stay whole needs its own quotes.
    const std::string command = fmt::format("'{}/brambleton-preview' {} '{}' >'{}' 2>&1", folder.string(), arguments,
                                            picture.string(), output.string());
    const bool drawn = std::system(command.c_str()) == 0 && std::filesystem::exists(picture);
    // What went wrong is in the tool's own log, which is not this test's.
    if (!drawn) std::cout << Files::ReadText(output);
    return drawn;
}

TEST(PreviewTest, DrawsEveryKindOfSubjectAndFailsOnAnUnknownOne) {
    EXPECT_TRUE(Preview("test/drawn templates/render art/render --colliders"));
    EXPECT_TRUE(Preview("render/hopper --clip Hop"));
    EXPECT_TRUE(Preview("catalogue --scale 40")) << "every piece that players can be given, at the size of the game";
    EXPECT_FALSE(Preview("render/hopper --clip Absent"));
    EXPECT_FALSE(Preview("render/absent"));
}

TEST(PreviewTest, DrawsACharacterAsTheAnimalThatItNames) {
    ASSERT_TRUE(Preview("test/horse_place", "_horse"));
    ASSERT_TRUE(Preview("test/fox_place", "_fox"));
    const std::optional<Picture> horse = Picture::Decode(Files::ReadBytes(PictureOf("_horse")));
    const std::optional<Picture> fox = Picture::Decode(Files::ReadBytes(PictureOf("_fox")));
    // Both must have been decoded before they are looked into below.
    ASSERT_TRUE(horse && fox);
    // The figures may differ in size alone, so the pixels are compared only when the sizes agree.
    const bool same = horse->Size() == fox->Size() && std::ranges::equal(horse->Pixels(), fox->Pixels());
    EXPECT_FALSE(same) << "both are drawn as the figure of the character's template";
}

TEST(PreviewTest, DrawsEverySceneOfTheGameWithoutAnError) {
    const std::filesystem::path scenes = BuildInfo::SourceFolder() / "assets/scenes";
    int drawn = 0;
    for (const auto& file : std::filesystem::directory_iterator(scenes)) {
        const std::string scene = file.path().stem().string();
        EXPECT_TRUE(Preview(fmt::format("'scenes/{}'", scene))) << scene;
        ++drawn;
    }
    // A folder with no scenes would pass the loop without drawing anything.
    EXPECT_GE(drawn, 2);
}

}  // namespace
}  // namespace brambleton
