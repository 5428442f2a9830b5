/*
 * Runs the current test again in a fresh process of the same program when other tests share this
 * one, and turns the child's exit into this test's result. The two public functions differ only in
 * whether tests still to come count as sharing. The child's filter names this one test, so there
 * the same call finds no other, answers `false` and lets the test's body run.
 */
#include "support/own_process.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace brambleton {
namespace {

/// Settings of a run that would keep the new process from running the test, or have it write the run's report.
bool LeftOut(const char* variable) {
    // The equals sign ends each name, so a longer variable that merely begins alike is kept.
    for (const char* name : {"GTEST_SHARD_INDEX=", "GTEST_TOTAL_SHARDS=", "GTEST_OUTPUT=", "GTEST_FILTER="}) {
        if (std::strncmp(variable, name, std::strlen(name)) == 0) return true;
    }
    return false;
}

enum class Others { Before, BeforeOrAfter };

/// Whether a test other than this one has begun in this process, or, if asked, is still to run in it.
bool AnotherTestShares(const testing::TestInfo& current, Others others) {
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    for (int s = 0; s < run.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *run.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            if (&test == &current) continue;
            // The timestamp stays zero until a test starts, so tests that the filter left out do
            // not count.
            if (test.result()->start_timestamp() != 0) return true;
            if (others == Others::BeforeOrAfter && test.should_run()) return true;
        }
    }
    return false;
}

bool RunAloneIfShared(Others others) {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    if (!AnotherTestShares(test, others)) return false;
    std::string program = std::filesystem::read_symlink("/proc/self/exe");
    std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();
    std::vector<char*> arguments{program.data(), filter.data(), nullptr};
    std::vector<char*> variables;
    for (char** variable = environ; *variable; ++variable) {
        if (!LeftOut(*variable)) variables.push_back(*variable);
    }
    variables.push_back(nullptr);

    pid_t process = 0;
    // `posix_spawn` returns its error number and does not report it through `errno`.
    const int failure = posix_spawn(&process, program.c_str(), nullptr, nullptr, arguments.data(), variables.data());
    // A fatal assertion returns from its function, which must be void. Inside this lambda it ends
    // only the checks, so `true` is still returned and the caller stops after a failure too.
    [&] {
        ASSERT_EQ(failure, 0) << std::strerror(failure);
        int status = -1;
        TEMP_FAILURE_RETRY(waitpid(process, &status, 0));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << test.test_suite_name() << "." << test.name() << (WIFSIGNALED(status) ? " crashed" : " failed")
            << " in a process of its own";
    }();
    return true;
}

}  // namespace

bool RanInAProcessOfItsOwn() {
    return RunAloneIfShared(Others::Before);
}

bool RanApartFromTheOtherTests() {
    return RunAloneIfShared(Others::BeforeOrAfter);
}

}  // namespace brambleton
