#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brambleton {

/// Names a parameter or a state of an animator. Pass the text itself, or keep a `constexpr AnimatorId`: either way
/// the hash is worked out by the compiler. It only borrows the text, for error messages.
class AnimatorId {
public:
    constexpr AnimatorId() = default;
    constexpr AnimatorId(std::string_view name) : hash(HashOf(name)), name(name) {}
    constexpr AnimatorId(const char* name) : AnimatorId(std::string_view(name)) {}
    AnimatorId(const std::string& name) : AnimatorId(std::string_view(name)) {}

    /// The hash is the same on every machine, so it may travel to peers.
    static constexpr AnimatorId FromHash(int32_t hash) {
        AnimatorId id;
        id.hash = hash;
        return id;
    }

    constexpr int32_t Hash() const { return hash; }
    constexpr std::string_view Name() const { return name; }
    constexpr bool operator==(const AnimatorId& other) const { return hash == other.hash; }

private:
    /// FNV-1a.
    static constexpr int32_t HashOf(std::string_view text) {
        uint32_t sum = 2166136261u;
        for (char letter : text) sum = (sum ^ static_cast<uint8_t>(letter)) * 16777619u;
        return static_cast<int32_t>(sum);
    }

    int32_t hash = 0;
    std::string_view name;
};

}  // namespace brambleton
