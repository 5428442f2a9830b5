#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/online/backend/answers/gs_data.h"
#include "game/online/backend/requests/bcgs_value.h"

namespace brambleton {

/// The attributes of one event request, in the order they are added, as both back-end forms send them: whole numbers
/// and flags as JSON numbers (a flag as 1 or 0), texts as strings, nested attributes as objects.
class EventAttributes {
public:
    EventAttributes& Text(const std::string& key, std::string value);
    EventAttributes& Number(const std::string& key, int64_t value);
    EventAttributes& Flag(const std::string& key, bool value) { return Number(key, value ? 1 : 0); }
    EventAttributes& Texts(const std::string& key, std::vector<std::string> value);
    /// An object holding a copy of the entries.
    EventAttributes& Object(const std::string& key, const GSRequestData& value);
    /// A value of any kind that an attribute takes; none is sent as the empty text. False, and nothing added, for
    /// any other kind.
    bool Add(const std::string& key, const GSEventValue& value);

    const std::shared_ptr<BCGSMap>& Map() const { return map; }

private:
    std::shared_ptr<BCGSMap> map = std::make_shared<BCGSMap>();
};

}  // namespace brambleton
