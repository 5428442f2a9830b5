#include <gmock/gmock.h>

#include <fstream>

#include "engine/assets/assets.h"
#include "engine/system/os/build_info.h"
#include "support/asset_roots.h"
#include "support/expected_log.h"
#include "support/installed_services.h"

namespace brambleton {
namespace {

constexpr int TimeoutSeconds = 300;

/// Suites whose games play whole challenge runs at the wall clock's pace, for times that the test sets.
int TimeoutOf(std::string_view suite) {
    return suite == "ChallengeRecordsOnline" ? 3 * TimeoutSeconds : TimeoutSeconds;
}

/// "tests/game/character/art/x_test.cpp" has the labels game, character and art.
std::string LabelsOf(const std::filesystem::path& sourceFile) {
    std::string labels;
    for (const std::filesystem::path& folder : sourceFile.parent_path()) {
        labels = folder == "tests" ? "" : labels + folder.string() + ";";
    }
    return labels;
}

bool ListForCTest(const std::filesystem::path& listFile) {
    std::ofstream list(listFile);
    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            const std::string name = fmt::format("{}.{}", suite.name(), test.name());
            list << fmt::format("add_test([[{0}]] [[{1}]] [[--gtest_filter={0}]])\n", name, program)
                 << fmt::format("set_tests_properties([[{}]] PROPERTIES LABELS [[{}]] TIMEOUT {})\n", name,
                                LabelsOf(test.file()), TimeoutOf(suite.name()));
        }
    }
    return list.flush().good();
}

void FailOnUnexpectedError(Log::Level level, std::string_view line) {
    if (level == Log::Level::Error && !ExpectedLog::Covers(line)) ADD_FAILURE() << "Unexpected error line: " << line;
}

}  // namespace
}  // namespace brambleton

/// Read only when the tests are built with the address sanitizer. Its leak check at exit keeps its own record of each
/// thread's dynamic thread-local blocks, and under load it has been seen to find that record of the drawing driver's
/// compiler garbled and to die scanning it, after every test had passed. Those blocks are also held by the C library's
/// own tables, which the check scans anyway, so it goes without the record.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    using namespace brambleton;
    Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets");
    AssetRoots::KeepThoseOfTheRun();
    InstalledServices::KeepThoseOfTheRun();
    testing::InitGoogleMock(&argc, argv);
    if (argc == 3 && std::string_view(argv[1]) == "--list-for-ctest") return ListForCTest(argv[2]) ? 0 : 1;

    Log::Listener errorWatch(FailOnUnexpectedError);
    return RUN_ALL_TESTS();
}
