#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "fuzz/mutator.h"

namespace brambleton::fuzz {

struct FuzzOptions {
    uint64_t inputs = 1'000'000;
    uint64_t seed = 1;
    /// Where the input that crashed or hung the reader is written before the program ends.
    std::filesystem::path findings = ".";
    /// When set, every input that reached a new edge is kept here, and read back as seeds by the next run.
    std::filesystem::path corpusOut;
    unsigned secondsPerInput = 10;
    /// Where the handlers of a crash or a hang say so, for a program that sends the game's own log elsewhere.
    int reportTo = 2;
    /// Hears the counts now and then.
    std::function<void(const struct FuzzProgress&)> progress;
};

struct FuzzProgress {
    uint64_t inputs = 0;
    size_t corpus = 0;
    size_t edges = 0;
    double seconds = 0;
};

/// The files that start a target's corpus, read from the source tree (and from `extra`, if it exists).
std::vector<Input> LoadSeeds(const Target& target, const std::filesystem::path& extra = {});

/// Runs the seeds, then as many mutated inputs as `options` asks. A finding ends the program; so the return is the
/// count of a clean run.
FuzzProgress RunFuzzer(const Target& target, const FuzzOptions& options);

}  // namespace brambleton::fuzz
