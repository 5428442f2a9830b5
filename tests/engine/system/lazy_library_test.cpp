#include "engine/system/os/lazy_library.h"

#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/images/image_library.h"

namespace brambleton {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

bool IsLoaded(const char* library) {
    return dlopen(library, RTLD_NOW | RTLD_NOLOAD) != nullptr;
}

// Linked, each would be mapped and relocated before the first picture, with all the libraries that it brings, and
// would lengthen every symbol lookup of the graphics driver.
TEST(LazyLibraryTest, SdlsPictureTypeAndSoundLibrariesOpenOnlyAtTheirFirstCall) {
    // A process of its own, started afresh, which no earlier test has touched.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string loaded;
            auto note = [&] {
                for (const char* library : {"libSDL2_image-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libSDL2_mixer-2.0.so.0"})
                    loaded += IsLoaded(library) ? '1' : '0';
                loaded += ' ';
            };
            note();
            ImageLibrary::Open();
            const bool typeStarted = TTF_Init() == 0;
            TTF_Quit();
            Mix_Quit();
            note();
            std::fprintf(stderr, "loaded %s%d\n", loaded.c_str(), typeStarted);
            std::exit(typeStarted ? 0 : 1);
        },
        testing::ExitedWithCode(0), "loaded 000 111 1");
    GTEST_FLAG_SET(death_test_style, "fast");
}

TEST(LazyLibraryTest, AMissingLibraryOrFunctionIsNamed) {
    EXPECT_THAT([] { LazyLibrary::Find("libabsent-brambleton.so.9", "Anything"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("libabsent-brambleton.so.9")));
    EXPECT_THAT([] { LazyLibrary::Find("libSDL2_ttf-2.0.so.0", "TTF_NoSuchThing"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("TTF_NoSuchThing")));
}

}  // namespace
}  // namespace brambleton
