/*
 * Checks which pictures a shared thumbnail cache keeps, which ones it refuses to decode and which
 * files it purges. Pictures go in directly or from PNG files, frames are run so that the cache can
 * tidy up, and loads through a callback show what is left.
 */
#include "game/saves/snapshots/level_thumbnail_cache.h"

#include "engine/render/images/picture.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame/time.h"
#include "engine/system/files/files.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

class LevelThumbnailCacheTest : public Playtest {
protected:
    LevelThumbnailCacheTest() {
        WorkerThreadManager::Instance().Initialize();
        SaveFolders::CheckSaveFolders();
    }

    static std::string PathOf(int level) { return QuickSaver::GetThumbnailFilenameForLocalSave(std::to_string(level)); }

    Image Load(int level) {
        // The optional tells no answer yet from an answer with an empty image, which is what a
        // missing thumbnail gives.
        std::optional<Image> loaded;
        cache.LoadLocalSaveThumbnail(std::to_string(level), [&](const Image& image) { loaded = image; });
        EXPECT_TRUE(WaitUntil([&] { return loaded.has_value(); }));
        return loaded.value();
    }

    LevelThumbnailCache& cache = LevelThumbnailCache::Instance();
};

TEST_F(LevelThumbnailCacheTest, TheOldestUnusedPicturesGoAndARenamedOneKeepsItsUsers) {
    const Ref<Sprite> user = Object::Create("Portal")->Add<Sprite>();
    for (int level = 0; level < 25; ++level) {
        const Image picture = Image::FromPicture(Picture({2, 2}));
        cache.AddCachedTexture(PathOf(level), picture);
        if (level < 3) cache.AddTextureUser(picture, *user);
    }
    RunFrames(2);
    // Of 25 pictures 20 stay. Levels 0 to 2 are the oldest but in use, so 3 to 7 go; they have no
    // file to load from and come back empty.
    for (int level = 0; level < 25; ++level) EXPECT_EQ(!Load(level), level >= 3 && level < 8) << level;

    const Image first = Load(0);
    cache.OnLocalThumbnailRenamed(PathOf(0), PathOf(30));
    EXPECT_FALSE(Load(0));
    for (int level = 40; level < 60; ++level)
        cache.AddCachedTexture(PathOf(level), Image::FromPicture(Picture({2, 2})));
    RunFrames();
    EXPECT_EQ(Load(30), first);

    // Without its user, level 1 is just an old picture, and it goes after the next addition.
    user->GetObject().DestroyNow();
    cache.AddCachedTexture(PathOf(70), Image::FromPicture(Picture({2, 2})));
    RunFrames();
    EXPECT_FALSE(Load(1));
}

TEST_F(LevelThumbnailCacheTest, AnOversizedPictureIsNotDecoded) {
    Files::Write(PathOf(1), Picture({4096, 2}).EncodePng());
    Files::Write(PathOf(2), Picture({4097, 2}).EncodePng());
    // A width of 4096 is still accepted; at 4097 the callback comes with a tiny image instead.
    EXPECT_GT(Load(1).Size().x, 40);
    EXPECT_LT(Load(2).Size().x, 0.02);
}

TEST_F(LevelThumbnailCacheTest, OnlyOldDownloadsArePurged) {
    const std::string download = QuickSaver::GetThumbnailFilenameForCode("ABCD-1234");
    Files::Write(download, "picture");
    Files::Write(PathOf(1), "picture");
    // The age is measured against the game's clock, which may differ from the file system's, and
    // the limits lie a day on either side of it. An age of 0 days gives 1 and -1.
    const auto age = std::chrono::floor<std::chrono::days>(Time::WallClock() - Files::Inspect(download).created);

    LevelThumbnailCache::PurgeOldThumbnails(static_cast<int>(age.count()) + 1);
    EXPECT_TRUE(Files::Exists(download));
    LevelThumbnailCache::PurgeOldThumbnails(static_cast<int>(age.count()) - 1);
    EXPECT_FALSE(Files::Exists(download));
    EXPECT_TRUE(Files::Exists(PathOf(1)));
}

}  // namespace
}  // namespace brambleton
