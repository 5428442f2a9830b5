/*
 * Checks writing, reading and listing of files, the stored preferences with their backup, and the
 * clearing of the data folder, all on real files. Each test works in a temporary folder of its
 * own. Failures are brought about for real: by a limit on file size, by damaged content, and by
 * leftovers named after a process that has ended.
 */
#include "engine/system/files/files.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/system/files/backed_up_file.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/preferences.h"
#include "engine/system/scope_exit.h"
#include "support/expected_log.h"
#include "support/temporary_folder.h"

namespace brambleton {
namespace {

using namespace std::string_literals;

class FilesTest : public testing::Test {
protected:
    TemporaryFolder temporary;
    // Declared after `temporary`, from which it is initialized.
    const Files::Path folder = temporary.Path();
};

TEST_F(FilesTest, WriteThatFailsHalfWayKeepsTheOldContentAndLeavesNothingBehind) {
    Files::Write(folder / "save", "old");
    {
        rlimit original;
        getrlimit(RLIMIT_FSIZE, &original);
        // The limit holds for the whole process, so it has to be lifted even if the block is left
        // early.
        ScopeExit restoring([&] { setrlimit(RLIMIT_FSIZE, &original); });
        // Only the soft limit drops to 100 bytes. The hard one stays, since a process without
        // privileges could not raise it again.
        const rlimit nearlyFull{100, original.rlim_max};
        // By default this signal ends the process when a write passes the limit; ignored, it lets
        // the write fail with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &nearlyFull);
        EXPECT_THROW(Files::Write(folder / "save", std::string(1000, 'x')), FileError);
    }
    EXPECT_EQ(Files::ReadText(folder / "save"), "old");
    EXPECT_EQ(Files::List(folder).size(), 1u);
}

TEST_F(FilesTest, SecretIsForItsOwnerAlone) {
    using std::filesystem::perms;
    // The file exists with ordinary access first, so the second write has to narrow it and not
    // merely create it that way.
    Files::Write(folder / "identity", "open");
    Files::Write(folder / "identity", "secret", Files::Access::OwnerOnly);
    EXPECT_EQ(std::filesystem::status(folder / "identity").permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(FilesTest, ReadingRefusesWhatIsMissingOversizedOrNoFile) {
    Files::Write(folder / "five", "12345");
    EXPECT_EQ(Files::ReadText(folder / "five", 5), "12345");
    EXPECT_THROW(Files::ReadText(folder / "five", 4), FileError);
    // The suffix keeps the zero byte in the name. A system call would stop reading there and open
    // "five", which exists.
    EXPECT_THROW(Files::ReadText(folder / "five\0.png"s), FileError);
    EXPECT_THROW(Files::ReadText(folder / "missing"), FileError);
    EXPECT_THROW(Files::ReadText(folder), FileError);
}

TEST_F(FilesTest, ListingTakesOnlyFilesWithTheSuffix) {
    Files::Write(folder / "a.ruleset", "abc");
    Files::Write(folder / "a.ruleset.bak", "");
    Files::CreateFolder(folder / "b.ruleset");
    const auto entries = Files::List(folder, ".ruleset");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Name(), "a.ruleset");
    EXPECT_EQ(entries[0].size, 3u);
    EXPECT_THROW(Files::List(folder / "missing"), FileError);
}

TEST_F(FilesTest, NameThatLeavesItsFolderIsNotPlain) {
    // Without the suffix, the last name would end at its zero byte and be a plain "a".
    for (const std::string& name : {""s, ".."s, "../x"s, "a\\b"s, "a\0b"s}) EXPECT_FALSE(Files::IsPlainName(name));
    EXPECT_TRUE(Files::IsPlainName("Fast.. and loose (2)"));
}

TEST_F(FilesTest, PreferencesOutliveTheRunOnlyForTheirOwnerAndADamagedFileFallsBackToTheWriteBefore) {
    DataFolder::Open(folder / "new/data");
    const Files::Path file = DataFolder::Path() / "preferences.xml";
    // Each of the two calls writes the file. The second turns the first one's result into the
    // backup, which therefore knows "launches" but not "motto".
    Preferences::SetInt("launches", 3);
    Preferences::SetText("motto", "<a \"b\">\n");
    Preferences::Load();
    EXPECT_EQ(Preferences::GetInt("launches"), 3);
    EXPECT_EQ(Preferences::GetText("motto"), "<a \"b\">\n");
    // A text that is no number gives the default.
    EXPECT_EQ(Preferences::GetInt("motto", 7), 7);
    // They may hold a stream's chat token, and so may their backup.
    for (const Files::Path& copy : {file, BackedUpFile::BackupOf(file)}) {
        EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

    const ExpectedLog failure("Could not load the stored preferences");
    const ExpectedLog fallBack("Trying to load backup file");
    // Both rounds read 3 from the backup. Had the damaged file or the 4 written over it become the
    // backup, the second round would fail.
    for (int launches : {4, 5}) {
        Files::Write(file, "<preferences><entry");
        Preferences::Load();
        EXPECT_EQ(Preferences::GetInt("launches"), 3);
        EXPECT_FALSE(Preferences::Has("motto"));
        EXPECT_EQ(BackedUpFile::TakeFallBacks(), std::vector{file});
        // Written over while damaged, the file leaves the backup as it was.
        Preferences::SetInt("launches", launches);
    }
    // The file holding 5 is sound by now, so this write makes it the backup, and the emptied file
    // below falls back to 5.
    Preferences::SetInt("launches", 6);
    Files::Write(file, "");
    Preferences::Load();
    EXPECT_EQ(Preferences::GetInt("launches"), 5);
    // Taking the list empties it, so that no later test finds this fall-back.
    BackedUpFile::TakeFallBacks();
}

/// The number of a process that has come and gone.
pid_t EndedProcess() {
    const pid_t child = fork();
    // Leaves without running exit handlers or flushing the buffers copied from the parent.
    if (child == 0) _exit(0);
    // Until it is waited for, an ended child keeps its number and can still be signalled, so it
    // would seem to be alive.
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(FilesTest, OpeningTheDataFolderSweepsAwayOnlyTheWritesOfEndedProcesses) {
    const pid_t ended = EndedProcess();
    const Files::Path data = folder / "data";
    Files::CreateFolder(data / "saves/snapshots");
    const std::vector<std::string> abandoned{fmt::format(".writing-{}-1", ended),
                                             fmt::format("saves/snapshots/.writing-{}-12", ended)};
    // Besides the writes of running processes, these are near misses: no second number, an empty
    // one, a minus before the process, a letter at the end, and a prefix that does not begin the
    // name.
    const std::vector<std::string> kept{
        fmt::format(".writing-{}-999999", getpid()),  // Another game at work in the same folder.
        ".writing-1-4",                               // Not ours to signal, and running.
        fmt::format(".writing-{}", ended),
        fmt::format(".writing-{}-", ended),
        fmt::format(".writing--{}-2", ended),
        fmt::format(".writing-{}-2x", ended),
        fmt::format("profile.writing-{}-2", ended),
        "saves/profile.xml",
    };
    for (const auto& name : abandoned) Files::Write(data / name, "half");
    for (const auto& name : kept) Files::Write(data / name, "kept");
    // A folder stays even when its name fits the pattern exactly.
    std::filesystem::create_directory(data / fmt::format(".writing-{}-9", ended));

    DataFolder::Open(data);
    for (const auto& name : abandoned) EXPECT_FALSE(Files::Exists(data / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(Files::ReadText(data / name), "kept") << name;
    EXPECT_TRUE(Files::FolderExists(data / fmt::format(".writing-{}-9", ended)));
}

}  // namespace
}  // namespace brambleton
