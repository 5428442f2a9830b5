#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

#include "engine/system/os/build_info.h"
#include "fuzz/edge_map.h"
#include "fuzz/fuzzer.h"
#include "support/expected_log.h"
#include "support/temporary_folder.h"

extern "C" void __sanitizer_cov_trace_pc();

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

bool Holds(const uint8_t* data, size_t size, std::string_view word) {
    return std::string_view(reinterpret_cast<const char*>(data), size).find(word) != std::string_view::npos;
}

/// A reader that falls over at one word, reads a byte past its input at another, never ends at a third, and whose own
/// check fails at a fourth: the fuzzer must find each from nothing but the word as a token, and leave each input where
/// it says. The byte past the input is read in every build, sanitizer or not.
Target Fragile(std::string word) {
    return {.name = "fragile_" + word,
            .run =
                [](const uint8_t* data, size_t size) {
                    if (Holds(data, size, "boom")) std::abort();
                    if (Holds(data, size, "past")) {
                        [[maybe_unused]] volatile uint8_t beyond = data[size];
                    }
                    if (Holds(data, size, "wrong")) Finding("It read back otherwise");
                    // Volatile, or the compiler may take the endless loop for one that ends.
                    for (volatile bool forever = Holds(data, size, "loop"); forever;) {
                    }
                },
            .tokens = {word}};
}

std::string Kept(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

FuzzOptions FindingsIn(const TemporaryFolder& folder) {
    FuzzOptions options;
    options.inputs = 100'000;
    options.findings = folder.Path();
    options.secondsPerInput = 1;
    return options;
}

TEST(FuzzerDeathTest, KeepsTheInputThatCrashedTheReaderOrFailedItsCheckAndSaysWhy) {
    for (const auto& [word, said] : {std::pair{"boom", "The reader crashed"},
                                     {"past", "The reader crashed"},
                                     {"wrong", "It read back otherwise"}}) {
        TemporaryFolder folder;
        const Target target = Fragile(word);
        EXPECT_DEATH(RunFuzzer(target, FindingsIn(folder)), said);
        EXPECT_THAT(Kept(folder.Path() / (target.name + "-crash")), testing::HasSubstr(word));
    }
}

TEST(FuzzerDeathTest, KeepsTheInputThatHungTheReader) {
    TemporaryFolder folder;
    const Target target = Fragile("loop");
    EXPECT_EXIT(RunFuzzer(target, FindingsIn(folder)), testing::ExitedWithCode(3), "ran past its time");
    EXPECT_THAT(Kept(folder.Path() / "fragile_loop-hang"), testing::HasSubstr("loop"));
}

/// The harnesses of the back end and of the relay's side channel link the server, which this program does not, so
/// they run in a program of their own, which runs each of its targets when none is named.
TEST(ServerUnderFuzz, AnswersThousandsOfMutatedRequestsWithoutFailing) {
    const std::string program = (BuildInfo::BuildFolder() / "brambleton-server-fuzz").string();
    const std::string findings = (BuildInfo::BuildFolder() / "fuzz-findings").string();
    const std::string inputs = std::to_string(ShortRunInputs);
    std::vector<const char*> arguments = {program.c_str(), "--inputs",       inputs.c_str(),
                                          "--findings",    findings.c_str(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, const_cast<char**>(arguments.data()), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "See " << findings;
}

std::vector<std::string> ServerEventKeys() {
    const std::string command = (BuildInfo::BuildFolder() / "brambleton-server").string() + " --list-events";
    std::unique_ptr<FILE, int (*)(FILE*)> listing(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> keys;
    std::array<char, 256> line{};
    while (listing && fgets(line.data(), line.size(), listing.get())) {
        std::string key(line.data());
        while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
        if (!key.empty()) keys.push_back(key);
    }
    return keys;
}

/// A kind without a seed is reached only if mutation happens to spell its key, and then with no body worth reading.
TEST(ServerUnderFuzz, EveryEventKindThatTheServerListsHasASeed) {
    std::string seeds;
    for (const auto& file :
         std::filesystem::directory_iterator(BuildInfo::SourceFolder() / "tests/fuzz/corpus/server_requests")) {
        seeds += Kept(file.path());
    }
    const std::vector<std::string> keys = ServerEventKeys();
    EXPECT_GT(keys.size(), 40u);
    for (const std::string& key : keys) {
        const bool seeded = seeds.find("\"events/" + key + "\"") != std::string::npos ||
                            seeds.find("\"eventKey\":\"" + key + "\"") != std::string::npos;
        EXPECT_TRUE(seeded) << key << " has no seed";
    }
}

/// What the compiler calls at each block under the fuzz preset; called here by hand, as from one block, which is one
/// place only if it is not copied into each caller.
[[gnu::noinline]] void PassBlock(int times) {
    for (int i = 0; i < times; ++i) __sanitizer_cov_trace_pc();
}

TEST(FuzzEdgeMapTest, AnEdgeOrAPassCountNotSeenBeforeCountsOnceAndOnlyOnce) {
    std::array<uint8_t, EdgeMap::Size> seen{};
    const auto run = [&](int times) {
        EdgeMap::Reset();
        PassBlock(times);
        return EdgeMap::MergeInto(seen);
    };
    EXPECT_TRUE(run(1));
    EXPECT_EQ(EdgeMap::CountEdges(seen), 1u);
    EXPECT_FALSE(run(1));
    // The block again after itself is a second edge, passed once and then seven times: a new count each.
    EXPECT_TRUE(run(2));
    EXPECT_EQ(EdgeMap::CountEdges(seen), 2u);
    EXPECT_TRUE(run(9));
    EXPECT_FALSE(run(9));
    EXPECT_FALSE(run(12));
    EXPECT_EQ(EdgeMap::CountEdges(seen), 2u);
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
