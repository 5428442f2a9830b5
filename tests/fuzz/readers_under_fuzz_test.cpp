#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/system/build_info.h"
#include "fuzz/fuzzer.h"
#include "support/expected_log.h"

namespace brambleton::fuzz {
namespace {

/// Enough for every mutation to reach every seed many times; the long runs of docs/fuzzing.md go a million deep.
constexpr uint64_t ShortRunInputs = 3000;

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const Target& target : Targets()) names.push_back(target.name);
    return names;
}

class ReaderUnderFuzz : public testing::TestWithParam<std::string> {};

/// A crash or a sanitizer's report ends the process, which fails the test, and leaves the input among the findings.
TEST_P(ReaderUnderFuzz, SurvivesThousandsOfMutatedRealFiles) {
    const Target* target = FindTarget(GetParam());
    ASSERT_TRUE(target);
    const size_t seeds = LoadSeeds(*target).size();
    ASSERT_GT(seeds, 0u) << "A target needs real files to start from";

    ExpectedLog refusals("", ExpectedLog::Need::Maybe);
    FuzzOptions options;
    options.inputs = ShortRunInputs;
    options.findings = BuildInfo::BuildFolder() / "fuzz-findings";
    const FuzzProgress counts = RunFuzzer(*target, options);
    EXPECT_EQ(counts.inputs, ShortRunInputs);
    EXPECT_GE(counts.corpus, seeds);
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderUnderFuzz, testing::ValuesIn(TargetNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

/// The back end's harness links the server, which this program does not, so it runs as a program of its own.
TEST(ServerUnderFuzz, AnswersThousandsOfMutatedRequestsWithoutFailing) {
    const std::string program = (BuildInfo::BuildFolder() / "brambleton-server-fuzz").string();
    const std::string findings = (BuildInfo::BuildFolder() / "fuzz-findings").string();
    const std::string inputs = std::to_string(ShortRunInputs);
    std::vector<const char*> arguments = {program.c_str(), "server_requests", "--inputs", inputs.c_str(),
                                          "--findings",    findings.c_str(),  nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, const_cast<char**>(arguments.data()), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "See " << findings;
}

TEST(FuzzMutatorTest, StaysWithinTheSizeAndReachesEveryKindOfChange) {
    Mutator mutator(7, {"<token>"}, 64);
    const Input parent = {'<', 'a', ' ', 'b', '=', '"', '1', '"', '/', '>'};
    const Input other = {'x', 'y', 'z'};
    bool grew = false, shrank = false, tokened = false, spliced = false;
    for (int i = 0; i < 2000; ++i) {
        const Input child = mutator.Mutate(parent, other);
        ASSERT_LE(child.size(), 64u);
        grew |= child.size() > parent.size();
        shrank |= child.size() < parent.size();
        const std::string text(child.begin(), child.end());
        tokened |= text.find("<token>") != std::string::npos;
        spliced |= text.ends_with("xyz") && !text.starts_with("xyz");
    }
    EXPECT_TRUE(grew && shrank && tokened && spliced);
}

}  // namespace
}  // namespace brambleton::fuzz
