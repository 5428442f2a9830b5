/*
 * Runs the built brambleton program through the shell and judges it by its exit code and by what
 * it prints, both output streams together. Each call of Run replaces the output member, so the
 * checks on the text belong right after the run they are about. The last test is of another kind:
 * it boots the game through the Playtest fixture and takes a picture.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "engine/system/files/files.h"
#include "engine/system/os/build_info.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

using testing::HasSubstr;

/// The built program itself, started from a folder that is not its own.
class ProgramTest : public testing::Test {
protected:
    // The arguments go into the command unquoted, so the shell splits them into words. The command
    // runs inside the temporary folder, so relative paths such as file/data are looked up there.
    int Run(std::string_view videoDriver, std::string_view arguments, std::string_view environment = "") {
        const std::string command = fmt::format(
            "cd '{}' && {} SDL_VIDEODRIVER={} SDL_AUDIODRIVER=none '{}' {} >output 2>&1", folder.Path().string(),
            environment, videoDriver, (BuildInfo::BuildFolder() / "brambleton").string(), arguments);
        const int status = std::system(command.c_str());
        output = Files::ReadText(folder.Path() / "output");
        // A crash may come back through the shell as 128 plus the signal, such as 139 for signal
        // 11, or as -1. A test that expects exactly 1 therefore rules out a crash too.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int OutputLines() const { return static_cast<int>(std::ranges::count(output, '\n')); }

    TemporaryFolder folder;
    std::string output;
};

TEST_F(ProgramTest, AnswersHelpAndVersionWithoutADisplay) {
    EXPECT_EQ(Run("none", "--help"), 0);
    EXPECT_THAT(output, HasSubstr("--data-dir"));
    EXPECT_EQ(Run("none", "--version"), 0);
    EXPECT_THAT(output, HasSubstr(BuildInfo::Version()));
    EXPECT_GT(Run("none", "--level farm --animals HORSE,DRAGON"), 0);
    EXPECT_THAT(output, HasSubstr("no animal called DRAGON"));
}

TEST_F(ProgramTest, TakesOnlyAModeThatTheNumberOfAnimalsCanPlay) {
    EXPECT_EQ(Run("none", "--help"), 0);
    EXPECT_THAT(output, HasSubstr("one animal, or none, plays FREEPLAY or CHALLENGE"));
    EXPECT_THAT(output, HasSubstr("two to four on the couch play CREATIVE or PARTY"));
    struct Case {
        const char* arguments;
        const char* refusal;
    };
    for (const Case& c : {Case{"--level farm --mode party", "PARTY is not for one animal; take FREEPLAY or CHALLENGE"},
                          Case{"--level farm --animals HORSE,SHEEP --mode challenge", "take CREATIVE or PARTY"},
                          Case{"--level farm --mode bowling", "no mode called bowling"},
                          Case{"--level farm --animals HORSE,SHEEP,FOX,RACCOON,PANDA", "four animals at most"},
                          Case{"--mode party", "--mode requires --level"}}) {
        EXPECT_GT(Run("none", c.arguments), 0) << c.arguments;
        EXPECT_THAT(output, HasSubstr(c.refusal)) << c.arguments;
    }
}

TEST_F(ProgramTest, SaysInOneLineWhyItCannotRun) {
    // An ordinary file stands where the data folder's parent would be, so file/data cannot be
    // created.
    Files::Write(folder.Path() / "file", "");
    EXPECT_EQ(Run("offscreen", "--data-dir file/data"), 1);
    EXPECT_THAT(output, HasSubstr("data folder"));
    EXPECT_EQ(OutputLines(), 1);

    EXPECT_EQ(Run("dummy", "--data-dir data"), 1);
    EXPECT_THAT(output, HasSubstr("OpenGL"));
    EXPECT_EQ(OutputLines(), 1);
}

TEST_F(ProgramTest, ALibraryThatCannotBeOpenedEndsTheGameWithoutACrash) {
    // The picture library is opened while the shaders compile aside, without a cache to make them quick; the start
    // then fails with them still compiling, as often as not.
    Files::CreateFolder(folder.Path() / "libraries");
    // An empty file is no valid library, and LD_LIBRARY_PATH makes the loader find it before the
    // system's own.
    Files::Write(folder.Path() / "libraries" / "libSDL2_image-2.0.so.0", "");
    for (int start = 0; start < 4; ++start) {
        // Each start gets a data folder of its own, data0 to data3, so none finds what an earlier
        // one left.
        EXPECT_EQ(Run("offscreen", fmt::format("--data-dir data{}", start),
                      "LD_LIBRARY_PATH=libraries MESA_SHADER_CACHE_DISABLE=true"),
                  1);
        EXPECT_THAT(output, HasSubstr("could not load libSDL2_image-2.0.so.0"));
        EXPECT_EQ(OutputLines(), 1);
    }
}

TEST_F(Playtest, GameBootsHeadlessAndCanBePictured) {
    Boot();
    RunSeconds(1);
    EXPECT_FALSE(Scene::Name().empty());
    EXPECT_EQ(Screenshot("boot").Size(), IVec2(1280, 720));
}

}  // namespace
}  // namespace brambleton
