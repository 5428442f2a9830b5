/*
 * Exercises a small file system kept in memory: first the bare volume and its image of bytes, then
 * the queued operations that the worker thread carries out and writes to an image file. Those
 * operations answer through callbacks, so the helpers wait for the answer before a test goes on.
 */
#include "game/saves/ramfs/ram_fs.h"

#include <gmock/gmock.h>

#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "game/core/worker/worker_thread_manager.h"
#include "support/engine_test.h"
#include "support/expected_log.h"
#include "support/image_of_files.h"

namespace brambleton {
namespace {

using Code = RamFS::FSOperationReturnCode;
using testing::ElementsAre;

TEST(RamVolumeTest, FilesKeepTheirNamesOrderAndContentsThroughAnImage) {
    RamVolume volume;
    // Empty, a bare root, no leading slash, and a folder without a file name.
    for (const char* path : {"", "/", "a", "/rules/"}) EXPECT_EQ(volume.AddFile(path, 0, {}), Code::InvalidPath);
    EXPECT_FALSE(volume.dirty);
    volume.AddFile("/rules/a", 1, {1, 2, 3});
    volume.AddFile("/snapshots/b.c.snapshot", 2, {4, 5});
    EXPECT_EQ(volume.AddFile("/rules/a", 3, {9}), Code::FileAlreadyExists);
    EXPECT_EQ(volume.DoRenameFile("/rules/a", "/snapshots/b.c.snapshot"), Code::FileAlreadyExists);
    EXPECT_EQ(volume.DoRenameFile("/rules/a", "/snapshots/a"), Code::OK);
    EXPECT_EQ(volume.DoDeleteFile("/rules/a"), Code::FileNotFound);

    Bytes image = volume.GetFSFileAsBytes();
    RamVolume copy;
    ASSERT_EQ(copy.ReadFSFile(image), Code::OK);
    EXPECT_THAT(copy.List("/snapshots/", ""), ElementsAre("/snapshots/a", "/snapshots/b.c.snapshot"));
    EXPECT_THAT(copy.List("/snapshots", ""), ElementsAre());
    Bytes content;
    copy.DoReadFile("/snapshots/b.c.snapshot", content);
    EXPECT_THAT(content, ElementsAre(4, 5));

    // One byte short, the last file cannot be whole: it is logged and dropped, and the file before
    // it stays.
    image.pop_back();
    ExpectedLog discarded("file b.c.snapshot");
    RamVolume cutShort;
    EXPECT_EQ(cutShort.ReadFSFile(image), Code::OK);
    EXPECT_THAT(cutShort.List("/snapshots/", ""), ElementsAre("/snapshots/a"));
    EXPECT_EQ(RamVolume().ReadFSFile(std::span(image).first(7)), Code::BlobTooSmall);
    // 20 bytes pass the size check that 7 fail, then run out during reading, which throws instead
    // of returning a code.
    EXPECT_THROW(RamVolume().ReadFSFile(std::span(image).first(20)), std::runtime_error);
}

/// With the real worker thread.
class RamFSTest : public EngineTest {
protected:
    RamFSTest() { WorkerThreadManager::Instance().Initialize(); }

    static void Load() {
        bool loaded = false;
        RamFS::LoadFromDisk([&] { loaded = true; });
        ASSERT_TRUE(WaitForBackground([&] { return loaded; }));
    }

    static Code Add(const std::string& path) {
        std::optional<Code> result;
        RamFS::AddAddFileOperation(path, {1}, [&](Code code) { result = code; });
        // The callback writes to a local, so this waits before returning. ASSERT_TRUE cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(WaitForBackground([&] { return result.has_value(); }));
        return result.value();
    }

    ImageOfFiles images;
    const Files::Path image = DataFolder::Path() / "ramfs/snapshots.fs";
};

TEST_F(RamFSTest, ChangesReachTheDiskAfterAPauseAndOnUnmounting) {
    Load();
    EXPECT_EQ(Add("/a"), Code::OK);
    ASSERT_TRUE(WaitForBackground([&] { return Files::Exists(image); }));

    // Nobody waits here, so /b may still be pending when the unmount is queued; finding it after
    // the load shows that unmounting wrote it.
    RamFS::AddAddFileOperation("/b", {2}, {});
    RamFS::AddUnmountOperation({});
    Load();
    ExpectedLog there("file already exists");
    EXPECT_EQ(Add("/b"), Code::FileAlreadyExists);
}

TEST_F(RamFSTest, ADamagedOrUnreadableImageIsLeftAlone) {
    ExpectedLog unmounted("no filesystem is currently mounted");
    ExpectedLog unreadable("Exception while trying to read RamFS from disk");
    // A folder in the image's place exists but cannot be read as a file.
    Files::CreateFolder(image);
    Load();
    EXPECT_EQ(Add("/a"), Code::NoFSMounted);

    ExpectedLog damaged("Error reading FS file: IncorrectHeader");
    std::filesystem::remove(image);
    Files::Write(image, "something else");
    Load();
    EXPECT_EQ(Add("/a"), Code::NoFSMounted);
    // With nothing mounted, the refused change is not written and the old contents stay.
    EXPECT_EQ(Files::ReadText(image), "something else");
}

}  // namespace
}  // namespace brambleton
