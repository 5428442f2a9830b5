/*
 * Builds the JSON bodies and the file name hash that requests to the back end carry. The functions
 * keep no state; the hash from `FileHash` is what `LevelDocument` takes as its file hash.
 */
#include "support/online/backend_requests.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

namespace brambleton {

using nlohmann::json;

std::string FileHash(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr);
    std::string hex;
    // Two digits per byte keep leading zeros, so 0x0a becomes "0a". SHA-1's 20 bytes make 40
    // digits, and a file of 5 bytes then ends in "+5".
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex + "+" + std::to_string(bytes.size());
}

json LevelDocument(const std::string& fileHash, const std::string& name, const std::string& uploadId) {
    return {{"uploadType", "snapshot"}, {"fileHash", fileHash}, {"name", name}, {"published", 1},
            {"levelType", "Versus"},    {"levelVersion", 1},    {"hasMods", 0}, {"uploadId", uploadId}};
}

json LevelListFilter(const json& changes) {
    json filter = {{"filterType", 2},
                   {"sortBy", "date"},
                   {"descending", 1},
                   {"startIndex", 0},
                   {"numRecords", 10},
                   {"levelType", "Any"},
                   {"allowUnpublished", 0},
                   {"cutoffDays", 0},
                   {"lowerDifficultyBound", "0"},
                   {"upperDifficultyBound", "1"},
                   {"hideAcknowledged", 0},
                   {"approvalFilter", -1},
                   {"maxLevelVersion", 5},
                   {"hasMods", 0},
                   {"codeList", {{"list", json::array()}}},
                   {"filterUserId", ""},
                   {"filterGSID", ""}};
    // Replaces whole values by top-level key: {"numRecords": 50} changes only that entry, but a
    // new "codeList" must bring its own "list". Anything but an object, null included, leaves the
    // defaults as they are.
    if (changes.is_object()) filter.update(changes);
    return filter;
}

json LevelListFilter() {
    return LevelListFilter(json::object());
}

}  // namespace brambleton
