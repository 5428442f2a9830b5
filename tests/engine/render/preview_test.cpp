#include <fmt/format.h>
#include <gtest/gtest.h>

#include <iostream>

#include "engine/system/build_info.h"
#include "engine/system/files.h"

namespace brambleton {
namespace {

bool Preview(std::string_view arguments) {
    const std::filesystem::path folder = BuildInfo::BuildFolder();
    // Each test draws to a picture of its own, so that tests that run at once do not take each other's.
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::filesystem::path picture = folder / fmt::format("screenshots/preview_{}.png", test);
    std::filesystem::create_directories(picture.parent_path());
    std::filesystem::remove(picture);
    const std::filesystem::path output = std::filesystem::path(picture).replace_extension(".log");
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

TEST(PreviewTest, DrawsEverySceneOfTheGameWithoutAnError) {
    const std::filesystem::path scenes = BuildInfo::SourceFolder() / "assets/scenes";
    int drawn = 0;
    for (const auto& file : std::filesystem::directory_iterator(scenes)) {
        const std::string scene = file.path().stem().string();
        EXPECT_TRUE(Preview(fmt::format("'scenes/{}'", scene))) << scene;
        ++drawn;
    }
    EXPECT_GE(drawn, 2);
}

}  // namespace
}  // namespace brambleton
