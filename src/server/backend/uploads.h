#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace brambleton::server {

class EventContext;

/// Makes a level, or gives a level its thumbnail, from a stored upload of the caller's and the upload's attributes
/// ("uploadType" and those of its kind). Gives the answer's script data.
nlohmann::json FinishUpload(EventContext& context, const std::string& uploadId, const nlohmann::json& uploadData);

/// The code of a level that the caller already shared from these bytes, if any.
std::optional<std::string> KnownLevel(EventContext& context, const std::string& fileHash);

}  // namespace brambleton::server
