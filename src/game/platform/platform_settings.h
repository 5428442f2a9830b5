#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brambleton {

class Fields;

/// The addresses, ids and keys that a store hands out to a game: the data asset "PlatformSettings".
class PlatformSettings {
public:
    static const PlatformSettings& Get();

    void Describe(Fields& fields);

    /// Empty while no store is set.
    std::string StorePageUrl() const;

    /// The key itself, unless the store has an id of its own for it.
    std::string AchievementId(std::string_view key) const;

private:
    struct Achievement {
        std::string key;
        std::string id;

        void Describe(Fields& fields);
    };

    std::string storeAddress;
    std::string applicationId;
    std::vector<Achievement> achievementsToId;

    // For the edition of a desktop store.
    std::string AchievementCode;
    std::string SecurityKey;
    std::string ContentId;
    std::string MultiplayerId;
};

}  // namespace brambleton
