#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/system/build_info.h"

namespace brambleton {
namespace {

bool Preview(std::string_view arguments) {
    const std::filesystem::path folder = BuildInfo::BuildFolder();
    const std::filesystem::path picture = folder / "screenshots/preview.png";
    std::filesystem::remove(picture);
    const std::string command =
        fmt::format("'{}/brambleton-preview' {} '{}'", folder.string(), arguments, picture.string());
    return std::system(command.c_str()) == 0 && std::filesystem::exists(picture);
}

TEST(PreviewTest, DrawsEveryKindOfSubjectAndFailsOnAnUnknownOne) {
    EXPECT_TRUE(Preview("test/drawn templates/render art/render --colliders"));
    EXPECT_TRUE(Preview("render/hopper --clip Hop"));
    EXPECT_TRUE(Preview("catalogue --scale 40")) << "every piece that players can be given, at the size of the game";
    EXPECT_FALSE(Preview("render/hopper --clip Absent"));
    EXPECT_FALSE(Preview("render/absent"));
}

}  // namespace
}  // namespace brambleton
