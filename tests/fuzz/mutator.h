#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"

namespace brambleton::fuzz {

/// Makes a new input from one of the corpus by a short stack of small changes: bit flips, bytes set to edge values,
/// inserts, deletes, copies within the input, splices with another input and the format's own tokens.
class Mutator {
public:
    Mutator(uint64_t seed, std::vector<std::string> tokens, size_t maxSize);

    Input Mutate(const Input& parent, const Input& other);

    std::mt19937_64& Random() { return random; }

private:
    void MutateOnce(Input& input, const Input& other);
    void FlipBit(Input& input);
    void SetByte(Input& input);
    void SetNumber(Input& input);
    void InsertBytes(Input& input);
    void DeleteBytes(Input& input);
    void CopyWithin(Input& input);
    void Splice(Input& input, const Input& other);
    void PutToken(Input& input);

    size_t Below(size_t bound) { return bound == 0 ? 0 : std::uniform_int_distribution<size_t>(0, bound - 1)(random); }

    std::mt19937_64 random;
    std::vector<std::string> tokens;
    size_t maxSize;
};

}  // namespace brambleton::fuzz
