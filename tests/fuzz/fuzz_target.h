#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brambleton::fuzz {

using Input = std::vector<uint8_t>;

/// Feeds one input to a reader of the game. It returns normally for any input; a crash, a sanitizer's report, an
/// escaping exception or a hang is a finding.
using FuzzOne = void (*)(const uint8_t* data, size_t size);

/// One reader under test, with where its seeds lie and the words that its format is made of.
struct Target {
    std::string name;
    FuzzOne run = nullptr;
    /// Files or folders, relative to the source tree, whose files start the corpus.
    std::vector<std::string> seeds;
    /// Further seeds that the game's own writers make, such as the packed form of a file, so that they never fall
    /// behind its format. Runs after the files are read, and gets them.
    std::function<std::vector<Input>(const std::vector<Input>& files)> moreSeeds;
    /// Spliced into inputs whole, so that mutations reach past the first check of a keyword.
    std::vector<std::string> tokens;
    /// Further tokens that only the code under test can list, such as the keys that a server registers as it starts.
    std::function<std::vector<std::string>()> moreTokens;
    size_t maxSize = 64 * 1024;
    /// What the reader needs around it, such as a scene of the game, made once before the first input and let go after
    /// the last.
    std::function<std::shared_ptr<void>()> stage;
};

/// Every registered target, in the order of their names.
const std::vector<Target>& Targets();
const Target* FindTarget(std::string_view name);

/// Says what a reader did wrong where the fuzzer reports, which is not where the game's log goes, and ends the program
/// as a crash, so that the input is kept among the findings.
[[noreturn]] void Finding(const std::string& what);

/// Registers a target from a static object of the harness's file.
struct RegisterTarget {
    explicit RegisterTarget(Target target);
};

}  // namespace brambleton::fuzz
